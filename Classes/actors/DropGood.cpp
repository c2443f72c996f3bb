/*
 * Stores a bonus's kind, chance and amount in one call.
 */
#include "actors/DropGood.h"

bool DropGood::init(DropGoodsType type, int probability, int num) {
    setm_eType(type);
    m_nProbability = probability;
    m_nNum = num;
    return true;
}

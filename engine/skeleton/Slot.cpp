/*
 * Reads the slot's name from its SlotData, which Slot.h only declares.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/SkeletonData.h"

namespace engine::skel {

const std::string& Slot::getName() const { return m_data->name; }

}  // namespace engine::skel

/*
 * Copies through the copy constructor, so the new key starts unshared.
 */
#include "map/ENPoint.h"

ENPoint* ENPoint::copyWithZone(void** /*zone*/) const { return new ENPoint(*this); }

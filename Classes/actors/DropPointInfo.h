#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

class DropGood;

// A drop point: a rectangle of the level map with the one bonus its object's properties name.
// Plain data: made, initialised and read. Dormant: no running path reaches it (the map's
// "drops" objects become drop boxes by id instead).
class DropPointInfo : public engine::Node {
public:
    DropPointInfo() = default;
    // Drops the reference on the bonus.
    ~DropPointInfo() override;

    // The bonus, null when the properties name none. The setter takes a reference on the new
    // bonus and drops the old one; the same bonus again changes nothing.
    virtual DropGood* getm_pDropGood() const { return m_pDropGood; }
    virtual void setm_pDropGood(DropGood* good);
    // The point's rectangle in map coordinates.
    virtual engine::Rect getm_rBoundingBox() const { return m_rBoundingBox; }
    virtual void setm_rBoundingBox(engine::Rect rect) { m_rBoundingBox = rect; }

    // Reads one map object's properties: index number - 1, the rect from "x", "y", "width" and
    // "height" (a missing one reads 0), then every bonus key in the map's key order, each one
    // replacing the bonus of the key before (so with several keys the last in byte order wins).
    // Always true; the node's own initialisation is not run.
    virtual bool init(const engine::ValueMap& properties, int number);

    // The number given to init, counted from 0.
    int getm_nDropIndex() const { return m_nDropIndex; }

private:
    DropGood* m_pDropGood = nullptr;  // retained: released in the destructor
    engine::Rect m_rBoundingBox;
    int m_nDropIndex = 0;
};

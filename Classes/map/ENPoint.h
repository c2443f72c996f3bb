#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// A tile-cell key: x is the column, y the row counted from the map's top row (or any pair of
// floats when used as a plain key). Keys are ordered by x × 10000 + y, computed in float: the
// three cell maps of HTMXTiledMap and the event manager's areas per cell are keyed by it, and
// the hero's and the wingman's current cell are kept as one. Rows stay far below 10000, so two
// real cells never share a key.
//
// A reference-counted object that is mostly used by value (map keys, members): copies count as
// fresh objects with a reference count of one, and assignment copies the coordinates only.
class ENPoint : public engine::Ref {
public:
    ENPoint() = default;
    ENPoint(float column, float row) : x(column), y(row) {}
    // Takes the point's x and y unchanged (tileCoordForPosition gives whole numbers).
    explicit ENPoint(const engine::Vec2& cell) : x(cell.x), y(cell.y) {}
    ENPoint(const ENPoint& other) : engine::Ref(), x(other.x), y(other.y) {}
    ENPoint& operator=(const ENPoint& other) {
        x = other.x;
        y = other.y;
        return *this;
    }
    ~ENPoint() override = default;

    // A new ENPoint with the same coordinates, owned by the caller (one reference). The zone
    // argument is unused.
    virtual ENPoint* copyWithZone(void** zone) const;

    void setPoint(float column, float row) {
        x = column;
        y = row;
    }
    engine::Vec2 toVec2() const { return engine::Vec2(x, y); }

    bool operator<(const ENPoint& other) const { return orderKey() < other.orderKey(); }
    // Exact float equality of both coordinates.
    bool equals(const ENPoint& other) const { return x == other.x && y == other.y; }
    static bool equals(const ENPoint& a, const ENPoint& b) { return a.equals(b); }

    float x = 0.f;
    float y = 0.f;

private:
    float orderKey() const { return x * 10000.f + y; }
};

#pragma once

#include <array>
#include <map>
#include <vector>

#include "map/ENPoint.h"
#include "map/MyPolygon.h"
#include "engine/base/Geometry.h"

// The level map's collision index. The map reads two kinds of static rects from its file:
// "people" rects, which stop the hero and the enemies, and "bullet" rects, which stop shots.
// Actors ask many times a frame whether a point is blocked, so the rects are also kept per tile
// cell: each cell lists copies of every rect (and polygon) that intersects it, edges included,
// and a point query looks only at the point's own cell. Since both use the same closed-edge
// rule, a rect holding a point is always listed in the cell tileCoordForPosition gives for it.
//
// HTMXTiledMap holds one and forwards its collision operations to it; the map reads the file,
// the index only stores and answers. Cells are (column, row), rows counted from the top; a cell
// without an entry reads as an empty list. Colliders that level events add while the level runs
// go into the people cells only: neither the bullet cells nor the flat lists see them.
class CollisionCells {
public:
    using RectCells = std::map<ENPoint, std::vector<engine::Rect>>;
    using PolygonCells = std::map<ENPoint, std::vector<MyPolygon>>;

    // The grid the index covers: `columns` × `rows` tiles of `tile` points, and the tile map's
    // content height in points (rows × tile height in a well-formed map). Set at load, before
    // addCollidesToCell; the index keeps the grid it was given.
    void setGrid(int columns, int rows, const engine::Size& tile, float contentHeight);

    // The cell of a map point: (int(x / tw), int((rows × th − y) / th)), truncated toward zero.
    engine::Vec2 tileCoordForPosition(const engine::Vec2& point) const;
    // useCells: the rects, then the polygons, of the point's own cell (colliders added in play
    // included); otherwise the flat list. Edges count.
    bool isPointInCollides_People(const engine::Vec2& point, bool useCells) const;
    bool isPointInCollides_Bullet(const engine::Vec2& point, bool useCells) const;
    // The cell query at the centre of a tile.
    bool isTileInCollides_People(int column, int row) const;
    bool isTileInCollides_Bullet(int column, int row) const;
    bool isPointInColideRect(const engine::Vec2& point) const;
    bool isPointInColidePolygon(const engine::Vec2& point) const;
    // The first polygon of the point's cell that holds it; a default polygon when none does.
    MyPolygon getPointAndPolygon(const engine::Vec2& point) const;
    // Over the flat lists, no cells.
    bool isRectInCollides_People(const engine::Rect& rect) const;
    bool isRectInCollides_Bullet(const engine::Rect& rect) const;
    // Every distinct rect of the box of cells between the two points' cells, in first-seen
    // order.
    std::vector<engine::Rect> getFromPointToPointCollides_People(const engine::Vec2& a, const engine::Vec2& b) const;
    std::vector<engine::Rect> getFromPointToPointCollides_Bullet(const engine::Vec2& a, const engine::Vec2& b) const;

    // Angle-sum test: inside when the four angles sum to 360 degrees (edges count, corners not).
    static bool detectPointAndPolygon(const engine::Vec2& point, const MyPolygon& polygon);
    // The segment a-b projected onto the first polygon edge it crosses; (0, 0) when none.
    static engine::Vec2 detectLineAndPolygon(const engine::Vec2& a, const engine::Vec2& b, const MyPolygon& polygon);
    static engine::Rect computePolygonRect(const std::array<engine::Vec2, 4>& points);

    // Builds the people, polygon and bullet cells from the flat lists. An existing cell entry is
    // kept as it is, so building again only adds the cells that were missing.
    void addCollidesToCell();
    // Empties the people cells and builds them again from the flat lists (the polygon and
    // bullet cells keep every entry).
    void rebuildPeopleCells();
    // Appends the rects to the flat people list, then rebuilds the people cells.
    void appendCollidesPeople(const std::vector<engine::Rect>& rects);
    // Removes the first equal rect of the flat people list for each rect, then rebuilds the
    // people cells.
    void eraseCollidesPeople(const std::vector<engine::Rect>& rects);
    void addPolygon(const MyPolygon& polygon) { m_vPolygons.push_back(polygon); }
    // Adds (remove false) or takes back (remove true) a collider of a level event in the people
    // cells it covers. Taking back removes one copy of a rect that was added, and only that: the
    // level's own rects stay.
    void addOrRemoveColliderToMap(const engine::Rect& rect, bool remove);
    // Appends the rect to the people list (and the bullet list) of every cell it touches.
    void addThisRect(const engine::Rect& rect, bool alsoBullet);
    // Removes the first equal rect from every cell's people list (and bullet list).
    void eraseThisRect(const engine::Rect& rect, bool alsoBullet);

    void setCollidesPeople(const std::vector<engine::Rect>& rects) { m_vCollidesPeople = rects; }
    const std::vector<engine::Rect>& getCollidesPeople() const { return m_vCollidesPeople; }
    void setCollidesBullet(const std::vector<engine::Rect>& rects) { m_vCollidesBullet = rects; }
    const std::vector<engine::Rect>& getCollidesBullet() const { return m_vCollidesBullet; }
    const std::vector<MyPolygon>& getPolygons() const { return m_vPolygons; }
    // The lists of one cell (empty for a cell without an entry).
    const std::vector<engine::Rect>& getPeopleCell(const ENPoint& cell) const;
    const std::vector<engine::Rect>& getBulletCell(const ENPoint& cell) const;
    const std::vector<MyPolygon>& getPolygonCell(const ENPoint& cell) const;
    // The rect of a cell in map points: (column × tw, content height − (row + 1) × th, tw, th).
    engine::Rect cellRect(int column, int row) const;

private:
    std::vector<engine::Rect> collidesAlongBox(const RectCells& cells, const engine::Vec2& a,
                                               const engine::Vec2& b) const;

    int m_nColumns = 0;
    int m_nRows = 0;
    engine::Size m_TileSize;
    float m_fContentHeight = 0.f;  // points
    std::vector<engine::Rect> m_vCollidesPeople;
    std::vector<engine::Rect> m_vCollidesBullet;
    std::vector<MyPolygon> m_vPolygons;
    RectCells m_mPeopleCells;
    RectCells m_mBulletCells;
    PolygonCells m_mPolygonCells;
    // Every rect a level event put into the people cells while the level runs, once per
    // addition, so that taking a group back removes what it added and nothing else.
    std::vector<engine::Rect> m_vAddedColliders;
};

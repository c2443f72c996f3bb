/*
 * Answers whether points, tiles and boxes touch a level's collision shapes. Full lists hold the
 * level's rects and polygons, and addCollidesToCell copies each shape into every grid cell it
 * overlaps, so that a point query tests only the shapes of its own cell. setGrid must run first,
 * because both filling and lookup depend on the tile size and the map height. Some methods change
 * the lists and rebuild the people cells, while others put rects into the cells alone; such rects
 * are seen by cell queries but not by those that walk the lists.
 */
#include "map/CollisionCells.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

using engine::Rect;
using engine::Vec2;

namespace {

template <class T>
const std::vector<T>& cellOf(const std::map<ENPoint, std::vector<T>>& cells, const ENPoint& cell) {
    // One shared empty list lets a lookup return a reference even when the cell has no entry,
    // without adding one to the map.
    static const std::vector<T> empty;
    auto it = cells.find(cell);
    return it == cells.end() ? empty : it->second;
}

// Whole numbers are stored as floats, exactly as tileCoordForPosition returns them, so keys from
// either source compare equal.
ENPoint cellKey(int column, int row) { return ENPoint(static_cast<float>(column), static_cast<float>(row)); }

}  // namespace

void CollisionCells::setGrid(int columns, int rows, const engine::Size& tile, float contentHeight) {
    m_nColumns = columns;
    m_nRows = rows;
    m_TileSize = tile;
    m_fContentHeight = contentHeight;
}

// Rows count down from the top while y grows upwards. With a height of 640 and tiles of 32, column
// 2 of row 0 covers x 64 to 96 and y 608 to 640.
Rect CollisionCells::cellRect(int column, int row) const {
    return Rect(column * m_TileSize.width, m_fContentHeight - (row + 1) * m_TileSize.height, m_TileSize.width,
                m_TileSize.height);
}

Vec2 CollisionCells::tileCoordForPosition(const Vec2& point) const {
    // The cast cuts toward zero. With 20 rows of 32, the point 70, 600 falls in column 2 and row 1
    // (40 / 32 = 1.25). A point at y 0 gives row 20, one past the last, and an x slightly below 0
    // still gives column 0.
    const int column = static_cast<int>(point.x / m_TileSize.width);
    const int row = static_cast<int>((m_nRows * m_TileSize.height - point.y) / m_TileSize.height);
    return Vec2(static_cast<float>(column), static_cast<float>(row));
}

const std::vector<Rect>& CollisionCells::getPeopleCell(const ENPoint& cell) const { return cellOf(m_mPeopleCells, cell); }

const std::vector<Rect>& CollisionCells::getBulletCell(const ENPoint& cell) const { return cellOf(m_mBulletCells, cell); }

const std::vector<MyPolygon>& CollisionCells::getPolygonCell(const ENPoint& cell) const {
    return cellOf(m_mPolygonCells, cell);
}

bool CollisionCells::isPointInCollides_People(const Vec2& point, bool useCells) const {
    // Without cells only the level's list of rects is tested: polygons and rects that were put
    // into cells alone do not count.
    if (!useCells) {
        for (const Rect& rect : m_vCollidesPeople)
            if (rect.containsPoint(point)) return true;
        return false;
    }
    const ENPoint cell(tileCoordForPosition(point));
    for (const Rect& rect : getPeopleCell(cell))
        if (rect.containsPoint(point)) return true;
    for (const MyPolygon& polygon : getPolygonCell(cell))
        if (detectPointAndPolygon(point, polygon)) return true;
    return false;
}

bool CollisionCells::isPointInCollides_Bullet(const Vec2& point, bool useCells) const {
    const std::vector<Rect>& rects = useCells ? getBulletCell(ENPoint(tileCoordForPosition(point))) : m_vCollidesBullet;
    for (const Rect& rect : rects)
        if (rect.containsPoint(point)) return true;
    return false;
}

namespace {

// The centre of a tile in map points, as Tools::TiledMapPos_to_FixPos gives it.
Vec2 tileCentre(int column, int row, const engine::Size& tile, float contentHeight) {
    // Column 2 of row 1 with tiles of 32 and a height of 640 has its centre at 80, 592. Only this
    // point is tested for a tile, so a wall that covers just the tile's edge leaves it free.
    return Vec2((static_cast<float>(column) + 0.5f) * tile.width,
                contentHeight - (static_cast<float>(row) + 0.5f) * tile.height);
}

}  // namespace

bool CollisionCells::isTileInCollides_People(int column, int row) const {
    // Goes through the cells, so polygons and colliders added during the level block the tile as
    // well.
    return isPointInCollides_People(tileCentre(column, row, m_TileSize, m_fContentHeight), true);
}

bool CollisionCells::isTileInCollides_Bullet(int column, int row) const {
    return isPointInCollides_Bullet(tileCentre(column, row, m_TileSize, m_fContentHeight), true);
}

bool CollisionCells::isPointInColideRect(const Vec2& point) const {
    for (const Rect& rect : getPeopleCell(ENPoint(tileCoordForPosition(point))))
        if (rect.containsPoint(point)) return true;
    return false;
}

bool CollisionCells::isPointInColidePolygon(const Vec2& point) const {
    for (const MyPolygon& polygon : getPolygonCell(ENPoint(tileCoordForPosition(point))))
        if (detectPointAndPolygon(point, polygon)) return true;
    return false;
}

MyPolygon CollisionCells::getPointAndPolygon(const Vec2& point) const {
    for (const MyPolygon& polygon : getPolygonCell(ENPoint(tileCoordForPosition(point))))
        if (detectPointAndPolygon(point, polygon)) return polygon;
    // A miss gives a default polygon; isPointInColidePolygon is the call that tells whether there
    // was a hit.
    return MyPolygon();
}

bool CollisionCells::isRectInCollides_People(const Rect& rect) const {
    // Tests the box against the whole list, which costs more than a cell lookup and leaves
    // polygons out.
    return std::any_of(m_vCollidesPeople.begin(), m_vCollidesPeople.end(),
                       [&rect](const Rect& r) { return r.intersectsRect(rect); });
}

bool CollisionCells::isRectInCollides_Bullet(const Rect& rect) const {
    return std::any_of(m_vCollidesBullet.begin(), m_vCollidesBullet.end(),
                       [&rect](const Rect& r) { return r.intersectsRect(rect); });
}

// Collects rects from the whole block of cells spanned by the two points, not just from those the
// line crosses. Between cells 2, 5 and 4, 3 that is 3 columns by 3 rows, nine cells, so the caller
// still has to test the line against the result.
std::vector<Rect> CollisionCells::collidesAlongBox(const RectCells& cells, const Vec2& a, const Vec2& b) const {
    const Vec2 ca = tileCoordForPosition(a), cb = tileCoordForPosition(b);
    std::vector<Rect> found;
    for (float column = std::min(ca.x, cb.x); column <= std::max(ca.x, cb.x); column += 1.f) {
        for (float row = std::min(ca.y, cb.y); row <= std::max(ca.y, cb.y); row += 1.f) {
            for (const Rect& rect : cellOf(cells, ENPoint(column, row)))
                if (std::find(found.begin(), found.end(), rect) == found.end()) found.push_back(rect);
        }
    }
    return found;
}

std::vector<Rect> CollisionCells::getFromPointToPointCollides_People(const Vec2& a, const Vec2& b) const {
    return collidesAlongBox(m_mPeopleCells, a, b);
}

std::vector<Rect> CollisionCells::getFromPointToPointCollides_Bullet(const Vec2& a, const Vec2& b) const {
    return collidesAlongBox(m_mBulletCells, a, b);
}

// Adds up the angles under which the point sees the four sides. Inside a convex shape they make a
// full turn: the centre of a square gives 4 × 90 = 360 degrees. Outside the sum is smaller. The
// corners must be given in order round the outline.
bool CollisionCells::detectPointAndPolygon(const Vec2& point, const MyPolygon& polygon) {
    Vec2 d[4];
    for (int k = 0; k < 4; ++k) d[k] = (polygon.points[k] - point).getNormalized();
    auto angle = [](const Vec2& a, const Vec2& b) {
        float radians = a.getAngle(b);
        return std::fabs(radians) < FLT_EPSILON ? 0.f : radians;
    };
    constexpr float kDegreesPerRadian = 57.29578f;
    const float sum = (std::fabs(angle(d[0], d[1])) + std::fabs(angle(d[1], d[2])) + std::fabs(angle(d[2], d[3])) +
                       std::fabs(angle(d[0], d[3]))) *
                      kDegreesPerRadian;
    const double wide = sum;
    // The tenth of a degree on either side absorbs rounding in the float sum. A point on a side
    // also lands here, since that side alone gives 180 and the others the remaining 180.
    return wide > 359.9 && wide < 360.1;
}

// Gives the part of the move from a to b that runs along the side it crosses, which lets a mover
// slide along a wall. A move of 10, 5 against a horizontal side gives 10, 0.
Vec2 CollisionCells::detectLineAndPolygon(const Vec2& a, const Vec2& b, const MyPolygon& polygon) {
    const Vec2 v = b - a;
    for (int k = 0; k < 4; ++k) {
        const Vec2& first = polygon.points[k];
        const Vec2& second = polygon.points[(k + 1) % 4];
        // Sides are tried in corner order, so a move that crosses two of them uses the earlier
        // one, not the nearer. Crossing none ends in a zero vector.
        if (!Vec2::isSegmentIntersect(first, second, a, b)) continue;
        const Vec2 e = first - second;
        return e * (v.dot(e) / e.dot(e));
    }
    return Vec2();
}

Rect CollisionCells::computePolygonRect(const std::array<Vec2, 4>& points) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Tests every shape against every cell, so its cost is the number of cells times the number of
// shapes.
void CollisionCells::addCollidesToCell() {
    for (int i = 0; i < m_nColumns; ++i) {
        for (int j = 0; j < m_nRows; ++j) {
            const Rect cell = cellRect(i, j);
            const ENPoint key = cellKey(i, j);
            std::vector<Rect> people;
            for (const Rect& rect : m_vCollidesPeople)
                if (rect.intersectsRect(cell)) people.push_back(rect);
            // emplace leaves a key that is already present untouched, so a repeated run does not
            // store shapes twice. Cells without shapes get no entry, and the lookup treats them as
            // empty.
            if (!people.empty()) m_mPeopleCells.emplace(key, std::move(people));
            std::vector<MyPolygon> polygons;
            for (const MyPolygon& polygon : m_vPolygons)
                if (polygon.rect.intersectsRect(cell)) polygons.push_back(polygon);
            if (!polygons.empty()) m_mPolygonCells.emplace(key, std::move(polygons));
            std::vector<Rect> bullet;
            for (const Rect& rect : m_vCollidesBullet)
                if (rect.intersectsRect(cell)) bullet.push_back(rect);
            if (!bullet.empty()) m_mBulletCells.emplace(key, std::move(bullet));
        }
    }
}

void CollisionCells::rebuildPeopleCells() {
    m_mPeopleCells.clear();
    // Only the emptied people cells are refilled: the polygon and bullet cells keep every entry.
    addCollidesToCell();
}

void CollisionCells::appendCollidesPeople(const std::vector<Rect>& rects) {
    m_vCollidesPeople.insert(m_vCollidesPeople.end(), rects.begin(), rects.end());
    rebuildPeopleCells();
}

// Takes out one copy for each rect given and ignores a rect that is not in the list. The cells are
// rebuilt once, after the whole batch.
void CollisionCells::eraseCollidesPeople(const std::vector<Rect>& rects) {
    for (const Rect& rect : rects) {
        auto it = std::find(m_vCollidesPeople.begin(), m_vCollidesPeople.end(), rect);
        if (it != m_vCollidesPeople.end()) m_vCollidesPeople.erase(it);
    }
    rebuildPeopleCells();
}

void CollisionCells::addOrRemoveColliderToMap(const Rect& rect, bool remove) {
    if (remove) {
        // Only what a collider group added goes again, one copy for one removal: emptying the
        // covered cells would also take the level's own walls out of them.
        auto added = std::find(m_vAddedColliders.begin(), m_vAddedColliders.end(), rect);
        if (added == m_vAddedColliders.end()) return;
        m_vAddedColliders.erase(added);
    } else {
        m_vAddedColliders.push_back(rect);
    }
    // Truncated toward zero and kept to the cells a point on the map can fall in (column W and
    // row H included): a huge or NaN rect from the file must not walk millions of cells.
    auto cellIndex = [](float v, int last) {
        // Written as a negated test so that NaN, for which every comparison is false, also gives
        // 0. The upper limit is checked before the cast because converting a float too large for
        // an int is undefined. With a last index of 20, 3.7 gives 3 and 25 gives 20.
        if (!(v > 0.f)) return 0;
        return v >= static_cast<float>(last) ? last : static_cast<int>(v);
    };
    const int firstColumn = cellIndex(rect.getMinX() / m_TileSize.width, m_nColumns);
    const int lastColumn = cellIndex(rect.getMaxX() / m_TileSize.width, m_nColumns);
    // The top edge gives the first row because rows count downwards. At a height of 640 with tiles
    // of 32, a rect from y 544 to 600 covers rows 1 (1.25 cut) to 3. Adding and removing share
    // this calculation, so they visit the same cells while the grid is unchanged.
    const int firstRow = cellIndex((m_fContentHeight - rect.getMaxY()) / m_TileSize.height, m_nRows);
    const int lastRow = cellIndex((m_fContentHeight - rect.getMinY()) / m_TileSize.height, m_nRows);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const ENPoint cell = cellKey(column, row);
            if (!remove) {
                m_mPeopleCells[cell].push_back(rect);
                continue;
            }
            auto it = m_mPeopleCells.find(cell);
            if (it == m_mPeopleCells.end()) continue;
            // The copy added last is the collider's: the level's own equal rect came first.
            auto& rects = it->second;
            auto last = std::find(rects.rbegin(), rects.rend(), rect);
            // erase needs a forward iterator, and base() of a reverse one points one element
            // further on. Stepping once before base() therefore reaches the found element itself:
            // in A, B, A it is the last A.
            if (last != rects.rend()) rects.erase(std::next(last).base());
        }
    }
}

// Stores the rect in the cells only and does not record it in m_vAddedColliders, so eraseThisRect
// is its counterpart, not addOrRemoveColliderToMap.
void CollisionCells::addThisRect(const Rect& rect, bool alsoBullet) {
    for (int i = 0; i < m_nColumns; ++i) {
        for (int j = 0; j < m_nRows; ++j) {
            if (!rect.intersectsRect(cellRect(i, j))) continue;
            const ENPoint cell = cellKey(i, j);
            m_mPeopleCells[cell].push_back(rect);
            if (alsoBullet) m_mBulletCells[cell].push_back(rect);
        }
    }
}

// Takes one equal copy out of each stored cell, whatever its position, so no grid arithmetic is
// needed. alsoBullet has to match the value used when adding, or the bullet cells keep their copy.
void CollisionCells::eraseThisRect(const Rect& rect, bool alsoBullet) {
    auto eraseFirst = [&rect](RectCells& cells) {
        for (auto& entry : cells) {
            auto it = std::find(entry.second.begin(), entry.second.end(), rect);
            if (it != entry.second.end()) entry.second.erase(it);
        }
    };
    eraseFirst(m_mPeopleCells);
    if (alsoBullet) eraseFirst(m_mBulletCells);
}

/*
 * Searches a tile grid from a start cell towards an aim, cheapest estimated total first. Open
 * entries wait to be visited; visited ones move to the closed list, where their index serves as
 * the parent link of the cells found from them. findPath resets the lists and the aim, then
 * alternates between picking an entry and expand, which asks checkmap, getG and getH about each
 * neighbour. Those helpers read the stored aim and lists, so they depend on findPath having set
 * them.
 */
#include "map/MyAstar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map/MyAstaritem.h"
#include "engine/base/Array.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

MyAstaritem* entryAt(engine::Array* list, std::size_t index) { return list->at<MyAstaritem>(index); }

}  // namespace

MyAstar::MyAstar()
    : m_pOpen(engine::Array::createRetained()),
      m_pClosed(engine::Array::createRetained()),
      m_pPath(engine::Array::createRetained()) {}

MyAstar::~MyAstar() {
    engine::safeRelease(m_pOpen);
    engine::safeRelease(m_pClosed);
    engine::safeRelease(m_pPath);
}

engine::Array* MyAstar::findPath(int startCol, int startRow, int aimCol, int aimRow, engine::TMXTiledMap* map) {
    m_nCurCol = startCol;
    m_nCurRow = startRow;
    m_nAimCol = aimCol;
    m_nAimRow = aimRow;
    m_pMap = map;
    // Cleared before the null check, so a call without a map leaves no entries from an earlier
    // search.
    m_pOpen->removeAllObjects();
    m_pClosed->removeAllObjects();
    m_pPath->removeAllObjects();
    if (!map) return nullptr;

    auto* start = new MyAstaritem();
    start->setPos(startCol, startRow);
    start->m_nH = getH(startCol, startRow);
    start->m_nF = start->m_nH;
    m_pOpen->addObject(start);
    // The list holds its own reference; dropping this one leaves the list as the owner.
    start->release();
    while (!m_pOpen->empty()) {
        // The open list is kept in arrival order; the cheapest (earliest on a tie) goes next.
        std::size_t best = 0;
        for (std::size_t i = 1; i < m_pOpen->count(); ++i)
            if (entryAt(m_pOpen, i)->m_nF < entryAt(m_pOpen, best)->m_nF) best = i;
        MyAstaritem* entry = entryAt(m_pOpen, best);
        // Added to the closed list before leaving the open one, so the entry is held throughout
        // and stays valid below.
        m_pClosed->addObject(entry);
        m_pOpen->removeObjectAtIndex(best);
        // Being next to the aim, diagonally too, is enough. From (3, 3) to (4, 4) the search ends
        // with only the start closed.
        if (std::abs(aimCol - entry->m_nCol) <= 1 && std::abs(aimRow - entry->m_nRow) <= 1) break;
        expand(static_cast<int>(m_pClosed->count()) - 1);
    }
    return nullptr;
}

void MyAstar::expand(int closedIndex) {
    MyAstaritem* entry = entryAt(m_pClosed, static_cast<std::size_t>(closedIndex));
    const engine::Size& size = m_pMap->getMapSize();
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int col = entry->m_nCol + dc, row = entry->m_nRow + dr;
            // Bounds are checked first, so checkmap looks up tiles only inside the map.
            if ((dc == 0 && dr == 0) || col < 0 || row < 0 || col >= int(size.width) || row >= int(size.height))
                continue;
            if (!checkmap(col, row)) continue;
            auto same = [col, row](engine::Ref* r) {
                auto* e = static_cast<MyAstaritem*>(r);
                return e->m_nCol == col && e->m_nRow == row;
            };
            // A cell enters the lists once and keeps its first parent and cost, which also
            // guarantees that the search ends.
            if (std::any_of(m_pOpen->data().begin(), m_pOpen->data().end(), same) ||
                std::any_of(m_pClosed->data().begin(), m_pClosed->data().end(), same))
                continue;
            auto* next = new MyAstaritem();
            next->setPos(col, row);
            next->m_nFid = closedIndex;
            next->m_nG = getG(col, row, closedIndex);
            next->m_nH = getH(col, row);
            next->m_nF = next->m_nG + next->m_nH;
            m_pOpen->addObject(next);
            next->release();
        }
    }
}

int MyAstar::checkmap(int col, int row) {
    // Cells at or beside the aim pass even when their tile is collidable, so a target on a blocked
    // tile can still be approached.
    if (std::abs(col - m_nAimCol) <= 1 && std::abs(row - m_nAimRow) <= 1) return 1;
    engine::TMXLayer* meta = m_pMap ? m_pMap->getLayer("Meta") : nullptr;
    if (!meta) return 1;
    const uint32_t gid = meta->getTileGIDAt(engine::Vec2(float(col), float(row)));
    if (gid == 0) return 1;
    const engine::Value& properties = meta->getPropertiesForGID(gid);
    return engine::valueForKey(properties.asValueMap(), "Collidable").asString() == "true" ? 0 : 1;
}

// A straight step costs 10 and a diagonal one 14, about 10 times the square root of 2. From a
// parent at (2, 2) with cost 10, the cell (3, 3) costs 24.
int MyAstar::getG(int col, int row, int parentIndex) {
    MyAstaritem* parent = entryAt(m_pClosed, static_cast<std::size_t>(parentIndex));
    return parent->m_nG + ((col == parent->m_nCol || row == parent->m_nRow) ? 10 : 14);
}

// Column plus row distance, in the same unit as a straight step: from (1, 1) to an aim at (4, 3)
// it gives 50.
int MyAstar::getH(int col, int row) { return (std::abs(m_nAimCol - col) + std::abs(m_nAimRow - row)) * 10; }

int MyAstar::getClosedCount() const { return static_cast<int>(m_pClosed->count()); }

/*
 * Searches the tile grid for a route with two lists: open holds cells still to be tried, closed
 * holds cells already expanded. findPath repeatedly moves the cheapest open entry to closed and
 * lets starseach offer its neighbours to the open list, until the aim is within one cell or
 * nothing is left. Parents are stored as closed-list indexes, which stay valid because that list
 * only grows during a search; getpath follows them back to the start. Each change to the open
 * list's order or costs must end in resetSort, since index 1 is taken as the cheapest.
 */
#include "map/Astar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "map/AstarItem.h"
#include "map/HTMXTiledMap.h"
#include "engine/base/Array.h"

namespace {

constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;

AstarItem* item(engine::Array* list, int index) { return list->at<AstarItem>(static_cast<std::size_t>(index)); }

// Appends a fresh entry; the list holds its only reference.
AstarItem* appendNew(engine::Array* list) {
    // A new object carries one reference of its own and the list adds another, so the release
    // leaves the list as the owner.
    auto* entry = new AstarItem();
    list->addObject(entry);
    entry->release();
    return entry;
}

}  // namespace

Astar::Astar() = default;

Astar::~Astar() {
    engine::safeRelease(m_pOpen);
    engine::safeRelease(m_pClosed);
    engine::safeRelease(m_pPath);
}

engine::Array* Astar::findPath(int startCol, int startRow, int aimCol, int aimRow, HTMXTiledMap* map) {
    m_nCurCol = startCol;
    m_nCurRow = startRow;
    m_nAimCol = aimCol;
    m_nAimRow = aimRow;
    m_pMap = map;
    // The result of the previous search is released here, so a caller must be done with the old
    // path before searching again.
    engine::safeRelease(m_pOpen);
    engine::safeRelease(m_pClosed);
    engine::safeRelease(m_pPath);
    m_pOpen = engine::Array::createRetained();
    m_pClosed = engine::Array::createRetained();
    m_pPath = engine::Array::createRetained();
    appendNew(m_pOpen);  // the placeholder at index 0

    AstarItem* start = appendNew(m_pOpen);
    start->setpos(startCol, startRow);
    start->setg(0);
    start->seth(getH(startCol, startRow));
    // The start becomes closed entry 0 and names itself as parent; getpath stops there by its zero
    // cost and does not follow the index.
    start->setfid(0);
    start->setf(start->geth());

    // The placeholder always counts as one, so a count of 1 means that no cell is left to try.
    while (m_pOpen->count() > 1) {
        fromopentoclose();
        const int closed = static_cast<int>(m_pClosed->count()) - 1;
        AstarItem* entry = item(m_pClosed, closed);
        if (std::abs(m_nAimCol - entry->getcol()) <= 1 && std::abs(m_nAimRow - entry->getrow()) <= 1) {
            getpath();
            break;
        }
        starseach(closed);
    }
    // The path array holds its own references, so the entries on the route survive the emptying of
    // both lists.
    m_pOpen->removeAllObjects();
    m_pClosed->removeAllObjects();
    m_pMap = nullptr;
    if (m_pPath->empty()) return nullptr;
    auto* last = static_cast<AstarItem*>(m_pPath->lastObject());
    // When start and aim are the same cell, the path already ends on the aim and keeps its single
    // entry. For an aim one cell away the path is the start followed by the aim.
    if (last->getcol() != aimCol || last->getrow() != aimRow) appendNew(m_pPath)->setpos(aimCol, aimRow);
    return m_pPath;
}

void Astar::starseach(int closedIndex) {
    AstarItem* entry = item(m_pClosed, closedIndex);
    const int col = entry->getcol(), row = entry->getrow();
    // Up, left, down, right; then the diagonals, but never from the start.
    std::vector<std::pair<int, int>> next = {{col, row - 1}, {col - 1, row}, {col, row + 1}, {col + 1, row}};
    if (closedIndex != 0) {
        next.insert(next.end(), {{col - 1, row - 1}, {col - 1, row + 1}, {col + 1, row - 1}, {col + 1, row + 1}});
    }
    const engine::Size size = m_pMap->getMapSize();
    for (const auto& [c, r] : next) {
        // The bounds come before checkmap, so the map is asked only about cells inside it.
        if (c < 0 || r < 0 || c >= static_cast<int>(size.width) || r >= static_cast<int>(size.height)) continue;
        // The order matters: checkOpen does more than test, as it may lower the cost of an entry
        // already waiting. Only a cell found in neither list is added.
        if (checkmap(c, r) && checkOpen(c, r, closedIndex) && checkclose(c, r)) addtoopen(c, r, closedIndex);
    }
}

void Astar::addtoopen(int col, int row, int parentIndex) {
    AstarItem* entry = appendNew(m_pOpen);
    entry->setpos(col, row);
    entry->setfid(parentIndex);
    entry->setg(getG(col, row, parentIndex));
    entry->seth(getH(col, row));
    entry->setf(entry->getg() + entry->geth());
    resetSort();
}

int Astar::checkOpen(int col, int row, int parentIndex) {
    // Stops at 1 so that the placeholder, whose position is 0, 0, is not mistaken for a real cell.
    for (int i = static_cast<int>(m_pOpen->count()) - 1; i >= 1; --i) {
        AstarItem* entry = item(m_pOpen, i);
        if (entry->getcol() != col || entry->getrow() != row) continue;
        const int g = getG(col, row, parentIndex);
        if (g < entry->getg()) {
            entry->setg(g);
            entry->setfid(parentIndex);
            entry->setf(g + entry->geth());
            // Sorting moves entries, so the loop index is stale afterwards; the return that
            // follows keeps it from being used.
            resetSort();
        }
        return 0;
    }
    return 1;
}

int Astar::checkclose(int col, int row) {
    for (std::size_t i = 0; i < m_pClosed->count(); ++i) {
        AstarItem* entry = m_pClosed->at<AstarItem>(i);
        if (entry->getcol() == col && entry->getrow() == row) return 0;
    }
    return 1;
}

int Astar::checkmap(int col, int row) { return m_pMap->isTileInCollides_People(col, row) ? 0 : 1; }

int Astar::getG(int col, int row, int parentIndex) {
    // The parent has to be closed already, because the index refers to the closed list. From a
    // parent with g 20, a straight step gives 30 and a diagonal one 34.
    AstarItem* parent = item(m_pClosed, parentIndex);
    const bool straight = col == parent->getcol() || row == parent->getrow();
    return parent->getg() + (straight ? kStraightCost : kDiagonalCost);
}

// From cell 2, 3 to an aim at 5, 7 the estimate is (3 + 4) × 10 = 70. A diagonal step costs 14 but
// can lower it by 20, so f may fall along a route.
int Astar::getH(int col, int row) { return (std::abs(m_nAimCol - col) + std::abs(m_nAimRow - row)) * kStraightCost; }

void Astar::fromopentoclose() {
    // Added to closed before it leaves open, so the entry is never without an owner.
    m_pClosed->addObject(item(m_pOpen, 1));
    removefromopen();
}

void Astar::removefromopen() {
    // The last entry takes index 1, the last slot goes, and the list is sorted again.
    const std::size_t last = m_pOpen->count() - 1;
    // With A, B, C and D behind the placeholder, D replaces A and gives D, B, C. The higher index
    // is removed first so that index 1 still means A, and D is retained because the list held its
    // only reference. After the sort D stands ahead of entries with an equal f.
    if (last > 1) {
        engine::Ref* moved = m_pOpen->objectAtIndex(last);
        moved->retain();
        m_pOpen->removeObjectAtIndex(last);
        m_pOpen->removeObjectAtIndex(1);
        m_pOpen->insertObject(moved, 1);
        moved->release();
    } else {
        m_pOpen->removeObjectAtIndex(1);
    }
    resetSort();
}

void Astar::resetSort() {
    // A bubble sort that swaps only on a strictly smaller f is a stable sort: equal f keep
    // their order, so the earliest added is expanded first.
    std::vector<AstarItem*> entries;
    for (std::size_t i = 1; i < m_pOpen->count(); ++i) entries.push_back(m_pOpen->at<AstarItem>(i));
    if (std::is_sorted(entries.begin(), entries.end(),
                       [](const AstarItem* a, const AstarItem* b) { return a->getf() < b->getf(); }))
        return;
    // Emptying the list would destroy the entries, so each is held until it has been added back.
    for (AstarItem* entry : entries) entry->retain();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AstarItem* a, const AstarItem* b) { return a->getf() < b->getf(); });
    while (m_pOpen->count() > 1) m_pOpen->removeObjectAtIndex(m_pOpen->count() - 1);
    for (AstarItem* entry : entries) {
        m_pOpen->addObject(entry);
        entry->release();
    }
}

void Astar::getpath() {
    m_pPath->addObject(m_pClosed->lastObject());
    // The start is the only entry with g = 0.
    while (m_pPath->at<AstarItem>(0)->getg() != 0) {
        // Inserting at the front puts the route in order from start to aim, although it is walked
        // backwards.
        m_pPath->insertObject(item(m_pClosed, m_pPath->at<AstarItem>(0)->getfid()), 0);
    }
    m_nCurCol = m_nAimCol;
    m_nCurRow = m_nAimRow;
}

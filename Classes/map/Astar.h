#pragma once

namespace engine {
class Array;
}

class HTMXTiledMap;

// Grid A* over the level map's tile cells: a cell is blocked when the centre of its tile lies
// in a people collision rect (HTMXTiledMap::isTileInCollides_People). Steps cost 10 straight and
// 14 diagonal; the estimate is the Manhattan distance × 10. The search stops as soon as it
// closes a cell next to the aim (or on it), and the aim is appended to the path without a
// walkability test. From the start only the four straight neighbours are opened; later entries
// open the diagonals too, without looking at the two cells beside a diagonal.
//
// Lists are engine arrays of AstarItem. The open list keeps a placeholder at index 0 and its
// real entries sorted by f, ties in order of arrival. Not called in play.
class Astar {
public:
    Astar();
    ~Astar();
    Astar(const Astar&) = delete;
    Astar& operator=(const Astar&) = delete;

    // The cells from the start to the aim, or null when no cell next to the aim can be
    // reached. The list belongs to this Astar and lives until the next search or its end.
    // `map` is not retained: it must outlive the call.
    engine::Array* findPath(int startCol, int startRow, int aimCol, int aimRow, HTMXTiledMap* map);

    // Search steps (see the class comment).
    void starseach(int closedIndex);
    void addtoopen(int col, int row, int parentIndex);
    // 1 when the cell is not in the open list; 0 when it is, after improving its cost from this
    // parent when that is cheaper.
    int checkOpen(int col, int row, int parentIndex);
    // 1 when the cell is not closed, else 0.
    int checkclose(int col, int row);
    // 1 when the cell is walkable.
    int checkmap(int col, int row);
    int getG(int col, int row, int parentIndex);
    int getH(int col, int row);
    void fromopentoclose();
    void removefromopen();
    void resetSort();
    void getpath();

    int getCurCol() const { return m_nCurCol; }
    int getCurRow() const { return m_nCurRow; }

private:
    int m_nCurCol = 0;
    int m_nCurRow = 0;
    int m_nAimCol = 0;
    int m_nAimRow = 0;
    HTMXTiledMap* m_pMap = nullptr;  // weak: the caller's, for the length of a search
    engine::Array* m_pOpen = nullptr;    // retained: released when replaced and in the destructor
    engine::Array* m_pClosed = nullptr;  // retained: released when replaced and in the destructor
    engine::Array* m_pPath = nullptr;    // retained: released when replaced and in the destructor
};

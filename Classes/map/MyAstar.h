#pragma once

namespace engine {
class Array;
class TMXTiledMap;
}  // namespace engine

// A second grid search, over a plain tile map whose tile layer "Meta" marks blocked tiles with
// the tile property "Collidable" = "true". It is unfinished by design: it searches until it
// closes a cell next to the aim (or runs out of cells) and then gives no path.
// Dormant: no running path reaches it.
class MyAstar {
public:
    MyAstar();
    ~MyAstar();
    MyAstar(const MyAstar&) = delete;
    MyAstar& operator=(const MyAstar&) = delete;

    // Always null; the path list stays empty. `map` is not retained: checkmap reads it until
    // the next search.
    engine::Array* findPath(int startCol, int startRow, int aimCol, int aimRow, engine::TMXTiledMap* map);

    // 1 when walkable: a cell within one column and one row of the aim always is; otherwise a
    // cell without a "Meta" tile, or whose tile's "Collidable" is anything but "true".
    int checkmap(int col, int row);
    // 10 for a step that shares a column or a row with the parent, else 14, on top of its g.
    int getG(int col, int row, int parentIndex);
    int getH(int col, int row);

    // Entries closed by the last search, for a look at how far it went.
    int getClosedCount() const;

private:
    void expand(int closedIndex);

    int m_nCurCol = 0;
    int m_nCurRow = 0;
    int m_nAimCol = 0;
    int m_nAimRow = 0;
    engine::TMXTiledMap* m_pMap = nullptr;  // weak: the map of the last search
    engine::Array* m_pOpen = nullptr;    // retained: released in the destructor
    engine::Array* m_pClosed = nullptr;  // retained: released in the destructor
    engine::Array* m_pPath = nullptr;    // retained: released in the destructor
};

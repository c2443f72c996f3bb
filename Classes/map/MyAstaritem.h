#pragma once

#include "engine/scene/Node.h"

// One entry of MyAstar's search: a tile cell, its costs and its parent's closed-list index.
class MyAstaritem : public engine::Node {
public:
    MyAstaritem() = default;

    void setPos(int col, int row) {
        m_nCol = col;
        m_nRow = row;
    }

    int m_nCol = 0;
    int m_nRow = 0;
    int m_nF = 0;
    int m_nG = 0;
    int m_nH = 0;
    int m_nFid = 0;
};

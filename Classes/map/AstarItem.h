#pragma once

#include "engine/scene/Node.h"

// One entry of the grid search: a tile cell (rows counted from the top), its costs and the
// index, in the closed list, of the entry it was reached from.
class AstarItem : public engine::Node {
public:
    AstarItem() = default;
    ~AstarItem() override = default;

    int getcol() const { return m_nCol; }
    int getrow() const { return m_nRow; }
    int getg() const { return m_nG; }
    int geth() const { return m_nH; }
    int getfid() const { return m_nFid; }
    int getf() const { return m_nF; }
    void setpos(int col, int row) {
        m_nCol = col;
        m_nRow = row;
    }
    void setg(int g) { m_nG = g; }
    void seth(int h) { m_nH = h; }
    void setfid(int fid) { m_nFid = fid; }
    void setf(int f) { m_nF = f; }

private:
    int m_nCol = 0;
    int m_nRow = 0;
    int m_nG = 0;    // cost from the start
    int m_nH = 0;    // estimate to the aim
    int m_nFid = 0;  // closed-list index of the parent
    int m_nF = 0;    // g + h
};

#pragma once

// One prize of a treasure draw.
struct Award {
    // 0 the first bear's kind-2 fragments, 1 its kind-3, 2 the second bear's kind-2, 3 its
    // kind-3; 4 coins; 5 diamonds.
    int m_nKind = 0;
    int m_nCount = 0;  // how many
};

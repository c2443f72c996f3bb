/*
 * Holds a straight way from a start to a target and, when a map rect lies across the tested
 * segment, gives a point just outside one of its corners. The start, the target and the margin sit
 * in members, so findPath or the setters have to run before the crossing tests. getNextPoint then
 * asks the map for candidate rects and hands them to getNextPointByRect one at a time, stopping at
 * the first that is crossed.
 */
#include "map/RayAlgorithm.h"

#include <cmath>
#include <vector>

#include "map/HTMXTiledMap.h"

using engine::Rect;
using engine::Vec2;

RayAlgorithm::RayAlgorithm(HTMXTiledMap* map) { setm_pMap(map); }

RayAlgorithm::~RayAlgorithm() { engine::safeRelease(m_pMap); }

void RayAlgorithm::setm_pMap(HTMXTiledMap* map) {
    // Setting the map already held leaves its reference alone; the constructor also comes through
    // here, with m_pMap still null.
    if (map != m_pMap) engine::assignRetained(m_pMap, map);
}

int RayAlgorithm::findPath(Vec2 start, Vec2 end, Vec2& out, int /*unused*/, int margin) {
    m_nMargin = margin;
    m_pCurPos = start;
    m_pAnimPos = end;
    m_pTempPos = start;
    m_fAngle = (end - start).getAngle();
    m_fCos = std::cos(m_fAngle);
    m_fSin = std::sin(m_fAngle);
    out = end;
    return 0;
}

bool RayAlgorithm::getNextPoint(Vec2 from, Vec2& out, int kind) {
    if (!m_pMap || (kind != 0 && kind != 1)) return false;
    const std::vector<Rect> rects = kind == 0 ? m_pMap->getFromPointToPointCollides_People(m_pCurPos, from)
                                              : m_pMap->getFromPointToPointCollides_Bullet(m_pCurPos, from);
    for (const Rect& rect : rects) {
        // Remembers the last rect tried, even one the way turns out to miss.
        m_rect = rect;
        if (getNextPointByRect(from, rect, out)) return true;
    }
    return false;
}

bool RayAlgorithm::getNextPointByRect(Vec2 from, Rect r, Vec2& out) {
    const float x = r.getMinX(), y = r.getMinY(), w = r.size.width, h = r.size.height;
    m_corners[kTopLeft] = Vec2(x, y + h);
    m_corners[kBottomLeft] = Vec2(x, y);
    m_corners[kTopRight] = Vec2(x + w, y + h);
    m_corners[kBottomRight] = Vec2(x + w, y);
    for (int k = 0; k < 4; ++k) m_fCornerDistances[k] = m_corners[k].distance(m_pAnimPos);
    const float m = static_cast<float>(m_nMargin);

    // Per side, in the order tested: its two corners, and where to go past each of them.
    struct SideRule {
        Side side;
        Corner first, second;
        Vec2 pastFirst, pastSecond;
    };
    // With margin 20 and a rect from (100,100) to (200,150), a way that crosses the top side
    // towards a target nearer the top right corner yields (220,170).
    const SideRule rules[] = {
        {kTop, kTopLeft, kTopRight, Vec2(-m, m), Vec2(m, m)},
        {kBottom, kBottomLeft, kBottomRight, Vec2(-m, -m), Vec2(m, -m)},
        {kLeft, kTopLeft, kBottomLeft, Vec2(-m, m), Vec2(-m, -m)},
        {kRight, kTopRight, kBottomRight, Vec2(m, m), Vec2(m, -m)},
    };
    for (bool& crossed : m_bCrossed) crossed = false;
    for (const SideRule& rule : rules) {
        if (!Vec2::isSegmentIntersect(m_pCurPos, from, m_corners[rule.first], m_corners[rule.second])) continue;
        m_bCrossed[rule.side] = true;
        // The corner nearer the target wins; on a tie the second one.
        const bool secondFarther = m_fCornerDistances[rule.second] > m_fCornerDistances[rule.first];
        out = secondFarther ? m_corners[rule.first] + rule.pastFirst : m_corners[rule.second] + rule.pastSecond;
        return true;
    }
    return false;
}

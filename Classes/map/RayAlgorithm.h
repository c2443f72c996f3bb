#pragma once

#include "engine/base/Geometry.h"

class HTMXTiledMap;

// The level's obstacle ray helper: it records a way from a start to an end, always heads
// straight for the end (findPath), and can step around a collision rect that lies across the
// way: past the corner nearer the end, `margin` points beyond it on both axes. The enemy manager
// makes one per level on the stage's map.
class RayAlgorithm {
public:
    static constexpr int kDefaultMargin = 20;

    // Takes a reference on the map.
    explicit RayAlgorithm(HTMXTiledMap* map);
    virtual ~RayAlgorithm();
    RayAlgorithm(const RayAlgorithm&) = delete;
    RayAlgorithm& operator=(const RayAlgorithm&) = delete;

    // Start of the way.
    virtual engine::Vec2 getm_pCurPos() const { return m_pCurPos; }
    virtual void setm_pCurPos(engine::Vec2 point) { m_pCurPos = point; }
    // End of the way (the target).
    virtual engine::Vec2 getm_pAnimPos() const { return m_pAnimPos; }
    virtual void setm_pAnimPos(engine::Vec2 point) { m_pAnimPos = point; }
    // A copy of the start.
    virtual engine::Vec2 getm_pTempPos() const { return m_pTempPos; }
    virtual void setm_pTempPos(engine::Vec2 point) { m_pTempPos = point; }
    // Takes a reference on the new map and drops the old one.
    virtual HTMXTiledMap* getm_pMap() const { return m_pMap; }
    virtual void setm_pMap(HTMXTiledMap* map);

    // Records the way and its direction and sets out = end; returns 0.
    int findPath(engine::Vec2 start, engine::Vec2 end, engine::Vec2& out, int unused, int margin);
    // The detour around the first rect (kind 0: people rects, 1: bullet rects) of the cells
    // between the start and `from` that the way crosses; false, out unchanged, when none does or
    // for another kind.
    bool getNextPoint(engine::Vec2 from, engine::Vec2& out, int kind);
    // The way is the segment from the start to `from`. The sides are tested top, bottom, left,
    // right; the first one crossed (touching counts) decides: out is set past its corner nearer
    // the end (the second corner on a tie) and the answer is true. False, out unchanged, when no
    // side is crossed.
    bool getNextPointByRect(engine::Vec2 from, engine::Rect rect, engine::Vec2& out);

    float getAngle() const { return m_fAngle; }
    int getMargin() const { return m_nMargin; }

private:
    enum Corner { kTopLeft, kBottomLeft, kTopRight, kBottomRight };
    enum Side { kTop, kBottom, kLeft, kRight };

    float m_fAngle = 0.f;  // radians, from start to end
    float m_fCos = 1.f;
    float m_fSin = 0.f;
    engine::Vec2 m_corners[4];
    bool m_bCrossed[4] = {false, false, false, false};
    float m_fCornerDistances[4] = {0.f, 0.f, 0.f, 0.f};
    engine::Vec2 m_pCurPos;
    engine::Vec2 m_pAnimPos;
    engine::Vec2 m_pTempPos;
    engine::Rect m_rect;
    int m_nMargin = kDefaultMargin;
    HTMXTiledMap* m_pMap = nullptr;  // retained: released when replaced and in the destructor
};

#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The endlessly scrolling sky behind a level: two copies of "map/skyBG.png" side by side, drawn
// at twice their size from the map's top edge, drifting right at 60 points a second and
// wrapping round. A child of the stage, not of the map, so the camera does not move it. It does
// not schedule itself: the stage calls update in the intro and running states. Create it after
// the map (it reads HTMXTiledMap::m_FMapHeight).
class BGNode : public engine::Node {
public:
    static constexpr float kScrollPointsPerSecond = 60.f;
    // The design width, not the window's: a copy whose x reaches it wraps.
    static constexpr float kWrapAtX = 854.f;

    // Null when the node cannot be initialised.
    static BGNode* create();
    // One scroll step: both copies move right by 60 × dt; the copy further right, once its x is
    // 854 or more, moves left by the wrap width (once per step).
    void update(float dt) override;
    // False when the base node fails or the picture is missing (after a log line).
    bool init() override;

    // Of the two copies, the first when its x is strictly greater, otherwise the second.
    engine::Sprite* GetForwardSprite() const;
    // Twice the drawn width of one copy.
    float getWrapWidth() const { return m_fWrapWidth; }
    engine::Sprite* getFirstSky() const { return m_pFirstSky; }
    engine::Sprite* getSecondSky() const { return m_pSecondSky; }

private:
    engine::Sprite* m_pFirstSky = nullptr;   // weak: a child of this node
    engine::Sprite* m_pSecondSky = nullptr;  // weak: a child of this node
    float m_fWrapWidth = 0.f;
};

#pragma once

#include "engine/scene/Layer.h"

// The level loader: the layer that builds a level over its first 100 frames and then
// replaces its scene by the level's. It counts frames from its first update; at frame 1 it
// ends the menu music, at frame 9 it swaps the menu sprite sheets for the level's.
//
// The level building itself (map, heroes, managers, mission and the switch to
// GameScene) comes with the level stage; until then it stops counting at frame 100 and stays.
class Test : public engine::Layer {
public:
    static constexpr int kMusicFrame = 1;
    static constexpr int kSheetFrame = 9;
    static constexpr int kLastFrame = 100;
    static constexpr int kVehicleCount = 5;

    // The first bear's five vehicle keys and the second bear's five aircraft keys, in vehicle
    // order (hero-table rows and skeleton names).
    static const char* const QN[kVehicleCount];
    static const char* const VB[kVehicleCount];

    // Autoreleased; null when initialising fails.
    static Test* create();
    bool init() override;

    void update(float dt) override;

    // Frames counted so far, 0 before the first update.
    int getFrameCount() const { return m_nFrame; }

private:
    Test() = default;

    int m_nFrame = 0;
};

#pragma once

#include "engine/scene/Layer.h"

// The boot loading screen, first scene of a launch and the way back from a level. It counts
// frames from its first update; at frame 1 it starts the menu music.
//
// What it does beyond that (its layout, building the retained menu screens at frames 10, 50
// and 70, and opening the title screen or the vehicle hub at frame 100) comes with the screen
// framework; until then it stops counting at frame 100 and stays.
class Loading : public engine::Layer {
public:
    static constexpr int kMusicFrame = 1;
    static constexpr int kLastFrame = 100;
    static constexpr const char* kMenuMusic = "UI_bgm.mp3";

    // toHub: false at start-up (the title screen comes next), true when leaving a level (the
    // vehicle hub comes next). Autoreleased; null when initialising fails.
    static Loading* create(bool toHub);
    bool init(bool toHub);

    void update(float dt) override;

    bool isToHub() const { return m_bToHub; }
    // Frames counted so far, 0 before the first update.
    int getFrameCount() const { return m_nFrame; }

private:
    Loading() = default;

    bool m_bToHub = false;
    int m_nFrame = 0;
};

#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LoadingBar;
class Node;
class TextAtlas;
}

// The boot loading screen: the first scene of a launch and the way back from a level. It
// shows a bar and a number that count 100 frames, and uses those frames to build the retained
// menu screens, each on a frame of its own:
//   1    the menu music "UI_bgm.mp3" starts, looped
//   10   the profile's m_bSelectRole := true; a new vehicle hub becomes the retained hub
//   50   a new upgrade screen becomes the retained one
//   70   a new chapter map becomes the retained one
//   100  the counting stops; a new scene with a new retained title (start-up) or with the
//        retained hub (after a level) replaces the running one through a 0.4 s fade
// A plain layer, not a BaseUI screen: never registered, deaf to the back key.
class Loading : public engine::Layer {
public:
    static constexpr int kMusicFrame = 1;
    static constexpr int kHubFrame = 10;
    static constexpr int kUpGradeFrame = 50;
    static constexpr int kChapterFrame = 70;
    static constexpr int kLastFrame = 100;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr const char* kMenuMusic = "UI_bgm.mp3";
    static constexpr const char* kLayout = "scene_loading.csb";

    // toSelectRole: false at start-up (the title comes next), true when leaving a level (the
    // vehicle hub comes next). Autoreleased; null when initialising fails.
    static Loading* create(bool toSelectRole);
    Loading() = default;
    ~Loading() override;
    virtual bool init(bool toSelectRole);

    // One frame step: the table above.
    void update(float dt) override;
    // Leaves for a new retained title. A title that cannot be made is not shown (logged) and
    // the loading screen stays.
    void GotoMainCover();
    // Leaves for the retained hub, its previous-page value 26 and m_bFromChapterSelect false.
    // With no hub (its create failed) it leaves for the title instead (logged).
    void GotoSelectRole();

    bool isToSelectRole() const { return m_bToSelectRole; }
    // Frames counted so far, 0 before the first update.
    int getFrameCount() const { return m_nFrameCount; }

private:
    bool m_bToSelectRole = false;
    int m_nFrameCount = 0;
    engine::Node* m_pRootNode = nullptr;              // weak: our child; null without the layout
    engine::LoadingBar* m_pLoadingBar = nullptr;      // weak: in the layout; may be null
    engine::TextAtlas* m_pProgressLabel = nullptr;    // weak: in the layout; may be null
};

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostFlowFixture.h"
#include "level/HudLayer.h"
#include "level/StageScene.h"
#include "engine/app/FrameDriver.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ChildLookup.h"
#include "support/SaveRecordBytes.h"
#include "ui/BaseUI.h"
#include "ui/SelectRole.h"
#include "ui/uiManager.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

// The sanitizer build runs the game several times slower: it plays a shorter cut of the run.
#if defined(__SANITIZE_ADDRESS__)
#define TORNVALE_SHORT_FLOWS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORNVALE_SHORT_FLOWS 1
#endif
#endif

namespace {

#ifdef TORNVALE_SHORT_FLOWS
constexpr int kLevels = 30;  // ten rounds of the three ways
#else
constexpr int kLevels = 100;
#endif
// Levels after which memory is taken as warmed up (pools, caches and records filled).
constexpr int kWarmLevels = 10;
// RSS and peak RSS may grow this much from the warm levels to the last: less than what a
// record kept without end adds over ninety levels (the audio engine's, which kept every call,
// took RSS 2.4 MB up), far more than the allocator's drift (about 150 kB over the run).
constexpr long kMemoryToleranceKb = 1024;

// Levels are left in turn: won (the result screen, then the hub), lost (the revival refused,
// the failed screen, the hub), quit through the pause overlay.
enum class Way { Win, Lose, Quit };
constexpr const char* kWayNames[] = {"won", "lost", "quit"};

// The record opens the chapter map on its first page, chapters 1 to 5, and no chapter played
// unlocks a sixth, so the map stays on that page. The strong vehicles win chapters 1 and 4 with
// the stick and the fire held; walking in without firing, they lose 2 and 3.
constexpr int kUnlocked = 5;
constexpr int kWinChapters[] = {1, 4};
constexpr int kLoseChapters[] = {2, 3};

// The heap in use may grow this much over the same levels. It reads to the byte, but the audio
// engine's record of calls, bounded, fills and halves as it goes (about 150 kB between its
// low and its high); ninety levels that left 3 kB each behind would not pass it.
constexpr long kHeapToleranceKb = 256;

struct Memory {
    long rssKb = 0;
    long peakKb = 0;
    long heapKb = 0;  // the allocator's bytes in use
};

Memory readMemory() {
    Memory m;
    {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
            if (line.rfind("VmHWM:", 0) == 0) m.peakKb = std::stol(line.substr(6));
        }
    }
    m.heapKb = static_cast<long>(mallinfo2().uordblks / 1024);
    return m;
}

BaseUI* topScreen() {
    const auto& shown = uiManager::getInstance()->getm_Layer_In_Show();
    return shown.empty() ? nullptr : shown.back();
}

std::string topName() {
    BaseUI* screen = topScreen();
    return screen ? screen->getName() : std::string();
}

// What one level showed on its way out.
struct LevelEnd {
    bool result = false;   // the result screen
    bool revival = false;  // the revival prompt
    bool failed = false;   // the failed screen
    bool paused = false;   // the pause overlay
};

}  // namespace

// A player at the host: taps on the nodes of the screen on top, the stick and the fire button
// held in a level, as the script's lines would deliver them, but chosen from what is shown.
class ManyLevels : public HostFlow {
protected:
    static engine::Node* find(const std::string& path) {
        engine::Scene* scene = running();
        return scene ? engine::findChildByPath(scene, path) : nullptr;
    }
    void tapAt(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        input.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    bool tap(const std::string& path) {
        engine::Node* node = find(path);
        if (node) tapAt(node);
        return node != nullptr;
    }
    // A tap on `path` under the screen on top.
    bool tapOnTop(const std::string& path) {
        BaseUI* screen = topScreen();
        engine::Node* node = screen ? engine::findChildByPath(screen, path) : nullptr;
        if (node) tapAt(node);
        return node != nullptr;
    }
    // The hub alone on the stage, no level and nothing over it.
    static bool atHub() {
        const auto& shown = uiManager::getInstance()->getm_Layer_In_Show();
        return !StageScene::stageScene && running() && running()->getChildren().size() == 1 && shown.size() == 1 &&
               shown[0]->getName() == "SelectRole" && shown[0]->getParent() == running();
    }
    // The hub's offers on entry: the video offer skipped, the prompt after it closed.
    bool closeOffers(const std::string& top) {
        if (top == "UIForceAD") return tapOnTop("Force_gift/Panel_1/videoBox_jump_6");
        if (top == "ShowCastView") return tapOnTop("scene_zhunbeitishi/Node_1/Button_1");
        return false;
    }

    // From the hub to the level loader: start twice (the second bear's side, then the map),
    // the chapter, the briefing's start; energy bought and vehicles repaired on the way.
    void beforeLevel(const std::string& top) {
        if (closeOffers(top)) return;
        if (top == "SelectRole") tapOnTop("scene_ui_zhujiemian/kaishi");
        if (top == "ChapterSelect") tapOnTop("scene_dadiyun/ScrollView_1/Button_" + std::to_string(chapter));
        if (top == "StartGame") tapOnTop("scene_ui_kaishi/button/Button_1");
        if (top == "AddStrength") tapOnTop("scene_buchongtili/button/goumai");
        if (top == "RepairPrompt") tapOnTop("scene_xiufutishi/Node_1/Button_2_8");
    }
    // In the level, every 10th frame.
    void inLevel(Way way, const std::string& top, LevelEnd& end) {
        const long frame = host->getFrame();
        if (closeOffers(top)) return;
        if (top == "TryoutRole") {
            input.key(engine::EventKeyboard::KeyCode::KEY_BACK);  // the trial offer taken
            return;
        }
        if (top == "Resurrection") {
            end.revival = true;
            tapOnTop("scene_fuhuojiemian/Button_2");  // refused
            return;
        }
        // The result and failed screens' buttons come on after their stars and banners.
        if (top == "FailGame") {
            end.failed = true;
            if (frame % 60 == 0) tapOnTop("scene_ui_shibai/button/Button_2_0");
            return;
        }
        if (top == "Settlement") {
            end.result = true;
            if (frame % 60 == 0) tapOnTop("scene_ui_chenggong/button/Button_2_0");
            return;
        }
        StageScene* stage = StageScene::stageScene;
        if (!stage) return;
        if (find("HudLayer/DialogLayer")) {
            if (frame % 50 == 0) input.tap(engine::Vec2(427, 240));
            return;
        }
        if (engine::Node* confirm = find("LayerPause/layer_pause/panel_confirm")) {
            end.paused = true;
            // The confirmation's "cancel" leaves the level.
            if (confirm->isVisible())
                tap("LayerPause/layer_pause/panel_confirm/btn_cancel");
            else
                tap("LayerPause/layer_pause/panel_quit/btn_quit");
            return;
        }
        if (stage->getm_nGameState() != StageScene::kStateRunning) return;
        if (way == Way::Quit) {
            tap("HudLayer/scene_game/pause_skill/pause");
            return;
        }
        // The stick and the fire button take touches once the intros are over: a finger put
        // down before that is put down again.
        HudLayer* hud = stage->getm_pHud();
        if (!hud) return;
        if (hud->getm_pDirTouch() && hud->getm_pDirTouch()->count() == 0) input.touchDown(1, kStick);
        if (way == Way::Win && hud->getm_pFireTouch() && hud->getm_pFireTouch()->count() == 0)
            input.touchDown(2, kFire);
    }
    void liftFingers() {
        if (input.isTouchDown(1)) input.touchUp(1, kStick);
        if (input.isTouchDown(2)) input.touchUp(2, kFire);
    }

    // One level from the hub back to the hub; false when it takes longer than any level.
    bool playLevel(Way way, LevelEnd& end) {
        bool entered = false;
        for (int i = 0; i < 30000; ++i) {
            entered = entered || StageScene::stageScene;
            if (entered && !StageScene::stageScene) liftFingers();
            if (entered && atHub()) return true;
            if (host->getFrame() % 10 == 0) {
                const std::string top = topName();
                if (!entered)
                    beforeLevel(top);
                else
                    inLevel(way, top, end);
            }
            host->stepFrame();
        }
        return false;
    }
    // Frames at the hub with nothing over it, for the screen manager's pools, the fades and
    // the autorelease pool to settle.
    bool settleAtHub(int frames = 120) {
        int quiet = 0;
        for (int i = 0; i < 5000 && quiet < frames; ++i) {
            if (host->getFrame() % 10 == 0) closeOffers(topName());
            host->stepFrame();
            quiet = atHub() ? quiet + 1 : 0;
        }
        return quiet >= frames;
    }
    // From the boot to the hub: the title's sign-in board closed, then start.
    bool toHub() {
        for (int i = 0; i < 3000; ++i) {
            SelectRole* hub = uiManager::getInstance()->getSelectRoleLayer();
            if (hub && running() && hub->getParent() == running()) return settleAtHub();
            const std::string top = topName();
            if (host->getFrame() % 10 == 0) {
                if (top == "LandingGift") input.key(engine::EventKeyboard::KeyCode::KEY_BACK);
                if (top == "MainCover" && host->getFrame() > 300) tapOnTop("scene_ui_fengmian/Button_8");
            }
            host->stepFrame();
        }
        return false;
    }
    // The engine's objects alive at the hub, with the texture and sprite-frame caches holding
    // only what is in use: what they keep of the last level's pictures is theirs to drop (the
    // game drops it on its way into the next level), not a leak.
    static int liveAtHub() {
        engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        engine::TextureCache::getInstance()->removeUnusedTextures();
        return engine::Ref::liveObjectCount();
    }

    static constexpr engine::Vec2 kStick{160, 80};
    static constexpr engine::Vec2 kFire{770, 70};
    engine::FrameDriver input;
    int chapter = 0;
};

// The baseline is taken at the hub after the first level, not before it: the first level's
// loader fills the process-wide pool of hurt numbers, kept for every later level (the pool, its
// array, 80 numbers of two labels each and two textures: 244 objects), and the title screen,
// alive until then, goes as the first level starts (35 objects).
TEST_F(ManyLevels, LevelsWonLostAndQuitInOneRunLeaveTheLiveObjectsAndMemoryAsTheyWere) {
    SaveRecordBytes record = SaveRecordBytes::strong();
    record.unlockedChapter = kUnlocked;
    std::filesystem::create_directories(dir.path() + "save");
    ASSERT_TRUE(record.writeTo(dir.path() + "save/" + kRecordFile));
    boot();
    ASSERT_TRUE(toHub()) << out.str();
    const int liveBeforeTheFirst = liveAtHub();

    std::vector<int> live;
    std::vector<Memory> memory;
    for (int level = 0; level < kLevels; ++level) {
        const Way way = Way(level % 3);
        const int round = level / 3;
        chapter = way == Way::Win ? kWinChapters[round % 2] : way == Way::Lose ? kLoseChapters[round % 2] : 1 + round % 5;
        SCOPED_TRACE("level " + std::to_string(level + 1) + ", chapter " + std::to_string(chapter) + ", " +
                     kWayNames[level % 3]);
        LevelEnd end;
        ASSERT_TRUE(playLevel(way, end) && settleAtHub()) << out.str();
        EXPECT_EQ(end.result, way == Way::Win);
        EXPECT_EQ(end.revival && end.failed, way == Way::Lose);
        EXPECT_EQ(end.paused, way == Way::Quit);
        EXPECT_FALSE(contains(out.str(), "no such node")) << out.str();
        out.str("");  // the host's lines are the test's, not the game's, memory
        live.push_back(liveAtHub());
        memory.push_back(readMemory());
    }

    for (int level = 1; level < kLevels; ++level)
        EXPECT_EQ(live[level], live[0]) << "live objects at the hub after level " << level + 1;
    EXPECT_EQ(live.back(), live.front()) << "after the last level as after the first";
    const Memory& warm = memory[kWarmLevels < kLevels ? kWarmLevels - 1 : 0];
    const Memory& last = memory.back();
#ifndef TORNVALE_SHORT_FLOWS
    // Under the sanitizer memory holds its shadow and quarantine: not measured there.
    EXPECT_LE(last.rssKb - warm.rssKb, kMemoryToleranceKb)
        << "RSS " << warm.rssKb << " kB after level " << kWarmLevels << ", " << last.rssKb << " kB at the end";
    EXPECT_LE(last.peakKb - warm.peakKb, kMemoryToleranceKb)
        << "peak RSS " << warm.peakKb << " kB after level " << kWarmLevels << ", " << last.peakKb << " kB at the end";
    EXPECT_LE(last.heapKb - warm.heapKb, kHeapToleranceKb)
        << "heap in use " << warm.heapKb << " kB after level " << kWarmLevels << ", " << last.heapKb << " kB at the end";
#endif
    std::printf("%d levels: %d live objects at the hub before the first, %d after it and after every later one; after level %d RSS %ld kB, peak %ld kB, heap "
                "%ld kB; after the last RSS %ld kB, peak %ld kB, heap %ld kB\n",
                kLevels, liveBeforeTheFirst, live.front(), kWarmLevels, warm.rssKb, warm.peakKb, warm.heapKb, last.rssKb, last.peakKb,
                last.heapKb);
}

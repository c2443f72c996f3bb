#pragma once

#include <string>
#include <vector>

#include "game/support/ShellFixture.h"
#include "engine/app/Director.h"
#include "engine/app/FrameDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "support/TestPaths.h"
#include "ui/BaseUI.h"

namespace gametest {

// The menu screens over the project's own content (tables, layouts, sounds), with the "UI"
// search path the launch adds, a fixed date, and a driver for taps and keys. The writable
// folder is the sandbox's.
class ScreenFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto* fileUtils = engine::FileUtils::getInstance();
        fileUtils->setResourceRoot(testsupport::resourcePath(""));
        fileUtils->addSearchPath("UI");
        engine::Clock::setFixedDate(2025, 6, 15, 12, 0, 0);
        GameWorld::shared();
        uiData::getInstance()->save();
        audio()->clearCalls();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        engine::LayoutReader::purgeCache();
        engine::AudioEngine::end();
        engine::Clock::useSystemTime();
    }

    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static uiManager* screens() { return uiManager::getInstance(); }
    static uiData* profile() { return uiData::getInstance(); }

    // The effects played since the last clearCalls, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const auto& call : audio()->calls())
            if (call.op == "playEffect") played.push_back(call.file);
        return played;
    }
    // The registered screens' names, first entered first.
    static std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (BaseUI* screen : screens()->getm_Layer_In_Show()) names.push_back(screen->getName());
        return names;
    }
    // A tap at the centre of the node at `path` under the running scene; fails when missing.
    void tap(const std::string& path) {
        engine::Node* node = engine::findChildByPath(running(), path);
        ASSERT_NE(node, nullptr) << path;
        const engine::Size& size = node->getContentSize();
        driver.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // One press of the back key through the engine's key events.
    void backKey() { driver.key(engine::EventKeyboard::KeyCode::KEY_BACK); }
    // A full-screen button on the running scene, beneath every screen opened after it: it counts
    // in `tapsBeneath` every touch event that leaks through them.
    void addCatcherBeneath() {
        auto* below = engine::Button::create();
        below->setContentSize(engine::Size(854, 480));
        below->setPosition(engine::Vec2(427, 240));
        below->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType) { ++tapsBeneath; });
        running()->addChild(below);
    }
    int tapsBeneath = 0;

    engine::FrameDriver driver;
};

}  // namespace gametest

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/GameApplication.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "engine/app/Director.h"
#include "engine/platform/JavaBridge.h"
#include "support/FileSandbox.h"
#include "support/SceneFixture.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace gametest {

// A Java activity that has every method and records the calls as "doVideoQX -6".
class RecordingActivity : public engine::JavaBridge {
public:
    bool callStaticVoidMethod(const std::string&, const std::string& method, const std::string&,
                              const std::vector<engine::Value>& args) override {
        std::string line = method;
        for (const auto& arg : args) line += " " + std::to_string(arg.asInt());
        calls.push_back(line);
        return true;
    }
    bool callStaticIntMethod(const std::string&, const std::string&, const std::string&,
                             const std::vector<engine::Value>&, int&) override {
        return false;
    }
    std::vector<std::string> calls;
};

// A running scene over a file sandbox, the recording activity installed, and the game's
// singletons made fresh for each test and destroyed after it (after the director, so that
// screens leave the stage while the managers they report to still exist).
class ShellFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        files = std::make_unique<testsupport::FileSandbox>();
        engine::JavaBridge::setCurrent(&activity);
        // As the launch does: the profile is written at the end of each frame.
        engine::Director::getInstance()->setFrameEndHandler(&GameApplication::writeProfile);
    }
    // The end of the frame the test's calls ran in: what they changed reaches the record.
    static void endFrame() { GameApplication::writeProfile(); }
    void TearDown() override {
        engine::JavaBridge::setCurrent(nullptr);
        // Screens leave the stage first, then the manager drops the retained ones, so that
        // the leak check sees them gone.
        engine::Director::destroyInstance();
        GameSingletons::resetAll();
        SceneFixture::TearDown();
        files.reset();
    }

    std::unique_ptr<testsupport::FileSandbox> files;
    RecordingActivity activity;
};

}  // namespace gametest

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "LiveButtons.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

using namespace flowtest;

namespace {

// A moment of the golden loop (tests/golden/loop_script.txt) where a script writer would ask
// what to tap: the loop's lines before `frame`, then `buttons` at it.
struct Moment {
    const char* name;
    long frame;
    const char* header;  // the start of the buttons line's bracket: the screens or the level
};

constexpr Moment kMoments[] = {
    {"title", 200, "(screens MainCover)"},
    {"title with its sign-in board", 290, "(screens MainCover + LandingGift)"},
    {"hub under its video offer", 410, "(screens SelectRole + UIForceAD)"},
    {"hub", 450, "(screens SelectRole)"},
    {"chapter map", 520, "(screens ChapterSelect)"},
    {"briefing", 560, "(screens ChapterSelect + StartGame)"},
    {"level's start dialogue", 700, "(level state 13 (intro), screens none)"},
    {"running level", 1300, "(level state 1 (running), screens none)"},
    {"trial offer", 6230, "(level state 14 (paused), screens TryoutRole)"},
    {"result screen", 7100, "(level state 2 (complete), screens Settlement)"},
    {"running level 2", 8600, "(level state 1 (running), screens none)"},
    {"revival prompt", 10550, "(level state 3 (failed), screens Resurrection)"},
};

std::string loopLinesBefore(long frame) {
    std::istringstream lines(readText(goldenPath("loop_script.txt")));
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (std::stol(line) < frame) out += line + "\n";
    }
    return out;
}

// The host in this process at one moment of the loop, as LoopFlowTest runs it.
class ButtonsFlow : public ::testing::Test {
protected:
    void bootAt(const Moment& m) {
        options = HostOptions();
        options.writablePath = dir.path() + "save";
        options.hasSeed = true;
        options.seed = 11;
        options.hasClock = true;
        options.clockSeconds = 1700000000;
        options.videos = StandInActivity::VideoAnswer::Ignore;
        HostScript script;
        std::string error;
        ASSERT_TRUE(HostScript::parse(loopLinesBefore(m.frame) + std::to_string(m.frame) + " buttons\n", "loop",
                                      script, error))
            << error;
        host = std::make_unique<Host>(options, std::move(script), out);
        ASSERT_TRUE(host->launch(error)) << error;
        while (host->getFrame() < m.frame) host->stepFrame();
    }
    // The paths the buttons line printed, topmost first, after its header line.
    std::vector<std::string> printedPaths(const Moment& m) {
        const std::string text = out.str();
        const std::string head = "frame " + std::to_string(m.frame) + ": buttons: ";
        const std::size_t at = text.find(head);
        EXPECT_NE(at, std::string::npos) << text;
        if (at == std::string::npos) return {};
        const std::size_t end = text.find('\n', at);
        EXPECT_NE(text.substr(at, end - at).find(m.header), std::string::npos) << text.substr(at, end - at);
        std::vector<std::string> paths;
        const std::regex button("frame " + std::to_string(m.frame) + ": button (\\S+) at ([0-9.]+) ([0-9.]+), .*");
        std::istringstream lines(text.substr(end + 1));
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (!std::regex_match(line, match, button)) break;
            paths.push_back(match[1]);
        }
        return paths;
    }
    void TearDown() override { host.reset(); }

    testsupport::TempFolder dir;
    HostOptions options;
    std::ostringstream out;
    std::unique_ptr<Host> host;
};

}  // namespace

// Each listed path, fed back to `tap`, reaches that control and no other: every listed control
// answers to a recorder in place of its handler (so that the screen stays as listed), and a
// tap by each path in turn must reach its own recorder alone. A control under a screen that
// swallows touches would hear nothing, and a path naming another node would reach the other.
TEST_F(ButtonsFlow, EveryListedPathTapsItsControlAndNoOther) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        bootAt(m);
        const std::vector<std::string> paths = printedPaths(m);
        if (std::string(m.name) == "level's start dialogue") {
            EXPECT_TRUE(paths.empty()) << "the dialogue takes every touch";
        } else {
            EXPECT_FALSE(paths.empty());
        }
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto heard = std::make_shared<std::map<std::string, int>>();
        for (const std::string& path : paths) {
            engine::Node* node = LiveButtons::nodeAt(scene, path);
            ASSERT_NE(node, nullptr) << path;
            if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
                widget->addTouchEventListener([heard, path](engine::Ref*, engine::Widget::TouchEventType type) {
                    if (type == engine::Widget::TouchEventType::ENDED) ++(*heard)[path];
                });
                widget->addClickEventListener(nullptr);
                if (auto* box = dynamic_cast<engine::CheckBox*>(widget)) box->addEventListener(nullptr);
            } else if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
                item->setCallback([heard, path](engine::Ref*) { ++(*heard)[path]; });
            } else {
                ADD_FAILURE() << path << " is neither a widget nor a menu item";
            }
        }
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            heard->clear();
            HostScript::Event tap;
            tap.kind = HostScript::Kind::TapNode;
            tap.path = path;
            tap.text = "tap " + path;
            host->post(tap);
            host->stepFrame();
            EXPECT_EQ(*heard, (std::map<std::string, int>{{path, 1}}));
        }
        host.reset();
        out.str("");
        std::filesystem::remove_all(dir.path() + "save");
    }
}

namespace {

// What a player could see now: every visible node's name, place, size, opacity and, for a
// check box, its tick; with the host's lines it tells a screen that reacted from one that did not.
std::string lookOf(engine::Node* root) {
    std::vector<engine::Node*> order;
    root->collectDrawOrder(order);
    std::ostringstream look;
    for (engine::Node* node : order) {
        if (!node->isVisibleInTree()) continue;
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2());
        look << node->getName() << " " << std::lround(at.x) << " " << std::lround(at.y) << " "
             << std::lround(node->getContentSize().width * node->getScaleX()) << " "
             << int(node->getOpacity());
        if (auto* box = dynamic_cast<engine::CheckBox*>(node)) look << (box->isSelected() ? " ticked" : "");
        look << "\n";
    }
    return look.str();
}

}  // namespace

// The same paths tapped for real: the screen answers (the host says more, a sound plays or
// what shows changes) within half a second; but for the title's activity, mail and request
// buttons, whose handlers are empty in the game, which must then stay quiet.
TEST_F(ButtonsFlow, ATapByEachListedPathMakesTheScreenReact) {
    const std::vector<std::string> inert = {"MainCover/scene_ui_fengmian/Button_5",
                                            "MainCover/scene_ui_fengmian/Button_6",
                                            "MainCover/scene_ui_fengmian/Button_9"};
    for (const Moment& m : kMoments) {
#ifdef TORNVALE_SANITIZED_BUILD
        // A fresh run up to the moment for every path: the sanitizer build keeps to the menus
        // and level 1's start (the test above taps every moment's paths there too).
        if (m.frame > 1300) continue;
#endif
        SCOPED_TRACE(m.name);
        bootAt(m);
        const std::vector<std::string> paths = printedPaths(m);
        auto after = [&](const std::string& path) {
            host.reset();
            out.str("");
            std::filesystem::remove_all(dir.path() + "save");
            bootAt(m);
            const std::size_t from = out.str().size();
            engine::AudioEngine::getInstance()->clearCalls();
            if (!path.empty()) {
                HostScript::Event tap;
                tap.kind = HostScript::Kind::TapNode;
                tap.path = path;
                tap.text = "tap";
                host->post(tap);
            }
            for (int i = 0; i < 30; ++i) host->stepFrame();
            // The host's echo of the tap itself is no answer of the screen.
            std::istringstream lines(out.str().substr(from));
            std::string said;
            for (std::string line; std::getline(lines, line);)
                if (line.find(": script ") == std::string::npos) said += line + "\n";
            for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls())
                said += "sound " + call.op + " " + call.file + "\n";
            return said + lookOf(engine::Director::getInstance()->getRunningScene());
        };
        const std::string untouched = after("");
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const bool quiet = std::find(inert.begin(), inert.end(), path) != inert.end();
            EXPECT_EQ(after(path) != untouched, !quiet);
        }
        host.reset();
        out.str("");
        std::filesystem::remove_all(dir.path() + "save");
    }
}

TEST(ButtonsOption, TheLastFrameListsTheLiveControlsAfterTheStopLine) {
    testsupport::TempFolder dir;
    const ProgramRun run = runProgram({"--frames", "200", "--seed", "11", "--buttons", "--writable-path", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "frame 200: stopped after 200 frames\n"
                                  "frame 200: buttons: 7 live, topmost first (screens MainCover)\n"
                                  "frame 200: button MainCover/scene_ui_fengmian/Button_9 at 64 140, screen MainCover\n"))
        << run.out;
    EXPECT_TRUE(contains(run.out, "frame 200: button MainCover/scene_ui_fengmian/Button_8 at 427 90, screen MainCover\n"
                                  "profile: "))
        << run.out;
}

TEST(ButtonsOption, NothingIsListedWhileTheSceneChanges) {
    testsupport::TempFolder dir;
    // The boot's fade to the title runs from frame 100 to 124: touches reach nothing then.
    const ProgramRun run = runProgram({"--frames", "110", "--seed", "11", "--buttons", "--writable-path", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "frame 110: buttons: none, the scene is changing (screens MainCover)\n")) << run.out;
    EXPECT_FALSE(contains(run.out, ": button ")) << run.out;
}

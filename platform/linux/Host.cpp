/*
 * Runs the game from a command line: runHost reads the options and the script, and one Host then
 * launches the game, steps it frame by frame and prints the saved profile at the end. Each step
 * delivers the script events that are due, runs the director's main loop, advances the game clock
 * and reports what changed in scene, screens, mission or level. The frame counter ties these
 * together, as it decides which events are due and stamps the report lines. Launch replaces
 * process-wide state (log sink, folders, clock, Java bridge), and shutdown, called by the
 * destructor, undoes it in a fixed order.
 */
#include "Host.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <typeinfo>
#include <utility>

#include "shell/GameApplication.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "actors/Hero.h"
#include "level/MissionManager.h"
#include "level/Resurrection.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "LiveButtons.h"
#include "NativeEntry.h"
#include "level/Test.h"
#include "shell/TimeSchdule.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/app/TransitionFade.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ChildLookup.h"
#include "profile/RecordStore.h"
#include "ui/BaseUI.h"
#include "profile/uiData.h"
#include "ui/Settlement.h"
#include "ui/TryoutRole.h"
#include "ui/uiManager.h"

#ifndef TORNVALE_DEFAULT_RESOURCES
// Used when the build defines no folder of its own; being relative, it is looked up from the
// working directory.
#define TORNVALE_DEFAULT_RESOURCES "Resources"
#endif

namespace {

// Names the object's dynamic type without its namespaces, so engine::Scene gives "Scene". The node
// must not be null, since typeid on a dereferenced null pointer throws.
std::string className(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the deleter has to be std::free. If demangling
    // fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Ends a folder path with a slash so that file names can be appended to it. An empty path stays
// empty, as a lone slash would mean the root folder.
std::string directoryOf(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

// The activity's callback holds this Host's address and writes through line(), so the Host must
// stay where it is for as long as the activity can call back.
Host::Host(const HostOptions& options, HostScript script, std::ostream& out, std::ostream& err)
    : m_options(options),
      m_script(std::move(script)),
      m_out(out),
      m_err(err),
      m_activity(options.videos, [this](const std::string& call) { line("activity " + call); }) {}

Host::~Host() { shutdown(); }

void Host::line(const std::string& text) { m_out << "frame " << m_nFrame << ": " << text << "\n"; }

// Returns false with a reason in error when a folder check fails. Those checks come before the log
// sink, the folders and the clock are replaced, so a refused launch has none of these to undo.
bool Host::launch(std::string& error) {
    namespace fs = std::filesystem;
    // Passing an error_code keeps these filesystem calls from throwing on a system error; the
    // decisions rest on the results of is_directory and is_regular_file, not on the code itself.
    std::error_code ec;

    std::string resources = m_options.resources.empty() ? TORNVALE_DEFAULT_RESOURCES : m_options.resources;
    if (!fs::is_directory(resources, ec)) {
        error = "the resources folder '" + resources + "' does not exist";
        return false;
    }
    // A folder without the game's content would play empty screens and save a profile built
    // from empty tables: say so before anything is written.
    for (const std::string& file : GameApplication::requiredContent())
        if (!fs::is_regular_file(fs::path(resources) / file, ec)) {
            error = "the resources folder '" + resources + "' does not hold the game's content: '" + file +
                    "' is missing";
            return false;
        }
    std::string writable = m_options.writablePath.empty() ? HostOptions::defaultWritablePath() : m_options.writablePath;
    if (writable.empty()) {
        error = "no writable folder: give --writable-path (neither XDG_DATA_HOME nor HOME is set)";
        return false;
    }
    // The call's result is no use here, because it also returns false for a folder that already
    // exists; the is_directory check after it decides.
    fs::create_directories(writable, ec);
    if (!fs::is_directory(writable, ec)) {
        error = "cannot make the writable folder '" + writable + "'";
        return false;
    }
    // Made absolute and normalised before use: from the working directory /run, "out/../save"
    // becomes "/run/save/".
    m_sWritablePath = directoryOf(fs::absolute(writable, ec).lexically_normal().string());

    // Tells shutdown that there is a previous sink to put back. The new sink captures this Host,
    // so it must not stay installed after the Host is gone.
    m_bSinkInstalled = true;
    m_previousSink = engine::setLogSink([this](const engine::LogLine& entry) {
        // A fault is said in every run: a quiet run that failed its saves must not look sound.
        if (entry.priority >= engine::LogPriority::Warn)
            m_err << "frame " << m_nFrame << ": " << (entry.priority >= engine::LogPriority::Error ? "error" : "warning")
                  << ": " << (entry.platform ? entry.tag + ": " : std::string()) << entry.text << "\n";
        // Warnings and errors have already gone to the error stream by now, so a verbose run shows
        // them there and again among the frame lines.
        if (!m_options.verbose) return;
        if (entry.platform)
            line("log " + entry.tag + ": " + entry.text);
        else
            line("log: " + entry.text);
    });

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources);
    files->setWritablePath(m_sWritablePath);
    // Without a given seed the current second is used. It is printed below, so the same random
    // sequence can be asked for again.
    const long seed = m_options.hasSeed ? m_options.seed : static_cast<long>(std::time(nullptr));
    srand48(seed);
    engine::JavaBridge::setCurrent(&m_activity);
    // The game's clock moves with the frames (stepFrame), so a run faster than real time keeps
    // the game's timed windows (the heroes' rage), and --clock with --seed repeats a run.
    if (m_options.hasClock) {
        engine::Clock::setFixedTime(m_options.clockSeconds);
        // UTC unless the run names its zone, so that a run reads the same dates on every machine.
        const char* zone = std::getenv("TZ");
        // An empty TZ counts as unset, so it also gives UTC.
        engine::Clock::setFixedTimeInLocalZone(zone && *zone);
    } else {
        // The real time is read once and then pinned; from here on stepFrame moves it.
        const engine::WallTime now = engine::Clock::now();
        engine::Clock::setFixedTime(now.seconds, now.microseconds);
        engine::Clock::setFixedTimeInLocalZone(true);  // as the system clock reads it
    }
    m_bClockSet = true;

    m_out << "tornvale: resources " << files->getResourceRoot() << "\n";
    m_out << "tornvale: writable folder " << m_sWritablePath << "\n";
    m_out << "tornvale: seed " << seed << "\n";
    if (m_options.hasClock) m_out << "tornvale: clock " << m_options.clockSeconds << "\n";

    // As the phone's platform does it: the start hook, the surface hook, then the launch.
    tornvale_native_app_init(nullptr, nullptr);
    engine::Application* app = engine::Application::getInstance();
    app->initSurfaceAttributes();
    // Set before the game's own start-up code runs, so that shutdown also tears the game down if
    // that code throws.
    m_bLaunched = true;
    line("launch");
    app->applicationDidFinishLaunching();
    if (m_options.level > 0) {
        // A short cut past the menus (a script can walk them too): the chapter, then the
        // loader, as the briefing does it.
        line("level " + std::to_string(m_options.level));
        // The chapter is stored before the loading scene is requested, so it is in place whenever
        // the loader reads it.
        uiData::getInstance()->m_nCurChapterId = static_cast<int>(m_options.level);
        GameWorld::shared()->replaceToLoading();
    }
    // These first reports show the state right after launch; the later ones in stepFrame print
    // only differences from it.
    reportScene();
    reportScreens();
    return true;
}

// Steps until the game asks to exit or the limit is reached, then prints the closing reports. A
// frame option of 0 steps no frame at all, and a negative one means the safety limit. The result
// is 0 for each of these endings.
int Host::run() {
    const long limit = m_options.frames >= 0 ? m_options.frames : HostOptions::kSafetyFrames;
    while (m_nFrame < limit && !m_activity.isExitRequested()) stepFrame();
    // The exit request is tested first, so one made during the last permitted frame is reported as
    // an exit and not as a frame limit.
    if (m_activity.isExitRequested())
        line("the game asked to exit");
    else if (m_options.frames >= 0)
        line("stopped after " + std::to_string(m_nFrame) + " frames");
    else
        line("stopped at the safety limit of " + std::to_string(limit) + " frames");
    // m_nNextEvent is the index of the first undelivered event: with 5 events and an index of 3,
    // the line speaks of 2 events and names the frame of the fourth.
    if (m_nNextEvent < m_script.size()) {
        const HostScript::Event next = m_script.event(m_nNextEvent);
        const std::size_t left = m_script.size() - m_nNextEvent;
        line(std::to_string(left) + (left == 1 ? " script event was" : " script events were") +
             " never delivered, from frame " + std::to_string(next.frame) + " (line " + std::to_string(next.line) +
             "): the run ended first");
    }
    // Forced, because the level's state may be unchanged since the last report while its time,
    // coins and health have moved on.
    reportLevel(true);
    if (m_options.buttonsAtEnd) printButtons();
    printProfile();
    return 0;
}

// Runs one frame. The counter goes up first, so an event for frame 1 is delivered in the first
// step, before the main loop that handles it. The reports come last and show the frame's result.
void Host::stepFrame() {
    ++m_nFrame;
    // The events are in frame order, so the loop can stop at the first one that is not yet due;
    // several events for one frame are delivered in script order.
    while (m_nNextEvent < m_script.size() && m_script.frameOf(m_nNextEvent) <= m_nFrame)
        deliver(m_script.event(m_nNextEvent++));
    auto* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval();
    director->mainLoop(static_cast<float>(interval));
    // The interval is in seconds and the clock takes milliseconds: 0.02 advances it by 20.
    // Advancing after the main loop lets all of a frame's code see the time at which the frame
    // began.
    engine::Clock::advance(interval * 1000.0);
    reportScene();
    reportScreens();
    reportMission();
    reportLevel(false);
}

void Host::enterBackground() {
    line("background");
    engine::Application::getInstance()->applicationDidEnterBackground();
}

void Host::enterForeground() {
    line("foreground");
    engine::Application::getInstance()->applicationWillEnterForeground();
}

// Life-cycle events act at once, while the other kinds are queued on the scheduler and reach
// deliverInput from inside the main loop. The queued function holds its own copy of the event.
void Host::deliver(const HostScript::Event& event) {
    switch (event.kind) {
        // The platform's life-cycle calls come from outside the frame loop (a stopped loop
        // runs nothing, so the way back could not wait for it).
        case HostScript::Kind::Background:
            enterBackground();
            return;
        case HostScript::Kind::Foreground:
            enterForeground();
            return;
        default:
            break;
    }
    // Printed when the event is queued, so this line comes ahead of those its input causes.
    line("script " + event.text);
    // Input reaches the game in the frame's input phase, as everything from outside does.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this, event] { deliverInput(event); });
}

// Turns one event into driver or native calls. m_fingers and m_heldKeys remember what the script
// holds down, so that letting go of something not held is reported and dropped instead of being
// sent to the game.
void Host::deliverInput(const HostScript::Event& event) {
    switch (event.kind) {
        case HostScript::Kind::TapPoint:
            m_driver.tap(event.point);
            break;
        case HostScript::Kind::TapNode: {
            // The path is looked up when the input runs, not when the script is read, so it can
            // name a node that appeared only during play.
            engine::Node* node = LiveButtons::nodeAt(engine::Director::getInstance()->getRunningScene(), event.path);
            if (!node) {
                line("tap " + event.path + ": no such node");
                break;
            }
            const engine::Size& size = node->getContentSize();
            // The tap goes to the middle of the node's content: a 100 by 40 node is tapped at (50,
            // 20) in its own space, converted to world coordinates.
            m_driver.tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
            break;
        }
        case HostScript::Kind::Swipe:
            // A swipe is a press and a release of finger 0 with no moves between. It leaves
            // m_fingers alone, so it needs no later up event.
            m_driver.touchDown(0, event.point);
            m_driver.touchUp(0, event.point2);
            break;
        case HostScript::Kind::Key:
            m_driver.key(event.key);
            break;
        case HostScript::Kind::KeyDown:
            // The set holds a key once, so after two presses in a row a single release clears it
            // and a second release is refused.
            m_heldKeys.insert(static_cast<int>(event.key));
            m_driver.pressKey(event.key);
            break;
        case HostScript::Kind::KeyUp:
            // erase returns how many entries it removed, so 0 means the key was not down.
            if (!m_heldKeys.erase(static_cast<int>(event.key))) {
                line(event.text + ": that key is not held");
                break;
            }
            m_driver.releaseKey(event.key);
            break;
        case HostScript::Kind::FingerDown:
            // The point is kept because the release uses it: down at (100, 200), then a move to
            // (150, 200), lifts the finger at (150, 200).
            m_fingers[event.finger] = event.point;
            m_driver.touchDown(event.finger, event.point);
            break;
        case HostScript::Kind::FingerMove:
            // The count check matters, as operator[] alone would create an entry and make a finger
            // that was not pressed look held.
            if (m_fingers.count(event.finger)) m_fingers[event.finger] = event.point;
            m_driver.touchMove(event.finger, event.point);
            break;
        case HostScript::Kind::FingerUp: {
            auto it = m_fingers.find(event.finger);
            if (it == m_fingers.end()) {
                line("up " + std::to_string(event.finger) + ": that finger is not down");
                break;
            }
            // The touch is sent before the erase, since it still reads the point through the
            // iterator.
            m_driver.touchUp(event.finger, it->second);
            m_fingers.erase(it);
            break;
        }
        case HostScript::Kind::FingerCancel:
            if (!m_fingers.erase(event.finger)) {
                line("cancel " + std::to_string(event.finger) + ": that finger is not down");
                break;
            }
            m_driver.touchCancel(event.finger);
            break;
        case HostScript::Kind::Back:
            Java_org_tornvale_lib_TornvaleRenderer_nativeOnKeyBackPressed(nullptr, nullptr);
            break;
        case HostScript::Kind::VideoSuccess:
            Java_org_tornvale_lib_TornvaleRenderer_nativeVideoSuccessCallback(nullptr, nullptr);
            break;
        case HostScript::Kind::VideoFail:
            Java_org_tornvale_lib_TornvaleRenderer_nativeVideoFailCallback(nullptr, nullptr);
            break;
        case HostScript::Kind::Buttons:
            printButtons();
            break;
        // deliver returns for these two kinds before anything is queued; they are listed so that
        // the switch names them too.
        case HostScript::Kind::Background:
        case HostScript::Kind::Foreground:
            break;
    }
}

namespace {

// "427", "427.5": a design coordinate as a script writes it.
std::string coordinate(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    std::string s = text;
    // Only a trailing ".0" is cut: 427.04 prints as "427" and 427.46 as "427.5". A value such as
    // -0.04 rounds to "-0.0", is cut to "-0" and comes out as "0".
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

}  // namespace

// Lists the live buttons with a path or a point that a script can tap. During a scene change it
// prints one line saying so and stops.
void Host::printButtons() {
    auto* director = engine::Director::getInstance();
    StageScene* stage = StageScene::stageScene;
    // The stage pointer can be set before its scene runs, so both are checked before the level
    // state is quoted.
    const bool inLevel = stage && stage->isRunning();
    const std::string level = inLevel ? "level state " + std::to_string(stage->getm_nGameState()) + " (" +
                                            levelStateName(stage->getm_nGameState()) + ")"
                                      : std::string();
    const std::string screens = "screens " + describeScreens(uiManager::getInstance()->getm_Layer_In_Show());
    if (director->isInTransition()) {
        line("buttons: none, the scene is changing (" + screens + ")");
        return;
    }
    engine::Scene* scene = director->getRunningScene();
    std::vector<LiveButton> live = LiveButtons::find(scene);
    std::reverse(live.begin(), live.end());  // the walk's order is back to front
    line("buttons: " + std::to_string(live.size()) + " live, topmost first (" + (inLevel ? level + ", " : "") +
         screens + ")");
    for (const LiveButton& b : live) {
        const std::string at = coordinate(b.centre.x) + " " + coordinate(b.centre.y);
        std::string owner = b.owner ? className(b.owner) : std::string("the scene");
        // A button without an owner takes the second branch, because dynamic_cast of a null
        // pointer gives null; in a level it reads "the scene, level state ...".
        if (dynamic_cast<BaseUI*>(b.owner))
            owner = "screen " + owner;
        else if (inLevel)
            owner += ", " + level;
        line("button " + (b.path.empty() ? "(no path: tap " + at + ")" : b.path) + " at " + at + ", " + owner);
    }
}

// Joins the class names of the scene's direct children with " + ". A fade is described by the
// scene it leads to, so the text changes again once the fade is over and reportScene prints a
// second line.
std::string Host::describeScene(engine::Scene* scene) {
    if (!scene) return "no scene";
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) return "fade to " + describeScene(fade->getInScene());
    std::string text;
    for (engine::Node* child : scene->getChildren()) text += (text.empty() ? "" : " + ") + className(child);
    return text.empty() ? "empty scene" : text;
}

void Host::reportScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const std::string text = describeScene(scene);
    // Both are compared: the pointer catches a new scene with the same kinds of children, the text
    // catches children added to or removed from the same scene.
    if (scene == m_pShownScene && text == m_sShownScene) return;
    m_pShownScene = scene;
    m_sShownScene = text;
    line("scene " + text);
}

std::string Host::describeScreens(const std::vector<BaseUI*>& screens) {
    std::string text;
    for (const BaseUI* screen : screens) text += (text.empty() ? "" : " + ") + className(screen);
    return text.empty() ? "none" : text;
}

void Host::reportScreens() {
    const std::vector<BaseUI*>& screens = uiManager::getInstance()->getm_Layer_In_Show();
    const std::string text = describeScreens(screens);
    // The text is compared too, because a new screen of another class may be created at the
    // address of one already destroyed.
    if (screens == m_vShownScreens && text == m_sShownScreens) return;
    // Copied before the list is replaced, so that the loop below can tell newly opened screens
    // from those already shown.
    const std::vector<BaseUI*> before = m_vShownScreens;
    m_vShownScreens = screens;
    m_sShownScreens = text;
    line("screens " + text);
    for (const BaseUI* screen : screens) {
        if (std::find(before.begin(), before.end(), screen) != before.end()) continue;
        // Screens without a description of their own give an empty string and add no line.
        const std::string what = describeLevelScreen(screen);
        if (!what.empty()) line(what);
    }
}

namespace {

// The trial offer's panels (TryoutRole's layout): the one shown names the bear and vehicle.
struct TrialPanel {
    const char* name;
    int bear;
    int vehicle;
};
// Each name has to match a child of the offer's layout. A panel that is not found is passed over
// like a hidden one, and the first visible entry decides the bear and vehicle reported.
constexpr TrialPanel kTrialPanels[] = {{"tuituji_shiyong", 0, 2}, {"zhanche_shiyong", 0, 3}, {"tvqn_shiyong", 0, 4},
                                       {"xingji_shiyong", 1, 3},  {"weilai_shiyong", 1, 4}};

}  // namespace

// Describes a result, revival or trial screen, with the taps that answer it where they can be
// found; any other screen gives an empty string.
std::string Host::describeLevelScreen(const BaseUI* screen) {
    // Rounds to the nearest whole number, halves away from zero: 99.5 prints as "100".
    auto whole = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
    if (dynamic_cast<const Settlement*>(screen)) {
        // The screen keeps no copy of what it was opened with: the mission's record of it.
        MissionManager* mission = MissionManager::peekInstance();
        if (!mission || !mission->getm_Report().handed) return "result: opened outside a mission";
        const MissionManager::MissionReport& r = mission->getm_Report();
        return "result: clear " + std::to_string(r.clearSeconds) + " s, hero " + whole(r.heroHP) + ", wingman " +
               whole(r.wingmanHP) + ", coins " + std::to_string(r.levelCoins);
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* revival = dynamic_cast<const Resurrection*>(screen)) {
        std::string text = "revival: bear " + std::to_string(int(revival->getm_eRoleType()));
        engine::Node* root = revival->getm_pRootNode();
        engine::Node* teach = root ? engine::findChildByName(root, "teach_repair") : nullptr;
        // The tutorial's free repair stands in for the paid one while it shows.
        const std::string repair = LiveButtons::pathOf(
            scene, engine::findChildByPath(root, teach && teach->isVisible() ? "teach_repair/Button_2_0" : "Node_1/Button_2"));
        const std::string giveUp = LiveButtons::pathOf(scene, engine::findChildByPath(root, "Button_2"));
        // A button without a path is left out, so the line offers only taps that a script can
        // name.
        if (!repair.empty()) text += "; repair: tap " + repair;
        if (!giveUp.empty()) text += "; give up: tap " + giveUp + " or key back";
        return text;
    }
    if (auto* offer = dynamic_cast<const TryoutRole*>(screen)) {
        engine::Node* root = offer->getm_pRootNode();
        for (const TrialPanel& p : kTrialPanels) {
            engine::Node* panel = root ? engine::findChildByName(root, p.name) : nullptr;
            if (!panel || !panel->isVisible()) continue;
            std::string text = "trial offer: bear " + std::to_string(p.bear) + " vehicle " + std::to_string(p.vehicle);
            // Each match overwrites the one before. The walk goes from back to front, so the
            // topmost button with a path is kept; with none, only the back key is offered.
            std::string take;
            for (const LiveButton& b : LiveButtons::find(scene))
                if (b.owner == offer && !b.path.empty()) take = "tap " + b.path + " or ";
            return text + "; take it: " + take + "key back";
        }
        return "trial offer: no panel shown";
    }
    return std::string();
}

void Host::reportMission() {
    StageScene* stage = StageScene::stageScene;
    MissionManager* mission = MissionManager::peekInstance();
    // The set-up runs as the level's scene enters; before that the loader's fresh mission
    // says nothing yet.
    if (!stage || !stage->isRunning() || !mission || stage->getm_pMissionManager() != mission) {
        // Forgetting the mission makes the next level report its own, even if kind and counter are
        // the same or the object lands at the same address.
        m_pShownMission = nullptr;
        return;
    }
    const int kind = mission->getm_nMissionType();
    // The fraction is dropped before comparing, so a counter going from 12.9 to 12.1 prints
    // nothing, while reaching 11.9 does.
    const int counter = static_cast<int>(mission->getm_fNumAboutMission());
    if (mission == m_pShownMission && kind == m_nShownMission && counter == m_nShownCounter) return;
    m_pShownMission = mission;
    m_nShownMission = kind;
    m_nShownCounter = counter;
    line("mission " + std::to_string(kind) + " counter " + std::to_string(counter));
}

// Callers print the number beside the name, so a state that falls to "unknown" can still be
// identified.
std::string Host::levelStateName(int state) {
    switch (state) {
        case StageScene::kStateRunning: return "running";
        case StageScene::kStateComplete: return "complete";
        case StageScene::kStateFailed: return "failed";
        case StageScene::kStateIntro: return "intro";
        case StageScene::kStatePaused: return "paused";
        default: return "unknown";
    }
}

// Gives an empty string when no level is running, which reportLevel takes as its sign to forget
// the last stage. Hero and wingman appear only if the stage has them.
std::string Host::describeLevel() {
    StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->isRunning()) return std::string();
    auto whole = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", stage->getm_fGameTime());
    const int state = stage->getm_nGameState();
    std::string text = "level state " + std::to_string(state) + " (" + levelStateName(state) + "): time " + time +
                       " s, coins " + std::to_string(stage->getm_fLevelCoins());
    if (Hero* hero = stage->getm_pHero())
        text += ", hero " + hero->getm_sKey() + " x " + whole(hero->getPositionX()) + " hp " + whole(hero->getm_fHP());
    if (SecHero* wingman = stage->getm_pSecHero())
        text += ", wingman " + wingman->getm_sKey() + " hp " + whole(wingman->getm_fHP());
    return text;
}

void Host::reportLevel(bool always) {
    StageScene* stage = StageScene::stageScene;
    const std::string text = describeLevel();
    if (text.empty()) {
        m_pShownStage = nullptr;
        return;
    }
    // Time, coins and health change too often to report each time, so only another stage or game
    // state triggers a line, unless the caller forces it.
    if (!always && stage == m_pShownStage && stage->getm_nGameState() == m_nShownState) return;
    m_pShownStage = stage;
    m_nShownState = stage->getm_nGameState();
    line(text);
}

// Prints the profile from memory; of the record file it reads only the kind and size, not the
// contents.
void Host::printProfile() {
    uiData* profile = uiData::getInstance();
    std::error_code ec;
    const std::string record = RecordStore::getRecordPath(GameApplication::kRecordName);
    // With an error_code a missing file comes back as a status, not as an exception, and leaves
    // the state at "missing".
    const auto status = std::filesystem::status(record, ec);
    std::string state = "missing";
    if (std::filesystem::is_regular_file(status)) {
        const auto size = std::filesystem::file_size(record, ec);
        // The file can vanish or become unreachable after the status check; ec then holds the
        // failure and the size is not used.
        state = ec ? std::string("unreadable") : std::to_string(size) + " bytes";
    } else if (std::filesystem::exists(status)) {
        state = "not a file";
    }
    // A run whose saves failed must not end as if its record were sound.
    const int failed = profile->getFailedSaves();
    m_out << "profile: record " << std::filesystem::path(record).filename().string() << ", " << state
          << (failed > 0 ? ", " + std::to_string(failed) + " saves failed" : std::string()) << "\n";
    m_out << "profile: coins " << profile->m_nCoins << ", diamonds " << profile->m_nDiamond << ", energy "
          << profile->m_nCurEnergy << ", sound " << (profile->m_bVoice ? "on" : "off") << "\n";
    m_out << "profile: chapter " << profile->m_nCurChapterId << ", unlocked " << profile->m_nUnLockChapter
          << ", stars";
    for (int stars : profile->m_nChapterStar) m_out << " " << stars;
    m_out << "\n";
    m_out << "profile: fragments " << profile->m_nFragment[0] << " " << profile->m_nFragment[1] << " "
          << profile->m_nFragment[2] << " " << profile->m_nFragment[3] << "\n";
    char claim[48];
    // Pads the date so it has a fixed shape: year 2024, month 3, day 7 prints as 2024-03-07.
    std::snprintf(claim, sizeof claim, "%04d-%02d-%02d", profile->m_nGiftYear, profile->m_nGiftMonth,
                  profile->m_nGiftDay);
    m_out << "profile: sign-in streak " << profile->m_nLandDays << ", last claim " << claim << ", menu guide "
          << (profile->m_bMenuTeach ? "on" : "off") << "\n";
    for (int bear = 0; bear < 2; ++bear) {
        // Bear 0 is read from m_RoleInfo and bear 1 from m_PetInfo, each with kVehicleCount
        // records.
        const RoleData* records = bear == 0 ? profile->m_RoleInfo : profile->m_PetInfo;
        for (int i = 0; i < uiData::kVehicleCount; ++i) {
            const RoleData& r = records[i];
            m_out << "profile: " << Test::vehicleKey(bear, i) << " level " << r.m_nLevel << ", hp " << r.m_nHp << "/"
                  << r.m_nMaxHp << (r.m_bHave ? ", owned" : "") << "\n";
        }
    }
}

// Undoes launch and may run more than once or after a refused launch: the flags skip steps whose
// set-up did not happen and are cleared afterwards. The game goes first, while the bridge, clock,
// files and log it may use are still in place.
void Host::shutdown() {
    if (m_bLaunched) {
        // The timer unschedules itself from the director, so it goes first.
        TimeSchdule::destroyInstance();
        // Scenes exit (screens unregister) and queued functions are dropped.
        engine::Director::destroyInstance();
        delete engine::Application::getInstance();
        // The rest of the game's singletons and statics, so that a second run in the same
        // process (the flow tests) starts as a fresh one.
        GameSingletons::resetAll();
        // Drained after the resets, so that objects put in the pool during the teardown are
        // released as well.
        engine::AutoreleasePool::shared().drain();
        m_bLaunched = false;
    }
    // The bridge points at this Host's own activity member, so it is cleared before that member is
    // destroyed.
    engine::JavaBridge::setCurrent(nullptr);
    if (m_bClockSet) engine::Clock::useSystemTime();
    m_bClockSet = false;
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    // Put back last, so that messages logged during the teardown still reach this Host's streams.
    if (m_bSinkInstalled) engine::setLogSink(m_previousSink);
    m_bSinkInstalled = false;
}

// Returns 2 for bad options, an unreadable script or a refused launch, and 0 for the help text or
// a finished run. Both streams must outlive the call, as the Host writes to them until its
// destructor has run.
int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(args, options, error)) {
        err << "tornvale: " << error << "\n" << "Try 'tornvale --help'.\n";
        return 2;
    }
    if (options.help) {
        out << HostOptions::usage();
        return 0;
    }
    HostScript script;
    // Without a script file the script stays empty and the game runs with no input.
    if (!options.scriptFile.empty() && !HostScript::load(options.scriptFile, script, error)) {
        err << "tornvale: " << error << "\n";
        return 2;
    }
    Host host(options, std::move(script), out, err);
    if (!host.launch(error)) {
        err << "tornvale: " << error << "\n";
        return 2;
    }
    // The Host is destroyed as this function returns, so the caller gets control back after
    // shutdown and can start another run.
    return host.run();
}

#pragma once

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "HostScript.h"
#include "StandInActivity.h"
#include "engine/base/Log.h"
#include "engine/app/FrameDriver.h"

namespace engine {
class Scene;
}
class BaseUI;

// The desktop host: does what the phone's platform does for the game, headless. It sets up
// the folders, installs the stand-in activity, starts the game through the native start hook,
// the surface hook and the launch, then runs frames of the frame interval the game set, as
// fast as it can, delivering the script's input. It prints one line for each thing a person
// would want to follow (scene changes, calls into the activity, script events, the engine log
// with --verbose) and, at the end, the saved profile.
//
// A phone's process simply ends; the host tears the game down instead (in the destructor), so
// that a test can boot it again in the same process.
class Host {
public:
    // Warnings and errors of the engine log go to `err` in every run ("frame N: warning: ..."),
    // the rest of the log to `out` with --verbose only.
    Host(const HostOptions& options, HostScript script, std::ostream& out, std::ostream& err = std::cerr);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Folders (the writable one is made when missing), logging, the random seed, the activity,
    // then the native start hook, the surface hook and the launch. False with `error` when a
    // folder is unusable or the resource folder lacks a file of the game's content
    // (GameApplication::requiredContent, the first missing one named); nothing of the game has
    // started then and nothing is written.
    bool launch(std::string& error);
    // Frames until --frames, the game's exit request or the safety limit; then the profile.
    // Returns the exit status (0).
    int run();

    // One frame: the script's events of this frame are delivered, then the frame runs.
    void stepFrame();
    // An event decided while the game runs (by a driver that looks at the game first),
    // delivered as a script's event is: input in the next frame's input phase, background and
    // foreground at once.
    void post(const HostScript::Event& event) { deliver(event); }
    // The platform's life-cycle calls, outside the frame loop.
    void enterBackground();
    void enterForeground();

    // Frames stepped so far (the frame loop's own count stops while in the background).
    long getFrame() const { return m_nFrame; }
    StandInActivity& getActivity() { return m_activity; }
    const std::string& getWritablePath() const { return m_sWritablePath; }
    void printProfile();
    // "running", "complete", "failed", "intro", "paused" for the stage's states 1, 2, 3, 13, 14.
    static std::string levelStateName(int state);
    // "level state 1 (running): time 12.3 s, coins 40, hero qn_pikache x 620 hp 880, wingman vb_feiji
    // hp 700": the running level's state, "" outside a level.
    static std::string describeLevel();

    // "Loading", "fade to Loading", "empty scene": the classes of a scene's children.
    static std::string describeScene(engine::Scene* scene);
    // "MainCover + Setting": the class names of the registered screens, first entered first;
    // "none" without any.
    static std::string describeScreens(const std::vector<BaseUI*>& screens);

private:
    void deliver(const HostScript::Event& event);
    void deliverInput(const HostScript::Event& event);
    void reportScene();
    // The script's `buttons`: every control a tap would reach now, topmost first, by the path
    // `tap` takes, with its centre and the screen or level state it belongs to.
    void printButtons();
    // One line whenever the screens registered with the screen manager change.
    void reportScreens();
    // One line whenever the running level's state changes (and, with `always`, at the end).
    void reportLevel(bool always);
    // "mission M counter N" at the mission's set-up and whenever its whole counter changes.
    void reportMission();
    // The line of a screen that ends or interrupts a level, as it opens: "result: ...",
    // "revival: bear B", "trial offer: bear B vehicle V"; nothing for other screens.
    static std::string describeLevelScreen(const BaseUI* screen);
    void line(const std::string& text);
    void shutdown();

    HostOptions m_options;
    HostScript m_script;
    std::ostream& m_out;
    std::ostream& m_err;
    StandInActivity m_activity;
    engine::FrameDriver m_driver;
    engine::LogSink m_previousSink;
    std::string m_sWritablePath;
    std::size_t m_nNextEvent = 0;
    long m_nFrame = 0;
    // The scene last reported: an address alone could be reused by a later scene.
    engine::Scene* m_pShownScene = nullptr;  // weak: only compared, never used
    std::string m_sShownScene;
    // The screens last reported (none at the start); weak, only compared.
    std::vector<BaseUI*> m_vShownScreens;
    std::string m_sShownScreens = "none";
    // The level last reported (weak, only compared) and its state.
    const void* m_pShownStage = nullptr;
    int m_nShownState = 0;
    // The mission last reported (weak, only compared), its kind and whole counter.
    const void* m_pShownMission = nullptr;
    int m_nShownMission = 0;
    int m_nShownCounter = 0;
    // Where each finger of the script is down (its last point), by id.
    std::map<int, engine::Vec2> m_fingers;
    // The keys the script holds down (keydown without its keyup yet), by key code.
    std::set<int> m_heldKeys;
    bool m_bSinkInstalled = false;
    bool m_bClockSet = false;  // --clock: the game clock is ours until shutdown
    bool m_bLaunched = false;
};

// The whole program: options, script, launch, run. Messages for bad arguments or an
// unreadable script go to `err` with status 2.
int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

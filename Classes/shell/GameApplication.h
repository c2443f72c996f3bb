#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"

// The program's application object. The native start hook constructs the one instance (the
// engine keeps it); the platform then calls the surface hook, the launch once, and the
// background and foreground handlers as the app goes away and comes back.
class GameApplication : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "My Game";
    static constexpr float kDesignWidth = 854.f;   // points
    static constexpr float kDesignHeight = 480.f;  // points
    static constexpr double kFrameInterval = 1.0 / 60.0;  // seconds
    static constexpr const char* kRecordName = "Tornvale2D";
    static constexpr float kEnergyIntervalSeconds = 600.f;

    GameApplication() = default;
    // Writes what the profile has pending, then ends the audio engine.
    ~GameApplication() override;

    // Window geometry and frame rate, then GameWorld (tables), uiData (profile), the save
    // record (a stale temporary file removed; read, or written fresh), the frame-end write of
    // the profile, the saved sound switch, the search paths "UI" and
    // "bullets", the boot loading screen as the first scene, and the energy timer.
    bool applicationDidFinishLaunching() override;
    // In this order: saveProfile, stopFrameLoop, pauseDirector, pauseMusic, writePageLog. An
    // app in the background may be killed without a word: what it changed is written first.
    void applicationDidEnterBackground() override;
    // In this order: startFrameLoop, resumeDirector, resumeMusic. No log line.
    void applicationWillEnterForeground() override;
    // RGBA 8888, depth 24, stencil 8.
    void initSurfaceAttributes() override;
    // Files under the resource root that the game cannot run without, relative to it: the
    // tables and the dictionary GameWorld loads, then the layouts of the boot screen and of
    // the screens it builds and opens. A host checks them before the launch: without them
    // the game boots to empty screens and saves a profile built from empty tables.
    static std::vector<std::string> requiredContent();
    // Writes the profile when something marked it changed (uiData::save); the director runs it
    // at the end of every frame. Does nothing without a profile.
    static void writeProfile();

protected:
    // The steps of the two handlers above, one engine call each. Only the handlers call them;
    // a test probe overrides them to record the order they run in.
    virtual void saveProfile();     // the profile's pending changes are written
    virtual void stopFrameLoop();   // the director's frame loop stops
    virtual void pauseDirector();   // scheduled updates (the energy timer with them) stop
    virtual void pauseMusic();      // the background music pauses
    virtual void writePageLog();    // the page-show counts of this run go to the engine log
    virtual void startFrameLoop();
    virtual void resumeDirector();
    virtual void resumeMusic();
};

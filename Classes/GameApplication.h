#pragma once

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
    // Ends the audio engine.
    ~GameApplication() override;

    // Window geometry and frame rate, then GameWorld (tables), uiData (profile), the save
    // record (read, or written fresh), the saved sound switch, the search paths "UI" and
    // "bullets", the boot loading screen as the first scene, and the energy timer.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses the director and the music, logs the page-show counts.
    // Nothing is saved: the profile is written whenever it changes.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, resumes the director and the music.
    void applicationWillEnterForeground() override;
    // RGBA 8888, depth 24, stencil 8.
    void initSurfaceAttributes() override;
};

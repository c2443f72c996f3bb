#pragma once

// What the game's benchmarks share around their loops: the game's log silenced, a temporary
// writable folder over the shipped resources, and on leaving every game singleton, the
// director, the audio engine and the layout cache gone, the log back and the folder removed.

#include <initializer_list>

#include "shell/GameSingletons.h"
#include "tests/support/TempFolder.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"

namespace benchsupport {

class GameBenchFolder {
public:
    // `searchPaths` as the game adds them at launch ("UI", "bullets") when the run needs them.
    explicit GameBenchFolder(std::initializer_list<const char*> searchPaths = {})
        : m_previous(engine::setLogSink({})) {
        if (!ready()) return;
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(TORNVALE_RESOURCES_DIR);
        files->setWritablePath(m_dir.path());
        for (const char* path : searchPaths) files->addSearchPath(path);
    }
    ~GameBenchFolder() {
        GameSingletons::resetAll();
        engine::Director::destroyInstance();
        engine::AudioEngine::end();
        engine::LayoutReader::purgeCache();
        engine::AutoreleasePool::shared().drain();
        engine::setLogSink(m_previous);
    }
    GameBenchFolder(const GameBenchFolder&) = delete;
    GameBenchFolder& operator=(const GameBenchFolder&) = delete;

    // False when no temporary folder could be made (the benchmark skips).
    bool ready() const { return !m_dir.path().empty(); }

private:
    engine::LogSink m_previous;
    testsupport::TempFolder m_dir;  // removed after the destructor has let the game go
};

}  // namespace benchsupport

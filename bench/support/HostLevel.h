#pragma once

// A shipped level played through the host in-process, as `tornvale --level N --clock
// 1700000000 --seed 11 --script FILE` plays it, from a strong record (every vehicle owned at
// level 20, the tutorial over), by one fixed input for every level: the "start" dialogue read
// by taps, the stick held right and fire held from frame 900, and the back key every 5 s from
// frame 800 (it takes a trial offer and refuses a revival prompt). The level is over when the
// stage's state is complete or failed. Host lines go nowhere.

#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "enemies/EnemyManager.h"
#include "Host.h"
#include "level/RunningStage.h"
#include "level/StageScene.h"
#include "tests/support/TempFolder.h"
#include "engine/base/Array.h"
#include "tests/support/SaveRecordBytes.h"

namespace benchsupport {

// The level's fixed input (the host's script language).
inline std::string levelScript(long lastFrame) {
    std::ostringstream s;
    for (long f = 105; f <= 400; f += 50) s << f << " tap 427 240\n";
    s << "900 down 1 160 80\n900 down 2 770 70\n";
    for (long f = 800; f <= lastFrame; f += 300) s << f << " key back\n";
    return s.str();
}

// The strong record (SaveRecordBytes::strong()) as the game's save in `folder` (ending in "/").
inline bool writeStrongRecord(const std::string& folder) {
    return testsupport::SaveRecordBytes::strong().writeTo(folder + "Tornvale2D_db");
}

class HostLevel {
public:
    static constexpr long kMostFrames = 20000;
    static constexpr long kClock = 1700000000;
    static constexpr long kSeed = 11;

    explicit HostLevel(int level) : m_out(&m_discard) {
        if (m_folder.path().empty() || !writeStrongRecord(m_folder.path())) return;
        HostOptions options;
        options.level = level;
        options.hasClock = true;
        options.clockSeconds = kClock;
        options.hasSeed = true;
        options.seed = kSeed;
        options.writablePath = m_folder.path();
        options.resources = TORNVALE_RESOURCES_DIR;
        std::string error;
        if (!HostScript::parse(levelScript(kMostFrames), "level", m_script, error)) return;
        m_host = std::make_unique<Host>(options, m_script, m_out);
        if (!m_host->launch(error)) m_host.reset();
    }
    ~HostLevel() { m_host.reset(); }  // the game torn down before its folder goes
    HostLevel(const HostLevel&) = delete;
    HostLevel& operator=(const HostLevel&) = delete;

    bool ready() const { return m_host != nullptr; }
    void step() { m_host->stepFrame(); }
    long frame() const { return m_host->getFrame(); }
    bool over() const {
        StageScene* stage = RunningStage::stage();
        return stage &&
               (stage->getm_nGameState() == StageScene::kStateComplete || stage->getm_nGameState() == StageScene::kStateFailed);
    }
    bool won() const {
        StageScene* stage = RunningStage::stage();
        return stage && stage->getm_nGameState() == StageScene::kStateComplete;
    }
    // EnemyManager's live enemies; 0 outside a level.
    static int liveEnemies() {
        EnemyManager* enemies = RunningStage::enemies();
        return enemies && enemies->getm_pEnemys() ? static_cast<int>(enemies->getm_pEnemys()->count()) : 0;
    }
    // Steps until the level is over or kMostFrames have run; the frames stepped.
    long playToTheEnd() {
        while (!over() && frame() < kMostFrames) step();
        return frame();
    }

private:
    class Discard : public std::streambuf {
    protected:
        int overflow(int c) override { return c; }
    };
    testsupport::TempFolder m_folder;
    Discard m_discard;
    std::ostream m_out;
    HostScript m_script;
    std::unique_ptr<Host> m_host;
};

}  // namespace benchsupport

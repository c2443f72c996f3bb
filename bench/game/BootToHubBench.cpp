// Boot to the hub: the host launched in-process from an empty writable folder (a first start),
// through the boot's loading screen and the title to the vehicle hub, by the quickest input a
// player has: start tapped on the title as its fade ends (frame 125). Timed from the launch to
// the frame the hub's screen is registered; the teardown after it is not timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "Host.h"
#include "bench/support/HostLevel.h"
#include "ui/BaseUI.h"
#include "ui/SelectRole.h"
#include "ui/uiManager.h"

namespace {

constexpr const char* kScript = "125 tap MainCover/scene_ui_fengmian/Button_8\n";
constexpr long kMostFrames = 600;

bool hubShown() {
    const std::vector<BaseUI*>& screens = uiManager::getInstance()->getm_Layer_In_Show();
    return std::any_of(screens.begin(), screens.end(),
                       [](BaseUI* screen) { return dynamic_cast<SelectRole*>(screen) != nullptr; });
}

void BM_BootToHub(benchmark::State& state) {
    HostScript script;
    std::string error;
    if (!HostScript::parse(kScript, "boot", script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        testsupport::TempFolder folder;
        HostOptions options;
        options.writablePath = folder.path();
        options.resources = TORNVALE_RESOURCES_DIR;
        options.hasSeed = true;
        options.seed = 1;
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        auto host = std::make_unique<Host>(options, script, out);
        if (folder.path().empty() || !host->launch(error)) {
            state.SkipWithError("the host did not launch");
            return;
        }
        while (!hubShown() && host->getFrame() < kMostFrames) host->stepFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!hubShown()) {
            state.SkipWithError("the hub did not open");
            return;
        }
        frames = host->getFrame();
    }
    state.counters["frames"] = static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_BootToHub)->Unit(benchmark::kMillisecond)->UseManualTime();

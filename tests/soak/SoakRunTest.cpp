#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SoakRun.h"

namespace {

// The writable folder is "save/" inside the run's temporary folder: a passing run removes both
// (it used to remove only "save/", leaving one empty folder a seed behind).
TEST(SoakRun, APassingRunLeavesNoTemporaryFolderBehind) {
    soak::SoakRun::Options options;
    options.seed = 4;
    options.frames = 60;
    auto run = std::make_unique<soak::SoakRun>(options);
    ASSERT_TRUE(run->run()) << run->getm_sFailure();
    const std::filesystem::path writable = run->getm_sFolder();
    ASSERT_FALSE(writable.empty());
    const std::filesystem::path folder = writable.parent_path().parent_path();
    EXPECT_TRUE(std::filesystem::exists(writable));
    run.reset();
    EXPECT_FALSE(std::filesystem::exists(writable));
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

}  // namespace

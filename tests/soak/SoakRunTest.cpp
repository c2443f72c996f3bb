#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SoakRun.h"

TEST(SoakRun, APassingRunRemovesEverythingItMade) {
    soak::SoakRun::Options options;
    options.seed = 2;
    options.frames = 900;
    std::string folder;
    {
        soak::SoakRun run(options);
        EXPECT_TRUE(run.run()) << run.getm_sFailure();
        folder = run.getm_sFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_NE(folder.find("tornvale-test-"), std::string::npos) << folder;
        EXPECT_TRUE(std::filesystem::exists(folder + "save/Tornvale2D_db"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
}

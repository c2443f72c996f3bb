#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FlowSupport.h"

using namespace flowtest;

namespace {

// The folders of a run differ from machine to machine; everything else must not.
std::string normalised(std::string text, const std::string& writable) {
    const std::string resources = testsupport::resourcePath("");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{writable, "<writable>/"},
                                   std::pair<std::string, std::string>{resources, "<resources>/"}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    return text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string goldenPath(const std::string& name) { return std::string(TORNVALE_GOLDEN_DIR) + "/" + name; }

ProgramRun scriptedBoot(const std::string& writable) {
    return runProgram({"--frames", "240", "--seed", "11", "--writable-path", writable, "--script",
                       goldenPath("boot_script.txt")});
}

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden file after an intended change of output.
TEST(GoldenRun, AScriptedBootPrintsWhatTheGoldenFileHolds) {
    TempDir dir;
    const ProgramRun run = scriptedBoot(dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string got = normalised(run.out, dir.path);
    if (const char* update = std::getenv("TORNVALE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        writeText(goldenPath("boot_run.txt"), got);
        GTEST_SKIP() << "golden file rewritten";
    }
    EXPECT_EQ(got, readText(goldenPath("boot_run.txt")));
}

TEST(GoldenRun, TheSameScriptAndSeedGiveTheSameRunTwice) {
    TempDir first, second;
    const ProgramRun a = scriptedBoot(first.path);
    const ProgramRun b = scriptedBoot(second.path);
    EXPECT_EQ(normalised(a.out, first.path), normalised(b.out, second.path));
    EXPECT_EQ(readBytes(first.path + kRecordFile), readBytes(second.path + kRecordFile));
}

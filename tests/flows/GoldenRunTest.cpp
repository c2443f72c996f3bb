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

// A scripted run with a fixed seed: its script and frame count, and the file its output must
// match.
struct GoldenCase {
    const char* name;
    const char* script;
    const char* frames;
    const char* golden;
};

constexpr GoldenCase kRuns[] = {
    // The boot: the loading screen, the keys it ignores, and the title.
    {"boot", "boot_script.txt", "240", "boot_run.txt"},
    // The title, its sign-in board, the settings, the hub and back.
    {"menus", "menus_script.txt", "720", "menus_run.txt"},
};

ProgramRun scriptedRun(const GoldenCase& c, const std::string& writable) {
    return runProgram({"--frames", c.frames, "--seed", "11", "--writable-path", writable, "--script",
                       goldenPath(c.script)});
}

}  // namespace

// Set TORNVALE_UPDATE_GOLDEN=1 to rewrite the golden files after an intended change of output.
TEST(GoldenRun, AScriptedRunPrintsWhatItsGoldenFileHolds) {
    const char* update = std::getenv("TORNVALE_UPDATE_GOLDEN");
    const bool rewrite = update && std::string(update) == "1";
    for (const GoldenCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ProgramRun run = scriptedRun(c, dir.path);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string got = normalised(run.out, dir.path);
        if (rewrite)
            writeText(goldenPath(c.golden), got);
        else
            EXPECT_EQ(got, readText(goldenPath(c.golden)));
    }
    if (rewrite) GTEST_SKIP() << "golden files rewritten";
}

TEST(GoldenRun, TheSameScriptAndSeedGiveTheSameRunTwice) {
    for (const GoldenCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        TempDir first, second;
        const ProgramRun a = scriptedRun(c, first.path);
        const ProgramRun b = scriptedRun(c, second.path);
        EXPECT_EQ(normalised(a.out, first.path), normalised(b.out, second.path));
        EXPECT_EQ(readBytes(first.path + kRecordFile), readBytes(second.path + kRecordFile));
    }
}

/*
 * Checks the program's command line from the outside: arguments go through runProgram(), which
 * runs the host in this process, and the tests judge the exit status, the two captured streams and
 * the files left in a temporary folder. Status 0 is a run or help text that ended normally; 2 is a
 * refusal, which has to come before the game starts. Scripts are first written to disk, since the
 * command line takes them by path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FlowSupport.h"

using namespace flowtest;

TEST(HostCommandLine, HelpPrintsTheOptionsAndExitsZero) {
    const ProgramRun run = runProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    // Searched as separate fragments, so the order and layout of the help text may change; a
    // missing option is named by the failure.
    for (const char* option : {"--frames", "--seed", "--clock", "--level", "--writable-path", "--resources",
                               "--script", "--videos", "--buttons", "--verbose", "--help"})
        EXPECT_TRUE(contains(run.out, option)) << option;
    // The status line names every refusal that BadArgumentsStopWithAClearMessageAndStatusTwo makes.
    for (const char* cause : {"bad arguments", "cannot be read or has a bad line", "resources folder that is missing",
                              "writable folder that cannot be made"})
        EXPECT_TRUE(contains(run.out, cause)) << cause;
}

TEST(HostCommandLine, BadArgumentsStopWithAClearMessageAndStatusTwo) {
    testsupport::TempFolder dir;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    // Levels 0 and 26 sit one step outside the accepted 1 to 25. 9223372036854775807 is well
    // formed and fits a signed 64-bit number, so it must meet the range message. The last two
    // cases ask for one frame, so a run that got past the folder check would still end.
    const Case cases[] = {
        {"unknown option", {"--fast"}, "unknown option '--fast'"},
        {"frames without value", {"--frames"}, "--frames needs a value"},
        {"frames not a number", {"--frames", "ten"}, "--frames takes a whole number"},
        {"negative frames", {"--frames", "-5"}, "--frames takes a whole number"},
        {"frames with trailing text", {"--frames", "12x"}, "--frames takes a whole number"},
        {"frames beyond any run", {"--frames", "9223372036854775807"}, "--frames takes a whole number of frames, 0 to 4000000000"},
        {"seed not a number", {"--seed", "0x"}, "--seed takes a whole number"},
        {"videos of another kind", {"--videos", "sometimes"}, "--videos takes succeed, fail or ignore"},
        {"level 0", {"--level", "0"}, "--level takes a chapter from 1 to 25"},
        {"level 26", {"--level", "26"}, "--level takes a chapter from 1 to 25"},
        {"level of words", {"--level", "one"}, "--level takes a chapter"},
        {"negative clock", {"--clock", "-1"}, "--clock takes whole seconds"},
        {"clock with a fraction", {"--clock", "1.5"}, "--clock takes whole seconds"},
        {"empty writable path", {"--writable-path", ""}, "needs a folder or file name"},
        {"missing script", {"--script", dir.path() + "none.txt"}, "cannot read the script"},
        {"missing resources", {"--frames", "1", "--writable-path", dir.path() + "w", "--resources", dir.path() + "nothing"},
         "the resources folder"},
        {"writable path under a file", {"--frames", "1", "--writable-path", dir.path() + "file/sub"},
         "cannot make the writable folder"},
    };
    // Has to be a plain file: no folder file/sub can be made beneath it, which brings about the
    // failure the last case expects.
    writeText(dir.path() + "file", "not a folder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_FALSE(contains(run.out, "launch")) << "nothing of the game started";
    }
}

TEST(HostCommandLine, ABadScriptLineStopsBeforeTheLaunch) {
    testsupport::TempFolder dir;
    writeText(dir.path() + "walk.txt", "10 back\n20 dance\n");
    const ProgramRun run = runProgram({"--script", dir.path() + "walk.txt", "--writable-path", dir.path() + "w"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, "walk.txt line 2: unknown command 'dance'")) << run.err;
    // Even a run of 0 frames leaves a record (HostFlow::prepareRecord relies on it), so its
    // absence shows that the launch was not reached.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "w/" + kRecordFile));
}

TEST(HostCommandLine, ScriptLinesThatCannotActAreSaid) {
    testsupport::TempFolder dir;
    // A key let go that is not held, like a finger lifted that is not down; lines past the end.
    writeText(dir.path() + "walk.txt", "5 keyup j\n6 keydown j\n7 keyup j\n8 up 3\n50 back\n60 back\n");
    const ProgramRun run =
        runProgram({"--frames", "20", "--script", dir.path() + "walk.txt", "--writable-path", dir.path() + "w"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "frame 5: keyup j: that key is not held\n")) << run.out;
    // The keydown at frame 6 makes this release a proper one, so it must pass without a message.
    EXPECT_FALSE(contains(run.out, "frame 7: keyup j: that key is not held")) << run.out;
    EXPECT_TRUE(contains(run.out, "frame 8: up 3: that finger is not down\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "frame 20: 2 script events were never delivered, from frame 50 (line 5): the run "
                                  "ended first\n"))
        << run.out;
}

TEST(HostCommandLine, AFrameBeyondAnyRunStopsBeforeTheLaunch) {
    testsupport::TempFolder dir;
    // The largest signed 64-bit value: readable as a number, so the limit on frames has to refuse
    // it.
    writeText(dir.path() + "walk.txt", "10 back\n9223372036854775807 back\n");
    const ProgramRun run = runProgram({"--script", dir.path() + "walk.txt", "--writable-path", dir.path() + "w"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, "walk.txt line 2: the frame number 9223372036854775807 is out of range")) << run.err;
}

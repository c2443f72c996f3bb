#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "FlowSupport.h"
#include "HostOptions.h"
#include "HostScript.h"
#include "engine/platform/FileUtils.h"

using namespace flowtest;

namespace {

std::vector<std::string> loopArgs(const std::string& writable) {
    return {"--frames", "11000", "--seed", "11", "--clock", "1700000000", "--videos", "ignore",
            "--writable-path", writable, "--script", goldenPath("loop_script.txt")};
}

// The process ends (as a kill would) right before or right after the Nth rename of the
// record's temporary file over the record: the record's Nth write.
class StopAtWrite : public engine::FileUtils::SystemCalls {
public:
    StopAtWrite(int n, bool after) : m_n(n), m_after(after) {}
    bool rename(const std::string& from, const std::string& to) override {
        if (to.size() < std::string(kRecordFile).size() ||
            to.compare(to.size() - std::string(kRecordFile).size(), std::string::npos, kRecordFile) != 0)
            return SystemCalls::rename(from, to);
        ++m_seen;
        if (m_seen == m_n && !m_after) ::_exit(0);
        const bool renamed = SystemCalls::rename(from, to);
        if (m_seen == m_n) ::_exit(0);
        return renamed;
    }
    int writes() const { return m_seen; }

private:
    int m_n;
    bool m_after;
    int m_seen = 0;
};

// The record as it stands after each frame of the loop run whole (and before any: none).
std::set<std::vector<unsigned char>> recordsAtFrameEnds(const std::string& writable, int* writes) {
    HostOptions options;
    std::string error;
    EXPECT_TRUE(HostOptions::parse(loopArgs(writable), options, error)) << error;
    HostScript script;
    EXPECT_TRUE(HostScript::load(options.scriptFile, script, error)) << error;
    std::ostringstream out, err;
    std::set<std::vector<unsigned char>> records = {{}};
    StopAtWrite counter(-1, false);
    {
        Host host(options, script, out, err);
        EXPECT_TRUE(host.launch(error)) << error;
        engine::FileUtils::getInstance()->setSystemCalls(&counter);
        records.insert(readBytes(writable + kRecordFile));
        while (host.getFrame() < options.frames) {
            host.stepFrame();
            records.insert(readBytes(writable + kRecordFile));
        }
        *writes = counter.writes();
        engine::FileUtils::getInstance()->setSystemCalls(nullptr);
    }
    return records;
}

// The record a loop run stopped at the Nth write leaves.
std::vector<unsigned char> recordLeftByAStop(const std::string& writable, int n, bool after) {
    const pid_t child = ::fork();
    if (child == 0) {
        StopAtWrite stop(n, after);
        engine::FileUtils::getInstance()->setSystemCalls(&stop);
        std::ostringstream out, err;
        runHost(loopArgs(writable), out, err);
        ::_exit(3);  // the Nth write never came
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stopped at write " << n;
    return readBytes(writable + kRecordFile);
}

}  // namespace

// Killed at any moment, the loop leaves a record some frame of an uninterrupted run ended
// with: never half an action (an upgrade's coins paid and no level gained).
TEST(WriteStopFlow, AStopAtAnyWriteOfTheLoopLeavesTheRecordOfAFramesEnd) {
    testsupport::TempFolder whole;
    int writes = 0;
    const std::set<std::vector<unsigned char>> frameEnds = recordsAtFrameEnds(whole.path(), &writes);
    ASSERT_GT(writes, 5) << "the loop's purchases, results and claims";
    for (int n = 1; n <= writes + 1; ++n)
        for (const bool after : {false, true}) {
            SCOPED_TRACE(testing::Message() << (after ? "after" : "before") << " write " << n);
            testsupport::TempFolder dir;
            if (n > writes) {
                // One beyond the last: the run ends on its own; its record too was a frame's.
                EXPECT_EQ(runProgram(loopArgs(dir.path())).status, 0);
                EXPECT_TRUE(frameEnds.count(readBytes(dir.path() + kRecordFile)));
                break;
            }
            EXPECT_TRUE(frameEnds.count(recordLeftByAStop(dir.path(), n, after)))
                << "a record no frame ended with";
        }
}

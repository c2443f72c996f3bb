#include <gtest/gtest.h>

#include "FlowSupport.h"
#include "support/SaveRecordBytes.h"

using namespace flowtest;
using testsupport::SaveRecordBytes;

// The tests' own writer must agree with the game byte for byte, or every prepared record lies.
TEST(SaveRecordBytes, AFirstStartWritesWhatTheTestWriterWrites) {
    testsupport::TempFolder dir;
    ASSERT_EQ(runProgram({"--frames", "1", "--writable-path", dir.path()}).status, 0);
    EXPECT_EQ(readBytes(dir.path() + kRecordFile), SaveRecordBytes::firstStart().bytes());
}

TEST(SaveRecordBytes, EveryFieldSurvivesWritingAndDecoding) {
    SaveRecordBytes r = SaveRecordBytes::strong();
    r.fragments[2] = 77;
    r.stars[24] = 3;
    r.unlockedChapter = 25;
    r.reservedFlags[9] = true;
    r.claimYear = 2026;
    r.signInStreak = 6;
    r.reservedInts[2] = -5;
    const std::vector<unsigned char> bytes = r.bytes();
    ASSERT_EQ(bytes.size(), SaveRecordBytes::kBytes);
    EXPECT_EQ(SaveRecordBytes::decode(bytes).bytes(), bytes);
    EXPECT_EQ(bytes[195 + 24 * 4], 3) << "chapter 25's stars at their offset";
    EXPECT_EQ(bytes[179 + 2 * 4], 77);
}

// A strong record is loaded as written: nothing in it is out of range, and a short run that
// only boots leaves it as it was.
TEST(SaveRecordBytes, AStrongRecordLoadsWithoutCorrection) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(SaveRecordBytes::strong().writeTo(dir.path() + kRecordFile));
    const ProgramRun run = runProgram({"--frames", "2", "--writable-path", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(contains(run.out + run.err, "save record:")) << run.out << run.err;
    EXPECT_EQ(readBytes(dir.path() + kRecordFile), SaveRecordBytes::strong().bytes());
}

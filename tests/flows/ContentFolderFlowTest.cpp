#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlowSupport.h"
#include "shell/GameApplication.h"

using namespace flowtest;

namespace {

namespace fs = std::filesystem;

// A resource folder that is the project's own but for `missing`: every entry a link to the
// real one, the folders on the way to `missing` made of links too.
void linkResourcesWithout(const std::string& dir, const std::string& missing) {
    const fs::path real = testsupport::resourcePath("");
    fs::path on = fs::path(missing).parent_path();
    fs::path made = dir;
    fs::path from = real;
    fs::create_directories(made);
    for (auto part = on.begin();; ++part) {
        const fs::path next = part == on.end() ? fs::path() : *part;
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path name = entry.path().filename();
            if (name == next || (part == on.end() && name == fs::path(missing).filename())) continue;
            fs::create_symlink(entry.path(), made / name);
        }
        if (part == on.end()) break;
        made /= next;
        from /= next;
        fs::create_directories(made);
    }
}

}  // namespace

// Any system folder as --resources: said at once, nothing played, nothing written.
TEST(ContentFolderFlow, AFolderWithoutTheContentExitsTwoAndWritesNothing) {
    testsupport::TempFolder dir;
    for (const std::string& writable : {dir.path() + "new", dir.path() + "existing"}) {
        SCOPED_TRACE(writable);
        if (writable == dir.path() + "existing") fs::create_directories(writable);
        const ProgramRun run = runProgram({"--frames", "60", "--resources", "/usr", "--writable-path", writable});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, "'data/monster_property.json' is missing")) << run.err;
        EXPECT_FALSE(contains(run.out, "launch")) << run.out;
        if (fs::exists(writable)) {
            EXPECT_TRUE(fs::is_empty(writable)) << "the writable folder is left as it was";
        }
    }
}

// A copy of the content with one file missing names that file; a missing hero table in
// particular never becomes a record of vehicles at HP 0/0.
TEST(ContentFolderFlow, EachFileTheGameCannotRunWithoutIsNamedWhenMissing) {
    for (const std::string& file : GameApplication::requiredContent()) {
        SCOPED_TRACE(file);
        testsupport::TempFolder dir;
        linkResourcesWithout(dir.path() + "res", file);
        const ProgramRun run =
            runProgram({"--frames", "60", "--resources", dir.path() + "res", "--writable-path", dir.path() + "w"});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.err, "'" + file + "' is missing")) << run.err;
        EXPECT_FALSE(fs::exists(dir.path() + "w/" + kRecordFile)) << "no record";
    }
    testsupport::TempFolder whole;
    linkResourcesWithout(whole.path() + "res", "no-such-file.txt");
    EXPECT_EQ(runProgram({"--frames", "2", "--resources", whole.path() + "res", "--writable-path", whole.path() + "w"}).status, 0)
        << "the links themselves are content enough";
}

// The closing lines say what became of the saves: a run whose every save failed does not end
// with "350 bytes".
TEST(ContentFolderFlow, TheClosingProfileLineCountsFailedSavesAndSaysWhenTheRecordIsNoFile) {
    testsupport::TempFolder dir;
    fs::create_directories(dir.path() + kRecordFile + ".tmp");  // no temporary file can be made
    ProgramRun run = runProgram({"--frames", "2", "--writable-path", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "profile: record Tornvale2D_db, missing, 1 saves failed\n")) << run.out;
    EXPECT_TRUE(contains(run.err, "error: file is NULL")) << "said without --verbose: " << run.err;

    testsupport::TempFolder folder;
    fs::create_directories(folder.path() + kRecordFile);
    run = runProgram({"--frames", "2", "--writable-path", folder.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "profile: record Tornvale2D_db, not a file")) << run.out;
    EXPECT_TRUE(contains(run.err, "save record cannot be read")) << run.err;
}

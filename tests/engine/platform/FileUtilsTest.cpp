/*
 * Checks how names are resolved to files, and how files are read and replaced, on real folders
 * that FileSandbox supplies. A lookup tries the search paths in order and then the resource root,
 * and refuses names that lead outside the root and the writable folder. A write goes to a
 * temporary file that is renamed over the target; RecordingFileCalls shows the order of those
 * steps and makes chosen ones fail. FileUtils is one shared instance, so the tests count on
 * starting without search paths from an earlier test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/FileSandbox.h"
#include "support/RecordingFileCalls.h"

using engine::FileUtils;
using engine::LogCapture;
using testsupport::FileSandbox;

namespace {

// Asks for the instance on each call instead of keeping a pointer, since a test may call
// destroyInstance() and must then reach the new instance.
FileUtils* files() { return FileUtils::getInstance(); }

}  // namespace

TEST(FileUtils, FindsANameThroughTheSearchPathsInOrderThenTheRoot) {
    FileSandbox sandbox;
    sandbox.addResource("UI/shared.txt", "ui");
    sandbox.addResource("bullets/shared.txt", "bullets");
    sandbox.addResource("bullets/only_bullets.txt", "b");
    sandbox.addResource("shared.txt", "root");
    sandbox.addResource("only_root.txt", "r");

    // The path added first wins: shared.txt exists in UI, in bullets and in the root, and the copy
    // in UI is found.
    files()->addSearchPath("UI");
    files()->addSearchPath("bullets");
    EXPECT_EQ(files()->fullPathForFilename("shared.txt"), sandbox.root() + "UI/shared.txt");
    EXPECT_EQ(files()->fullPathForFilename("only_bullets.txt"),
              sandbox.root() + "bullets/only_bullets.txt");
    EXPECT_EQ(files()->fullPathForFilename("only_root.txt"), sandbox.root() + "only_root.txt");
    // A miss gives an empty string, not the name handed back.
    EXPECT_EQ(files()->fullPathForFilename("nowhere.txt"), "");
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "ui");

    // In front beats everything added before; a path already there is not added twice.
    sandbox.addResource("front/shared.txt", "front");
    files()->addSearchPath("front", true);
    // Paths are stored with a closing slash, so "bullets/" is the same entry as the earlier
    // "bullets". Asking for the front does not move an entry that is already listed, so it stays
    // last.
    files()->addSearchPath("bullets/", true);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"front/", "UI/", "bullets/"}));
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "front");

    // This replaces the whole list, so front/ is gone and its copy of shared.txt no longer wins.
    files()->setSearchPaths({"bullets", "UI"});
    EXPECT_EQ(files()->getStringFromFile("shared.txt"), "bullets");
}

TEST(FileUtils, RelativeSearchPathsFollowALaterChangeOfRoot) {
    FileSandbox sandbox;
    sandbox.addResource("UI/a.txt", "a");
    // The search path is added while there is no root. It has to be kept as the relative "UI" and
    // joined to the root at each lookup; joined when added, it would miss the root set later.
    files()->setResourceRoot("");
    files()->addSearchPath("UI");
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), "");
    files()->setResourceRoot(sandbox.root());
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), sandbox.root() + "UI/a.txt");
}

TEST(FileUtils, LooksTheDiskUpAgainSoNewFilesAreFound) {
    FileSandbox sandbox;
    // Asking before the file exists matters: if this miss were remembered, the next check would
    // fail. The removal below tests the same for a remembered hit.
    EXPECT_FALSE(files()->isFileExist("late.txt"));
    sandbox.addResource("late.txt", "x");
    EXPECT_TRUE(files()->isFileExist("late.txt"));
    std::filesystem::remove(sandbox.root() + "late.txt");
    EXPECT_FALSE(files()->isFileExist("late.txt"));
}

TEST(FileUtils, NamesNeverResolveOutsideTheRootAndWritableFolder) {
    FileSandbox sandbox;
    sandbox.addResource("inside.txt", "in");
    FileSandbox::writeFile(sandbox.writable() + "save.bin", "s");
    // The sandbox's parent folder holds both; a file there is outside both.
    const std::string outside = sandbox.root() + "../outside.txt";
    FileSandbox::writeFile(outside, "secret");
    // With this path listed, "../outside.txt" tried under UI/ would fold to a place inside the
    // root. The name is refused all the same, because it climbs out when taken by itself.
    files()->addSearchPath("UI");

    struct Case {
        const char* name;
        std::string filename;
        std::string expected;
        // Tells the two kinds of empty result apart: a name inside the folders that is merely
        // missing gives "" without a refusal in the log, while a name that leads outside gives ""
        // and logs one.
        bool refusalLogged;
    };
    // Found paths are expected in folded form, without dot parts or doubled slashes. "UI/.." under
    // the root folds to the root itself, which is a folder, so it is not found but not refused
    // either. The last row needs its explicit length, 10 letters + 1 NUL + 4 more = 15, or the
    // string would end at the NUL; a system call given that name would stop there too and see only
    // inside.txt.
    const Case cases[] = {
        {"absolute inside the root", sandbox.root() + "inside.txt", sandbox.root() + "inside.txt", false},
        {"absolute inside the writable folder", sandbox.writable() + "save.bin",
         sandbox.writable() + "save.bin", false},
        {"absolute inside but missing", sandbox.root() + "missing.txt", "", false},
        {"absolute outside", std::filesystem::path(outside).lexically_normal().string(), "", true},
        {"absolute that climbs out", outside, "", true},
        {"system file", "/etc/passwd", "", true},
        {"relative that climbs out", "../outside.txt", "", true},
        {"relative that climbs out of a search path only", "UI/../inside.txt",
         sandbox.root() + "inside.txt", false},
        {"relative with a dot part", "./inside.txt", sandbox.root() + "inside.txt", false},
        {"relative with a doubled slash", "UI//../inside.txt", sandbox.root() + "inside.txt", false},
        {"relative that climbs out after a dot part", "./../outside.txt", "", true},
        {"absolute with a doubled slash", sandbox.root() + "/inside.txt", sandbox.root() + "inside.txt", false},
        {"absolute with a dot part", sandbox.root() + "./inside.txt", sandbox.root() + "inside.txt", false},
        {"absolute ending in a climb", sandbox.root() + "UI/..", "", false},
        {"empty", "", "", false},
        {"embedded NUL", std::string("inside.txt\0../x", 15), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_EQ(files()->fullPathForFilename(c.filename), c.expected);
        EXPECT_EQ(capture.contains("refused"), c.refusalLogged);
    }
    LogCapture capture;
    // Reading through a refused name ends like reading a missing file: an empty string, and a line
    // that quotes the name as it was asked for.
    EXPECT_EQ(files()->getStringFromFile("../outside.txt"), "");
    EXPECT_TRUE(capture.contains("cannot find file [../outside.txt]"));
}

TEST(FileUtils, IsSafeRelativePathAcceptsOnlyPlainRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    // This check is stricter than the lookup: a ".." part is refused wherever it stands, even in
    // "a/../b", which folds back inside. Dots that are only part of a name, as in "a..b.png" or
    // "b..", are fine, and so is a leading "./".
    const Case cases[] = {
        {"", false},           {"/etc/x", false},     {"../a", false},
        {"a/../b", false},     {"a/..", false},       {"..", false},
        {"a/b.png", true},     {"a..b.png", true},    {"a/b../c", true},
        {"./a.png", true},     {"map/level1.tmx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileUtils::isSafeRelativePath(c.path), c.safe);
    }
    // The length 7 keeps what follows the NUL; built from the bare literal, the string would be
    // just "a", which is an acceptable path.
    EXPECT_FALSE(FileUtils::isSafeRelativePath(std::string("a\0/../b", 7)));
}

TEST(FileUtils, UnsafeSearchPathsAreRefused) {
    FileSandbox sandbox;
    LogCapture capture;
    files()->addSearchPath("../elsewhere");
    files()->addSearchPath("/etc");
    files()->addSearchPath("");
    EXPECT_TRUE(files()->getSearchPaths().empty());
    // One line for each of the three refusals, the empty path included.
    EXPECT_EQ(capture.engineTexts().size(), 3u);
    // An absolute search path is accepted when it lies in the writable folder, so being absolute
    // is not what got "/etc" refused.
    files()->addSearchPath(sandbox.writable());
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{sandbox.writable()});
}

TEST(FileUtils, ReadsWholeFilesAsTextOrBytes) {
    FileSandbox sandbox;
    // The explicit length is needed because the first byte is a NUL. The bytes also include 0xff
    // and a line end, so a read that stops at a NUL or alters the text would show.
    const std::string bytes("\x00\x01\xff text\n", 9);
    sandbox.addResource("data/blob.bin", bytes);
    EXPECT_EQ(files()->getStringFromFile("data/blob.bin"), bytes);
    const std::vector<unsigned char> data = files()->getDataFromFile("data/blob.bin");
    EXPECT_EQ(data, std::vector<unsigned char>(bytes.begin(), bytes.end()));

    sandbox.addResource("empty.txt", "");
    // An empty file and a missing one both read as "", so isFileExist() is the way to tell them
    // apart.
    EXPECT_TRUE(files()->isFileExist("empty.txt"));
    EXPECT_EQ(files()->getStringFromFile("empty.txt"), "");

    LogCapture capture;
    EXPECT_EQ(files()->getStringFromFile("missing.json"), "");
    EXPECT_TRUE(files()->getDataFromFile("missing.json").empty());
    EXPECT_TRUE(capture.contains("cannot find file [missing.json]"));
    // A folder is no file.
    EXPECT_FALSE(files()->isFileExist("data"));
}

TEST(FileUtils, WritablePathAlwaysEndsInASlash) {
    FileSandbox sandbox;
    std::string withoutSlash = sandbox.writable();
    // The sandbox's path ends in a slash. Taking it off shows that the setter adds one, and the
    // second call shows that it does not add another.
    withoutSlash.pop_back();
    files()->setWritablePath(withoutSlash);
    EXPECT_EQ(files()->getWritablePath(), sandbox.writable());
    files()->setWritablePath(sandbox.writable());
    EXPECT_EQ(files()->getWritablePath(), sandbox.writable());

    // A relative folder is taken from the working directory.
    files()->setWritablePath("relative");
    // The expected path is worked out from its text alone, so no folder named "relative" has to
    // exist.
    const std::string expected =
        (std::filesystem::current_path() / "relative").lexically_normal().string() + "/";
    EXPECT_EQ(files()->getWritablePath(), expected);

    // The writable folder belongs to the instance: the one made next starts without any.
    FileUtils::destroyInstance();
    EXPECT_EQ(files()->getWritablePath(), "");
}

TEST(FileUtils, WriteReplacesTheFileWholeThroughARename) {
    FileSandbox sandbox;
    const std::string path = sandbox.writable() + "record_db";
    ASSERT_TRUE(files()->writeStringToFile("old", path));
    // A hard link keeps the old file's data: a write in place would change it, a rename
    // over the name does not.
    const std::string link = sandbox.writable() + "old_link";
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);

    // The closing zero byte shows that the data is written by its length and not as a C string.
    ASSERT_TRUE(files()->writeDataToFile({'n', 'e', 'w', 0}, path));
    EXPECT_EQ(FileSandbox::readFile(path), std::string("new\0", 4));
    EXPECT_EQ(FileSandbox::readFile(link), "old");
    // The temporary file is named after the target with ".tmp" added, and the rename leaves
    // nothing under that name.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(files()->getStringFromFile(path), std::string("new\0", 4));
}

TEST(FileUtils, WritesOutsideTheWritableFolderAreRefused) {
    FileSandbox sandbox;
    struct Case {
        const char* name;
        std::string path;
    };
    // A relative path is not taken as relative to the writable folder, and missing subfolders are
    // not created on the way. Either must be arranged by the caller before writing.
    const Case cases[] = {
        {"resource root", sandbox.root() + "a.txt"},
        {"climbs out", sandbox.writable() + "../a.txt"},
        {"relative", "a.txt"},
        {"the folder itself", sandbox.writable()},
        {"missing subfolder", sandbox.writable() + "no/such/a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(files()->writeStringToFile("x", c.path));
        EXPECT_FALSE(capture.lines().empty());
    }
    // The return value alone would not show a file written before the refusal, so the disk is
    // checked as well. The second path is where the "climbs out" row points, as both folders share
    // a parent.
    EXPECT_FALSE(std::filesystem::exists(sandbox.root() + "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(sandbox.root() + "../a.txt"));

    // Without a writable folder even a path into an existing folder is refused, and the log gives
    // that as the reason.
    files()->setWritablePath("");
    LogCapture capture;
    EXPECT_FALSE(files()->writeStringToFile("x", sandbox.writable() + "a.txt"));
    EXPECT_TRUE(capture.contains("no writable folder"));
}

TEST(FileUtils, ADurableWriteSyncsTheFileRenamesItThenSyncsTheFolder) {
    FileSandbox sandbox;
    // Records the calls by name relative to this folder, so the folder itself appears as "./". The
    // file must be synced before the rename, or after a power cut the new name could stand for
    // data that never reached the disk. The x in "wbx" makes the open fail if the temporary name
    // is already taken, so nothing found there is overwritten.
    testsupport::RecordingFileCalls calls(sandbox.writable());
    ASSERT_TRUE(files()->writeStringToFile("new", sandbox.writable() + "a.txt"));
    // The folder sync comes after the rename: it is what makes the new name survive a power cut.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"open a.txt.tmp wbx", "write a.txt.tmp", "sync a.txt.tmp",
                                                     "close a.txt.tmp", "rename a.txt.tmp a.txt", "sync folder ./"}));
    EXPECT_EQ(FileSandbox::readFile(sandbox.writable() + "a.txt"), "new");
}

TEST(FileUtils, AFailedFolderSyncIsLoggedAndTheNewFileStays) {
    FileSandbox sandbox;
    ASSERT_TRUE(files()->writeStringToFile("old", sandbox.writable() + "a.txt"));
    testsupport::RecordingFileCalls calls(sandbox.writable());
    calls.failFolderSync(EIO);
    LogCapture capture;
    // Still true, because the rename has already happened and readers see the new text. What the
    // failed sync leaves open is whether the new name outlasts a power cut, and that is only
    // logged.
    EXPECT_TRUE(files()->writeStringToFile("new", sandbox.writable() + "a.txt"));
    EXPECT_TRUE(capture.contains("cannot sync its folder"));
    EXPECT_EQ(FileSandbox::readFile(sandbox.writable() + "a.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists(sandbox.writable() + "a.txt.tmp"));
}

TEST(FileUtils, AWriteWhoseTemporaryFileCannotBeMadeLeavesTheOldFile) {
    FileSandbox sandbox;
    ASSERT_TRUE(files()->writeStringToFile("old", sandbox.writable() + "a.txt"));
    testsupport::RecordingFileCalls calls(sandbox.writable());
    calls.failOpen(sandbox.writable() + "a.txt.tmp", "w", ENOSPC);
    LogCapture capture;
    EXPECT_FALSE(files()->writeStringToFile("new", sandbox.writable() + "a.txt"));
    EXPECT_TRUE(capture.contains("cannot create [" + sandbox.writable() + "a.txt.tmp]"));
    // The open is the only call recorded: after it fails nothing is written or renamed, which is
    // why the old file keeps its contents.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"open a.txt.tmp wbx"}));
    EXPECT_EQ(FileSandbox::readFile(sandbox.writable() + "a.txt"), "old");
}

TEST(FileUtils, AnEntryIsToldWithoutFollowingALink) {
    FileSandbox sandbox;
    const std::string dir = sandbox.writable();
    std::filesystem::create_directory(dir + "folder");
    ASSERT_TRUE(files()->writeStringToFile("x", dir + "file"));
    std::filesystem::create_symlink(dir + "folder", dir + "link_to_folder");
    // The target "gone" is never created. A check that followed links would report kNone for this
    // one and kFolder for the link above.
    std::filesystem::create_symlink(dir + "gone", dir + "dangling");
    using Entry = FileUtils::SystemCalls::Entry;
    FileUtils::SystemCalls& calls = files()->getSystemCalls();
    EXPECT_EQ(calls.entry(dir + "nothing"), Entry::kNone);
    EXPECT_EQ(calls.entry(dir + "folder"), Entry::kFolder);
    // kOther takes in whatever exists and is no folder, plain files and links alike.
    EXPECT_EQ(calls.entry(dir + "file"), Entry::kOther);
    EXPECT_EQ(calls.entry(dir + "link_to_folder"), Entry::kOther) << "the link, not its folder";
    EXPECT_EQ(calls.entry(dir + "dangling"), Entry::kOther) << "a dangling link is still a name taken";
}

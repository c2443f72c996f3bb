/*
 * Checks the key-value store that keeps settings in a property list in the writable folder. Values
 * are read from the file on first use, changed in memory, and saved only by flush(). Calling
 * destroyInstance() and then using the store again stands in for a restart of the program. The
 * tests need each sandbox to begin with a store that holds nothing from an earlier test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/UserDefault.h"
#include "support/FileSandbox.h"

using engine::FileUtils;
using engine::LogCapture;
using engine::PlistReader;
using engine::UserDefault;
using engine::Value;
using engine::valueForKey;
using testsupport::FileSandbox;

namespace {

// Fetched anew on each call, because after destroyInstance() the next call has to get the new
// instance, which loads the file again.
UserDefault* store() { return UserDefault::getInstance(); }

// Uses each setter once, so the reload test covers every kind the store can set.
void setOneOfEach() {
    store()->setBoolForKey("VoiceValue", false);
    store()->setIntegerForKey("ChapterStar3", 2);
    store()->setFloatForKey("volume", 0.7f);
    store()->setDoubleForKey("ratio", 1.0 / 3.0);
    store()->setStringForKey("crc", "102553");
}

}  // namespace

TEST(UserDefault, ValuesSurviveAReloadAfterAFlush) {
    FileSandbox sandbox;
    setOneOfEach();
    ASSERT_TRUE(store()->flush());
    UserDefault::destroyInstance();

    // The default is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_FALSE(store()->getBoolForKey("VoiceValue", true));
    EXPECT_EQ(store()->getIntegerForKey("ChapterStar3"), 2);
    // Exact comparison is right here, as numbers are written with enough digits to restore the
    // same float or double.
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.7f);
    EXPECT_EQ(store()->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey("crc"), "102553");

    // The file is an ordinary property list in the writable folder.
    const std::string path = sandbox.writable() + "UserDefault.xml";
    EXPECT_EQ(UserDefault::filePath(), path);
    EXPECT_EQ(valueForKey(PlistReader::valueMapFromFile(path), "ChapterStar3"), Value(2));
}

TEST(UserDefault, ChangesAfterTheLastFlushAreLostOnDestroy) {
    FileSandbox sandbox;
    store()->setIntegerForKey("ChapterStar1", 1);
    store()->flush();
    store()->setIntegerForKey("ChapterStar1", 3);
    store()->setBoolForKey("FirstPlay", false);
    // Reads see the newest value at once, flushed or not.
    EXPECT_EQ(store()->getIntegerForKey("ChapterStar1"), 3);
    // Destroying the store does not save it: the 3 is dropped, and the next read finds the 1 from
    // the flush.
    UserDefault::destroyInstance();
    EXPECT_EQ(store()->getIntegerForKey("ChapterStar1"), 1);
    EXPECT_TRUE(store()->getBoolForKey("FirstPlay", true));
}

TEST(UserDefault, AbsentKeysGiveTheDefaultAndOtherKindsConvert) {
    FileSandbox sandbox;
    // The same absent key gives true or false depending on the default passed, so asking for a key
    // does not store its default.
    EXPECT_TRUE(store()->getBoolForKey("FirstPlay", true));
    EXPECT_FALSE(store()->getBoolForKey("FirstPlay"));
    EXPECT_EQ(store()->getIntegerForKey("missing", -5), -5);
    EXPECT_EQ(store()->getStringForKey("missing", "fallback"), "fallback");

    store()->setIntegerForKey("n", 42);
    EXPECT_EQ(store()->getStringForKey("n"), "42");
    EXPECT_TRUE(store()->getBoolForKey("n"));
    store()->setStringForKey("n", "7");  // a set replaces the kind too
    EXPECT_EQ(store()->getIntegerForKey("n"), 7);
}

TEST(UserDefault, TheFileIsReadOnFirstUseNotOnCreation) {
    FileSandbox sandbox;
    // The instance exists before the file does. Had it loaded on creation, it would have found
    // nothing, and the read below would give the default, true.
    UserDefault* created = store();
    FileSandbox::writeFile(sandbox.writable() + "UserDefault.xml",
                           "<plist><dict><key>FirstPlay</key><false/></dict></plist>");
    EXPECT_FALSE(created->getBoolForKey("FirstPlay", true));
}

TEST(UserDefault, ACorruptFileStartsEmptyAndStaysUntilTheNextFlush) {
    FileSandbox sandbox;
    const std::string path = sandbox.writable() + "UserDefault.xml";
    const std::string corrupt = "<plist><dict><key>VoiceValue</key><true/>";  // cut short
    FileSandbox::writeFile(path, corrupt);
    {
        LogCapture capture;
        EXPECT_EQ(store()->getIntegerForKey("ChapterStar1", -1), -1);
        EXPECT_TRUE(capture.contains("UserDefault: [" + path + "]"));
        EXPECT_TRUE(capture.contains("starting with an empty store"));
    }
    store()->setIntegerForKey("ChapterStar1", 3);
    // Setting a value touches memory only, so the damaged file is still there byte for byte until
    // flush() replaces it.
    EXPECT_EQ(FileSandbox::readFile(path), corrupt);
    ASSERT_TRUE(store()->flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(store()->getIntegerForKey("ChapterStar1"), 3);
    // The damaged text did hold a true for this key, but nothing is salvaged from a file that
    // fails to parse, so the default comes back.
    EXPECT_FALSE(store()->getBoolForKey("VoiceValue"));
}

TEST(UserDefault, AFileWhoseRootIsNoDictionaryCountsAsCorrupt) {
    FileSandbox sandbox;
    // This is well-formed XML with the wrong root, so the parser accepts it and it is the kind of
    // the root that is turned down.
    FileSandbox::writeFile(sandbox.writable() + "UserDefault.xml", "<plist><array/></plist>");
    LogCapture capture;
    EXPECT_EQ(store()->getStringForKey("crc", "none"), "none");
    EXPECT_TRUE(capture.contains("holds no dictionary"));
}

TEST(UserDefault, AnEmptyKeyIsRefused) {
    FileSandbox sandbox;
    LogCapture capture;
    store()->setIntegerForKey("", 5);
    EXPECT_TRUE(capture.contains("empty key"));
    // The refused set stored nothing, so the read gives its default and not 5.
    EXPECT_EQ(store()->getIntegerForKey("", -1), -1);
}

TEST(UserDefault, WithoutAWritableFolderItKeepsValuesInMemoryAndCannotFlush) {
    FileSandbox sandbox;
    // Has to come before the first use of the store, since that is when it looks for its file.
    FileUtils::getInstance()->setWritablePath("");
    LogCapture capture;
    store()->setIntegerForKey("ChapterStar2", 1);
    EXPECT_EQ(store()->getIntegerForKey("ChapterStar2"), 1);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(capture.contains("no writable folder"));

    // Setting a folder later does not make the memory store overwrite a file it never read.
    FileUtils::getInstance()->setWritablePath(sandbox.writable());
    // Still false although the folder is now set: how the store began decides this, not the folder
    // at the time of the flush. The check below confirms that no file was made.
    EXPECT_FALSE(store()->flush());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(sandbox.writable() + "UserDefault.xml"));
}

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/support/GameFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "extension/io/DataEncryption.h"
#include "extension/io/IOHelper.h"
#include "profile/RecordStore.h"
#include "extension/io/VQRMS.h"
#include "support/TestPaths.h"

using engine::LogCapture;

namespace {

// Opens under `phone` ("/data/data/<package>/") land under `local` instead; each open asked
// for is recorded as "<path> <mode>".
class AppDataFolder : public engine::FileUtils::SystemCalls {
public:
    // Installs itself for all opens through FileUtils, so it must exist before the first file is
    // opened and outlive the last open that needs redirecting.
    AppDataFolder(std::string phone, std::string local) : m_phone(std::move(phone)), m_local(std::move(local)) {
        engine::FileUtils::getInstance()->setSystemCalls(this);
    }
    // Null takes this object out again, so that FileUtils keeps no pointer to it once it is gone.
    ~AppDataFolder() override { engine::FileUtils::getInstance()->setSystemCalls(nullptr); }
    FILE* open(const std::string& path, const char* mode) override {
        asked.push_back(path + " " + mode);
        // Other paths pass through unchanged. Both folder names end in a slash, so what follows
        // the prefix can be joined directly: "scores" under the phone's folder becomes "scores"
        // under the local one.
        if (path.compare(0, m_phone.size(), m_phone) != 0) return SystemCalls::open(path, mode);
        return SystemCalls::open(m_local + path.substr(m_phone.size()), mode);
    }
    // Holds the path before redirection, so a test can check what the code really asked for.
    std::vector<std::string> asked;

private:
    std::string m_phone;
    std::string m_local;
};

class BinaryFiles : public GameFixture {
protected:
    // A stream over `bytes` in a scratch file, positioned at the start; closed by the caller.
    FILE* streamOf(const std::vector<unsigned char>& bytes) {
        // The name is the same on each call and "wb+" empties the file, so close one stream before
        // asking for the next.
        const std::string path = m_writable + "scratch.bin";
        FILE* f = std::fopen(path.c_str(), "wb+");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
        return f;
    }
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    static std::vector<unsigned char> fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST_F(BinaryFiles, IntsAndBoolsRoundTripLittleEndian) {
    FILE* f = streamOf({});
    EXPECT_TRUE(IOHelper::writeInt(f, 1234));
    EXPECT_TRUE(IOHelper::writeInt(f, -2));
    EXPECT_TRUE(IOHelper::writeBool(f, true));
    EXPECT_TRUE(IOHelper::writeBool(f, false));
    // A stream open for both must be flushed or repositioned between writing and reading.
    std::fflush(f);
    std::rewind(f);
    unsigned char raw[10];
    ASSERT_EQ(std::fread(raw, 1, 10, f), 10u);
    // 1234 is 0x04D2, so D2 comes first; -2 is FE and three FF bytes. Each bool takes one byte,
    // which makes 4 + 4 + 1 + 1 = 10.
    EXPECT_EQ(std::vector<unsigned char>(raw, raw + 10),
              (std::vector<unsigned char>{0xD2, 0x04, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0}));
    std::rewind(f);
    EXPECT_EQ(IOHelper::readInt(f), 1234);
    EXPECT_EQ(IOHelper::readInt(f), -2);
    EXPECT_TRUE(IOHelper::readBool(f));
    EXPECT_FALSE(IOHelper::readBool(f));
    // Past the end: 0 and false.
    EXPECT_EQ(IOHelper::readInt(f), 0);
    EXPECT_FALSE(IOHelper::readBool(f));
    std::fclose(f);
}

TEST_F(BinaryFiles, AnyNonZeroByteReadsTrueAndAShortIntReadsZero) {
    FILE* f = streamOf({7, 0x01, 0x02});
    EXPECT_TRUE(IOHelper::readBool(f));
    // Two bytes are left after the bool. They are not read as 0x0201; an int needs four.
    EXPECT_EQ(IOHelper::readInt(f), 0);
    std::fclose(f);
}

TEST_F(BinaryFiles, NullStreamsAreLoggedAndSafe) {
    LogCapture log;
    EXPECT_EQ(IOHelper::readInt(nullptr), 0);
    EXPECT_FALSE(IOHelper::readBool(nullptr));
    EXPECT_EQ(IOHelper::readUTF8String(nullptr), "");
    EXPECT_FALSE(IOHelper::writeInt(nullptr, 1));
    EXPECT_TRUE(log.contains("Assert failed: ProjReader::readInt(FILE *pfile)-pfile is null!"));
    EXPECT_TRUE(log.contains("Assert failed: ProjReader::readString(FILE *pfile)-pfile is null!"));
    // This text has no function name in it, so neither of the two longer messages above can
    // satisfy the check.
    EXPECT_TRUE(log.contains("Assert failed: pfile is null!"));
}

TEST_F(BinaryFiles, LengthPrefixedStrings) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::string text;
        bool logged;
    };
    // The length is a four-byte int that counts bytes, not characters: the one Chinese character
    // has length 3. In the first case '!' lies beyond the length and is left out. FF FF FF FF is
    // -1, and 9 is more than the two bytes that follow; both are logged. A truncated length reads
    // as 0, like any short int, so it gives an empty string with no log line.
    const std::vector<Case> cases = {
        {"normal", {3, 0, 0, 0, 'b', 'o', 'x', '!'}, "box", false},
        {"empty", {0, 0, 0, 0, 'x'}, "", false},
        {"multi-byte UTF-8", {3, 0, 0, 0, 0xE4, 0xB8, 0xAD}, "\xE4\xB8\xAD", false},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "", true},
        {"longer than the file", {9, 0, 0, 0, 'a', 'b'}, "", true},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, "", true},
        {"truncated length", {3, 0}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* f = streamOf(c.bytes);
        LogCapture log;
        EXPECT_EQ(IOHelper::readUTF8String(f), c.text);
        EXPECT_EQ(log.contains("readUTF8String: length"), c.logged);
        std::fclose(f);
    }
}

TEST_F(BinaryFiles, AssetCopiesLandFlattenedInTheWritableFolder) {
    useFixtureResources();
    LogCapture log;
    const std::string copy = IOHelper::copyData2WriteablePath("anim/box.dat");
    // The slash becomes an underscore, so no subfolder is needed in the writable folder.
    EXPECT_EQ(copy, m_writable + "anim_box.dat");
    EXPECT_EQ(fileBytes(copy), fileBytes(testsupport::fixturePath("game/anim/box.dat"))) << "copied byte for byte";
    EXPECT_TRUE(log.contains("copy data from [" + testsupport::fixturePath("game/anim/box.dat")));
}

TEST_F(BinaryFiles, AssetCopiesRefuseUnsafeOrMissingNames) {
    useFixtureResources();
    // Both names with ".." lead back to the existing box.dat, so it is the form of the name that
    // is refused, not a missing file.
    for (const char* name : {"", "/etc/passwd", "../game/anim/box.dat", "anim/../anim/box.dat", "anim/none.dat"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so that each refusal has to log its own line.
        LogCapture log;
        EXPECT_EQ(IOHelper::copyData2WriteablePath(name), "");
        EXPECT_TRUE(log.contains("copyData2WriteablePath:"));
    }
    // For null only the empty result is checked.
    EXPECT_EQ(IOHelper::copyData2WriteablePath(nullptr), "");
}

TEST_F(BinaryFiles, RecordFilesAreNamedInTheWritableFolder) {
    EXPECT_EQ(RecordStore::getRecordPath("Tornvale2D"), m_writable + "Tornvale2D_db");
    LogCapture log;
    EXPECT_FALSE(RecordStore::isExis("Tornvale2D"));
    EXPECT_TRUE(log.contains(m_writable + "Tornvale2D_db"));
    EXPECT_EQ(RecordStore::openRecordStore("Tornvale2D", RMS_Read), nullptr);

    // A write becomes the record only when committed.
    FILE* f = RecordStore::openRecordStore("Tornvale2D", RMS_Write);
    ASSERT_NE(f, nullptr);
    IOHelper::writeInt(f, 5);
    EXPECT_FALSE(RecordStore::isExis("Tornvale2D"));
    // The stream is handed over here and not used or closed by the test afterwards.
    EXPECT_TRUE(RecordStore::commitRecordStore("Tornvale2D", f, true));
    EXPECT_TRUE(RecordStore::isExis("Tornvale2D"));
    EXPECT_EQ(fileBytes(m_writable + "Tornvale2D_db"), (std::vector<unsigned char>{5, 0, 0, 0}));

    // A write that went wrong is dropped.
    f = RecordStore::openRecordStore("Tornvale2D", RMS_Write);
    IOHelper::writeInt(f, 6);
    // False as the last argument marks the write as failed: the earlier record, holding 5, stays
    // in place.
    EXPECT_FALSE(RecordStore::commitRecordStore("Tornvale2D", f, false));
    EXPECT_EQ(fileBytes(m_writable + "Tornvale2D_db"), (std::vector<unsigned char>{5, 0, 0, 0}));
}

TEST_F(BinaryFiles, DataEncryptionCopiesAnAssetUnderItsName) {
    useFixtureResources();
    // Set after useFixtureResources so that this root is the one in force. With box.dat directly
    // under the root its name has no folder part to flatten.
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("game/anim"));
    DataEncryption copier;
    EXPECT_TRUE(copier.copyData("box.dat"));
    EXPECT_EQ(fileBytes(m_writable + "box.dat"), fileBytes(testsupport::fixturePath("game/anim/box.dat")));
    LogCapture log;
    EXPECT_FALSE(copier.copyData("../box.dat"));
    copier.decodeData();  // no asset "res" here
    EXPECT_TRUE(log.contains("DataEncryption: asset [res] not found"));
}

TEST_F(BinaryFiles, VQRMSKeepsIntsAndLengthPrefixedStringsInTheAppDataFolder) {
    EXPECT_EQ(VQRMS::getFilePath("scores"), "/data/data/com.tornvale.game/scores");
    // The phone's folder, stood in for by one in the writable folder.
    const std::string phoneFolder = "/data/data/com.tornvale.game/";
    // Opening a file for writing does not create its folder.
    std::filesystem::create_directory(m_writable + "appdata");
    AppDataFolder calls(phoneFolder, m_writable + "appdata/");
    {
        // False opens for writing, true for reading. The block ends the writer's life, so its file
        // is closed and complete before the bytes are compared.
        VQRMS out("scores", false);
        ASSERT_TRUE(out.isExist());
        out.writeInt(1234);
        out.writeUTF("\xE4\xB8\xAD box");
        out.writeInt(-2);
        out.writeUTF("");
    }
    EXPECT_EQ(calls.asked, (std::vector<std::string>{phoneFolder + "scores wb"}));
    // The string's length is 7: three bytes for the Chinese character, then a space and "box". The
    // empty string is just a length of 0.
    EXPECT_EQ(fileBytes(m_writable + "appdata/scores"),
              (std::vector<unsigned char>{0xD2, 0x04, 0, 0, 7, 0, 0, 0, 0xE4, 0xB8, 0xAD, ' ', 'b', 'o', 'x',
                                          0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));

    VQRMS in("scores", true);
    ASSERT_TRUE(in.isExist());
    EXPECT_EQ(in.readInt(), 1234);
    // The caller owns the array and frees it with delete[]. An empty string is still an allocated
    // array, while null means that nothing could be read.
    char* text = in.readUTF();
    EXPECT_STREQ(text, "\xE4\xB8\xAD box");
    delete[] text;
    EXPECT_EQ(in.readInt(), -2);
    text = in.readUTF();
    EXPECT_STREQ(text, "");
    delete[] text;
    EXPECT_EQ(in.readInt(), 0) << "past the end";
    in.close();
    EXPECT_FALSE(in.isExist());

    // A file that does not open (no such file, or no such folder on a desktop host): nothing
    // happens, and reads give 0 and null.
    VQRMS missing("nothing", true);
    EXPECT_FALSE(missing.isExist());
    missing.writeInt(3);
    missing.writeUTF("x");
    EXPECT_EQ(missing.readInt(), 0);
    EXPECT_EQ(missing.readUTF(), nullptr);
    // Opening for reading must not create the file, and the writes above must not either.
    EXPECT_FALSE(std::filesystem::exists(m_writable + "appdata/nothing"));
}

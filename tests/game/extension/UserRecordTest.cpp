/*
 * Covers the base64 codec, the SHA-1 digest and the record store that is built on both. The store
 * tests save through the record, then look at the raw stored strings or load them back. Saved and
 * loaded values gather as plain text in a cache, and the digest of that text tells whether the
 * stored values still match. restartStore() stands for a new run, so a value seen after it has
 * been through the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/support/GameFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "extension/advance/SHA1.h"
#include "extension/advance/UserRecord.h"
#include "extension/advance/base64.h"

using engine::UserDefault;
using engine::Value;
using engine::ValueVector;

namespace {

std::string b64(const std::string& text) {
    return base64_encode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
}

std::string digestText(const std::string& text) {
    SHA1 sha;
    sha.addBytes(text.data(), static_cast<int>(text.size()));
    // getDigest() hands over an array that the caller must free, hence the array form of
    // unique_ptr.
    std::unique_ptr<unsigned char[]> digest(sha.getDigest());
    return UserRecord::getDigestString(digest.get());
}

std::string hexDigest(const std::string& text) {
    SHA1 sha;
    sha.addBytes(text.data(), static_cast<int>(text.size()));
    std::unique_ptr<unsigned char[]> digest(sha.getDigest());
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < SHA1::kDigestBytes; ++i) {
        // High half first: byte 0xa9 becomes "a9".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// A new run: the store is read again from its file.
void restartStore() {
    UserRecord::purge();
    UserDefault::destroyInstance();
}

class UserRecordStore : public GameFixture {};

}  // namespace

TEST(Base64, EncodesWithPadding) {
    EXPECT_EQ(b64(""), "");
    // "0" is 0x30, bits 00110000: the first six give 12, "M", the other two filled with zeros give
    // "A", and two "=" complete the group of four.
    EXPECT_EQ(b64("0"), "MA==");
    EXPECT_EQ(b64("20"), "MjA=");
    EXPECT_EQ(b64("3,14,"), "MywxNCw=");
    // The length is passed because the text holds a zero byte, which would otherwise end it.
    EXPECT_EQ(b64(std::string("\xff\xfe\x00", 3)), "//4A");
    EXPECT_EQ(base64_encode(nullptr, 4), "");
}

TEST(Base64, DecodeStopsAtPaddingOrAStrayCharacter) {
    EXPECT_EQ(base64_decode("MywxNCw="), "3,14,");
    EXPECT_EQ(base64_decode("YQ=whatever"), "a");
    EXPECT_EQ(base64_decode("YWJj!YWJj"), "abc");
    // Three characters carry 18 bits, so two whole bytes come out and the last two bits are
    // dropped. A single character has 6 bits, too few for a byte.
    EXPECT_EQ(base64_decode("YWJ"), "ab");
    EXPECT_EQ(base64_decode("Y"), "");
    EXPECT_EQ(base64_decode(""), "");
    const std::string bytes("\x00\x01\xfe\xff", 4);
    EXPECT_EQ(base64_decode(b64(bytes)), bytes);
}

TEST(SHA1Digest, KnownVectors) {
    EXPECT_EQ(hexDigest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hexDigest(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(hexDigest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // Exactly 15625 full blocks, so the padding takes a block of its own.
    EXPECT_EQ(hexDigest(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // Lengths around the padding boundary of a 64-byte block.
    EXPECT_EQ(hexDigest(std::string(55, 'a')), "c1c8bbdc22796e28c0e15163d20899b65621d65a");
    EXPECT_EQ(hexDigest(std::string(64, 'a')), "0098ba824b5c16427bd7a1122a5a442a25ec644d");
}

TEST(SHA1Digest, DigestTextIsUnsignedDecimalsWithoutSeparators) {
    // The 17 bytes not listed are zero. The text runs "10", "255", "3" and then a "0" for each of
    // them.
    unsigned char digest[20] = {0x0A, 0xFF, 0x03};
    EXPECT_EQ(UserRecord::getDigestString(digest), "102553" + std::string(17, '0'));
}

TEST_F(UserRecordStore, FirstPlayOnlyInTheFirstRun) {
    // Nothing is saved explicitly here, so the first run must leave its own mark in the store for
    // the later ones to find.
    EXPECT_TRUE(UserRecord::shared()->isFirstPlay());
    restartStore();
    EXPECT_FALSE(UserRecord::shared()->isFirstPlay());
    restartStore();
    EXPECT_FALSE(UserRecord::shared()->isFirstPlay());
}

TEST_F(UserRecordStore, IntegerArraysAreStoredAsBase64Lists) {
    UserRecord* record = UserRecord::shared();
    const ValueVector guns{Value(3), Value(14)};
    const ValueVector none;
    record->saveIntegerArray("guns", &guns);
    record->saveIntegerArray("none", &none);
    // Each number is followed by a comma, the last one too.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("guns"), b64("3,14,"));
    // An empty array is stored as the word "null", not as an empty string.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("none"), b64("null"));
    record->generateCRC();
    // The digest runs over the plain text before base64, joined in the order of the saves.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("crc"), digestText("3,14,null")) << "the cache holds both lists";

    // The 99 put in beforehand must vanish: loading replaces the contents and does not append.
    ValueVector loaded{Value(99)};
    record->loadIntegerArray("guns", &loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].asInt(), 3);
    EXPECT_EQ(loaded[1].asInt(), 14);
    record->loadIntegerArray("none", &loaded);
    EXPECT_TRUE(loaded.empty());

    // Only pieces closed by a comma count; non-digits read 0.
    UserDefault::getInstance()->setStringForKey("cut", b64("3,14"));
    record->loadIntegerArray("cut", &loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].asInt(), 3);
    UserDefault::getInstance()->setStringForKey("odd", b64("x,7,"));
    record->loadIntegerArray("odd", &loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].asInt(), 0);

    const ValueVector names{Value("boss_0"), Value("")};
    // An empty string keeps its place in the list, so two names come back.
    record->saveStringArray("names", &names);
    record->loadStringArray("names", &loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].asString(), "boss_0");
    EXPECT_EQ(loaded[1].asString(), "");
}

TEST_F(UserRecordStore, DigestTellsWhetherStoredValuesWereEdited) {
    UserRecord* record = UserRecord::shared();
    const ValueVector guns{Value(3), Value(14)};
    // The digest must cover just the saves that follow, so text cached earlier is dropped first.
    record->clearCache();
    record->saveInt("coins", 250);
    record->saveBool("voice", true);
    record->saveIntegerArray("guns", &guns);
    record->generateCRC();
    record->over();

    // Loading fills the cache again, so the loads must name the same keys in the same order as the
    // saves. Otherwise the joined text differs and the check fails even on untouched values.
    auto reload = [] {
        restartStore();
        UserRecord* r = UserRecord::shared();
        r->clearCache();
        int coins = 0;
        bool voice = false;
        ValueVector list;
        r->loadInt("coins", &coins);
        r->loadBool("voice", &voice);
        r->loadIntegerArray("guns", &list);
        return r->checkCRC();
    };
    EXPECT_TRUE(reload());

    // Written past the record, so the stored digest still belongs to 250. The flush is needed
    // because reload() reads the file again.
    UserDefault::getInstance()->setIntegerForKey("coins", 99999);
    UserDefault::getInstance()->flush();
    EXPECT_FALSE(reload());
}

TEST_F(UserRecordStore, MissingKeysAreCallerErrors) {
    // Failed asserts are logged here and the run goes on, so the capture must be in place before
    // the calls.
    engine::LogCapture log;
    UserRecord* record = UserRecord::shared();
    record->saveIntegerArray(nullptr, nullptr);
    record->loadIntegerArray("guns", nullptr);
    record->saveInt(nullptr, 1);
    EXPECT_TRUE(log.contains("Assert failed: key && array"));
    EXPECT_TRUE(log.contains("Assert failed: key"));
}

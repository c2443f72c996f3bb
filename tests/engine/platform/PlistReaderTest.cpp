/*
 * Checks how property lists are turned into engine values, from files and from strings.
 * Well-formed input is compared value by value, including nested lists and dictionaries. Broken
 * input must give a null value, or an empty container where one was asked for, with a log line
 * that names the source.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "support/FileSandbox.h"
#include "support/TestPaths.h"

using engine::FileUtils;
using engine::LogCapture;
using engine::PlistReader;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::valueForKey;

namespace {

// Wraps a body in the XML header and the <plist> root, so a case spells out only the part it is
// about.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

}  // namespace

TEST(PlistReader, ReadsAHandWrittenFileWithEveryKind) {
    testsupport::FileSandbox sandbox;
    // Points lookups at the fixture folder in place of the sandbox's own root, so the sandbox has
    // to be made first.
    FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("platform"));
    const ValueMap map = PlistReader::valueMapFromFile("every_type.plist");
    ASSERT_FALSE(map.empty());

    // Spaces at both ends are kept and the escaped characters are decoded.
    EXPECT_EQ(valueForKey(map, "name"), Value("  Fish & Chips <3  "));
    EXPECT_EQ(valueForKey(map, "count"), Value(-42));
    EXPECT_EQ(valueForKey(map, "scale"), Value(0.125));
    EXPECT_EQ(valueForKey(map, "exponent"), Value(-1500.0));
    EXPECT_EQ(valueForKey(map, "enabled"), Value(true));
    EXPECT_EQ(valueForKey(map, "hidden"), Value(false));
    // Engine values get no date kind here: a date stays the text it was. The blob in the next
    // check arrives as its decoded bytes in a string.
    EXPECT_EQ(valueForKey(map, "created"), Value("2014-06-01T12:30:00Z"));
    EXPECT_EQ(valueForKey(map, "blob"), Value("hello"));
    EXPECT_EQ(valueForKey(map, "empty text"), Value(""));

    const ValueMap& frame =
        valueForKey(valueForKey(map, "frames").asValueMap(), "coin_01.png").asValueMap();
    EXPECT_EQ(valueForKey(frame, "frame"), Value("{{2,4},{30,30}}"));
    EXPECT_EQ(valueForKey(frame, "rotated"), Value(false));

    const ValueVector expectedList{Value(1), Value("two"), Value(ValueVector{Value(3.5)}),
                                   Value(ValueMap{}), Value(ValueVector{})};
    EXPECT_EQ(valueForKey(map, "list"), Value(expectedList));
    // Eleven is the number of top-level keys checked above, so a key that was invented on the way
    // would show.
    EXPECT_EQ(map.size(), 11u);
}

TEST(PlistReader, MalformedDocumentsGiveNothingAndALogLineNamingTheSource) {
    std::string deep;
    // The nesting is closed properly and holds a single root value, so its depth is the only
    // ground for rejecting it.
    for (int i = 0; i < 150; ++i) deep += "<array>";
    for (int i = 0; i < 150; ++i) deep += "</array>";
    struct Case {
        const char* name;
        std::string xml;
        const char* fault;
    };
    // In "two keys in a row" it is the first key that lacks a value, though the second has one.
    // The two Base64 rows fail differently: "ab$d" has a full group of four but a character
    // outside the alphabet, while "abcde" leaves one character over after its first group.
    const Case cases[] = {
        {"empty", "", ""},
        {"truncated", plist("<dict><key>a</key><string>x</string>"), ""},
        {"not xml", "just some text", ""},
        {"key without value", plist("<dict><key>a</key></dict>"), "without a value"},
        {"two keys in a row", plist("<dict><key>a</key><key>b</key><true/></dict>"), "without a value"},
        {"value without key", plist("<dict><string>x</string></dict>"), "where a <key> belongs"},
        {"unknown element", plist("<array><float>1</float></array>"), "unexpected <float>"},
        {"key in an array", plist("<array><key>a</key></array>"), "unexpected <key>"},
        {"bad base64", plist("<data>ab$d</data>"), "bad Base64"},
        {"cut base64", plist("<data>abcde</data>"), "bad Base64"},
        {"two root values", plist("<dict/><dict/>"), "exactly one value"},
        {"empty plist", plist(""), "exactly one value"},
        {"other root", "<root><dict/></root>", "no <plist> root"},
        {"nested too deep", plist(deep), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_TRUE(PlistReader::valueFromString(c.xml, "broken.plist").isNull());
        // A failure must be reported once, not by each level of the parser that it passes through.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("PlistReader: cannot read [broken.plist]"));
        EXPECT_TRUE(capture.contains(c.fault));
    }
}

TEST(PlistReader, AMissingFileOrARootOfTheOtherKindGivesAnEmptyResult) {
    testsupport::FileSandbox sandbox;
    sandbox.addResource("list.plist", plist("<array><integer>1</integer></array>"));
    {
        // Each capture gets its own block, so its lines can only come from the call beside it.
        LogCapture capture;
        EXPECT_TRUE(PlistReader::valueMapFromFile("plist/missing.plist").empty());
        EXPECT_TRUE(capture.contains("[plist/missing.plist]"));
    }
    {
        LogCapture capture;
        // The file itself is valid, but its root is an array. The caller gets an empty map and a
        // log line instead of a value of the wrong kind.
        EXPECT_TRUE(PlistReader::valueMapFromFile("list.plist").empty());
        EXPECT_TRUE(capture.contains("[list.plist] holds no dictionary"));
    }
    EXPECT_EQ(PlistReader::valueVectorFromFile("list.plist"), ValueVector{Value(1)});
    LogCapture capture;
    EXPECT_TRUE(PlistReader::valueVectorFromString(plist("<dict/>"), "d.plist").empty());
    EXPECT_TRUE(capture.contains("[d.plist] holds no array"));
}

TEST(PlistReader, BareRootsAndOddButValidContentRead) {
    // A key that comes twice keeps its first value; numbers out of int range clamp.
    const ValueMap map = PlistReader::valueMapFromString(
        "<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer>"
        "<key>big</key><integer>99999999999</integer><key>text</key>"
        "<string>a<!-- note -->b<![CDATA[<c>]]></string></dict>");
    EXPECT_EQ(valueForKey(map, "k"), Value(1));
    // 99999999999 does not fit an int and becomes the largest 32-bit value instead of wrapping
    // round.
    EXPECT_EQ(valueForKey(map, "big"), Value(2147483647));
    // The XML comment is dropped and the pieces around it are joined with the CDATA text: "a" +
    // "b" + "<c>".
    EXPECT_EQ(valueForKey(map, "text"), Value("ab<c>"));
    // The root may be a single scalar, and the source name can be left out.
    EXPECT_EQ(PlistReader::valueFromString(plist("<string>only</string>")), Value("only"));
}

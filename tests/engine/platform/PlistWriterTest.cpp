/*
 * Checks the property list writer mostly by reading its output back with PlistReader and comparing
 * the values. The two must therefore agree on each form the writer chooses for content that XML or
 * the format cannot hold directly. The text itself is examined only for numbers, and files are
 * written through the writable folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/PlistWriter.h"
#include "support/FileSandbox.h"

using engine::LogCapture;
using engine::PlistReader;
using engine::PlistWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using engine::valueForKey;

TEST(PlistWriter, WritesAFileThatReadsBackTheSame) {
    testsupport::FileSandbox sandbox;
    const ValueMap original{
        {"coins", Value(1234)},
        {"name", Value("Quarn")},
        {"sound", Value(true)},
        {"stars", Value(ValueVector{Value(3), Value(0), Value(2)})},
    };
    // The sandbox's writable folder serves both steps: writes are allowed there, and the reader
    // accepts absolute paths into it.
    const std::string path = sandbox.writable() + "profile.plist";
    ASSERT_TRUE(PlistWriter::writeToFile(Value(original), path));
    EXPECT_EQ(PlistReader::valueMapFromFile(path), original);
}

TEST(PlistWriter, RoundTripsNestedValuesOfEveryKind) {
    // The length is given because the first byte is a NUL, which would otherwise end the string at
    // once.
    const std::string binary("\x00\x01\xfe\xff", 4);
    // Several entries cannot stand in XML as plain text. A NUL is not allowed there, 0xC3 followed
    // by "(" is not valid UTF-8, and a parser turns "\r\n" into "\n" unless the carriage return is
    // protected. The writer has to pick a form for them that the reader turns back into the same
    // string. Text made of spaces alone and the empty key are there because they are easily
    // dropped.
    const ValueMap original{
        {"int", Value(-7)},
        {"int max", Value(2147483647)},
        {"double", Value(1e-300)},
        {"third", Value(1.0 / 3.0)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"markup", Value("<a href=\"x\">&amp;</a> ' ")},
        {"spaces and lines", Value("  two\n\tlines  ")},
        {"unicode", Value("\xe7\x86\x8a \xf0\x9f\x90\xbb")},
        {"empty", Value("")},
        {"only spaces", Value(" \t ")},
        {"binary", Value(binary)},
        {"carriage return", Value("a\r\nb")},
        {"broken utf8", Value("\xc3(")},
        {"", Value("empty key")},
        {"nested",
         Value(ValueVector{Value(ValueMap{{"inner", Value(ValueVector{Value(1), Value("2")})}}),
                           Value(ValueVector{}), Value(ValueMap{})})},
    };
    const Value back = PlistReader::valueFromString(PlistWriter::toXml(Value(original)));
    EXPECT_EQ(back, Value(original));
}

TEST(PlistWriter, NumbersAreWrittenInTheirShortestExactForm) {
    // Widened to a double, 0.1f is about 0.100000001490116, yet the form wanted is the short 0.1,
    // which is enough to get the same float back.
    const ValueMap map{{"f", Value(0.1f)}, {"d", Value(0.1)}, {"i", Value(42)}, {"n", Value(std::nanf(""))}};
    const std::string xml = PlistWriter::toXml(Value(map));
    EXPECT_NE(xml.find("<real>0.1</real>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<integer>42</integer>"), std::string::npos) << xml;
    const ValueMap back = PlistReader::valueMapFromString(xml);
    // A float comes back as a double that narrows to the same float.
    EXPECT_EQ(valueForKey(back, "f").asFloat(), 0.1f);
    EXPECT_EQ(valueForKey(back, "d").asDouble(), 0.1);
    // NaN is not equal to itself, so it needs isnan() where the others are compared.
    EXPECT_TRUE(std::isnan(valueForKey(back, "n").asDouble()));
}

TEST(PlistWriter, IntKeyedMapsAndNullsTakeTheirNearestForm) {
    // Keys in a property list are text, so the int keys 2 and -1 come back as "2" and "-1". The
    // format has no null either, and the empty Value() comes back as an empty string. Neither
    // change is undone on reading.
    const Value value(ValueVector{Value(ValueMapIntKey{{2, Value("b")}, {-1, Value("a")}}), Value()});
    const ValueVector back = PlistReader::valueVectorFromString(PlistWriter::toXml(value));
    const ValueVector expected{Value(ValueMap{{"-1", Value("a")}, {"2", Value("b")}}), Value("")};
    EXPECT_EQ(back, expected);
}

TEST(PlistWriter, WritingOutsideTheWritableFolderFailsWithALogLine) {
    testsupport::FileSandbox sandbox;
    LogCapture capture;
    // The resource root lies outside the writable folder, so the write is refused, and the writer
    // reports it under its own name.
    EXPECT_FALSE(PlistWriter::writeToFile(Value(ValueMap{}), sandbox.root() + "x.plist"));
    EXPECT_TRUE(capture.contains("PlistWriter: cannot write"));
}

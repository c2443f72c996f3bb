/*
 * Checks that a Value can be read as another kind than it holds without an exception, and that
 * copies of nested containers are independent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Value.h"

using namespace engine;

TEST(Value, ReadingsConvertBetweenKindsWithoutThrowing) {
    struct Case {
        const char* name;
        Value value;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut, so 12.75 reads as 12, and text gives its leading number. The text "true"
    // is true as a bool but 0 as a number. 1e30 is clamped, since converting a float outside the
    // int range is undefined.
    const Case cases[] = {
        {"int", Value(42), 42, 42.f, true, "42"},
        {"float", Value(2.5f), 2, 2.5f, true, "2.5"},
        {"numeric text", Value("12.75"), 12, 12.75f, true, "12.75"},
        {"text that is no number", Value("abc"), 0, 0.f, false, "abc"},
        {"number then text", Value("7px"), 7, 7.f, true, "7px"},
        {"empty text", Value(""), 0, 0.f, false, ""},
        {"true text", Value("true"), 0, 0.f, true, "true"},
        {"bool", Value(true), 1, 1.f, true, "true"},
        {"none", Value(), 0, 0.f, false, ""},
        {"huge", Value(1e30), std::numeric_limits<int>::max(), 1e30f, true, "1e+30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    // NaN stays out of the table because it is unequal even to itself, which would fail the
    // asFloat() check.
    EXPECT_EQ(Value(std::nanf("")).asInt(), 0);
}

TEST(Value, ContainersCopyDeeplyAndReadEmptyForOtherKinds) {
    ValueMap inner{{"x", Value(3)}};
    Value v(ValueVector{Value(inner), Value("s")});
    Value copy = v;
    // Writes to the inner map through the copy; v keeps its 3 only if the nested levels were
    // copied too.
    copy.asValueVector()[0].asValueMap()["x"] = Value(9);
    EXPECT_EQ(v.asValueVector()[0].asValueMap().at("x").asInt(), 3);
    EXPECT_EQ(copy.asValueVector()[0].asValueMap().at("x").asInt(), 9);
    const Value text("abc");
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(valueForKey(inner, "missing").isNull());
}

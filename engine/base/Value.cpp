/*
 * Stores one loosely typed value: a type tag says which of the number union, the string or the
 * three owned containers is in use. Constructors set the tag together with its storage, and the
 * readers switch on it to convert, falling back to zero, false or an empty result. Text goes
 * through the same parse functions that callers can use directly. A container tag goes with a
 * non-null container pointer, and equality and the mutable accessors depend on that, so copy, move
 * and reset must keep the two in step.
 */
#include "engine/base/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <climits>

namespace engine {

const Value Value::Null;

namespace {
// Shared empties that the const container readers return by reference when the value holds no such
// container.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;

// Tries 1 to 17 significant digits and returns the first text that parses back to `v`: 0.25 fails
// with one digit and succeeds with two. NaN equals nothing, itself included, so it drops through
// the loop to the 17-digit buffer.
std::string formatDouble(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", 17, v);
    // Prefer the shortest form that reads back the same.
    for (int prec = 1; prec <= 17; ++prec) {
        char shortBuf[64];
        std::snprintf(shortBuf, sizeof shortBuf, "%.*g", prec, v);
        if (std::strtod(shortBuf, nullptr) == v) return shortBuf;
    }
    return buf;
}
}  // namespace

// Parses as a double and then cuts toward zero, so "3.9" gives 3 and "1e3" gives 1000. Values
// beyond int stop at its limits, because converting an out-of-range double to int is undefined.
int parseInt(const std::string& text) {
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s, &end);
    if (end == s || std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

double parseDouble(const std::string& text) {
    const char* s = text.c_str();
    char* end = nullptr;
    double d = std::strtod(s, &end);
    if (end == s) return 0.0;
    return d;
}

float parseFloat(const std::string& text) { return static_cast<float>(parseDouble(text)); }

// Returns a reference into `map` or to the shared Null, so the result must not be used after the
// entry is erased.
const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

Value::Value(int v) : m_type(Type::Int) { m_num.i = v; }
Value::Value(float v) : m_type(Type::Float) { m_num.f = v; }
Value::Value(double v) : m_type(Type::Double) { m_num.d = v; }
Value::Value(bool v) : m_type(Type::Bool) { m_num.b = v; }
Value::Value(const char* v) : m_type(Type::String), m_str(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_str(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type::Vector), m_vec(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(new ValueMap(std::move(v))) {}
Value::Value(ValueMapIntKey v) : m_type(Type::IntKeyMap), m_intMap(new ValueMapIntKey(std::move(v))) {}

Value::Value(const Value& o) { copyFrom(o); }
Value::Value(Value&& o) noexcept
    : m_type(o.m_type), m_num(o.m_num), m_str(std::move(o.m_str)), m_vec(std::move(o.m_vec)),
      m_map(std::move(o.m_map)), m_intMap(std::move(o.m_intMap)) {
    // The container pointers have moved away; the None tag stops later reads of `o` from
    // dereferencing them.
    o.m_type = Type::None;
}
Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copies before anything is freed, because `o` may sit inside this value's own container,
        // as in assigning a vector value its own first element.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}
Value& Value::operator=(Value&& o) noexcept {
    if (this != &o) {
        m_type = o.m_type;
        m_num = o.m_num;
        m_str = std::move(o.m_str);
        m_vec = std::move(o.m_vec);
        m_map = std::move(o.m_map);
        m_intMap = std::move(o.m_intMap);
        o.m_type = Type::None;
    }
    return *this;
}
Value::~Value() = default;

// Leaves the number union alone, since nothing reads it under the None tag.
void Value::reset() {
    m_type = Type::None;
    m_str.clear();
    m_vec.reset();
    m_map.reset();
    m_intMap.reset();
}

// Makes deep copies of the containers. It expects a newly constructed target: a container that `o`
// lacks is not cleared here.
void Value::copyFrom(const Value& o) {
    m_type = o.m_type;
    m_num = o.m_num;
    m_str = o.m_str;
    if (o.m_vec) m_vec.reset(new ValueVector(*o.m_vec));
    if (o.m_map) m_map.reset(new ValueMap(*o.m_map));
    if (o.m_intMap) m_intMap.reset(new ValueMapIntKey(*o.m_intMap));
}

// Kinds must match before contents are compared, so Int 1 differs from Double 1.0 and from the
// string "1".
bool Value::operator==(const Value& o) const {
    if (m_type != o.m_type) return false;
    switch (m_type) {
        case Type::None: return true;
        case Type::Int: return m_num.i == o.m_num.i;
        case Type::Float: return m_num.f == o.m_num.f;
        case Type::Double: return m_num.d == o.m_num.d;
        case Type::Bool: return m_num.b == o.m_num.b;
        case Type::String: return m_str == o.m_str;
        case Type::Vector: return *m_vec == *o.m_vec;
        case Type::Map: return *m_map == *o.m_map;
        case Type::IntKeyMap: return *m_intMap == *o.m_intMap;
    }
    return false;
}

int Value::asInt() const {
    switch (m_type) {
        case Type::Int: return m_num.i;
        case Type::Float:
            if (std::isnan(m_num.f)) return 0;
            // The constant rounds to 2147483648 as a float. The next float below it is 2147483520,
            // so whatever passes both bounds fits an int.
            if (m_num.f >= 2147483647.f) return INT_MAX;
            if (m_num.f <= -2147483648.f) return INT_MIN;
            return static_cast<int>(m_num.f);
        case Type::Double:
            if (std::isnan(m_num.d)) return 0;
            if (m_num.d >= 2147483647.0) return INT_MAX;
            if (m_num.d <= -2147483648.0) return INT_MIN;
            return static_cast<int>(m_num.d);
        case Type::Bool: return m_num.b ? 1 : 0;
        case Type::String: return parseInt(m_str);
        default: return 0;
    }
}

// Shares the conversions of asDouble; a Float widens to double and comes back unchanged.
float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (m_type) {
        case Type::Int: return m_num.i;
        case Type::Float: return m_num.f;
        case Type::Double: return m_num.d;
        case Type::Bool: return m_num.b ? 1.0 : 0.0;
        case Type::String: return parseDouble(m_str);
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Int: return m_num.i != 0;
        case Type::Float: return m_num.f != 0.f;
        case Type::Double: return m_num.d != 0.0;
        case Type::Bool: return m_num.b;
        case Type::String:
            // The words match in lower case only. Other text counts as a number, so "0.5" is true,
            // while "TRUE" parses as 0 and is false.
            if (m_str == "true" || m_str == "yes") return true;
            if (m_str == "false" || m_str == "no" || m_str.empty()) return false;
            return parseDouble(m_str) != 0.0;
        default: return false;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Int: return std::to_string(m_num.i);
        case Type::Float: return formatDouble(m_num.f);
        case Type::Double: return formatDouble(m_num.d);
        case Type::Bool: return m_num.b ? "true" : "false";
        case Type::String: return m_str;
        default: return std::string();
    }
}

// Tests the pointer instead of the tag, and never changes the value, unlike the mutable overloads
// below.
const ValueVector& Value::asValueVector() const { return m_vec ? *m_vec : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return m_map ? *m_map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const { return m_intMap ? *m_intMap : kEmptyIntMap; }

// Changes the value's kind on a mismatch: an Int 5 becomes an empty vector and the 5 is lost.
// References into a previous container are invalid after that.
ValueVector& Value::asValueVector() {
    if (m_type != Type::Vector) {
        reset();
        m_type = Type::Vector;
        m_vec.reset(new ValueVector());
    }
    return *m_vec;
}
ValueMap& Value::asValueMap() {
    if (m_type != Type::Map) {
        reset();
        m_type = Type::Map;
        m_map.reset(new ValueMap());
    }
    return *m_map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (m_type != Type::IntKeyMap) {
        reset();
        m_type = Type::IntKeyMap;
        m_intMap.reset(new ValueMapIntKey());
    }
    return *m_intMap;
}

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A loosely typed value as property lists, tile-map properties and layouts carry them.
// Readings never throw: a value of another kind converts where it sensibly can, and text that
// is no number reads as 0.
namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

class Value {
public:
    enum class Type { None, Int, Float, Double, Bool, String, Vector, Map, IntKeyMap };

    Value() = default;
    Value(int v);
    Value(unsigned v) : Value(static_cast<int>(v)) {}
    Value(long v) : Value(static_cast<int>(v)) {}
    Value(float v);
    Value(double v);
    Value(bool v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);
    Value(ValueMapIntKey v);

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }

    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // "true"/"yes"/non-zero numbers are true; "false", "0", "" and others false.
    bool asBool() const;
    std::string asString() const;

    // Containers: a value of another kind reads as an empty container. The mutable forms turn
    // the value into that container first.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    static const Value Null;

private:
    void reset();
    void copyFrom(const Value& o);

    Type m_type = Type::None;
    union {
        int i;
        float f;
        double d;
        bool b;
    } m_num{};
    std::string m_str;
    std::unique_ptr<ValueVector> m_vec;
    std::unique_ptr<ValueMap> m_map;
    std::unique_ptr<ValueMapIntKey> m_intMap;
};

// Text to number without exceptions; "abc" gives 0, "12abc" gives 12.
int parseInt(const std::string& text);
float parseFloat(const std::string& text);
double parseDouble(const std::string& text);

// Looks up `key` in `map`; Value::Null when absent.
const Value& valueForKey(const ValueMap& map, const std::string& key);

}  // namespace engine

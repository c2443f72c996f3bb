// Property lists: PlistReader::valueFromString, then every reading of every value, since the
// game reads content values with asInt / asFloat / asBool whatever their stored kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "InputScope.h"
#include "engine/base/Value.h"
#include "engine/platform/PlistReader.h"

namespace {

// Nesting is bounded by the XML reader's depth limit, so recursion here is too.
void readAll(const engine::Value& value) {
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asDouble();
    (void)value.asBool();
    (void)value.asString();
    for (const engine::Value& item : value.asValueVector()) readAll(item);
    for (const auto& entry : value.asValueMap()) readAll(entry.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const engine::Value root = engine::PlistReader::valueFromString(xml, "fuzz.plist");
    readAll(root);
    return 0;
}

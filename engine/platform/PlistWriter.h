#pragma once

#include <string>

#include "engine/base/Value.h"

// Writes Values as an XML property list that PlistReader (and ordinary editors) read back:
// maps and int-keyed maps as <dict> (int keys in decimal), vectors as <array>, ints as
// <integer>, floats and doubles as <real> in the shortest text that reads back to the same
// number, bools as <true/>/<false/>. A string is written as <string> when it is valid UTF-8
// text that XML keeps as it is, and as <data> (Base64) otherwise (control characters, a
// carriage return, broken UTF-8, whitespace alone), so every string, decoded <data> included,
// survives a round trip byte for byte.
// A null value has no property-list form and is written as an empty <string/>.
namespace engine {

class PlistWriter {
public:
    // The whole document: the XML declaration and the <plist> root around `root` (readers
    // need no DOCTYPE, so none is written).
    static std::string toXml(const Value& root);
    // Writes toXml(root) through FileUtils::writeStringToFile (writable folder only, via a
    // temporary file and a rename). False after a log line when it cannot.
    static bool writeToFile(const Value& root, const std::string& fullPath);
};

}  // namespace engine

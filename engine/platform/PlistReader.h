#pragma once

#include <string>

#include "engine/base/Value.h"

// Reads XML property lists (sprite sheets, particle files, the text dictionary, the key-value
// store) into Values. The format is the public one: a <plist> root holding one value, where
//   <dict>     key/value pairs: each <key> is followed by exactly one value    -> ValueMap
//   <array>    values                                                          -> ValueVector
//   <string>   text (entities decoded, whitespace kept; whitespace alone reads
//              as "", since the XML reader drops whitespace-only text)          -> string
//   <integer>  decimal integer                                                 -> int (clamped)
//   <real>     floating-point number                                           -> double
//   <true/>, <false/>                                                          -> bool
//   <date>     ISO 8601 text, kept as it stands                                -> string
//   <data>     Base64 (whitespace allowed), decoded to its bytes               -> string
// A bare <dict> or <array> root (no <plist> around it) is accepted. A key that comes twice
// keeps its first value. Anything else (an unknown element, a key without a value, broken
// XML, bad Base64, nesting beyond the XML reader's depth limit) makes the whole document
// unreadable: the result is empty and one log line names the file and the fault.
namespace engine {

class PlistReader {
public:
    // The root value; Value::Null when the file is missing or malformed. Files are found
    // through FileUtils (search paths apply).
    static Value valueFromFile(const std::string& filename);
    // `sourceName` names the text in the log line.
    static Value valueFromString(const std::string& xml, const std::string& sourceName = "<string>");

    // The root as a dictionary or an array; empty (after a log line) when the document is
    // missing, malformed, or its root is of the other kind.
    static ValueMap valueMapFromFile(const std::string& filename);
    static ValueMap valueMapFromString(const std::string& xml,
                                       const std::string& sourceName = "<string>");
    static ValueVector valueVectorFromFile(const std::string& filename);
    static ValueVector valueVectorFromString(const std::string& xml,
                                             const std::string& sourceName = "<string>");
};

}  // namespace engine

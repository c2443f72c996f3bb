/*
 * Collects region names from atlas text by classifying its lines one at a time, without building
 * any page structure. A blank line makes the next name line a page, a line with a colon is a
 * property, and a name line in other places is a region. The two flags in the loop carry that
 * state. A failed read adds no names, because the failures come before the first region could be
 * stored.
 */
#include "engine/skeleton/AtlasReader.h"

#include <sstream>

namespace engine::skel {

namespace {
std::string trimmed(const std::string& s) {
    const char* ws = " \t\r";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}
}  // namespace

bool AtlasReader::readRegionNames(const std::string& text, std::set<std::string>* regions,
                                  std::string* error) {
    if (text.find('\0') != std::string::npos) {
        *error = "holds a NUL byte";
        return false;
    }
    std::istringstream in(text);
    std::string raw;
    bool expectPage = true;  // at the start and after a blank line
    bool sawPage = false;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = trimmed(raw);
        if (line.empty()) {
            expectPage = true;
            continue;
        }
        if (line.find(':') != std::string::npos) {
            if (!sawPage) {
                *error = "has a property before its first page (line " + std::to_string(lineNumber) + ")";
                return false;
            }
            continue;  // a page or region property: not needed without a renderer
        }
        if (expectPage) {
            sawPage = true;
            expectPage = false;
        } else {
            // A set, so a name that occurs twice in the text is kept once.
            regions->insert(line);
        }
    }
    if (!sawPage) {
        *error = "has no page";
        return false;
    }
    return true;
}

}  // namespace engine::skel

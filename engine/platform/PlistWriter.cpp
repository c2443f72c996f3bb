/*
 * Turns a tree of Values into property-list XML and can store it as a file. toXml writes the
 * header and the <plist> wrapper, and writeValue recurses through the tree, using writeLeaf for
 * elements that hold text. A string XML would not carry unchanged goes out as Base64 in <data>,
 * which PlistReader decodes to the same bytes. Some types do not survive the trip: null comes back
 * as an empty string, a Float as a double and an int-keyed map as a string-keyed one.
 */
#include "engine/platform/PlistWriter.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Tries one to nine significant digits and keeps the first text that parses back to the same
// float; nine are enough for any finite float. 0.1f stops at "0.1", where nine digits would print
// "0.100000001".
std::string shortestFloat(float v) {
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    return buf;  // NaN never compares equal: "nan"
}

// Text that XML 1.0 carries unchanged: valid UTF-8, no control characters but tab and line
// feed (a carriage return would come back as a line feed), and not whitespace alone (the
// XML reader drops whitespace-only text).
bool isPlainXmlText(const std::string& text) {
    // Empty text counts as plain and becomes an empty <string>, while a single space goes out as
    // <data>.
    if (!text.empty() && text.find_first_not_of(" \t\n") == std::string::npos) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n') return false;
            ++i;
            continue;
        }
        int extra = 0;
        unsigned codepoint = 0;
        // The lead byte gives the number of following bytes and the top bits of the code point.
        // For C3 A9, extra is 1 and the bits are 3; adding the low six bits of A9 gives 0xE9.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            codepoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            codepoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            codepoint = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before it is read.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codepoint = codepoint << 6 | (next & 0x3F);
        }
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        const unsigned minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (codepoint < minimum || codepoint > 0x10FFFF ||
            (codepoint >= 0xD800 && codepoint <= 0xDFFF) || codepoint == 0xFFFE ||
            codepoint == 0xFFFF)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

void writeLeaf(tinyxml2::XMLPrinter& printer, const char* element, const std::string& text) {
    printer.OpenElement(element);
    printer.PushText(text.c_str());
    printer.CloseElement();
}

void writeValue(tinyxml2::XMLPrinter& printer, const Value& value) {
    switch (value.getType()) {
        case Value::Type::None: writeLeaf(printer, "string", ""); break;
        case Value::Type::Int: writeLeaf(printer, "integer", value.asString()); break;
        case Value::Type::Float: writeLeaf(printer, "real", shortestFloat(value.asFloat())); break;
        case Value::Type::Double: writeLeaf(printer, "real", value.asString()); break;
        case Value::Type::Bool:
            printer.OpenElement(value.asBool() ? "true" : "false");
            printer.CloseElement();
            break;
        case Value::Type::String: {
            const std::string& text = value.asString();
            // A string with a NUL inside must take the Base64 way, because writeLeaf passes a C
            // string that would end there.
            if (isPlainXmlText(text))
                writeLeaf(printer, "string", text);
            else
                writeLeaf(printer, "data", base64Encode(text));
            break;
        }
        case Value::Type::Vector:
            printer.OpenElement("array");
            for (const Value& item : value.asValueVector()) writeValue(printer, item);
            printer.CloseElement();
            break;
        case Value::Type::Map:
            printer.OpenElement("dict");
            for (const auto& entry : value.asValueMap()) {
                writeLeaf(printer, "key", entry.first);
                writeValue(printer, entry.second);
            }
            printer.CloseElement();
            break;
        case Value::Type::IntKeyMap:
            printer.OpenElement("dict");
            for (const auto& entry : value.asIntKeyMap()) {
                writeLeaf(printer, "key", std::to_string(entry.first));
                writeValue(printer, entry.second);
            }
            printer.CloseElement();
            break;
    }
}

}  // namespace

std::string PlistWriter::toXml(const Value& root) {
    tinyxml2::XMLPrinter printer;
    // No byte order mark, but an XML declaration; it has to come before the first element.
    printer.PushHeader(false, true);
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    writeValue(printer, root);
    printer.CloseElement();
    // CStrSize counts the closing NUL, which must not end up in the string.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

// The XML is complete before the file is touched. `fullPath` must lie in the writable folder, or
// FileUtils refuses it.
bool PlistWriter::writeToFile(const Value& root, const std::string& fullPath) {
    if (!FileUtils::getInstance()->writeStringToFile(toXml(root), fullPath)) {
        log("PlistWriter: cannot write [%s]", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

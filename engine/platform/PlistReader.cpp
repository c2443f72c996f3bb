/*
 * Turns property-list XML into a tree of Values. Text from the caller or from FileUtils goes to
 * parse, which has tinyxml2 build the document, picks the element holding the root value and lets
 * a Reader descend from there. The Reader only records what went wrong; parse logs it with the
 * source name and returns a null Value. asMap and asVector then narrow the result to one kind of
 * container and treat null as a failure already logged.
 */
#include "engine/platform/PlistReader.h"

#include <tinyxml2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// Every text child in order, so comments or CDATA sections inside a <string> do not cut it.
std::string elementText(const XMLElement* element) {
    std::string text;
    // Only direct text children count: "ab", a comment and "cd" give "abcd", while text inside a
    // nested element is skipped.
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (const tinyxml2::XMLText* t = child->ToText()) text += t->Value();
    return text;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    // Text of nothing but whitespace ends here, so the length below is worked out from two real
    // positions: "  42\n" has first 2 and last 3, giving length 2.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Reads one element and, by recursion, all it holds. The first fault ends the whole descent, since
// each level returns false at once, so m_error keeps the message of the innermost element. `out`
// is written only on success.
class Reader {
public:
    // On failure `error` says what and where.
    bool read(const XMLElement* element, Value* out) {
        const char* name = element->Name();
        if (std::strcmp(name, "dict") == 0) return readDict(element, out);
        if (std::strcmp(name, "array") == 0) {
            // Collected in a local and moved out at the end, so a bad item leaves `out` untouched.
            ValueVector items;
            for (const XMLElement* child = element->FirstChildElement(); child;
                 child = child->NextSiblingElement()) {
                Value item;
                if (!read(child, &item)) return false;
                items.push_back(std::move(item));
            }
            *out = Value(std::move(items));
            return true;
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            *out = Value(std::strcmp(name, "date") == 0 ? trimmed(elementText(element))
                                                        : elementText(element));
            return true;
        }
        // The document is parsed with whitespace preserved, so line breaks and indents around a
        // number are still in the text and are trimmed before it is parsed.
        if (std::strcmp(name, "integer") == 0) {
            *out = Value(parseInt(trimmed(elementText(element))));
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            *out = Value(parseDouble(trimmed(elementText(element))));
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            *out = Value(std::strcmp(name, "true") == 0);
            return true;
        }
        // The bytes become a string Value, the same type a <string> gives; PlistWriter relies on
        // this for strings that XML cannot carry.
        if (std::strcmp(name, "data") == 0) {
            std::string bytes;
            if (!base64Decode(elementText(element), &bytes)) return fail(element, "bad Base64 in <data>");
            *out = Value(std::move(bytes));
            return true;
        }
        // Reached at any depth, and also by a <key> placed in an array.
        return fail(element, std::string("unexpected <") + name + ">");
    }

    const std::string& error() const { return m_error; }

private:
    bool readDict(const XMLElement* element, Value* out) {
        ValueMap map;
        // Walks the children in pairs. The body moves `key` on to its value and the loop step then
        // moves to the next key: with key, integer, key, true it visits children 0 and 2.
        for (const XMLElement* key = element->FirstChildElement(); key;
             key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0)
                return fail(key, std::string("<") + key->Name() + "> where a <key> belongs");
            const XMLElement* valueElement = key->NextSiblingElement();
            // A second <key> straight after the first counts as a missing value, not as the value.
            if (!valueElement || std::strcmp(valueElement->Name(), "key") == 0)
                return fail(key, "a <key> without a value");
            Value value;
            if (!read(valueElement, &value)) return false;
            // emplace leaves an existing entry alone, so the first of two equal keys wins. The
            // later value has still been read by then, and a fault in it fails the document. Key
            // text is not trimmed.
            map.emplace(elementText(key), std::move(value));
            key = valueElement;
        }
        *out = Value(std::move(map));
        return true;
    }

    // Returns false so that callers can record the fault and leave in one statement.
    bool fail(const XMLElement* element, const std::string& what) {
        m_error = what + " at line " + std::to_string(element->GetLineNum());
        return false;
    }

    std::string m_error;
};

Value parse(const std::string& xml, const std::string& sourceName) {
    // The first argument turns on entity decoding. The document owns the elements the Reader
    // walks, so it has to outlive the read; the Values hold their own data.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("PlistReader: cannot read [%s]: %s", sourceName.c_str(), doc.ErrorStr());
        return Value();
    }
    const XMLElement* root = doc.RootElement();
    // A <plist> wrapper is peeled off and may hold any one value, even a lone <string>. Without
    // the wrapper only <dict> or <array> is accepted. Comments beside the value do not count, as
    // only elements are looked at.
    if (root && std::strcmp(root->Name(), "plist") == 0) {
        const XMLElement* only = root->FirstChildElement();
        if (!only || only->NextSiblingElement()) {
            log("PlistReader: cannot read [%s]: <plist> must hold exactly one value",
                sourceName.c_str());
            return Value();
        }
        root = only;
    } else if (!root || (std::strcmp(root->Name(), "dict") != 0 &&
                         std::strcmp(root->Name(), "array") != 0)) {
        log("PlistReader: cannot read [%s]: no <plist> root", sourceName.c_str());
        return Value();
    }
    Reader reader;
    Value value;
    if (!reader.read(root, &value)) {
        log("PlistReader: cannot read [%s]: %s", sourceName.c_str(), reader.error().c_str());
        return Value();
    }
    return value;
}

// `found` tells a missing file from an empty one, since both give "". A missing file is logged
// here and must not go on to parse, which would log it a second time.
std::string readText(const std::string& filename, bool* found) {
    FileUtils* files = FileUtils::getInstance();
    *found = files->isFileExist(filename);
    if (!*found) {
        log("PlistReader: cannot read [%s]: no such file", filename.c_str());
        return std::string();
    }
    return files->getStringFromFile(filename);
}

ValueMap asMap(Value value, const std::string& sourceName) {
    // Null means the reader has already logged the failure, so no second line is added.
    if (value.isNull()) return ValueMap();
    if (value.getType() != Value::Type::Map) {
        log("PlistReader: [%s] holds no dictionary at its root", sourceName.c_str());
        return ValueMap();
    }
    // `value` belongs to this function, so nobody else sees it emptied by the move.
    return std::move(value.asValueMap());
}

ValueVector asVector(Value value, const std::string& sourceName) {
    if (value.isNull()) return ValueVector();
    if (value.getType() != Value::Type::Vector) {
        log("PlistReader: [%s] holds no array at its root", sourceName.c_str());
        return ValueVector();
    }
    return std::move(value.asValueVector());
}

}  // namespace

Value PlistReader::valueFromString(const std::string& xml, const std::string& sourceName) {
    return parse(xml, sourceName);
}

Value PlistReader::valueFromFile(const std::string& filename) {
    bool found = false;
    const std::string text = readText(filename, &found);
    return found ? parse(text, filename) : Value();
}

ValueMap PlistReader::valueMapFromString(const std::string& xml, const std::string& sourceName) {
    return asMap(parse(xml, sourceName), sourceName);
}

ValueMap PlistReader::valueMapFromFile(const std::string& filename) {
    return asMap(valueFromFile(filename), filename);
}

ValueVector PlistReader::valueVectorFromString(const std::string& xml,
                                               const std::string& sourceName) {
    return asVector(parse(xml, sourceName), sourceName);
}

ValueVector PlistReader::valueVectorFromFile(const std::string& filename) {
    return asVector(valueFromFile(filename), filename);
}

}  // namespace engine

/*
 * Converts between raw bytes and Base64 text by regrouping bits: three bytes make four characters
 * of six bits each. Encoding works on whole groups and then pads the tail, while decoding streams
 * character by character through a small bit buffer.
 */
#include "engine/platform/Base64.h"

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise spread
        // ones over the higher bits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One or two bytes are left, with zero bits filling the last character: "Hi" gives 0x486900
    // and so "SGk=".
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// `out` must not be `text` itself, as it is emptied first. Padding may be missing: "SGk" decodes
// like "SGk=".
bool base64Decode(const std::string& text, std::string* out) {
    out->clear();
    unsigned buffer = 0;
    int bits = 0;
    int count = 0;  // sextets read
    bool padding = false;
    for (unsigned char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = sextet(c);
        if (v < 0 || padding) {
            out->clear();
            return false;
        }
        buffer = (buffer << 6 | static_cast<unsigned>(v)) & 0xFFFFFF;
        bits += 6;
        ++count;
        // At most six bits wait between characters. For "SGk", 'S' and 'G' give 12 bits, which
        // yield 'H' and keep 4; 'k' makes 10, which yield 'i', and the last 2 are dropped.
        if (bits >= 8) {
            bits -= 8;
            *out += static_cast<char>(buffer >> bits & 0xFF);
        }
    }
    // One sextet alone cannot make a byte: the text was cut.
    if (count % 4 == 1) {
        out->clear();
        return false;
    }
    return true;
}

}  // namespace engine

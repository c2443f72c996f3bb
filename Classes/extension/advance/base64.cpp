/*
 * Encodes through the engine's Base64 function but decodes here, gathering four characters of 6
 * bits each into three bytes. Decoding has no error result: it returns the bytes read up to the
 * point where it stops.
 */
#include "extension/advance/base64.h"

#include "engine/platform/Base64.h"

namespace {

// The 6-bit value of an alphabet character, or -1.
int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64_encode(const unsigned char* bytes, unsigned int length) {
    if (!bytes) return std::string();
    return engine::base64Encode(std::string(reinterpret_cast<const char*>(bytes), length));
}

std::string base64_decode(const std::string& text) {
    std::string out;
    unsigned int group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        const int v = sextet(c);
        if (v < 0) break;  // "=" or a stray character ends the data
        group = (group << 6) | static_cast<unsigned int>(v);
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // Two characters carry 12 bits, one byte and 4 spare bits: "QQ" gives 16 and 16, so the group
    // is 1040, and shifted right by 4 it is 65, "A".
    if (filled == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (filled == 3) {
        // Three characters carry 18 bits: two bytes and 2 spare bits, which the shifts drop.
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

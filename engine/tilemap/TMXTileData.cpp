/*
 * Turns the text of a tile layer into 32-bit GIDs, either by parsing decimal CSV or by decoding
 * Base64, inflating it if needed and assembling little-endian words. Both decoders empty the
 * output first and accept only an exact match with the tile count, so a caller gets a full layer
 * or an empty vector with an error message. The inflating step works in a buffer sized from the
 * expected layer, not from what the stream claims.
 */
#include "engine/tilemap/TMXTileData.h"

#include <zlib.h>

#include <climits>

#include "engine/platform/Base64.h"

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Takes the message by value: callers build it from gids->size(), and that text must exist before
// the clear here.
bool fail(std::vector<uint32_t>* gids, std::string* error, std::string message) {
    gids->clear();
    *error = std::move(message);
    return false;
}

std::string countMismatch(std::size_t got, std::size_t expected) {
    return std::to_string(got) + " tiles where the layer has " + std::to_string(expected);
}

// Inflates into at most `expected` + 1 bytes: the spare byte tells a stream that holds more
// than the layer from one that holds exactly the layer.
bool inflateLimited(const std::string& in, TMXDataCompression compression, std::size_t expected,
                    std::string* out, std::string* error) {
    // avail_in is a uInt, so a longer input would be cut short by the cast below.
    if (in.size() > UINT_MAX) {
        *error = "compressed data too large";
        return false;
    }
    z_stream stream{};
    // 15 is zlib's largest window; adding 16 makes it expect a gzip header and trailer instead of
    // the zlib ones.
    const int windowBits = compression == TMXDataCompression::Gzip ? 15 + 16 : 15;
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        *error = "cannot start zlib";
        return false;
    }
    out->assign(expected + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(&(*out)[0]);
    stream.avail_out = static_cast<uInt>(out->size());
    // Z_FINISH asks for the whole stream in one call; stopping before its end for lack of input or
    // room gives Z_BUF_ERROR.
    const int rc = inflate(&stream, Z_FINISH);
    const std::size_t produced = out->size() - stream.avail_out;
    const std::string zmsg = stream.msg ? stream.msg : "";
    inflateEnd(&stream);

    const char* name = compression == TMXDataCompression::Gzip ? "gzip" : "zlib";
    // A stream that ends short of the layer, or exactly on the spare byte, also succeeds here; the
    // caller's size check rejects it.
    if (rc == Z_STREAM_END) {
        out->resize(produced);
        return true;
    }
    // A full buffer means too much data, a buffer with room left means input ran out. For 16 tiles
    // the buffer has 65 bytes, so a 68-byte stream fills it and lands here.
    if (rc == Z_BUF_ERROR && stream.avail_out == 0) {
        *error = std::string(name) + " data holds more than the layer's tiles";
    } else if (rc == Z_BUF_ERROR) {
        *error = std::string(name) + " stream is truncated";
    } else {
        *error = std::string("bad ") + name + " stream" + (zmsg.empty() ? "" : " (" + zmsg + ")");
    }
    return false;
}

}  // namespace

bool decodeCsvTileData(const std::string& text, std::size_t tileCount, std::vector<uint32_t>* gids,
                       std::string* error) {
    gids->clear();
    gids->reserve(tileCount);
    std::size_t pos = 0;
    const std::size_t n = text.size();
    while (true) {
        while (pos < n && isSpace(text[pos])) ++pos;
        if (pos >= n) break;
        uint64_t value = 0;
        std::size_t digits = 0;
        while (pos < n && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + static_cast<uint64_t>(text[pos] - '0');
            // Checked after each digit, so value is at most 2^32 − 1 before the next
            // multiplication and the 64-bit sum cannot wrap, however long the digit run.
            if (value > 0xFFFFFFFFull) return fail(gids, error, "CSV value out of range");
            ++pos;
            ++digits;
        }
        // Catches signs, letters and empty fields: "1,,2" fails at offset 2.
        if (digits == 0) {
            return fail(gids, error, "CSV value is no number near offset " + std::to_string(pos));
        }
        if (gids->size() == tileCount) {
            return fail(gids, error, "CSV holds more than " + std::to_string(tileCount) + " tiles");
        }
        gids->push_back(static_cast<uint32_t>(value));
        while (pos < n && isSpace(text[pos])) ++pos;
        if (pos >= n) break;
        if (text[pos] != ',') {
            return fail(gids, error, "CSV value is no number near offset " + std::to_string(pos));
        }
        ++pos;
        // Writers that end every row with a comma may end the last one so too.
        std::size_t rest = pos;
        while (rest < n && isSpace(text[rest])) ++rest;
        // With two tiles, "1,2,\n" ends here and is accepted, while "1,2,," goes round again and
        // fails on the empty field.
        if (rest >= n) break;
    }
    // Empty text arrives here with no GIDs, which passes only for a tile count of 0.
    if (gids->size() != tileCount) return fail(gids, error, countMismatch(gids->size(), tileCount));
    return true;
}

bool decodeBase64TileData(const std::string& text, TMXDataCompression compression,
                          std::size_t tileCount, std::vector<uint32_t>* gids, std::string* error) {
    gids->clear();
    std::string bytes;
    if (!base64Decode(text, &bytes)) return fail(gids, error, "bad base64 data");
    if (compression != TMXDataCompression::None) {
        std::string inflated;
        if (!inflateLimited(bytes, compression, tileCount * 4, &inflated, error)) {
            gids->clear();
            return false;
        }
        bytes.swap(inflated);
    }
    // Whole words are reported as tiles, anything else as bytes: for 16 tiles, 60 bytes reads "15
    // tiles" and 66 reads "66 bytes".
    if (bytes.size() != tileCount * 4) {
        const std::string what = bytes.size() % 4 ? std::to_string(bytes.size()) + " bytes"
                                                  : std::to_string(bytes.size() / 4) + " tiles";
        return fail(gids, error, what + " where the layer has " + std::to_string(tileCount));
    }
    gids->resize(tileCount);
    for (std::size_t i = 0; i < tileCount; ++i) {
        // Unsigned bytes keep values from 0x80 up from sign-extending, and the shifts make the
        // result independent of the host's byte order. Bytes 01 00 00 80 give 0x80000001, tile 1
        // flipped horizontally.
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        (*gids)[i] = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                     static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
    return true;
}

}  // namespace engine

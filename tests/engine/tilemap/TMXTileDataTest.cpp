/*
 * Checks the two decoders that turn the text of a layer's data into GIDs, one for CSV and one for
 * base64 with optional zlib or gzip compression. Helpers build the input bytes the way a map
 * stores them, so good streams can be made here and then damaged on purpose. Each decoder gets the
 * number of tiles the layer needs, 4 throughout, and must fill the list with just that many or
 * return false with a reason and an empty list.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/tilemap/TMXTileData.h"

using namespace engine;

namespace {

// Writes the lowest byte first, whatever the byte order of the machine: 0x80000002 becomes 02 00
// 00 80.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t g : gids)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((g >> (8 * i)) & 0xff));
    return bytes;
}

// windowBits 15: zlib wrapper; 31: gzip wrapper.
std::string deflateBytes(const std::string& raw, int windowBits) {
    // Zeroing the struct also leaves the allocator pointers null, which tells zlib to use its own.
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound needs a stream that is already initialised, since the bound depends on its
    // settings. With room for the worst case, the single deflate call below can finish.
    std::string out(deflateBound(&s, raw.size()) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    s.avail_in = static_cast<uInt>(raw.size());
    s.next_out = reinterpret_cast<Bytef*>(&out[0]);
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    // total_out is the length really written, and the padding after it must not become part of the
    // stream.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

}  // namespace

TEST(TMXTileData, CsvReadsRowsWithLineBreaksAndATrailingComma) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint32_t> gids;
    };
    // The last case shows that the decoder keeps the flip bits: 2147483649 is 0x80000001, tile 1
    // with the top bit set. One comma after the last value is allowed, with or without a line
    // break.
    const Case cases[] = {
        {"plain", "1,2,3,4", {1, 2, 3, 4}},
        {"rows", "\n1,2,\n3,4\n", {1, 2, 3, 4}},
        {"spaces", " 1 , 2 ,\t3,4 ", {1, 2, 3, 4}},
        {"trailing comma", "1,2,3,4,\n", {1, 2, 3, 4}},
        {"flip bits", "4294967295,2147483649,0,1", {0xFFFFFFFFu, 0x80000001u, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> gids;
        std::string error;
        EXPECT_TRUE(decodeCsvTileData(c.text, 4, &gids, &error)) << error;
        EXPECT_EQ(gids, c.gids);
    }
}

TEST(TMXTileData, CsvRefusesBadValuesAndWrongCounts) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // 4294967296 is one more than 32 bits can hold. The gap in "1,,3,4" is an error, not an empty
    // cell, and a blank does not separate values, so "1 2" is not read as two tiles.
    const Case cases[] = {
        {"empty", "", "0 tiles where the layer has 4"},
        {"truncated", "1,2,3", "3 tiles where the layer has 4"},
        {"too many", "1,2,3,4,5", "more than 4 tiles"},
        {"above 32 bits", "1,2,3,4294967296", "out of range"},
        {"negative", "1,-2,3,4", "no number"},
        {"empty value", "1,,3,4", "no number"},
        {"word", "1,2,x,4", "no number"},
        {"no comma", "1 2,3,4", "no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a leftover value, so the final check proves that a failed decode clears the
        // list.
        std::vector<uint32_t> gids = {9};
        std::string error;
        EXPECT_FALSE(decodeCsvTileData(c.text, 4, &gids, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(gids.empty());
    }
}

TEST(TMXTileData, Base64HoldsLittleEndianGidsPlainOrCompressed) {
    // 0x12345678 has four different bytes, so any mistake in the byte order shows, and 0x80000002
    // shows that the top bit survives.
    const std::vector<uint32_t> expected = {1, 0x80000002u, 0x12345678u, 0};
    const std::string raw = littleEndian(expected);
    struct Case {
        const char* name;
        TMXDataCompression compression;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain", TMXDataCompression::None, raw},
        {"zlib", TMXDataCompression::Zlib, deflateBytes(raw, 15)},
        {"gzip", TMXDataCompression::Gzip, deflateBytes(raw, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> gids;
        std::string error;
        // Editors wrap and indent the text.
        EXPECT_TRUE(decodeBase64TileData("\n   " + base64Encode(c.bytes) + "\n  ", c.compression, 4, &gids, &error))
            << error;
        EXPECT_EQ(gids, expected);
    }
}

TEST(TMXTileData, Base64RefusesBadTextDamagedStreamsAndWrongSizes) {
    const std::string raw = littleEndian({1, 2, 3, 4});
    const std::string zlibStream = deflateBytes(raw, 15);
    std::string badHeader = zlibStream;
    // The low four bits of a zlib stream's first byte name the method and must be 8 for deflate,
    // so a zero there spoils the header.
    badHeader[0] = 0x00;
    std::string badBody = zlibStream;
    // A zlib stream ends with a four-byte checksum. Changing its third byte leaves the compressed
    // data intact, so just the final comparison can notice the damage.
    badBody[badBody.size() - 2] = static_cast<char>(badBody[badBody.size() - 2] ^ 0x5a);  // checksum
    // Four tiles expected, a megabyte of zeros delivered: must stop at the layer's size.
    const std::string bomb = deflateBytes(std::string(1 << 20, '\0'), 15);
    struct Case {
        const char* name;
        std::string text;
        TMXDataCompression compression;
        const char* error;
    };
    // Raw data is 16 bytes. A cut to 14 is no whole number of GIDs, and two GIDs give 8 bytes and
    // so 2 tiles. Taking 6 bytes off the zlib stream removes the checksum and the end of the data,
    // which must be told apart from a corrupt stream. Empty text counts as truncated when a stream
    // is expected.
    const Case cases[] = {
        {"not base64", "!!not base64!!", TMXDataCompression::None, "bad base64"},
        {"dangling character", base64Encode(raw) + "A", TMXDataCompression::None, "bad base64"},
        {"short", base64Encode(littleEndian({1, 2, 3})), TMXDataCompression::None, "3 tiles where the layer has 4"},
        {"odd bytes", base64Encode(raw.substr(0, 14)), TMXDataCompression::None, "14 bytes"},
        {"not zlib", base64Encode(raw), TMXDataCompression::Zlib, "bad zlib stream"},
        {"zlib header", base64Encode(badHeader), TMXDataCompression::Zlib, "bad zlib stream"},
        {"zlib checksum", base64Encode(badBody), TMXDataCompression::Zlib, "bad zlib stream"},
        {"truncated zlib", base64Encode(zlibStream.substr(0, zlibStream.size() - 6)), TMXDataCompression::Zlib,
         "zlib stream is truncated"},
        {"empty zlib", "", TMXDataCompression::Zlib, "truncated"},
        {"zlib read as gzip", base64Encode(zlibStream), TMXDataCompression::Gzip, "bad gzip stream"},
        {"short zlib", base64Encode(deflateBytes(littleEndian({1, 2}), 15)), TMXDataCompression::Zlib,
         "2 tiles where the layer has 4"},
        {"zlib bomb", base64Encode(bomb), TMXDataCompression::Zlib, "more than the layer's tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> gids = {9};
        std::string error;
        EXPECT_FALSE(decodeBase64TileData(c.text, c.compression, 4, &gids, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(gids.empty());
    }
}

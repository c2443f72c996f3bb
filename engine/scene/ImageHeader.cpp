/*
 * Finds a picture's format and pixel size from its leading bytes. readImageHeader picks a reader
 * by the magic bytes; each reader checks lengths before it touches the data and writes the result
 * only once the size has passed its range check. A CCZ container is unwrapped just far enough to
 * hand a PVR header to the same reader that bare PVR data uses. Failures go through a shared
 * helper that fills the optional error text and returns false.
 */
#include "engine/scene/ImageHeader.h"

#include <zlib.h>

#include <cstdint>

namespace engine {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// PNG limits a dimension to 2^31 - 1; JPEG's 16-bit fields cannot exceed 65535.
constexpr uint32_t kPngMaxDimension = 0x7FFFFFFFu;

// CCZ container: "CCZ!", then big-endian: compression type (2 bytes; 0 zlib), version (2),
// reserved (4) and the inflated length (4); the compressed bytes follow.
constexpr unsigned char kCczMagic[4] = {'C', 'C', 'Z', '!'};
constexpr std::size_t kCczHeaderSize = 16;
constexpr unsigned kCczZlib = 0;
// PVR headers, little-endian. Version 3: the version word, height at 24, width at 28. Version
// 2 (legacy): its own header size (52) first, height at 4, width at 8, the tag "PVR!" at 44.
constexpr std::size_t kPvrHeaderSize = 52;
// Both tags are written as readLittle32 returns them: the bytes 'P', 'V', 'R', 3 are 0x50, 0x56,
// 0x52, 0x03 in the file and read as 0x03525650.
constexpr uint32_t kPvr3Version = 0x03525650u;
constexpr uint32_t kPvr2Tag = 0x21525650u;
// The results are stored as int, so larger values would not survive the cast.
constexpr uint32_t kPvrMaxDimension = 0x7FFFFFFFu;

uint32_t readLittle32(const unsigned char* p) {
    // Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would not fit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t readBig32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
unsigned readBig16(const unsigned char* p) { return (unsigned(p[0]) << 8) | unsigned(p[1]); }

// Returns false so that a caller can report and leave in one statement; error may be null.
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

bool readPng(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error) {
    // signature (8), chunk length (4), "IHDR" (4), width (4), height (4)
    if (size < 24) return fail(error, "truncated PNG header");
    // The IHDR payload has a fixed length of 13 bytes. Checking both length and name makes sure
    // that the words at 16 and 20 really are width and height.
    if (readBig32(data + 8) != 13 || data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R')
        return fail(error, "PNG without an IHDR chunk first");
    const uint32_t w = readBig32(data + 16);
    const uint32_t h = readBig32(data + 20);
    if (w == 0 || h == 0 || w > kPngMaxDimension || h > kPngMaxDimension)
        return fail(error, "PNG size out of range");
    out->format = ImageHeader::Format::Png;
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    return true;
}

bool isStartOfFrame(unsigned marker) {
    // C0-CF are frame markers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditioning).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from marker to marker until a start-of-frame turns up. At the top of each
// round pos must be on a 0xFF; anything else ends the search with an error.
bool readJpeg(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error) {
    std::size_t pos = 2;  // after the start-of-image marker
    while (true) {
        // Markers may be padded with any number of 0xFF fill bytes.
        if (pos >= size || data[pos] != 0xFF) return fail(error, "JPEG without a frame header");
        while (pos < size && data[pos] == 0xFF) ++pos;
        if (pos >= size) return fail(error, "truncated JPEG header");
        const unsigned marker = data[pos++];
        // The end of the image, or the start of a scan, after which come coded data and not a
        // chain of segments with lengths, so no further search is possible.
        if (marker == 0xD9 || marker == 0xDA) return fail(error, "JPEG without a frame header");
        // Markers without a segment: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (pos + 2 > size) return fail(error, "truncated JPEG header");
        // The length counts its own two bytes but not the marker, so a value below 2 is malformed.
        const unsigned length = readBig16(data + pos);
        if (length < 2) return fail(error, "malformed JPEG segment");
        if (isStartOfFrame(marker)) {
            // length (2), precision (1), height (2), width (2)
            if (length < 7 || pos + 7 > size) return fail(error, "truncated JPEG header");
            // Height comes before width. With the segment bytes 00 11 08 01 E0 02 80 the length is
            // 17, the precision 8, the height 480 and the width 640.
            const unsigned h = readBig16(data + pos + 3);
            const unsigned w = readBig16(data + pos + 5);
            if (w == 0 || h == 0) return fail(error, "JPEG size out of range");
            out->format = ImageHeader::Format::Jpeg;
            out->width = static_cast<int>(w);
            out->height = static_cast<int>(h);
            return true;
        }
        // pos is still on the length field, so adding the length lands on the next marker. A
        // length that runs past the end is caught by the size check at the top of the loop.
        pos += length;
    }
}

bool startsWith(const unsigned char* data, std::size_t size, const unsigned char* magic, std::size_t length) {
    if (size < length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (data[i] != magic[i]) return false;
    return true;
}

bool isPvr(const unsigned char* data, std::size_t size) {
    if (size < 4) return false;
    // A version 2 file starts with its header size, 52, which is too weak a sign alone, so the tag
    // at 44 must match too; reading it takes 48 bytes. A file cut off between 48 and 51 bytes is
    // still recognised here, and readPvr then reports it as truncated.
    return readLittle32(data) == kPvr3Version ||
           (readLittle32(data) == kPvrHeaderSize && size >= 48 && readLittle32(data + 44) == kPvr2Tag);
}

bool readPvr(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error) {
    if (size < kPvrHeaderSize) return fail(error, "truncated PVR header");
    uint32_t w = 0;
    uint32_t h = 0;
    if (readLittle32(data) == kPvr3Version) {
        h = readLittle32(data + 24);
        w = readLittle32(data + 28);
    } else if (readLittle32(data) == kPvrHeaderSize && readLittle32(data + 44) == kPvr2Tag) {
        h = readLittle32(data + 4);
        w = readLittle32(data + 8);
    } else {
        return fail(error, "not a PVR texture header (version 3, or 2 tagged \"PVR!\")");
    }
    if (w == 0 || h == 0 || w > kPvrMaxDimension || h > kPvrMaxDimension) return fail(error, "PVR size out of range");
    out->format = ImageHeader::Format::Pvr;
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    return true;
}

bool readCcz(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error) {
    if (size < kCczHeaderSize) return fail(error, "truncated CCZ header");
    const unsigned compression = readBig16(data + 4);
    if (compression != kCczZlib) {
        if (error) *error = "CCZ compression " + std::to_string(compression) + " is not supported (0, zlib)";
        return false;
    }
    // The declared length is only a quick test; the bytes that really come out are counted again
    // after inflating.
    if (readBig32(data + 12) < kPvrHeaderSize) return fail(error, "CCZ holds less than a PVR header");

    // Only the picture header is wanted: inflate no more than it takes.
    unsigned char header[kPvrHeaderSize];
    // Zeroed fields make zlib use its own allocator and start with no input.
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK) return fail(error, "cannot inflate CCZ data");
    // zlib declares next_in without const by default, but inflate only reads from it.
    stream.next_in = const_cast<unsigned char*>(data + kCczHeaderSize);
    stream.avail_in = static_cast<uInt>(size - kCczHeaderSize);
    stream.next_out = header;
    stream.avail_out = sizeof header;
    // Stops when the 52 header bytes are full, or at the first result other than Z_OK: the end of
    // the stream, an error, or Z_BUF_ERROR when the input runs out.
    int result = Z_OK;
    while (stream.avail_out > 0 && result == Z_OK) result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t inflated = sizeof header - stream.avail_out;
    // Comes before the checks below so that each way out has freed the zlib state.
    inflateEnd(&stream);
    // Z_BUF_ERROR and an early Z_STREAM_END are let through: they mean too little data, which the
    // next check reports as a truncated header.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        return fail(error, "CCZ data is not a zlib stream");
    if (inflated < kPvrHeaderSize) return fail(error, "truncated PVR header in CCZ data");
    return readPvr(header, inflated, out, error);
}

}  // namespace

// out must not be null. It is reset first, so after a failure it holds Unknown and 0 by 0, not a
// previous result.
bool readImageHeader(const unsigned char* data, std::size_t size, ImageHeader* out, std::string* error) {
    *out = ImageHeader();
    if (!data || size == 0) return fail(error, "empty file");
    if (size >= 8) {
        bool png = true;
        for (int i = 0; i < 8; ++i) png = png && data[i] == kPngSignature[i];
        if (png) return readPng(data, size, out, error);
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return readJpeg(data, size, out, error);
    if (startsWith(data, size, kCczMagic, sizeof kCczMagic)) return readCcz(data, size, out, error);
    if (isPvr(data, size)) return readPvr(data, size, out, error);
    return fail(error, "not a PNG, JPEG or PVR picture");
}

}  // namespace engine

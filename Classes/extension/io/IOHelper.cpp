/*
 * Packs ints into bytes with shifts, so the stored order does not depend on the host, and reads
 * strings in two steps: the length through readInt, then the bytes, once the length is known to
 * fit the file. Each call goes on from the stream's current position, so values must be read in
 * the order they were written. The asset copy is separate and handles whole files through
 * FileUtils.
 */
#include "extension/io/IOHelper.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Bytes from the stream's position to its end; -1 when the stream cannot tell.
long bytesLeft(FILE* file) {
    // Needs a seekable stream. It goes to the end and back, so on success the caller's position is
    // unchanged: at byte 4 of a 10-byte file it gives 6.
    const long at = std::ftell(file);
    if (at < 0) return -1;
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, at, SEEK_SET) != 0 || end < at) return -1;
    return end - at;
}

}  // namespace

bool IOHelper::writeInt(FILE* file, int value) {
    if (!ENGINE_ASSERT(file != nullptr, "pfile is null!")) return false;
    // Shifting the unsigned value is well defined for negative numbers too: -2 becomes 0xFFFFFFFE
    // and goes out as FE FF FF FF.
    const unsigned int u = static_cast<unsigned int>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return ENGINE_ASSERT(std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes, "write error!");
}

bool IOHelper::writeBool(FILE* file, bool value) {
    if (!ENGINE_ASSERT(file != nullptr, "pfile is null!")) return false;
    const unsigned char byte = value ? 1 : 0;
    return ENGINE_ASSERT(std::fwrite(&byte, 1, 1, file) == 1, "write error!");
}

int IOHelper::readInt(FILE* file) {
    if (!ENGINE_ASSERT(file != nullptr, "ProjReader::readInt(FILE *pfile)-pfile is null!")) return 0;
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return 0;
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    const unsigned int u = static_cast<unsigned int>(bytes[0]) | (static_cast<unsigned int>(bytes[1]) << 8) |
                           (static_cast<unsigned int>(bytes[2]) << 16) | (static_cast<unsigned int>(bytes[3]) << 24);
    return static_cast<int>(u);
}

bool IOHelper::readBool(FILE* file) {
    if (!ENGINE_ASSERT(file != nullptr, "ProjReader::readBool(FILE *pfile)-pfile is null!")) return false;
    unsigned char byte = 0;
    if (std::fread(&byte, 1, 1, file) != 1) return false;
    return byte != 0;
}

std::string IOHelper::readUTF8String(FILE* file) {
    if (!ENGINE_ASSERT(file != nullptr, "ProjReader::readString(FILE *pfile)-pfile is null!")) return std::string();
    // A length field that is cut short reads as 0, so the result is then an empty string without a
    // log line.
    const int length = readInt(file);
    const long left = bytesLeft(file);
    // The length comes from the file: never trust it beyond what the file can hold.
    if (length < 0 || left < 0 || length > left) {
        engine::log("readUTF8String: length %d does not fit the %ld bytes left in the file", length, left);
        return std::string();
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The buffer is already sized to the full length; a shorter read is trimmed by the resize
    // below, so no padding zeros reach the caller.
    const std::size_t got = length > 0 ? std::fread(&text[0], 1, text.size(), file) : 0;
    text.resize(got);
    return text;
}

std::string IOHelper::copyData2WriteablePath(const char* name) {
    const std::string asset = name ? name : "";
    if (asset.empty() || asset[0] == '/' || asset.find("..") != std::string::npos) {
        engine::log("copyData2WriteablePath: refused asset name [%s]", asset.c_str());
        return std::string();
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string source = files->fullPathForFilename(asset);
    if (source.empty()) {
        engine::log("copyData2WriteablePath: asset [%s] not found", asset.c_str());
        return std::string();
    }
    const std::vector<unsigned char> data = files->getDataFromFile(source);
    // Flattening "a/b.png" to "a_b.png" means no subfolder has to exist. Names that differ only in
    // "/" against "_" share one destination.
    std::string flat = asset;
    std::replace(flat.begin(), flat.end(), '/', '_');
    const std::string destination = files->getWritablePath() + flat;
    engine::log("copy data from [%s] to [%s].", source.c_str(), destination.c_str());
    // Binary, through a temporary file renamed over the old copy.
    if (files->getWritablePath().empty() || !files->writeDataToFile(data, destination)) {
        engine::log("copyData2WriteablePath: could not write [%s]", destination.c_str());
        return std::string();
    }
    return destination;
}

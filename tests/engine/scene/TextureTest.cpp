/*
 * Checks reading a picture's pixel size from its header bytes and sharing textures through
 * TextureCache. The helper functions build PNG, JPEG, PVR and CCZ bytes in memory, and the two
 * ImageHeader tests feed valid and broken ones to readImageHeader(). The TextureCacheTest cases go
 * through addImage() with files of the fixture, some of them written by the test itself. Together
 * they follow a texture from loading, through sharing by file, to its removal once nothing else
 * holds it, and check that a bad file gives null and a log line.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ImageHeader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Writes the most significant byte first, as PNG and CCZ store their numbers; each cast keeps the
// low 8 bits, so 300 becomes 00 00 01 2C.
std::string big32(uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string big16(unsigned v) { return std::string{char(v >> 8), char(v)}; }

// Gives the 8-byte signature, chunk length, chunk name, width, height and 5 more bytes: 29 in all,
// without a checksum. Cutting at 20 therefore keeps the width and loses the height, and cutting at
// 18 ends inside the width. The last string needs its explicit length because it contains zero
// bytes.
std::string pngHeader(uint32_t w, uint32_t h, const char* chunk = "IHDR", uint32_t length = 13) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + big32(length) + chunk + big32(w) + big32(h) +
           std::string("\x08\x06\x00\x00\x00", 5);
}

// The stored length counts its own two bytes but not the marker, hence the + 2; an empty body
// would give 2, the smallest valid length.
std::string jpegSegment(unsigned marker, const std::string& body) {
    return std::string{char(0xFF), char(marker)} + big16(unsigned(body.size()) + 2) + body;
}

// A JPEG frame stores the height before the width, the reverse of the parameter order here.
std::string jpegFrame(unsigned sofMarker, unsigned w, unsigned h) {
    return jpegSegment(sofMarker, std::string(1, char(8)) + big16(h) + big16(w) + std::string("\x01\x01\x11\x00", 4));
}

std::string little32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// A PVR header of version 3 (52 bytes: version, flags, pixel format, colour space, channel type,
// height, width, depth, surfaces, faces, MIP levels, metadata size) or of version 2 (52 bytes:
// header size, height, width, MIP levels, flags, data size, bits per pixel, four masks, "PVR!",
// surfaces).
std::string pvr3(uint32_t w, uint32_t h) {
    // The pixel format takes two of the 13 words, so the height is the seventh word and the header
    // comes to 52 bytes.
    return little32(0x03525650) + little32(0) + little32(3) + little32(0) + little32(0) + little32(0) + little32(h) +
           little32(w) + little32(1) + little32(1) + little32(1) + little32(1) + little32(0);
}
std::string pvr2(uint32_t w, uint32_t h, const char* tag = "PVR!") {
    // At 4 bits per pixel the data size is w * h / 2 bytes, 1024 for 64 x 32. The tag starts at
    // byte 44, after seven words and 16 bytes of masks.
    return little32(52) + little32(h) + little32(w) + little32(0) + little32(0x8019) + little32(w * h / 2) +
           little32(4) + std::string(16, '\0') + tag + little32(1);
}

std::string zlibOf(const std::string& bytes) {
    // compressBound() gives the largest size the result can have; compress2() then writes the real
    // size back, and the string is cut to it.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 9);
    out.resize(size);
    return out;
}

// The CCZ container: "CCZ!", then big-endian compression type, version, reserved and the
// inflated length, then the compressed bytes.
std::string ccz(const std::string& inner, unsigned compression = 0) {
    // The container header is 16 bytes long and has the inflated length at offset 12, which is
    // where one of the refused cases below overwrites it.
    return std::string("CCZ!") + big16(compression) + big16(2) + big32(0) + big32(uint32_t(inner.size())) + zlibOf(inner);
}

const std::string kSoi("\xFF\xD8", 2);
const std::string kEoi("\xFF\xD9", 2);

class TextureCacheTest : public SceneFilesFixture {};

}  // namespace

TEST(ImageHeader, ReadsPixelSizeOfPngJpegAndPvrHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        ImageHeader::Format format;
        int width, height;
    };
    const Case cases[] = {
        {"png", pngHeader(300, 7), ImageHeader::Format::Png, 300, 7},
        {"baseline jpeg after an APP0 segment", kSoi + jpegSegment(0xE0, "JFIF\0\x01\x02") + jpegFrame(0xC0, 640, 480) + kEoi,
         ImageHeader::Format::Jpeg, 640, 480},
        {"progressive jpeg with fill bytes before its marker",
         kSoi + std::string("\xFF\xFF", 2) + jpegFrame(0xC2, 24, 16), ImageHeader::Format::Jpeg, 24, 16},
        {"jpeg whose huffman tables come first", kSoi + jpegSegment(0xC4, std::string(17, '\0')) + jpegFrame(0xC1, 5, 9),
         ImageHeader::Format::Jpeg, 5, 9},
        {"pvr of version 3", pvr3(300, 7), ImageHeader::Format::Pvr, 300, 7},
        {"pvr of version 2", pvr2(64, 32), ImageHeader::Format::Pvr, 64, 32},
        {"ccz of a version 3 pvr with its texture data", ccz(pvr3(128, 64) + std::string(4096, '\x5A')),
         ImageHeader::Format::Pvr, 128, 64},
        {"ccz of a version 2 pvr", ccz(pvr2(16, 8) + std::string(64, '\0')), ImageHeader::Format::Pvr, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHeader header;
        std::string error;
        ASSERT_TRUE(readImageHeader(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &header, &error))
            << error;
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

TEST(ImageHeader, RefusesWhatIsNoPictureHeader) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Some of the numbers: 0x80000000 is one above the largest side PNG allows, 2^31 - 1. The JPEG
    // frame cut to 6 bytes announces a segment length of 11. Cutting a CCZ at 16 + 4 keeps its
    // whole header and 4 bytes of the zlib stream.
    const Case cases[] = {
        {"empty", ""},
        {"text", "hello, this is no picture at all"},
        {"png cut inside IHDR", pngHeader(10, 10).substr(0, 20)},
        {"png of zero width", pngHeader(0, 10)},
        {"png of a size beyond its format", pngHeader(0x80000000u, 10)},
        {"png whose first chunk is not IHDR", pngHeader(10, 10, "IDAT")},
        {"png whose IHDR has the wrong length", pngHeader(10, 10, "IHDR", 12)},
        {"jpeg that ends before a frame", kSoi + jpegSegment(0xE0, "JFIF") + kEoi},
        {"jpeg cut inside a segment", kSoi + jpegFrame(0xC0, 8, 8).substr(0, 6)},
        {"jpeg with a segment length below 2", kSoi + std::string("\xFF\xE0\x00\x01", 4)},
        {"jpeg of zero height", kSoi + jpegFrame(0xC0, 8, 0)},
        {"jpeg with garbage after its start", kSoi + "garbage"},
        {"pvr cut inside its header", pvr3(8, 8).substr(0, 30)},
        {"pvr of zero height", pvr3(8, 0)},
        {"pvr of a size beyond int", pvr2(0x80000000u, 8)},
        {"ccz cut inside its header", ccz(pvr3(8, 8)).substr(0, 10)},
        {"ccz of bzip2 data", ccz(pvr3(8, 8), 1)},
        {"ccz that says it holds less than a pvr header", ccz(pvr3(8, 8)).replace(12, 4, big32(20))},
        {"ccz whose data is no zlib stream", std::string("CCZ!") + big16(0) + big16(2) + big32(0) + big32(52) +
                                                 std::string(40, '\x07')},
        {"ccz whose zlib data ends inside the pvr header", ccz(pvr3(8, 8)).substr(0, 16 + 4)},
        {"ccz of something that is no pvr", ccz(pngHeader(8, 8) + std::string(40, '\0'))},
        {"ccz of a pvr 2 header without its tag", ccz(pvr2(8, 8, "XXXX"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHeader header;
        std::string error;
        EXPECT_FALSE(readImageHeader(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &header, &error));
        EXPECT_FALSE(error.empty());
        // A refused header leaves the width at 0, so a half-read size cannot pass for a real one.
        EXPECT_EQ(header.width, 0);
    }
}

TEST_F(TextureCacheTest, SharesOneTexturePerFileAndKnowsItsSize) {
    TextureCache* cache = TextureCache::getInstance();
    Texture* bar = cache->addImage("pictures/bar.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPixelsWide(), 20);
    EXPECT_EQ(bar->getPixelsHigh(), 10);
    EXPECT_EQ(bar->getPath(), "pictures/bar.png");
    EXPECT_EQ(cache->addImage("pictures/bar.png"), bar);
    // Another name of the same file, through a search path, shares the texture.
    FileUtils::getInstance()->addSearchPath("pictures");
    // Both names lead to one file and must give the same pointer, so the count below is 2 although
    // addImage() has run four times.
    EXPECT_EQ(cache->addImage("bar.png"), bar);
    EXPECT_EQ(cache->getTextureForKey("pictures/bar.png"), bar);

    Texture* photo = cache->addImage("pictures/photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getFormat(), ImageHeader::Format::Jpeg);
    EXPECT_EQ(photo->getContentSize(), Size(24, 16));
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_EQ(cache->getTextureForKey("pictures/never_loaded.png"), nullptr);
}

TEST_F(TextureCacheTest, CompressedPvrTexturesLoadWithTheirSize) {
    Texture* gem = TextureCache::getInstance()->addImage("pictures/gem.pvr.ccz");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getFormat(), ImageHeader::Format::Pvr);
    EXPECT_EQ(gem->getContentSize(), Size(32, 16));

    // A broken one is refused with a log line that names it and says why.
    addFile("pictures/broken.pvr.ccz", "CCZ!" + std::string(4, '\0'));
    LogCapture logs;
    EXPECT_EQ(TextureCache::getInstance()->addImage("pictures/broken.pvr.ccz"), nullptr);
    EXPECT_TRUE(logs.contains("pictures/broken.pvr.ccz]: truncated CCZ header"));
}

TEST_F(TextureCacheTest, DropsOnlyTheTexturesNothingElseHolds) {
    TextureCache* cache = TextureCache::getInstance();
    cache->addImage("pictures/photo.jpg");
    Sprite* sprite = Sprite::create("pictures/bar.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    ASSERT_EQ(cache->getTextureCount(), 2u);

    // The photo is held by the cache alone and goes; the sprite still holds the texture of the bar
    // picture.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("pictures/bar.png"), sprite->getTexture());
    EXPECT_EQ(cache->getTextureForKey("pictures/photo.jpg"), nullptr);

    sprite->removeFromParent();
    stepFrames(1);  // the sprite's creation reference goes with the frame's pool drain
    // Before the frame step the sprite would still be alive and its texture would count as used.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenPictureGivesNullAndALogLine) {
    addFile("broken/text.png", "this is not a picture");
    addFile("broken/cut.png", pngHeader(4, 4).substr(0, 18));
    addFile("broken/empty.png", "");
    addFile("broken/zero.png", pngHeader(0, 0));
    // The last two names point outside the resources, one as an absolute path and one by climbing
    // with "..". They must fail just as a missing file does.
    const char* names[] = {"broken/missing.png", "broken/text.png", "broken/cut.png", "broken/empty.png",
                           "broken/zero.png", "/etc/passwd", "../outside.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        LogCapture logs;
        EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
        EXPECT_TRUE(logs.contains(name));
    }
    // Failed loads leave no entry behind in the cache.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

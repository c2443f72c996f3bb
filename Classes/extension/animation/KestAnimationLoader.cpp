/*
 * Turns an animation file into a tree of records (animation, clips, frames, modules), puts it in
 * the shared cache and has the cache build a node's clips from it. The binary path reads the whole
 * file into a new record and caches it only if every read succeeded. The XML path fills a record
 * from listener callbacks, where the kind of the open element decides which record an attribute
 * goes to. Both paths turn rects from y down to y up. A key that is already cached skips the
 * reading, so its sheet and texture stay those of the first load.
 */
#include "extension/animation/KestAnimationLoader.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/PlistReader.h"
#include "extension/animation/AnimationCacheRecords.h"
#include "extension/animation/KestAnimationCache.h"
#include "extension/io/IOHelper.h"
#include "extension/xml/XmlResolver.h"

namespace {

// The fewest bytes a block of the binary form can take, to bound counts by the bytes left.
constexpr long kMinClipBytes = 4 + 4;                // name length, frame count
// A frame without modules still takes 44 bytes, so 100 bytes left can hold at most 2 frames.
constexpr long kMinFrameBytes = 4 + 4 + 4 + 8 * 4;   // duration, flag, module count, two rects
constexpr long kMinModuleBytes = 4 + 4 * 4;          // name length, x, y, flip, rotate

// Reads the binary form with every length and count checked against the bytes left, so a bad
// file stops the read instead of running past its end or asking for a huge allocation.
class DatReader {
public:
    // The file is only borrowed: the caller opens it, rewinds it to byte 0 and closes it after the
    // reader is done.
    DatReader(FILE* file, long size, const std::string& name) : m_pFile(file), m_nSize(size), m_sName(name) {}

    bool ok() const { return m_bOk; }

    // Returns 0 once any read has failed, without touching the file. Callers can therefore read
    // several fields in a row and test ok() later, and only the first failure is logged.
    int readInt(const char* what) {
        if (!m_bOk) return 0;
        if (left() < 4) {
            fail(what, "the file ends early");
            return 0;
        }
        return IOHelper::readInt(m_pFile);
    }

    // A count of blocks of at least `minBytesEach` bytes each.
    int readCount(const char* what, long minBytesEach) {
        const int count = readInt(what);
        // Dividing the bytes left avoids the overflow that multiplying a huge count could cause.
        // With 100 bytes left and 20 per module, a count of 5 passes and 6 is refused.
        if (m_bOk && (count < 0 || count > left() / minBytesEach)) failValue(what, count);
        return m_bOk ? count : 0;
    }

    std::string readString(const char* what) {
        // The length is checked here first: an empty string from the helper cannot be told
        // from a refused one.
        const long start = position();
        const int length = readInt(what);
        if (!m_bOk) return "";
        if (length < 0 || length > left()) {
            failValue(what, length);
            return "";
        }
        // Goes back to the length, because the helper reads the length itself before the text.
        std::fseek(m_pFile, start, SEEK_SET);
        std::string text = IOHelper::readUTF8String(m_pFile);
        // Catches a helper that gave back fewer bytes than the length promised. A length of 0
        // passes, as an empty text is a valid string.
        if (text.size() != static_cast<std::size_t>(length)) fail(what, "the file ends early");
        return text;
    }

private:
    long position() const { return std::ftell(m_pFile); }
    // Measured from the real file position at each call, so it stays right after the helper has
    // moved the file on.
    long left() const { return m_nSize - position(); }
    // Logs before clearing the flag; from then on each read returns 0 or an empty string.
    void fail(const char* what, const char* why) {
        engine::log("KestAnimationLoader: [%s] is malformed at byte %ld (%s): %s", m_sName.c_str(), position(),
                    what, why);
        m_bOk = false;
    }
    void failValue(const char* what, int value) {
        engine::log("KestAnimationLoader: [%s] is malformed at byte %ld: %s %d does not fit the %ld bytes left",
                    m_sName.c_str(), position(), what, value, left());
        m_bOk = false;
    }

    FILE* m_pFile;
    long m_nSize;
    std::string m_sName;
    bool m_bOk = true;
};

// Reads x, y, width and height and moves the origin from the top-left corner, y down, to the
// bottom-left corner, y up. For example 10, 20, 30, 40 becomes origin (10, -60) with size 30 by
// 40.
engine::Rect readRect(DatReader& in, const char* what) {
    // Four separate statements fix the reading order; as arguments of one call the reads could
    // happen in any order.
    const float x = static_cast<float>(in.readInt(what));
    const float y = static_cast<float>(in.readInt(what));
    const float w = static_cast<float>(in.readInt(what));
    const float h = static_cast<float>(in.readInt(what));
    return engine::Rect(x, -y - h, w, h);
}

// Follows the file layout field by field, so the order of the reads must not change. On failure
// the record may be left half filled, and the caller must drop it.
bool fillRecord(DatReader& in, AnimationCache2* record) {
    // The text is not kept, but it has to be read to reach the name behind it.
    in.readString("header");
    record->name = in.readString("animation name");
    const int clips = in.readCount("clip count", kMinClipBytes);
    for (int c = 0; c < clips && in.ok(); ++c) {
        engine::RefPtr<SpriteCache> clip(SpriteCache::create());
        clip->name = in.readString("clip name");
        const int frames = in.readCount("frame count", kMinFrameBytes);
        // 64 bits wide, so that the sum itself cannot overflow: an int count of int durations
        // stays below 2 to the power of 62.
        int64_t totalUnits = 0;
        for (int f = 0; f < frames && in.ok(); ++f) {
            engine::RefPtr<FrameCache> frame(FrameCache::create());
            // A frame lasts at least one unit; file data never reaches the player's assertion.
            const int duration = in.readInt("frame duration");
            frame->duration = duration < 1 ? 1 : duration;
            totalUnits += frame->duration;
            frame->flag = in.readInt("frame flag");
            const int modules = in.readCount("module count", kMinModuleBytes);
            for (int m = 0; m < modules && in.ok(); ++m) {
                engine::RefPtr<ModuleCache> module(ModuleCache::create());
                module->name = in.readString("module name");
                // Leaves before the log line below, which would otherwise report a name that was
                // never read.
                if (!in.ok()) break;
                engine::log("read moduleCache->name = %s", module->name.c_str());
                module->x = in.readInt("module x");
                module->y = in.readInt("module y");
                module->flip = in.readInt("module flip");
                module->rotate = in.readInt("module rotate");
                frame->modules.push_back(module);
            }
            // After a failed module these reads return zeros; the frame is still added, but the
            // final ok() refuses the whole record.
            frame->redRect = readRect(in, "red rect");
            frame->greenRect = readRect(in, "green rect");
            clip->frames.push_back(frame);
        }
        // KestSprite::refreshFrameInfo adds the durations up in an int. Two frames of 2000000000
        // units each pass the checks one by one, but their sum of 4000000000 would not fit.
        if (in.ok() && totalUnits > INT_MAX) {
            engine::log("KestAnimationLoader: clip %s lasts %lld delay units, more than a clip can hold",
                        clip->name.c_str(), static_cast<long long>(totalUnits));
            return false;
        }
        record->sprites.push_back(clip);
    }
    return in.ok();
}

}  // namespace

// Checks the type at both levels before reading a value, so metadata that is not a map, or a
// texture name that is not a string, gives an empty result.
std::string getTextureNameFromPlist(const char* plistFile) {
    if (!plistFile) return "";
    const engine::ValueMap sheet = engine::PlistReader::valueMapFromFile(plistFile);
    const engine::Value& metadata = engine::valueForKey(sheet, "metadata");
    if (metadata.getType() != engine::Value::Type::Map) return "";
    const engine::Value& texture = engine::valueForKey(metadata.asValueMap(), "textureFileName");
    return texture.getType() == engine::Value::Type::String ? texture.asString() : "";
}

KestAnimationLoader::KestAnimationLoader(const char* dirPrefix) : m_sDirPrefix(dirPrefix ? dirPrefix : "") {}

// Defined here, where AnimationCache2 is a complete type: the header only forward-declares it, and
// the RefPtr member has to release its record.
KestAnimationLoader::~KestAnimationLoader() = default;

bool KestAnimationLoader::loadBin(KestSpriteNode* node, const char* binFile, const char* plistFile, bool useBatchSprite,
                                  const char* plistFile1) {
    ENGINE_CHECK(binFile != nullptr && plistFile != nullptr, "KestAnimationLoader::loadBin-file names cannot be null!");
    const std::string key = m_sDirPrefix + binFile;
    auto* cache = KestAnimationCache::getShared();
    // On a hit the sheet names passed in are not used; the node is built from the record as it was
    // first cached.
    if (!cache->getAnimationCache(key)) {
        const std::string sheet = m_sDirPrefix + plistFile;
        const std::string texture = getTextureNameFromPlist(sheet.c_str());
        engine::RefPtr<AnimationCache2> record(AnimationCache2::create());
        record->plistFile1 = plistFile1 ? plistFile1 : "";
        record->xmlName = key;
        record->plistName = sheet;
        record->textureName = texture.empty() ? "" : m_sDirPrefix + texture;
        // readBinary opens its file with plain stdio, so it is given the path of the copy. An
        // empty path means the copy failed and nothing is opened.
        const std::string copy = IOHelper::copyData2WriteablePath(key.c_str());
        if (copy.empty() || !readBinary(copy, record.get())) {
            engine::log("KestAnimationLoader: no animation from [%s]", key.c_str());
            return false;
        }
        // Reached only with a complete record, so a failed load leaves the key free and a later
        // call tries again.
        cache->addAnimationCache(record.get());
    }
    if (node) cache->createAnimationFromCache(node, key, useBatchSprite);
    return true;
}

// Finds the file size first, since the reader bounds its counts and lengths by it, and closes the
// file on a single path whether or not the reading succeeds.
bool KestAnimationLoader::readBinary(const std::string& path, AnimationCache2* record) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        engine::log("KestAnimationLoader: cannot open [%s]", path.c_str());
        return false;
    }
    // The start value equals what ftell returns on failure, so one test below covers both a failed
    // seek and a failed ftell.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    bool ok = false;
    if (size < 0) {
        engine::log("KestAnimationLoader: cannot read [%s]", path.c_str());
    } else {
        DatReader in(file, size, record->xmlName);
        ok = fillRecord(in, record);
    }
    std::fclose(file);
    return ok;
}

bool KestAnimationLoader::load(KestSpriteNode* node, const char* xmlFile, const char* plistFile, bool useBatchSprite,
                               const char*) {
    ENGINE_CHECK(xmlFile != nullptr && plistFile != nullptr, "KestAnimationLoader::load-file names cannot be null!");
    const std::string key = m_sDirPrefix + xmlFile;
    auto* cache = KestAnimationCache::getShared();
    if (!cache->getAnimationCache(key)) {
        m_nElementKind = kNone;
        XmlResolver resolver;
        // The resolver reports to this object, and whatever the callbacks produce is left in
        // m_pCurAnimation.
        resolver.loadXml(key.c_str(), this);
        if (!m_pCurAnimation) return true;  // the walk gave nothing: no clips
        const std::string sheet = m_sDirPrefix + plistFile;
        const std::string texture = getTextureNameFromPlist(sheet.c_str());
        // The callbacks set only what the elements hold. The key and file names are added here,
        // before the record goes to the cache, which is given no separate key.
        m_pCurAnimation->xmlName = key;
        m_pCurAnimation->plistName = sheet;
        m_pCurAnimation->textureName = texture.empty() ? "" : m_sDirPrefix + texture;
        cache->addAnimationCache(m_pCurAnimation.get());
    }
    if (node) cache->createAnimationFromCache(node, key, useBatchSprite);
    return true;
}

// Creates the record for the opened element under its current parent and makes it the target of
// the attributes that follow.
void KestAnimationLoader::onResolveElement(const char* name) {
    const std::string element = name ? name : "";
    if (element == "animation") {
        m_nElementKind = kAnimation;
        m_pCurAnimation.reset(AnimationCache2::create());
        // These weak pointers lead into the record just replaced, so they must be cleared along
        // with it.
        m_pCurSprite = nullptr;
        m_pCurFrame = nullptr;
        m_pCurModule = nullptr;
    } else if (element == "sprite" && m_pCurAnimation) {
        m_nElementKind = kSprite;
        m_pCurAnimation->sprites.emplace_back(SpriteCache::create());
        // Points at the record itself, not at the vector's slot, so it stays valid when the vector
        // grows.
        m_pCurSprite = m_pCurAnimation->sprites.back().get();
        // Clears the deeper levels, so a module that directly follows this sprite is ignored
        // instead of landing in the previous clip's frame.
        m_pCurFrame = nullptr;
        m_pCurModule = nullptr;
    } else if (element == "frame" && m_pCurSprite) {
        m_nElementKind = kFrame;
        m_pCurSprite->frames.emplace_back(FrameCache::create());
        m_pCurFrame = m_pCurSprite->frames.back().get();
        m_pCurModule = nullptr;
    } else if (element == "module" && m_pCurFrame) {
        m_nElementKind = kModule;
        m_pCurFrame->modules.emplace_back(ModuleCache::create());
        m_pCurModule = m_pCurFrame->modules.back().get();
    } else if ((element == "red_rect" || element == "green_rect") && m_pCurFrame) {
        m_nElementKind = element == "red_rect" ? kRedRect : kGreenRect;
        // One scratch rect serves both kinds and starts at zero, so an attribute left out does not
        // inherit the previous rect's value.
        m_rScratch = engine::Rect();
    } else {
        // Unknown, or out of place (a frame outside any clip): its attributes are ignored.
        m_nElementKind = kNone;
    }
}

// Closing an element stops its attributes but keeps the parent pointers, so the next module still
// joins the same frame.
void KestAnimationLoader::onResolveElementEnd(const char* name) {
    const std::string element = name ? name : "";
    if ((element == "red_rect" && m_nElementKind == kRedRect) ||
        (element == "green_rect" && m_nElementKind == kGreenRect)) {
        // The origin can be finished only here, because y and height may arrive in either order. A
        // y of 20 is stored as -20, and a height of 40 then makes it -60.
        engine::Rect rect = m_rScratch;
        rect.origin.y -= rect.size.height;
        if (element == "red_rect") m_pCurFrame->redRect = rect;
        else m_pCurFrame->greenRect = rect;
    }
    if (element == "animation" || element == "sprite" || element == "frame" || element == "module" ||
        element == "red_rect" || element == "green_rect") {
        m_nElementKind = kNone;
    }
}

void KestAnimationLoader::onResolveAttribute(const char* name, const char* value) {
    if (!name || !value) return;
    // Each kind is set only together with a non-null pointer to its record, so the handlers below
    // use that pointer without a check.
    switch (m_nElementKind) {
    case kAnimation: onResolveAnimationAttribute(name, value); break;
    case kSprite: onResolveSpriteAttribute(name, value); break;
    case kFrame: onResolveFrameAttribute(name, value); break;
    case kModule: onResolveModuleAttribute(name, value); break;
    case kRedRect: onResolveRectRedAttribute(name, value); break;
    case kGreenRect: onResolveRectGreenAttribute(name, value); break;
    default: break;
    }
}

void KestAnimationLoader::onResolveAnimationAttribute(const char* name, const char* value) {
    if (std::strcmp(name, "name") == 0) m_pCurAnimation->name = value;
}

void KestAnimationLoader::onResolveSpriteAttribute(const char* name, const char* value) {
    if (std::strcmp(name, "name") == 0) m_pCurSprite->name = value;
}

void KestAnimationLoader::onResolveFrameAttribute(const char* name, const char* value) {
    if (std::strcmp(name, "duration") == 0) {
        const int duration = engine::parseInt(value);
        // Same lower bound as in the binary form, because KestFrame::setDuration asserts on
        // anything below 1.
        m_pCurFrame->duration = duration < 1 ? 1 : duration;
    } else if (std::strcmp(name, "flag") == 0) {
        m_pCurFrame->flag = engine::parseInt(value);
    }
}

void KestAnimationLoader::onResolveModuleAttribute(const char* name, const char* value) {
    if (std::strcmp(name, "name") == 0) m_pCurModule->name = value;
    else if (std::strcmp(name, "x") == 0) m_pCurModule->x = engine::parseInt(value);
    else if (std::strcmp(name, "y") == 0) m_pCurModule->y = engine::parseInt(value);
    else if (std::strcmp(name, "flip") == 0) m_pCurModule->flip = engine::parseInt(value);
    else if (std::strcmp(name, "rotate") == 0) m_pCurModule->rotate = engine::parseInt(value);
}

// Red and green share the scratch rect; the closing tag decides which of the frame's rects
// receives it.
void KestAnimationLoader::onResolveRectRedAttribute(const char* name, const char* value) {
    onResolveRectAttribute(name, value);
}

void KestAnimationLoader::onResolveRectGreenAttribute(const char* name, const char* value) {
    onResolveRectAttribute(name, value);
}

void KestAnimationLoader::onResolveRectAttribute(const char* name, const char* value) {
    const float number = static_cast<float>(engine::parseInt(value));
    if (std::strcmp(name, "x") == 0) m_rScratch.origin.x = number;
    else if (std::strcmp(name, "y") == 0) m_rScratch.origin.y = -number;
    else if (std::strcmp(name, "width") == 0) m_rScratch.size.width = number;
    else if (std::strcmp(name, "height") == 0) m_rScratch.size.height = number;
}

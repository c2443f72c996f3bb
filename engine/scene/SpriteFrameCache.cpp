/*
 * Turns property-list sheets into named SpriteFrames and holds one reference on each. The sheet
 * loaders first look in m_loadedSheets, then get the texture and the parsed sheet and hand both to
 * addFrames, which checks each frame dictionary and stores the good ones through put. Each entry
 * in m_frames remembers the sheet it came from, so a removal can also take that sheet out of
 * m_loadedSheets and a later load reads it again. Frames hold their own reference on the texture,
 * so they don't depend on the TextureCache keeping it.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* s_instance = nullptr;

// Key names of the two frame layouts in use: format versions 1 and 2, and format version 3.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
constexpr FrameKeys kFormat2Keys = {"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys = {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

// "{{x,y},{w,h}}", "{x,y}" and "{w,h}": exactly `count` finite numbers between the braces.
bool parseNumbers(const std::string& text, int count, float* out) {
    // Braces only group, so they are dropped first: "{{2,3},{10,20}}" becomes "2,3,10,20", four
    // pieces split at the commas.
    std::string flat;
    for (char c : text)
        if (c != '{' && c != '}') flat += c;
    int n = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = flat.find(',', start);
        const std::string piece = flat.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // A surplus piece is refused before it is stored, which keeps writes inside the caller's
        // array: "1,2,3" with a count of 2 fails at the third piece.
        if (n == count) return false;
        const char* begin = piece.c_str();
        char* end = nullptr;
        // strtof sets errno on a range error but doesn't clear it on success, so a stale ERANGE
        // would reject a good number.
        errno = 0;
        const float v = std::strtof(begin, &end);
        // No characters consumed means an empty or non-numeric piece, as in "1,,2". The finite
        // test is needed because strtof accepts "inf" and "nan".
        if (end == begin || errno == ERANGE || !std::isfinite(v)) return false;
        while (*end == ' ' || *end == '\t') ++end;
        if (*end != '\0') return false;
        out[n++] = v;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return n == count;
}

bool readRect(const Value& v, Rect* out) {
    // The numbers go to a local array first, so a failed parse leaves *out untouched.
    float f[4];
    if (v.getType() != Value::Type::String || !parseNumbers(v.asString(), 4, f)) return false;
    *out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

bool readPair(const Value& v, float* a, float* b) {
    float f[2];
    if (v.getType() != Value::Type::String || !parseNumbers(v.asString(), 2, f)) return false;
    *a = f[0];
    *b = f[1];
    return true;
}

std::string withPngExtension(const std::string& plist) {
    const std::size_t slash = plist.rfind('/');
    const std::size_t dot = plist.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "ui.v2/sheet" becomes
    // "ui.v2/sheet.png", while "ui/sheet.plist" becomes "ui/sheet.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_instance) s_instance = new SpriteFrameCache();
    return s_instance;
}

void SpriteFrameCache::destroyInstance() {
    // Deleting null does nothing, so this may run before first use; clearing the pointer lets
    // getInstance() build a fresh cache afterwards.
    delete s_instance;
    s_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    const ValueMap sheet = PlistReader::valueMapFromFile(plist);
    if (sheet.empty()) {
        log("SpriteFrameCache: cannot read sheet [%s]", plist.c_str());
        return false;
    }
    std::string texturePath;
    const Value& metadata = valueForKey(sheet, "metadata");
    const Value& named = valueForKey(metadata.asValueMap(), "textureFileName");
    // An empty name names nothing: the sheet's own picture is meant, as when the key is
    // absent (refusing the sheet would lose every frame of it for want of a name).
    const std::string name = named.isNull() ? std::string() : named.asString();
    if (!name.empty()) {
        texturePath = pathBesideContent(plist, name, "SpriteFrameCache");
        // An empty path means the name was not accepted, and the sheet is given up before any
        // texture is loaded.
        if (texturePath.empty()) return false;
    } else {
        texturePath = withPngExtension(plist);
    }
    Texture* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: sheet [%s]: cannot load its texture [%s]", plist.c_str(), texturePath.c_str());
        return false;
    }
    return addFrames(sheet, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    // The texture is loaded before the sheet is read, so it stays in the TextureCache even if the
    // sheet then fails.
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: sheet [%s]: cannot load its texture [%s]", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    // This test comes before the texture is looked at: for a loaded sheet, passing another texture
    // changes nothing until the sheet is removed.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    if (!texture) {
        log("SpriteFrameCache: sheet [%s]: no texture", plist.c_str());
        return false;
    }
    const ValueMap sheet = PlistReader::valueMapFromFile(plist);
    if (sheet.empty()) {
        log("SpriteFrameCache: cannot read sheet [%s]", plist.c_str());
        return false;
    }
    return addFrames(sheet, plist, texture);
}

bool SpriteFrameCache::addFrames(const ValueMap& sheet, const std::string& plist, Texture* texture) {
    const Value& metadata = valueForKey(sheet, "metadata");
    const Value& format = valueForKey(metadata.asValueMap(), "format");
    // A sheet without a format number is accepted. The number only admits or refuses the sheet;
    // the layout is picked per frame from the keys present.
    if (!format.isNull() && (format.asInt() < 1 || format.asInt() > 3)) {
        log("SpriteFrameCache: sheet [%s]: format %d is not supported (1, 2 or 3)", plist.c_str(), format.asInt());
        return false;
    }
    const Value& frames = valueForKey(sheet, "frames");
    if (frames.getType() != Value::Type::Map) {
        log("SpriteFrameCache: sheet [%s] has no \"frames\" dictionary", plist.c_str());
        return false;
    }
    const Size textureSize = texture->getContentSize();
    for (const auto& item : frames.asValueMap()) {
        const std::string& name = item.first;
        const ValueMap& dict = item.second.asValueMap();
        const FrameKeys* keys = nullptr;
        // The format 3 key is tried first, so it wins in a dictionary that has both.
        if (dict.count(kFormat3Keys.rect))
            keys = &kFormat3Keys;
        else if (dict.count(kFormat2Keys.rect))
            keys = &kFormat2Keys;
        if (!keys) {
            log("SpriteFrameCache: sheet [%s]: frame [%s] has neither \"frame\" nor \"textureRect\"", plist.c_str(),
                name.c_str());
            continue;
        }
        Rect rect;
        Vec2 offset;
        Size original;
        const Value& offsetValue = valueForKey(dict, keys->offset);
        const Value& sourceValue = valueForKey(dict, keys->sourceSize);
        // Negative sizes are turned away here because the result of init below is not tested.
        bool ok = readRect(valueForKey(dict, keys->rect), &rect) && rect.size.width >= 0.f && rect.size.height >= 0.f;
        // An absent offset stays at its default, but one that is present and malformed costs the
        // sheet this frame.
        if (ok && !offsetValue.isNull()) ok = readPair(offsetValue, &offset.x, &offset.y);
        if (ok) {
            // Without a source size the picture counts as untrimmed, so its original size is the
            // rect's own.
            if (sourceValue.isNull())
                original = rect.size;
            else
                ok = readPair(sourceValue, &original.width, &original.height) && original.width >= 0.f &&
                     original.height >= 0.f;
        }
        if (!ok) {
            log("SpriteFrameCache: sheet [%s]: frame [%s] has a malformed rect, offset or size", plist.c_str(),
                name.c_str());
            continue;
        }
        const bool rotated = valueForKey(dict, keys->rotated).asBool();
        auto* frame = new SpriteFrame();
        frame->init(texture, rect, rotated, offset, original);
        // The bounds test needs the area as stored: a rotated 30x10 frame at (0,0) covers 10
        // across and 30 down, so it fits a 16x32 texture although its plain rect would not.
        const Rect area = frame->getRectInTexture();
        if (area.getMinX() < 0.f || area.getMinY() < 0.f || area.getMaxX() > textureSize.width ||
            area.getMaxY() > textureSize.height) {
            log("SpriteFrameCache: sheet [%s]: frame [%s] lies outside its %gx%g texture", plist.c_str(),
                name.c_str(), double(textureSize.width), double(textureSize.height));
            frame->release();
            continue;
        }
        put(name, frame, plist);
        // put took its own reference, so this drops the one from new and leaves the cache as sole
        // holder, the count of 1 that removeUnusedSpriteFrames looks for.
        frame->release();
    }
    // The sheet counts as loaded even if frames were skipped, so loading it again neither rereads
    // it nor repeats the log lines.
    m_loadedSheets.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_loadedSheets.count(plist) != 0;
}

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame, const std::string& sheet) {
    // Retaining before the old entry is released keeps the frame alive when the same one is added
    // again under its name.
    frame->retain();
    frame->setName(name);
    // For a new name operator[] makes an entry with a null frame, hence the test before the
    // release.
    Entry& entry = m_frames[name];
    if (entry.frame) entry.frame->release();
    entry.frame = frame;
    // The latest sheet becomes the owner, so removing the earlier one leaves this frame in place.
    entry.sheet = sheet;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: no frame to add under [%s]", name.c_str());
        return;
    }
    put(name, frame, std::string());
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    // The caller gets no reference of its own and must retain the frame to keep it past a removal.
    return it == m_frames.end() ? nullptr : it->second.frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second.sheet == plist) {
            it->second.frame->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    m_loadedSheets.erase(plist);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    // The sheet name is read before the entry is erased. The sheet's other frames stay, and
    // loading it again replaces them with new objects.
    m_loadedSheets.erase(it->second.sheet);
    it->second.frame->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of 1 is the cache's own reference. Dropped frames let go of their texture, so
        // call this before TextureCache::removeUnusedTextures if those textures are to go too.
        if (it->second.frame->getReferenceCount() == 1) {
            m_loadedSheets.erase(it->second.sheet);
            it->second.frame->release();
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before the first release, so code run by a release finds an empty cache,
    // not entries pointing at released frames.
    std::map<std::string, Entry> frames;
    frames.swap(m_frames);
    m_loadedSheets.clear();
    for (auto& item : frames) item.second.frame->release();
}

}  // namespace engine

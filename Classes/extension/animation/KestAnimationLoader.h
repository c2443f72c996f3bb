#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "extension/xml/XmlResolverListener.h"

class AnimationCache2;
class FrameCache;
class KestSpriteNode;
class ModuleCache;
class SpriteCache;

// The texture a property-list sheet names under "metadata" / "textureFileName"; "" when the
// sheet cannot be read or names none.
std::string getTextureNameFromPlist(const char* plistFile);

// Reads an animation file into the process-wide KestAnimationCache (once per file) and builds
// a node's clips from it. A loader serves one node's initialisation.
//
// The binary ".dat" form: no magic, no version; ints are 32-bit little-endian two's
// complement; a string is an int byte length and that many UTF-8 bytes, no terminator.
//   string header (ignored), string animation name, int clip count, then per clip:
//     string clip name, int frame count, then per frame:
//       int duration (delay units), int flag, int module count, then per module:
//         string sprite-frame name, int x, int y (top-left corner, y down),
//         int flip (1 horizontal, 2 vertical), int rotate (90, 180, 270)
//       then int x, y, width, height of the red rect and of the green rect (y down).
// Bytes after the last clip are ignored. Every count and length is checked against the bytes
// left in the file: a truncated file, a negative count or length, or a count that the rest of
// the file cannot hold is refused whole (a log line names the file and the byte), so nothing
// is cached and no node is built. A duration below 1 is read as 1.
//
// The XML form is described by the listener side below (elements "animation", "sprite",
// "frame", "module", "red_rect", "green_rect" with their attributes), but XmlResolver does
// not walk files, so load() caches nothing and builds no clips.
class KestAnimationLoader : public engine::Ref, public XmlResolverListener {
public:
    // Element kinds of the XML walk.
    enum { kNone = 0, kAnimation, kSprite, kFrame, kModule, kRedRect, kGreenRect };

    // `dirPrefix` goes before every file name (null: none).
    explicit KestAnimationLoader(const char* dirPrefix);
    ~KestAnimationLoader() override;

    // Both file names must be given. Caches the file under prefix + file name unless it is
    // cached already, then, when `node` is given, builds its clips. False, after a log line,
    // when the file cannot be read or is malformed.
    virtual bool load(KestSpriteNode* node, const char* xmlFile, const char* plistFile, bool useBatchSprite,
                      const char* plistFile1);
    virtual bool loadBin(KestSpriteNode* node, const char* binFile, const char* plistFile, bool useBatchSprite,
                         const char* plistFile1);

    void onResolveElement(const char* name) override;
    void onResolveElementEnd(const char* name) override;
    void onResolveAttribute(const char* name, const char* value) override;
    virtual void onResolveAnimationAttribute(const char* name, const char* value);
    virtual void onResolveSpriteAttribute(const char* name, const char* value);
    virtual void onResolveFrameAttribute(const char* name, const char* value);
    virtual void onResolveModuleAttribute(const char* name, const char* value);
    virtual void onResolveRectRedAttribute(const char* name, const char* value);
    virtual void onResolveRectGreenAttribute(const char* name, const char* value);

    // The record the XML walk has produced so far (null before an "animation" element).
    AnimationCache2* getResolvedAnimation() const { return m_pCurAnimation.get(); }

private:
    bool readBinary(const std::string& path, AnimationCache2* record);
    void onResolveRectAttribute(const char* name, const char* value);

    engine::RefPtr<AnimationCache2> m_pCurAnimation;  // the XML walk's record
    SpriteCache* m_pCurSprite = nullptr;              // weak: inside m_pCurAnimation
    FrameCache* m_pCurFrame = nullptr;                // weak: inside m_pCurAnimation
    ModuleCache* m_pCurModule = nullptr;              // weak: inside m_pCurAnimation
    engine::Rect m_rScratch;
    std::string m_sDirPrefix;
    int m_nElementKind = kNone;
};

#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture;

// Sprite frames by name, filled from property-list sprite sheets (format in
// engine/scene/FORMATS.md). A singleton: getInstance() creates it on first use;
// destroyInstance() (tests, shut-down) drops every frame. Sprites keep their own reference on
// the frame they show, so dropping a frame here never changes what a sprite shows.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adds the frames of a sheet, its texture being the file the sheet's metadata names under
    // "textureFileName" (relative to the sheet's folder), or, without one, the sheet's own
    // name with ".png" for its extension. A sheet already loaded is not read again. False after
    // a log line when the sheet or its texture cannot be read; frames with bad values are left
    // out one by one, each with a log line.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given by the caller (its name is not checked against content
    // rules: it comes from code, not from the sheet).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Adds or replaces one frame under `name`; the frame takes that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Drops the frames that came from that sheet (frames of the same name added later by
    // another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that nothing but the cache holds. A sheet that loses a frame counts as
    // not loaded, so adding it again reads it again.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }

private:
    struct Entry {
        SpriteFrame* frame = nullptr;  // retained: released when the entry goes
        std::string sheet;             // "" for a frame added by name
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool addFrames(const ValueMap& sheet, const std::string& plist, Texture* texture);
    void put(const std::string& name, SpriteFrame* frame, const std::string& sheet);

    std::map<std::string, Entry> m_frames;
    std::set<std::string> m_loadedSheets;
};

}  // namespace engine

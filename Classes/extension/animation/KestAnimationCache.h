#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "extension/animation/AnimationCacheRecords.h"

class FrameCache;
class KestSprite;
class KestSpriteNode;
class SpriteCache;

// Every animation file parsed in this run, kept as records under its key (folder prefix +
// file name), so each file is read once and every later node is built from memory.
class KestAnimationCache {
public:
    // Created on first use.
    static KestAnimationCache* getShared();
    // removeAllCache, then the cache itself goes; the next getShared makes a new, empty one.
    static void purgeAll();

    // Null when the key is not cached.
    AnimationCache2* getAnimationCache(const std::string& key) const;
    // The record must not be null and its key must be new (programming errors otherwise).
    void addAnimationCache(AnimationCache2* record);
    void removeAnimationCache(const std::string& key);
    // Drops the sprite frames of every record's sheet from the sprite-frame cache, then every
    // record. Second sheets are left loaded.
    void removeAllCache();
    std::size_t getCacheCount() const { return m_vCaches.size(); }

    // Gives the node its own clips, frames and module sprites from the record under `key`,
    // which must be cached. `useBatchSprite` plays no part in the build.
    void createAnimationFromCache(KestSpriteNode* node, const std::string& key, bool useBatchSprite);
    void createSpriteFromCache(KestSpriteNode* node, SpriteCache* spriteCache);
    void createFrameFromCache(KestSpriteNode* node, KestSprite* sprite, FrameCache* frameCache);

private:
    KestAnimationCache() = default;
    static KestAnimationCache* s_pShared;

    std::vector<engine::RefPtr<AnimationCache2>> m_vCaches;  // in order of adding
};

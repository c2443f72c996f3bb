/*
 * Keeps parsed animation records by key and builds a node's clips, frames and sprites from them.
 * createAnimationFromCache first loads the sheets a record names, then goes down from clips to
 * frames to modules, looking up each picture by name in the shared sprite-frame cache. A record
 * must therefore be added before a node is built from it. Building only reads the record, so
 * several nodes can be made from one and share no clips or frames.
 */
#include "extension/animation/KestAnimationCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "extension/animation/KestFrame.h"
#include "extension/animation/KestSprite.h"
#include "extension/animation/KestSpriteNode.h"

namespace {

// Second sheets always live in this folder, whatever prefix the loader had.
constexpr const char* kSecondSheetFolder = "anim/";
// Shorter names cannot name a sheet ("b.plist" is the shortest).
constexpr std::size_t kMinSecondSheetNameLength = 7;

// The module's frame by its name, else by the name cut before its first "." with ".png".
engine::SpriteFrame* findModuleFrame(const std::string& name) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(name)) return frame;
    // "hero.body.png" is tried again as "hero.png". A name without a dot is kept whole, so "hero"
    // also becomes "hero.png".
    const std::string retry = name.substr(0, name.find('.')) + ".png";
    if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(retry)) return frame;
    engine::log("KestAnimation: no sprite frame named %s or %s; the module is left out", name.c_str(),
                retry.c_str());
    return nullptr;
}

}  // namespace

KestAnimationCache* KestAnimationCache::s_pShared = nullptr;

KestAnimationCache* KestAnimationCache::getShared() {
    if (!s_pShared) s_pShared = new KestAnimationCache();
    return s_pShared;
}

void KestAnimationCache::purgeAll() {
    if (!s_pShared) return;
    // Must come before the delete, because the records hold the names of the sheets whose frames
    // are to be removed.
    s_pShared->removeAllCache();
    delete s_pShared;
    s_pShared = nullptr;
}

// Searches the records one by one and returns null for an unknown key. The pointer is weak: the
// cache's own reference may go when the record is removed.
AnimationCache2* KestAnimationCache::getAnimationCache(const std::string& key) const {
    for (const auto& record : m_vCaches) {
        if (record->xmlName == key) return record.get();
    }
    return nullptr;
}

void KestAnimationCache::addAnimationCache(AnimationCache2* record) {
    ENGINE_CHECK(record != nullptr, "KestAnimationCache::addAnimationCache-cache cannot be null!");
    // Keys must be unique, since getAnimationCache returns the first match and a second record
    // under the same key would never be found.
    ENGINE_CHECK(getAnimationCache(record->xmlName) == nullptr,
                 "KestAnimationCache::addAnimationCache-the key is cached already!");
    m_vCaches.emplace_back(record);
}

// Drops the record only. The frames of its sheet stay in the sprite-frame cache, unlike in
// removeAllCache. An unknown key changes nothing.
void KestAnimationCache::removeAnimationCache(const std::string& key) {
    for (auto it = m_vCaches.begin(); it != m_vCaches.end(); ++it) {
        if ((*it)->xmlName == key) {
            m_vCaches.erase(it);
            // Leaves at once, because erasing has made the iterator invalid.
            return;
        }
    }
}

void KestAnimationCache::removeAllCache() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const auto& record : m_vCaches) frames->removeSpriteFramesFromFile(record->plistName);
    m_vCaches.clear();
}

void KestAnimationCache::createAnimationFromCache(KestSpriteNode* node, const std::string& key, bool) {
    ENGINE_CHECK(node != nullptr, "KestAnimationCache::createAnimationFromCache-node cannot be null!");
    AnimationCache2* record = getAnimationCache(key);
    ENGINE_CHECK(record != nullptr, "KestAnimationCache::createAnimationFromCache-key is not cached!");

    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheets have to be loaded before the clips are built, or findModuleFrame would not find
    // their pictures and the modules would be left out.
    frames->addSpriteFramesWithFile(record->plistName);
    // An empty name, meaning no second sheet, fails this length test as well.
    if (record->plistFile1.size() >= kMinSecondSheetNameLength) {
        frames->addSpriteFramesWithFile(kSecondSheetFolder + record->plistFile1);
    }

    node->setName(record->name.c_str());
    node->setXmlName(record->xmlName.c_str());
    node->setPlistName(record->plistName.c_str());
    node->setTextureName(record->textureName.c_str());
    for (const auto& clip : record->sprites) createSpriteFromCache(node, clip.get());
}

void KestAnimationCache::createSpriteFromCache(KestSpriteNode* node, SpriteCache* spriteCache) {
    KestSprite* clip = KestSprite::create();
    clip->setName(spriteCache->name.c_str());
    node->addSprite(clip);
    for (const auto& frame : spriteCache->frames) createFrameFromCache(node, clip, frame.get());
    // Called last, when the clip has all its frames.
    clip->refreshFrameInfo();
}

void KestAnimationCache::createFrameFromCache(KestSpriteNode*, KestSprite* sprite, FrameCache* frameCache) {
    KestFrame* frame = KestFrame::create();
    frame->setRectRed(frameCache->redRect);
    frame->setRectGreen(frameCache->greenRect);
    frame->setDuration(frameCache->duration);
    frame->setFlag(frameCache->flag);
    // The frame joins the clip before its modules are looked up, so a frame whose pictures are all
    // missing still keeps its place and duration in the clip.
    sprite->addFrame(frame);

    for (const auto& module : frameCache->modules) {
        engine::SpriteFrame* picture = findModuleFrame(module->name);
        if (!picture) continue;
        engine::Sprite* moduleSprite = engine::Sprite::createWithSpriteFrame(picture);
        if (!moduleSprite) continue;
        // With the anchor at the centre, turning and mirroring leave the middle of the picture in
        // place, which the position set below relies on.
        moduleSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

        float width = moduleSprite->getContentSize().width;
        float height = moduleSprite->getContentSize().height;
        // A quarter turn lays the picture on its side, so its footprint swaps width and height.
        switch (module->rotate) {
        case 90:
        case 270:
            moduleSprite->setRotation(static_cast<float>(module->rotate));
            // A picture 40 wide and 20 high at x 10, y 5, turned by 90, covers 20 by 40, so its
            // centre goes to (20, -25). Without the swap it would go to (30, -15).
            std::swap(width, height);
            break;
        // A half turn keeps width and height as they are, so there is nothing to swap.
        case 180:
            moduleSprite->setRotation(180.f);
            break;
        default:
            break;
        }
        // A negative scale mirrors the picture; the width and height used for the position were
        // read before and stay positive.
        if (module->flip == 1) moduleSprite->setScaleX(-1.f);
        if (module->flip == 2) moduleSprite->setScaleY(-1.f);
        // The module's corner is top-left, y down; the sprite's centre lands in the node's y-up frame.
        moduleSprite->setPosition(static_cast<float>(module->x) + width / 2.f,
                                  -static_cast<float>(module->y) - height / 2.f);
        // Modules are added in the record's order, which is their drawing order.
        frame->addModuleSprite(moduleSprite);
    }
}

/*
 * Answers lookups by name over the loaded setup data with linear searches that return the first
 * match, or null. Attachments are found through the default skin alone, by slot index and name.
 * The returned pointers lead into the data's own containers, so they last no longer than the data.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace engine::skel {

const Attachment* Skin::find(int slotIndex, const std::string& name) const {
    auto it = attachments.find({slotIndex, name});
    return it == attachments.end() ? nullptr : &it->second;
}

SkeletonData::SkeletonData() = default;

SkeletonData::~SkeletonData() {
    // Data that was never listed, such as a read that failed, has no key and leaves the cache
    // alone. The call sits in the destructor body because forget still reads m_cacheKey.
    if (!m_cacheKey.empty()) SkeletonDataCache::getInstance()->forget(this);
}

BoneData* SkeletonData::findBone(const std::string& name) {
    for (BoneData& b : m_bones)
        if (b.name == name) return &b;
    return nullptr;
}

const BoneData* SkeletonData::findBone(const std::string& name) const {
    // The cast only reuses the search, which changes nothing; the result goes out const again.
    return const_cast<SkeletonData*>(this)->findBone(name);
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    for (const SlotData& s : m_slots)
        if (s.name == name) return &s;
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const EventData& e : m_events)
        if (e.name == name) return &e;
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : m_animations)
        if (a->getName() == name) return a.get();
    return nullptr;
}

const Skin* SkeletonData::getDefaultSkin() const {
    for (const Skin& s : m_skins)
        if (s.name == "default") return &s;
    return nullptr;
}

const Attachment* SkeletonData::findAttachment(int slotIndex, const std::string& name) const {
    const Skin* skin = getDefaultSkin();
    return skin ? skin->find(slotIndex, name) : nullptr;
}

}  // namespace engine::skel

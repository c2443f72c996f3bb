/*
 * Builds live bones and slots over shared setup data and poses them in two steps. First apply or
 * resetKeyed writes local bone values and slot attachments, then updateWorldTransform turns the
 * local values into node-space transforms. boundingBoxOf reads those transforms, so it does not
 * see local changes until the second step has run. Timelines, slots and weighted vertices address
 * bones by index, which works because m_bones keeps the order of the data.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skel {

Skeleton::Skeleton(SkeletonData* data) {
    const std::vector<BoneData>& bones = data->getBones();
    m_bones.reserve(bones.size());
    for (const BoneData& b : bones) {
        // The parent is looked up among the bones made so far, so the data must list parents
        // first.
        Bone* parent = b.parentIndex >= 0 ? m_bones[static_cast<std::size_t>(b.parentIndex)].get() : nullptr;
        m_bones.push_back(std::make_unique<Bone>(data->getBone(b.index), parent));
    }
    m_slots.reserve(data->getSlots().size());
    for (const SlotData& s : data->getSlots())
        m_slots.push_back(std::make_unique<Slot>(&s, m_bones[static_cast<std::size_t>(s.boneIndex)].get()));
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) const {
    for (const auto& b : m_bones)
        if (b->getName() == name) return b.get();
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) const {
    for (const auto& s : m_slots)
        if (s->getName() == name) return s.get();
    return nullptr;
}

void Skeleton::setToSetupPose() {
    for (const auto& b : m_bones) b->setToSetupPose();
    for (const auto& s : m_slots) s->setAttachment(s->getData()->setupAttachment);
}

void Skeleton::updateWorldTransform() {
    // In list order, so a parent's world transform is fresh before its children read it.
    for (const auto& b : m_bones) b->updateWorldTransform();
}

void Skeleton::apply(const Animation& animation, float time) {
    for (const BoneTimeline& t : animation.getBoneTimelines()) {
        Bone& bone = *m_bones[static_cast<std::size_t>(t.boneIndex)];
        const BoneData& setup = *bone.getData();
        float v[2];
        t.sample(time, v);
        switch (t.channel) {
        case BoneChannel::Rotate: bone.setRotation(setup.rotation + v[0]); break;
        case BoneChannel::Translate:
            bone.setX(setup.x + v[0]);
            bone.setY(setup.y + v[1]);
            break;
        case BoneChannel::TranslateX: bone.setX(setup.x + v[0]); break;
        case BoneChannel::TranslateY: bone.setY(setup.y + v[0]); break;
        case BoneChannel::Scale:
            bone.setScaleX(setup.scaleX * v[0]);
            bone.setScaleY(setup.scaleY * v[1]);
            break;
        case BoneChannel::ScaleX: bone.setScaleX(setup.scaleX * v[0]); break;
        case BoneChannel::ScaleY: bone.setScaleY(setup.scaleY * v[0]); break;
        }
    }
    for (const SlotTimeline& t : animation.getSlotTimelines()) {
        Slot& slot = *m_slots[static_cast<std::size_t>(t.slotIndex)];
        const AttachmentKey* key = t.keyAt(time);
        // Before its first key a slot shows its setup attachment.
        slot.setAttachment(key ? key->attachment : slot.getData()->setupAttachment);
    }
}

void Skeleton::resetKeyed(const Animation& animation) {
    for (const BoneTimeline& t : animation.getBoneTimelines()) {
        Bone& bone = *m_bones[static_cast<std::size_t>(t.boneIndex)];
        const BoneData& setup = *bone.getData();
        switch (t.channel) {
        case BoneChannel::Rotate: bone.setRotation(setup.rotation); break;
        case BoneChannel::Translate:
        case BoneChannel::TranslateX:
        case BoneChannel::TranslateY:
            // The three translate channels share this branch: Translate passes both tests,
            // TranslateX only this one and TranslateY only the next, so an axis the animation does
            // not key keeps its value.
            if (t.channel != BoneChannel::TranslateY) bone.setX(setup.x);
            if (t.channel != BoneChannel::TranslateX) bone.setY(setup.y);
            break;
        case BoneChannel::Scale:
        case BoneChannel::ScaleX:
        case BoneChannel::ScaleY:
            if (t.channel != BoneChannel::ScaleY) bone.setScaleX(setup.scaleX);
            if (t.channel != BoneChannel::ScaleX) bone.setScaleY(setup.scaleY);
            break;
        }
    }
    for (const SlotTimeline& t : animation.getSlotTimelines()) {
        Slot& slot = *m_slots[static_cast<std::size_t>(t.slotIndex)];
        slot.setAttachment(slot.getData()->setupAttachment);
    }
}

Rect Skeleton::boundingBoxOf(const Slot& slot, const Attachment& box,
                             const std::vector<std::unique_ptr<Bone>>& bones) {
    if (box.vertexCount <= 0) return Rect();
    // The limits start inside out, so the first point taken replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    auto take = [&](const Vec2& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    if (box.vertexBones.empty()) {
        const AffineTransform& world = slot.getBone()->getWorldTransform();
        for (std::size_t i = 0; i + 1 < box.vertices.size(); i += 2)
            take(world.apply(Vec2(box.vertices[i], box.vertices[i + 1])));
    } else {
        // Each vertex is the weighted sum of its place under each of its bones.
        std::size_t b = 0, v = 0;
        // Two cursors move together: b over the counts and bone indexes, v over x, y, weight
        // triples. With vertexBones {2, 0, 3} one vertex uses bones 0 and 3 and six floats. The
        // slot's own bone plays no part here.
        while (b < box.vertexBones.size()) {
            const int count = box.vertexBones[b++];
            Vec2 p;
            for (int k = 0; k < count; ++k) {
                const Bone& bone = *bones[static_cast<std::size_t>(box.vertexBones[b++])];
                const AffineTransform& world = bone.getWorldTransform();
                const Vec2 q = world.apply(Vec2(box.vertices[v], box.vertices[v + 1]));
                p += q * box.vertices[v + 2];
                v += 3;
            }
            take(p);
        }
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine::skel

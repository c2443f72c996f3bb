#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

// The setup data of one skeleton file, shared by every node made from it (read-only in use,
// except the setup values a game deliberately edits, such as an aim bone's setup rotation:
// such an edit shows on every node of the same data).
//
// Units: lengths and positions in skeleton units times the load scale (points on screen at node
// scale 1), angles in degrees counter-clockwise with y up, times in seconds.
namespace engine::skel {

class Animation;

struct BoneData {
    std::string name;
    int index = 0;
    int parentIndex = -1;  // -1 for a root bone; parents always come before their children
    float length = 0.f;
    float x = 0.f;
    float y = 0.f;
    float rotation = 0.f;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float shearX = 0.f;
    float shearY = 0.f;
};

struct Attachment;

struct SlotData {
    std::string name;
    int index = 0;
    int boneIndex = 0;
    std::string attachmentName;  // setup attachment; empty for none
    // attachmentName in the default skin, resolved at load; null for none or when the skin
    // lacks it.
    const Attachment* setupAttachment = nullptr;
};

enum class AttachmentType { Region, Mesh, BoundingBox, Other };

// One attachment of a skin. Vertices are in the slot bone's space. Unweighted: `vertices`
// holds x, y pairs. Weighted: for each vertex `vertexBones` holds a bone count n followed by
// n bone indexes, and `vertices` holds x, y, weight for each of those bones in turn.
struct Attachment {
    std::string name;        // the key the slot names it by
    AttachmentType type = AttachmentType::Region;
    std::string regionName;  // region and mesh: the atlas region shown
    // Region placement in the bone's space.
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    float width = 0.f, height = 0.f;
    int vertexCount = 0;
    std::vector<float> vertices;
    std::vector<int> vertexBones;  // empty when unweighted
};

struct Skin {
    std::string name;
    // (slot index, attachment name) -> attachment
    std::map<std::pair<int, std::string>, Attachment> attachments;

    const Attachment* find(int slotIndex, const std::string& name) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

class SkeletonData : public Ref {
public:
    // Made by SkeletonJsonReader; starts with one reference (see Ref).
    SkeletonData();
    ~SkeletonData() override;

    // The file names it was read from, for log lines.
    const std::string& getJsonFile() const { return m_jsonFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    float getScale() const { return m_scale; }
    // Major version of the editor that wrote the file (3 or 4; 3 when the file does not say).
    int getFormatVersion() const { return m_formatVersion; }

    const std::vector<BoneData>& getBones() const { return m_bones; }
    const std::vector<SlotData>& getSlots() const { return m_slots; }
    const std::vector<Skin>& getSkins() const { return m_skins; }
    const std::vector<EventData>& getEvents() const { return m_events; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return m_animations; }

    // The bone of `index` (0 to getBones().size() - 1), as editable as findBone's.
    BoneData* getBone(int index) { return &m_bones[static_cast<std::size_t>(index)]; }
    // Null when absent.
    BoneData* findBone(const std::string& name);
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    // The skin named "default", or null.
    const Skin* getDefaultSkin() const;
    // An attachment of the default skin, or null.
    const Attachment* findAttachment(int slotIndex, const std::string& name) const;

private:
    friend class SkeletonJsonReader;
    friend class SkeletonDataCache;

    std::string m_jsonFile;
    std::string m_atlasFile;
    std::string m_cacheKey;  // set while SkeletonDataCache lists this data
    float m_scale = 1.f;
    int m_formatVersion = 3;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<Skin> m_skins;
    std::vector<EventData> m_events;
    std::vector<std::unique_ptr<Animation>> m_animations;
};

}  // namespace engine::skel

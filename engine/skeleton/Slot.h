#pragma once

#include <string>

// A slot of one skeleton node: the bone it rides on and the attachment it shows now.
namespace engine::skel {

class Bone;
struct Attachment;
struct SlotData;

class Slot {
public:
    Slot(const SlotData* data, Bone* bone) : m_data(data), m_bone(bone) {}

    const SlotData* getData() const { return m_data; }
    const std::string& getName() const;
    Bone* getBone() const { return m_bone; }
    // Null when the slot shows nothing (or names an attachment its skin lacks).
    const Attachment* getAttachment() const { return m_attachment; }
    void setAttachment(const Attachment* attachment) { m_attachment = attachment; }

private:
    const SlotData* m_data;                 // weak: the node retains the data
    Bone* m_bone;                           // weak: the node owns every bone
    const Attachment* m_attachment = nullptr;  // weak: part of the data
};

}  // namespace engine::skel

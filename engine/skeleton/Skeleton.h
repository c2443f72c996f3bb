#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

// The pose of one skeleton node: its bones and slots over shared SkeletonData, posed by
// animations at given times. Knows nothing of tracks or time passing (SkeletonNode does).
namespace engine::skel {

class Animation;
class SkeletonData;
struct Attachment;

class Skeleton {
public:
    // Starts in the setup pose with world transforms computed. `data` must outlive this.
    explicit Skeleton(SkeletonData* data);

    // Null when absent.
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return m_bones; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return m_slots; }

    // Bones to their setup values, slots to their setup attachments.
    void setToSetupPose();
    void updateWorldTransform();

    // Sets what `animation` keys to its values at `time` (seconds into the animation).
    void apply(const Animation& animation, float time);
    // Puts what `animation` keys back to setup: an animation that stops playing leaves no
    // trace on bones and slots that the next one does not key.
    void resetKeyed(const Animation& animation);

    // The axis-aligned box in node space around a bounding-box attachment shown on `slot`,
    // under the pose of the last world update. A box of no vertices gives a zero rect.
    static Rect boundingBoxOf(const Slot& slot, const Attachment& box,
                              const std::vector<std::unique_ptr<Bone>>& bones);

private:
    std::vector<std::unique_ptr<Bone>> m_bones;  // parents before children, as in the data
    std::vector<std::unique_ptr<Slot>> m_slots;
};

}  // namespace engine::skel

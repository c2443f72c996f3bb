#pragma once

#include <string>
#include <utility>
#include <vector>

// One named animation of a skeleton: keyed timelines over bones and slots, and event keys.
// Times in seconds from the animation's start; values as BoneData's units.
namespace engine::skel {

// How a key's value moves to the next key's. A bezier curve is given by its inner control
// points normalised to the segment: x the fraction of the segment's time (0..1), y the fraction
// of its value change. It is sampled once, when made, into kSegments straight pieces, and
// played from them (the tolerance is in SKELETON_FORMAT.md): a sample is a short search, not a
// root finding per frame.
class Curve {
public:
    enum class Type { Linear, Stepped, Bezier };
    static constexpr int kSegments = 10;

    Curve() = default;  // linear
    static Curve stepped();
    // Control x values outside 0..1 are clamped (time only runs forwards along a segment); a
    // control value that is not finite gives a linear curve.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Type getType() const { return m_type; }
    // The eased fraction of the value change at time fraction `t` (0..1).
    float apply(float t) const;

private:
    Type m_type = Type::Linear;
    // Bezier: the curve's points at parameters 1/kSegments .. (kSegments - 1)/kSegments, as x, y
    // pairs with x ascending; the pieces run from (0, 0) through them to (1, 1).
    float m_points[2 * (kSegments - 1)] = {};
};

enum class BoneChannel { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY };

struct BoneKey {
    float time = 0.f;
    float value[2] = {0.f, 0.f};  // one value, or x and y for Translate and Scale
    Curve curve[2];               // towards the next key, per value
};

struct BoneTimeline {
    int boneIndex = 0;
    BoneChannel channel = BoneChannel::Rotate;
    // Rotations between keys take the shorter way round (files of major version 3); version 4
    // files store unwrapped angles and are interpolated as they stand.
    bool shortestRotation = false;
    std::vector<BoneKey> keys;  // ascending time, at least one

    // The keyed values at `time`: offsets from setup for Rotate and Translate, factors of the
    // setup scale for Scale. Before the first key: the neutral value (0, or 1 for scales).
    void sample(float time, float out[2]) const;
    int valueCount() const;
    static float neutralValue(BoneChannel channel);
};

struct Attachment;

struct AttachmentKey {
    float time = 0.f;
    std::string name;  // empty: the slot shows nothing
    // `name` in the default skin, resolved at load (no look-up per frame); null for none or
    // when the skin lacks it.
    const Attachment* attachment = nullptr;
};

struct SlotTimeline {
    int slotIndex = 0;
    std::vector<AttachmentKey> keys;  // ascending time, at least one

    // The key in force at `time`, or null before the first key.
    const AttachmentKey* keyAt(float time) const;
};

// An event key: the event's defaults with what the key overrides.
struct EventKey {
    float time = 0.f;
    int eventIndex = 0;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

class Animation {
public:
    explicit Animation(std::string name) : m_name(std::move(name)) {}

    const std::string& getName() const { return m_name; }
    // The time of the last key of any timeline, read or not (one loop).
    float getDuration() const { return m_duration; }
    const std::vector<BoneTimeline>& getBoneTimelines() const { return m_boneTimelines; }
    const std::vector<SlotTimeline>& getSlotTimelines() const { return m_slotTimelines; }
    const std::vector<EventKey>& getEventKeys() const { return m_eventKeys; }  // ascending time

private:
    friend class SkeletonJsonReader;

    std::string m_name;
    float m_duration = 0.f;
    std::vector<BoneTimeline> m_boneTimelines;
    std::vector<SlotTimeline> m_slotTimelines;
    std::vector<EventKey> m_eventKeys;
};

}  // namespace engine::skel

#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// One animation playing, or queued to play, on a track of a SkeletonNode.
namespace engine::skel {

class Animation;
class SkeletonData;

class TrackEntry : public Ref {
public:
    ~TrackEntry() override;

    const std::string& getAnimationName() const;
    int getTrackIndex() const { return m_trackIndex; }
    bool isLoop() const { return m_loop; }
    // One loop, seconds.
    float getDuration() const;
    // Seconds played since the entry started (time-scaled, all loops).
    double getTrackTime() const { return m_trackTime; }
    // Where in the animation the entry stands: within the loop when looping, else held at the
    // end once the end is reached.
    float getAnimationTime() const;

private:
    friend class SkeletonNode;
    TrackEntry(SkeletonData* data, const Animation* animation, int trackIndex, bool loop);

    RefPtr<SkeletonData> m_data;   // keeps the animation alive as long as the entry is held
    const Animation* m_animation;  // part of m_data
    int m_trackIndex;
    bool m_loop;
    double m_trackTime = 0.0;
    // addAnimation onto an empty track: seconds before the track time starts to run.
    double m_delayLeft = 0.0;
    // Queued: the previous entry's track time at which this one takes over.
    double m_switchAt = 0.0;
    bool m_keysStarted = false;     // keys at the very start have been passed
    bool m_startQueued = false;     // its start notice is on its way
    bool m_startDelivered = false;  // the start listener has run for it
    bool m_endDelivered = false;
};

}  // namespace engine::skel

/*
 * Answers queries about one track entry from its animation and its running track time, which it
 * reads but does not move on.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skel {

TrackEntry::TrackEntry(SkeletonData* data, const Animation* animation, int trackIndex, bool loop)
    : m_data(data), m_animation(animation), m_trackIndex(trackIndex), m_loop(loop) {}

TrackEntry::~TrackEntry() = default;

const std::string& TrackEntry::getAnimationName() const { return m_animation->getName(); }

float TrackEntry::getDuration() const { return m_animation->getDuration(); }

float TrackEntry::getAnimationTime() const {
    const double duration = m_animation->getDuration();
    // An animation of no length stands at 0, which also keeps fmod from a zero divisor.
    if (duration <= 0.0) return 0.f;
    // With a duration of 2, track time 5 gives 1 here and 2 for a one-shot.
    if (m_loop) return static_cast<float>(std::fmod(m_trackTime, duration));
    return static_cast<float>(std::min(m_trackTime, duration));
}

}  // namespace engine::skel

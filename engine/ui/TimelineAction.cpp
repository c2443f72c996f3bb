/*
 * Plays a range of shared, read-only timeline data on the target node: play sets the range and
 * rewinds, and step turns elapsed time into a frame count and enters the frames passed, in order.
 * Entering a frame applies the keyframe tracks, then fires that frame's events; the range's last
 * frame also fires the last-frame callback. Callbacks may replay, pause or stop the action, so
 * step compares a generation number, raised by each play, to learn whether its run is still
 * current.
 */
#include "engine/ui/TimelineAction.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/ChildLookup.h"

namespace engine {

namespace {

// Frame boundaries are compared with this much slack (in frames), so that 60 steps of 1/60 s
// reach frame 60 of a 60-frames-per-second timeline despite float sums.
constexpr double kFrameEpsilon = 1e-4;

}  // namespace

TimelineAction* TimelineAction::create(std::shared_ptr<const TimelineData> data) {
    return createAutoreleased<TimelineAction>(std::move(data));
}

bool TimelineAction::init(std::shared_ptr<const TimelineData> data) {
    if (!data) {
        log("TimelineAction: no timeline data");
        return false;
    }
    m_data = std::move(data);
    // One flag per event and per track, at the same index as in the data.
    m_warnedEvents.assign(m_data->events.size(), false);
    m_warnedTracks.assign(m_data->tracks.size(), false);
    return true;
}

// The copy shares the data and takes the callbacks and tag, but not the playback state: it must be
// played itself.
TimelineAction* TimelineAction::clone() const {
    TimelineAction* copy = create(m_data);
    copy->m_frameEventCallback = m_frameEventCallback;
    copy->m_lastFrameCallback = m_lastFrameCallback;
    copy->setTag(getTag());
    return copy;
}

void TimelineAction::play(int startFrame, bool loop) { play(startFrame, m_data->length, loop); }

void TimelineAction::play(int startFrame, int endFrame, bool loop) {
    const int length = m_data->length;
    if (startFrame < 0 || startFrame > length || endFrame < 0 || endFrame > length) {
        log("TimelineAction '%s': frames %d to %d outside 0 to %d; clamped", m_data->file.c_str(), startFrame,
            endFrame, length);
        startFrame = std::clamp(startFrame, 0, length);
        endFrame = std::clamp(endFrame, 0, length);
    }
    // Checked after the clamp: on a timeline of length 60, frames 70 to 80 have become 60 to 60
    // and play frame 60.
    if (endFrame < startFrame) {
        log("TimelineAction '%s': end frame %d before start frame %d; playing frame %d only", m_data->file.c_str(),
            endFrame, startFrame, startFrame);
        endFrame = startFrame;
    }
    m_startFrame = startFrame;
    m_endFrame = endFrame;
    m_currentFrame = startFrame;
    m_loop = loop;
    m_playing = true;
    m_finished = false;
    m_time = 0.0;
    // No frame entered yet: the next step shows the start frame without advancing the clock.
    m_passed = -1;
    ++m_generation;
}

bool TimelineAction::play(const std::string& animation, bool loop) {
    const TimelineData::Animation* range = m_data->findAnimation(animation);
    // An unknown name leaves the current playback as it was.
    if (!range) {
        log("TimelineAction '%s': no animation '%s'", m_data->file.c_str(), animation.c_str());
        return false;
    }
    play(range->start, range->end, loop);
    return true;
}

void TimelineAction::pause() { m_playing = false; }

void TimelineAction::resume() {
    // Generation 0 means that nothing was ever played; a finished run needs a new play.
    if (m_generation == 0 || m_finished) return;
    m_playing = true;
}

void TimelineAction::stop() {
    m_playing = false;
    Action::stop();
}

// True once a callback has started another run, paused this one or left it without a target; the
// step in progress must then stop.
bool TimelineAction::interrupted(unsigned generation) const {
    return m_generation != generation || !m_playing || !m_target;
}

// Looks the path up anew each time, so nodes may come and go while playing. An empty path is the
// target itself, and a missing node is logged once per track or event.
Node* TimelineAction::resolve(const std::string& path, std::vector<bool>& warned, std::size_t index,
                              const char* what) {
    if (path.empty()) return m_target;
    Node* node = findChildByPath(m_target, path);
    if (!node && !warned[index]) {
        warned[index] = true;
        log("TimelineAction '%s': %s names node '%s', which is not under '%s'; skipped", m_data->file.c_str(), what,
            path.c_str(), m_target->getName().c_str());
    }
    return node;
}

void TimelineAction::applyTracks(int frame) {
    for (std::size_t i = 0; i < m_data->tracks.size(); ++i) {
        const TimelineData::Track& track = m_data->tracks[i];
        Vec2 value;
        // A track with no value for this frame leaves its node untouched.
        if (!sampleTrack(track, frame, &value)) continue;
        Node* node = resolve(track.node, m_warnedTracks, i, "a keyframe track");
        if (!node) continue;
        switch (track.property) {
            case TimelineData::Property::Position: node->setPosition(value); break;
            case TimelineData::Property::Scale: node->setScale(value.x, value.y); break;
            case TimelineData::Property::Rotation: node->setRotation(value.x); break;
            case TimelineData::Property::Visible: node->setVisible(value.x != 0.f); break;
            case TimelineData::Property::Opacity:
                // Clamped before rounding, so the result fits in a byte.
                node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value.x, 0.f, 255.f))));
                break;
        }
    }
}

// Tracks come first, so that callbacks see the nodes as they are in this frame. False tells step
// to leave its state alone and return.
bool TimelineAction::enterFrame(int frame, unsigned generation) {
    m_currentFrame = frame;
    applyTracks(frame);
    const auto& events = m_data->events;
    // The binary search needs the events sorted by frame; those sharing a frame fire in stored
    // order.
    auto first = std::lower_bound(events.begin(), events.end(), frame,
                                  [](const TimelineData::Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events.end() && it->frame == frame; ++it) {
        // Tested for each event, since an earlier one may have cleared the callback.
        if (!m_frameEventCallback) continue;
        const auto index = static_cast<std::size_t>(it - events.begin());
        Node* node = resolve(it->node, m_warnedEvents, index, ("event '" + it->name + "'").c_str());
        if (!node) continue;
        FrameEvent event{frame, it->name, node, this};
        // A copy: the callback may replace or clear itself.
        FrameEventCallback callback = m_frameEventCallback;
        callback(event);
        if (interrupted(generation)) return false;
    }
    return true;
}

void TimelineAction::step(float dt) {
    if (!m_playing || !m_target) return;
    RefPtr<TimelineAction> keep(this);  // a callback may drop the last reference
    const unsigned generation = m_generation;
    // Both ends count: frames 0 to 60 make a period of 61.
    const long long period = static_cast<long long>(m_endFrame) - m_startFrame + 1;

    long long reached = 0;
    if (m_passed >= 0) {
        m_time += dt;
        // Counted from the start of the run: 0.5 s at 60 frames per second gives 30.
        reached = static_cast<long long>(std::floor(m_time * m_data->frameRate + kFrameEpsilon));
    }
    if (!m_loop) {
        reached = std::min(reached, period - 1);
    } else if (reached - m_passed > period) {
        // A step longer than a whole loop: only the last loop's frames are played.
        m_passed = reached - period;
    }

    // The count runs on across loops and the remainder picks the frame: for frames 10 to 14 the
    // period is 5, and count 7 is frame 12. Frames skipped by a slow step are entered too, so
    // their events still fire.
    for (long long count = m_passed + 1; count <= reached; ++count) {
        // Stored before the frame is entered, so that after a pause from a callback, resume goes
        // on with the next frame.
        m_passed = count;
        const int frame = m_startFrame + static_cast<int>(count % period);
        if (!enterFrame(frame, generation)) return;
        if (frame != m_endFrame) continue;
        if (!m_loop) {
            // Set before the callback, so that a play called from it is not undone.
            m_playing = false;
            m_finished = true;
        }
        if (m_lastFrameCallback) {
            LastFrameCallback callback = m_lastFrameCallback;
            callback();
        }
        if (!m_loop || interrupted(generation)) return;
    }

    if (m_loop && m_passed >= period) {
        // Keep the clock small over long loops.
        const long long loops = m_passed / period;
        // Count and clock lose the same whole loops and stay in step: with period 61, a count of
        // 130 drops to 8, and at 60 frames per second the clock loses 122/60 s.
        m_passed -= loops * period;
        m_time -= static_cast<double>(loops * period) / m_data->frameRate;
    }
}

}  // namespace engine

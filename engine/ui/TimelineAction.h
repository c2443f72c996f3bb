#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/TimelineData.h"

namespace engine {

// A layout file's timeline, run as an action on the layout's root: node names in the file are
// looked up from the action's target. Made by LayoutReader::createTimeline.
//
// Playing. `play` puts the playhead on the start frame; the first step after it shows that
// frame, and every later step moves the playhead on by dt × frame rate (at 60 frames per
// second and 1/60 s a frame, one timeline frame per engine frame, so frame n of a play from
// frame 0 is reached in the (n + 1)th step). Each frame the playhead reaches, also those a long
// step jumps over, applies the keyframes at that frame and then calls the frame-event callback
// once per event of that frame, in file order. Reaching the end frame then calls the last-frame
// callback. A looped play goes from the end frame back to the start frame one frame later and
// calls the last-frame callback at every pass; a play once stops on its end frame (isPlaying
// turns false and the frame stays shown).
//
// What play() set before the action was run stays set: a timeline may be played first and run
// on its node afterwards, or the other way round.
//
// The action never finishes by itself: it stays on its node, to be played again, until the
// node stops it (stopAction, cleanup). Pausing the node's actions (Node::pause,
// ActionManager::pauseAllRunningActions) holds the playhead without changing isPlaying.
// Several timelines may run side by side on one node; they step in the order they were run.
//
// Callbacks may play, pause or stop this timeline, change its callbacks, and remove or
// destroy its node: the step stops at once and a new play starts with the next step.
class TimelineAction : public Action {
public:
    using FrameEventCallback = std::function<void(const FrameEvent&)>;
    using LastFrameCallback = std::function<void()>;

    // Autoreleased; null (logged) for null data.
    static TimelineAction* create(std::shared_ptr<const TimelineData> data);
    TimelineAction() = default;
    bool init(std::shared_ptr<const TimelineData> data);

    // Plays from `startFrame` to the last frame of the timeline.
    void play(int startFrame, bool loop);
    // Plays frames startFrame to endFrame. Frames outside 0 to getLength() are clamped and an
    // end before the start becomes the start, each with a log line.
    void play(int startFrame, int endFrame, bool loop);
    // Plays the named animation range; false (logged, nothing changes) when there is none.
    bool play(const std::string& animation, bool loop);
    // Holds the playhead; resume() goes on from the same frame. Resuming a play once that has
    // stopped on its end frame, or one never started, does nothing.
    void pause();
    void resume();
    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }
    // The frame shown: the start frame right after play, 0 before any play.
    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }

    // The last frame of the timeline (frames run from 0 to it).
    int getLength() const { return m_data->length; }
    // Frames per second.
    float getFrameRate() const { return m_data->frameRate; }
    bool hasAnimation(const std::string& name) const { return m_data->findAnimation(name) != nullptr; }
    const TimelineData& getData() const { return *m_data; }

    // An empty function clears the callback.
    void setFrameEventCallback(FrameEventCallback callback) { m_frameEventCallback = std::move(callback); }
    void setLastFrameCallback(LastFrameCallback callback) { m_lastFrameCallback = std::move(callback); }

    // Shares the file's data and copies both callbacks; not playing, not started.
    TimelineAction* clone() const override;
    // Stopped with its node: no longer playing.
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    // Keyframes, then events, of one frame. False when a callback interrupted the step.
    bool enterFrame(int frame, unsigned generation);
    void applyTracks(int frame);
    Node* resolve(const std::string& path, std::vector<bool>& warned, std::size_t index, const char* what);
    bool interrupted(unsigned generation) const;

    std::shared_ptr<const TimelineData> m_data;
    FrameEventCallback m_frameEventCallback;
    LastFrameCallback m_lastFrameCallback;
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_currentFrame = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_finished = false;  // a play once reached its end
    double m_time = 0.0;      // seconds since the first step of this play
    long long m_passed = -1;  // frames moved since play; -1 until the first step
    unsigned m_generation = 0;  // counts plays, so a step notices one made by a callback
    // Missing nodes are logged once per timeline, not on every pass.
    std::vector<bool> m_warnedEvents;
    std::vector<bool> m_warnedTracks;
};

}  // namespace engine

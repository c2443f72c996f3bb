#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TrackEntry.h"

// A skeleton-animated node: a Skeleton pose over shared SkeletonData, played by animations on
// tracks. Nothing is drawn; bones, slots and their attachments hold what a renderer would read.
//
// Tracks 0 to kMaxTracks - 1 each play one animation at a time; higher tracks pose over lower
// ones where both key the same bone or slot. An animation that stops playing on a track
// (replaced, cleared or followed by a queued one) puts what it keyed back to the setup pose.
//
// Time. The node schedules its own update whenever it enters a running scene (so it advances
// again after a removal with cleanup and a new parent), and stops with pause() and while out
// of the running scene. Each update, in this order:
//   1. Time: dt × the time scale moves every track on, track 0 first. A queued entry takes
//      over when its predecessor reaches its switch time, with the time left over.
//   2. Pose: each track's animation at its time (linear between keys, stepped and bezier
//      curves as keyed), then the bones' world transforms, parents first.
//   3. Listeners, for what step 1 passed, in order per track: start (an entry's first
//      update), events and completes in time order (every key and loop end crossed, however
//      long dt was), end (an entry its queued successor took over from).
// So listeners see the pose at the end of the frame's time.
//
// Listeners. start(track) runs once per entry. complete(track, loopCount) runs at the end of
// every loop of a looping entry with the number of loops done, and once, with 1, when a
// one-shot reaches its end (it then holds its last pose). end(track) runs once for an entry
// whose start ran, when it leaves its track; for setAnimation and clearTrack(s) it runs
// inside that call, after the new state is in place. event(track, event) runs for each event
// key passed. Destroying the node runs no listener.
//
// Re-entrancy. Listeners may set and add animations, clear tracks, replace or empty any
// listener, pause the node, remove it from its parent and drop the last reference to it.
// After a listener set an animation on or cleared a track, that track's remaining notices of
// the update are dropped; once a listener paused the node or took it out of the running
// scene, all remaining notices are dropped (the time they stood for has passed).
namespace engine::skel {

class Animation;
class Bone;
class Skeleton;
class SkeletonData;
class Slot;
struct EventKey;

class SkeletonNode : public Node {
public:
    static constexpr int kMaxTracks = 16;
    // More loops than this within one update report only the last ones (a dt far beyond any
    // frame, or an absurdly short loop).
    static constexpr int kMaxLoopsPerUpdate = 1000;

    using StartListener = std::function<void(int trackIndex)>;
    using EndListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, const SkeletonEvent& event)>;

    // From a ".json" and its ".atlas" (through FileUtils) at `scale`, which multiplies bone
    // and attachment lengths and positions; the data comes from SkeletonDataCache. Null after
    // a log line when a file is missing or malformed.
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile,
                                float scale = 1.f);
    // Over data that another node already uses (SkeletonNode::getSkeletonData). Null after a
    // log line when `data` is null.
    static SkeletonNode* createWithData(SkeletonData* data);

    SkeletonNode();
    ~SkeletonNode() override;
    bool initWithData(SkeletonData* data);

    // Retained by the node; never null once created.
    SkeletonData* getSkeletonData() const { return m_data.get(); }

    // --- tracks ---
    // Plays `name` on the track from its start, replacing what the track plays and queues,
    // also when it is the same animation. Returns the new entry (autoreleased, retained by
    // the track while it plays), or null after a log line for an unknown name or a track
    // outside 0 to kMaxTracks - 1; the track is then left as it was.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues `name` after the track's last entry. `delay` > 0: seconds after that entry's
    // start; <= 0: after one loop of it, plus `delay`. On an empty track it plays at once,
    // its track time waiting `delay` seconds first. Null as setAnimation.
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.f);
    // What the track plays now, or null.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    // Multiplies dt for every track: 1 normal, 0 frozen. Negative and non-finite values are
    // logged and ignored (time runs forwards only).
    void setTimeScale(float scale);
    float getTimeScale() const { return m_timeScale; }

    // --- listeners (an empty function removes one) ---
    void setStartListener(StartListener listener) { m_startListener = std::move(listener); }
    void setEndListener(EndListener listener) { m_endListener = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { m_completeListener = std::move(listener); }
    void setEventListener(EventListener listener) { m_eventListener = std::move(listener); }

    // --- bones and slots ---
    // Null when the skeleton has none of that name (not logged: callers probe for optional
    // bones).
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    // The axis-aligned box, in node space, of the bounding-box attachment in `slotName`: the
    // slot's current attachment when that is a bounding box, else its setup attachment when
    // that is one. Taken from the pose of the last update. With `flipX` the box is mirrored
    // about x = 0, as a node scaled by -1 in x shows it in its parent. A zero rect, logged
    // once per name, for an unknown slot or a slot without a bounding box.
    Rect getSlotBoundingBox(const std::string& slotName, bool flipX = false) const;
    // Bones and slots back to setup, world transforms included.
    void setToSetupPose();

    // --- Node ---
    // Schedules the update (again after a cleanup).
    void onEnter() override;
    // The steps at the top of this file. May release `this` only after it returns.
    void update(float dt) override;

private:
    struct Track {
        RefPtr<TrackEntry> current;
        std::vector<RefPtr<TrackEntry>> queue;
        // Bumped by setAnimation and clearTrack(s): notices of the update made before are stale.
        unsigned generation = 0;
    };
    struct Notice {
        enum class Kind { Start, Event, Complete, End };
        Kind kind;
        int trackIndex;
        unsigned generation;
        RefPtr<TrackEntry> entry;
        int loopCount = 0;
        const EventKey* key = nullptr;
    };

    bool checkTrack(int trackIndex) const;
    const Animation* animationNamed(const std::string& name) const;
    Track& trackAt(int trackIndex);
    void advanceTrack(int trackIndex, double delta, std::vector<Notice>& out);
    void passKeys(TrackEntry& entry, int trackIndex, double from, double to, std::vector<Notice>& out);
    void applyPose();
    void deliver(std::vector<Notice>& notices);
    // Runs the end listener for an entry that has started and not ended.
    void deliverEnd(int trackIndex, TrackEntry* entry);
    void logOnce(const std::string& what) const;

    RefPtr<SkeletonData> m_data;
    std::unique_ptr<Skeleton> m_skeleton;  // over m_data
    std::vector<Track> m_tracks;           // grown on first use of an index
    float m_timeScale = 1.f;
    bool m_updating = false;
    StartListener m_startListener;
    EndListener m_endListener;
    CompleteListener m_completeListener;
    EventListener m_eventListener;
    mutable std::set<std::string> m_logged;  // queries already reported
};

}  // namespace engine::skel

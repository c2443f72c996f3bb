/*
 * Plays animations on numbered tracks over one skeleton and tells listeners when entries start,
 * end, complete a loop or pass an event key. An update works in three stages: it advances the
 * tracks while collecting notices, poses the skeleton, then delivers the notices, so listeners see
 * the finished pose. Setting or clearing a track takes effect at once and raises that track's
 * generation, which marks its notices collected earlier as stale. Listeners may call back into the
 * node, so methods that call them hold a reference to it and finish their own changes to the track
 * first.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace engine::skel {

namespace {
// Without a director there is no scheduler to ask, and the node counts as not paused.
bool isPausedInScheduler(const void* node) {
    Director* d = Director::peekInstance();
    return d && d->getScheduler()->isTargetPaused(node);
}
}  // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile,
                                   float scale) {
    SkeletonData* data = SkeletonDataCache::getInstance()->getSkeletonData(jsonFile, atlasFile, scale);
    return data ? createWithData(data) : nullptr;
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
    if (!data) {
        log("skeleton: a skeleton node asked for without data");
        return nullptr;
    }
    auto* node = new SkeletonNode();
    if (!node->initWithData(data)) {
        // A failed node has not been handed to the autorelease pool yet, so it is deleted
        // directly.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

// The other methods use m_data and m_skeleton without a null check, so a node is usable only after
// this has returned true.
bool SkeletonNode::initWithData(SkeletonData* data) {
    if (!Node::init() || !data) return false;
    m_data = data;
    m_skeleton = std::make_unique<Skeleton>(data);
    return true;
}

// --- tracks ---

bool SkeletonNode::checkTrack(int trackIndex) const {
    if (trackIndex >= 0 && trackIndex < kMaxTracks) return true;
    log("skeleton: \"%s\" has no track %d (tracks are 0 to %d)", m_data->getJsonFile().c_str(),
        trackIndex, kMaxTracks - 1);
    return false;
}

const Animation* SkeletonNode::animationNamed(const std::string& name) const {
    const Animation* a = m_data->findAnimation(name);
    if (!a) log("skeleton: \"%s\" has no animation \"%s\"", m_data->getJsonFile().c_str(), name.c_str());
    return a;
}

// Expects an index that checkTrack accepted. Asking for track 3 on a new node creates tracks 0 to
// 3, the lower ones with no current entry, which updating and posing skip. Growing may move the
// tracks, so a Track reference must not be used after anything that can add one, listeners
// included.
SkeletonNode::Track& SkeletonNode::trackAt(int trackIndex) {
    if (static_cast<std::size_t>(trackIndex) >= m_tracks.size())
        m_tracks.resize(static_cast<std::size_t>(trackIndex) + 1);
    return m_tracks[static_cast<std::size_t>(trackIndex)];
}

// The returned entry is autoreleased and the track holds its own reference; a caller keeping the
// pointer longer needs one too. The new entry is in place before the old one's end is told, so a
// listener that calls getCurrent or setAnimation works on the new state. Nothing touches `track`
// after deliverEnd, since the listener may have grown m_tracks.
TrackEntry* SkeletonNode::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!checkTrack(trackIndex)) return nullptr;
    const Animation* animation = animationNamed(name);
    if (!animation) return nullptr;
    RefPtr<SkeletonNode> self(this);  // the end listener may drop the node
    auto* entry = new TrackEntry(m_data.get(), animation, trackIndex, loop);
    entry->autorelease();
    Track& track = trackAt(trackIndex);
    ++track.generation;
    RefPtr<TrackEntry> old = track.current;
    track.current = entry;
    track.queue.clear();  // queued entries never started: nothing to report
    if (old) {
        m_skeleton->resetKeyed(*old->m_animation);
        deliverEnd(trackIndex, old.get());
    }
    return entry;
}

TrackEntry* SkeletonNode::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (!checkTrack(trackIndex)) return nullptr;
    const Animation* animation = animationNamed(name);
    if (!animation) return nullptr;
    if (!std::isfinite(delay)) {
        log("skeleton: \"%s\" animation \"%s\" queued with delay %g; 0 used instead",
            m_data->getJsonFile().c_str(), name.c_str(), static_cast<double>(delay));
        delay = 0.f;
    }
    auto* entry = new TrackEntry(m_data.get(), animation, trackIndex, loop);
    entry->autorelease();
    Track& track = trackAt(trackIndex);
    // On an empty track the entry becomes current at once and the delay is a wait before it plays;
    // a negative delay counts as 0.
    if (!track.current) {
        entry->m_delayLeft = std::max(0.f, delay);
        track.current = entry;
        return entry;
    }
    const TrackEntry& last = track.queue.empty() ? *track.current : *track.queue.back();
    // The switch time is measured on the track time of the entry before this one. A positive delay
    // is that time itself; otherwise it counts back from the end of one pass. After a 2 s
    // animation, delay 0 switches at 2, -0.5 at 1.5, and -3 is held at 0.
    entry->m_switchAt = delay > 0.f ? delay : std::max(0.0, static_cast<double>(last.getDuration()) + delay);
    track.queue.push_back(entry);
    return entry;
}

// Unlike checkTrack this logs nothing: an index out of range and a track never used both give
// null. An entry still waiting out its delay is already current.
TrackEntry* SkeletonNode::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<std::size_t>(trackIndex)].current.get();
}

void SkeletonNode::clearTrack(int trackIndex) {
    if (!checkTrack(trackIndex) || static_cast<std::size_t>(trackIndex) >= m_tracks.size()) return;
    RefPtr<SkeletonNode> self(this);
    Track& track = m_tracks[static_cast<std::size_t>(trackIndex)];
    ++track.generation;
    RefPtr<TrackEntry> old = track.current;
    track.current.reset();
    track.queue.clear();
    if (old) {
        m_skeleton->resetKeyed(*old->m_animation);
        deliverEnd(trackIndex, old.get());
    }
}

void SkeletonNode::clearTracks() {
    RefPtr<SkeletonNode> self(this);
    // Every track is empty before the first end listener runs.
    std::vector<RefPtr<TrackEntry>> ended;
    for (Track& track : m_tracks) {
        ++track.generation;
        // Null entries are pushed too, so that an index in `ended` remains the track number given
        // to the listener.
        ended.push_back(track.current);
        track.current.reset();
        track.queue.clear();
    }
    for (std::size_t i = 0; i < ended.size(); ++i) {
        if (!ended[i]) continue;
        m_skeleton->resetKeyed(*ended[i]->m_animation);
        deliverEnd(static_cast<int>(i), ended[i].get());
    }
}

void SkeletonNode::setTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused along with negative values. Zero is
    // accepted and freezes the tracks.
    if (!(scale >= 0.f) || !std::isfinite(scale)) {
        log("skeleton: \"%s\" time scale %g refused; it stays %g", m_data->getJsonFile().c_str(),
            static_cast<double>(scale), static_cast<double>(m_timeScale));
        return;
    }
    m_timeScale = scale;
}

// --- bones and slots ---

Bone* SkeletonNode::findBone(const std::string& name) const { return m_skeleton->findBone(name); }

Slot* SkeletonNode::findSlot(const std::string& name) const { return m_skeleton->findSlot(name); }

Rect SkeletonNode::getSlotBoundingBox(const std::string& slotName, bool flipX) const {
    const Slot* slot = m_skeleton->findSlot(slotName);
    if (!slot) {
        logOnce("has no slot \"" + slotName + "\"");
        return Rect();
    }
    // The slot's present attachment is used if it is a bounding box, otherwise the one from its
    // setup pose, so the box can still be found while the slot shows something else.
    const Attachment* box = slot->getAttachment();
    if (!box || box->type != AttachmentType::BoundingBox) {
        box = slot->getData()->setupAttachment;
        if (box && box->type != AttachmentType::BoundingBox) box = nullptr;
    }
    if (!box) {
        logOnce("slot \"" + slotName + "\" has no bounding box");
        return Rect();
    }
    Rect r = Skeleton::boundingBoxOf(*slot, *box, m_skeleton->getBones());
    // Mirrors about x = 0, where the right edge becomes the left one: a box from 10 to 40 has x 10
    // and width 30, and its new x is -40.
    if (flipX) r.origin.x = -(r.origin.x + r.size.width);
    return r;
}

// World transforms are recomputed here so that bone and box queries are right before the next
// update. The tracks are left alone, and the next update poses their animations again.
void SkeletonNode::setToSetupPose() {
    m_skeleton->setToSetupPose();
    m_skeleton->updateWorldTransform();
}

void SkeletonNode::logOnce(const std::string& what) const {
    if (m_logged.insert(what).second) log("skeleton: \"%s\" %s", m_data->getJsonFile().c_str(), what.c_str());
}

// --- time ---

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::update(float dt) {
    if (m_updating) return;  // asked from one of its own listeners: the outer update goes on
    if (!(dt >= 0.f) || !std::isfinite(dt)) {
        logOnce("ignores an update with dt " + std::to_string(dt));
        return;
    }
    RefPtr<SkeletonNode> self(this);  // a listener may drop the last reference
    m_updating = true;
    // 1. Time.
    std::vector<Notice> notices;
    const double delta = static_cast<double>(dt) * m_timeScale;
    // Advancing calls no listener, so m_tracks cannot change size during this loop.
    for (std::size_t i = 0; i < m_tracks.size(); ++i) advanceTrack(static_cast<int>(i), delta, notices);
    // 2. Pose.
    applyPose();
    // 3. Listeners.
    deliver(notices);
    m_updating = false;
}

// Spends `delta` on the track, passing what is left at a switch to the next entry. With the
// current entry at 1.9, a delta of 0.3 and a switch at 2.0, it plays to 2.0 and its successor gets
// 0.2. Several short entries can go by in one call.
void SkeletonNode::advanceTrack(int trackIndex, double delta, std::vector<Notice>& out) {
    Track& track = m_tracks[static_cast<std::size_t>(trackIndex)];
    RefPtr<TrackEntry> entry = track.current;
    while (entry) {
        // The start is reported on the entry's first update, even if its delay is still running.
        if (!entry->m_startQueued) {
            entry->m_startQueued = true;
            out.push_back({Notice::Kind::Start, trackIndex, track.generation, entry});
        }
        // A delay of 0.1 under a delta of 0.25 leaves 0.15 to play. A delay used up exactly goes
        // on with 0, so keys at time 0 are passed in this same update.
        if (entry->m_delayLeft > 0.0) {
            const double used = std::min(delta, entry->m_delayLeft);
            entry->m_delayLeft -= used;
            delta -= used;
            if (entry->m_delayLeft > 0.0) return;
        }
        const TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
        const double from = entry->m_trackTime;
        double to = from + delta;
        const bool switching = next && to >= next->m_switchAt;
        // If the entry is already beyond the switch time, it stays where it is and the whole delta
        // goes to the successor.
        if (switching) to = std::max(from, next->m_switchAt);
        passKeys(*entry, trackIndex, from, to, out);
        entry->m_trackTime = to;
        if (!switching) return;
        delta = from + delta - to;
        // The reference is taken before the erase, which drops the queue's own; `next` must not be
        // used from here on.
        RefPtr<TrackEntry> successor = track.queue.front();
        track.queue.erase(track.queue.begin());
        m_skeleton->resetKeyed(*entry->m_animation);
        // The generation is not raised at a queued switch, so the outgoing entry's events and
        // completions from this update are still delivered.
        out.push_back({Notice::Kind::End, trackIndex, track.generation, entry});
        track.current = successor;
        entry = successor;
    }
}

void SkeletonNode::passKeys(TrackEntry& entry, int trackIndex, double from, double to,
                            std::vector<Notice>& out) {
    const Animation& animation = *entry.m_animation;
    const unsigned generation = m_tracks[static_cast<std::size_t>(trackIndex)].generation;
    // The first pass includes its start, so keys at time 0 are reported once.
    const bool first = !entry.m_keysStarted;
    entry.m_keysStarted = true;
    // The span excludes its start and includes its end, so a key on the border of two updates is
    // reported once: at time 2 it belongs to the update from 1 to 2, not to the one from 2 to 3.
    auto passed = [&](double t) { return (first ? t >= from : t > from) && t <= to; };
    auto event = [&](const EventKey& key) {
        Notice n{Notice::Kind::Event, trackIndex, generation, &entry};
        // The notice points into the animation's key list, which must stay unchanged until deliver
        // has run.
        n.key = &key;
        out.push_back(std::move(n));
    };
    auto complete = [&](long loops) {
        Notice n{Notice::Kind::Complete, trackIndex, generation, &entry};
        n.loopCount = static_cast<int>(std::min<long>(loops, 2147483647L));
        out.push_back(std::move(n));
    };
    const std::vector<EventKey>& keys = animation.getEventKeys();
    const double duration = animation.getDuration();
    if (duration <= 0.0) {
        // Nothing to loop over: its keys and its one completion come with its first update.
        if (!first) return;
        for (const EventKey& k : keys) event(k);
        complete(1);
        return;
    }
    if (!entry.m_loop) {
        for (const EventKey& k : keys)
            if (passed(k.time)) event(k);
        // Track time runs on past the duration, so only the update that crosses it reports the
        // completion. Keys at the very end come before it.
        if (passed(duration)) complete(1);
        return;
    }
    // Loop n covers [n × duration, (n + 1) × duration]. A key at the very end of a loop and
    // the next loop's key at 0 stand at the same time: the first, the loop's end, then the
    // second. Keys of loops before the one holding `from` were all passed already.
    long loop = static_cast<long>(std::floor(from / duration));
    const long lastLoop = static_cast<long>(std::floor(to / duration));
    if (lastLoop - loop > kMaxLoopsPerUpdate) {
        logOnce("animation \"" + animation.getName() + "\" loops more than " +
                std::to_string(kMaxLoopsPerUpdate) + " times in one update; only the last report");
        // Only the starting loop moves forward, so the completions that are reported keep their
        // true loop numbers.
        loop = lastLoop - kMaxLoopsPerUpdate;
    }
    // With a duration of 1, going from 0.5 to 2.25 visits loops 0 to 2: the keys after 0.5,
    // completion 1, all keys of loop 1, completion 2, then the keys of loop 2 up to 0.25.
    for (; loop <= lastLoop; ++loop) {
        const double start = static_cast<double>(loop) * duration;
        for (const EventKey& k : keys)
            if (passed(start + k.time)) event(k);
        if (passed(start + duration)) complete(loop + 1);
    }
}

// Tracks are applied in index order to the same skeleton, and world transforms are computed once
// after the last. An entry waiting out its delay is applied too.
void SkeletonNode::applyPose() {
    for (const Track& track : m_tracks)
        if (track.current) m_skeleton->apply(*track.current->m_animation, track.current->getAnimationTime());
    m_skeleton->updateWorldTransform();
}

void SkeletonNode::deliver(std::vector<Notice>& notices) {
    // The state at the beginning is kept because only a change made by a listener stops delivery.
    // A node updated by hand while paused or outside a running scene still gets its notices.
    const bool wasRunning = isRunning();
    const bool wasPaused = isPausedInScheduler(this);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        Notice& n = notices[i];
        if ((wasRunning && !isRunning()) || (!wasPaused && isPausedInScheduler(this))) {
            // Entries whose start was not told yet tell it on their next update.
            for (std::size_t j = i; j < notices.size(); ++j)
                if (notices[j].kind == Notice::Kind::Start) notices[j].entry->m_startQueued = false;
            return;
        }
        // Ends skip the generation check: an entry that gave way to its successor has still ended,
        // even if an earlier listener has since replaced the track's contents.
        if (n.kind == Notice::Kind::End) {
            deliverEnd(n.trackIndex, n.entry.get());
            continue;
        }
        const std::size_t t = static_cast<std::size_t>(n.trackIndex);
        if (t >= m_tracks.size() || m_tracks[t].generation != n.generation) continue;
        switch (n.kind) {
        case Notice::Kind::Start: {
            // Set before the call, and without a listener too, so that a start listener which
            // replaces the animation gets the matching end.
            n.entry->m_startDelivered = true;
            StartListener listener = m_startListener;  // a copy: the listener may replace itself
            if (listener) listener(n.trackIndex);
            break;
        }
        case Notice::Kind::Event: {
            const EventKey& key = *n.key;
            SkeletonEvent event;
            event.name = m_data->getEvents()[static_cast<std::size_t>(key.eventIndex)].name;
            event.intValue = key.intValue;
            event.floatValue = key.floatValue;
            event.stringValue = key.stringValue;
            event.time = key.time;
            EventListener listener = m_eventListener;
            if (listener) listener(n.trackIndex, event);
            break;
        }
        case Notice::Kind::Complete: {
            CompleteListener listener = m_completeListener;
            if (listener) listener(n.trackIndex, n.loopCount);
            break;
        }
        case Notice::Kind::End: break;
        }
    }
}

// An end is told at most once, and only for an entry whose start was told. The flag is set before
// the call, so a listener that clears the track again cannot cause a second one. The caller must
// hold a reference to the entry.
void SkeletonNode::deliverEnd(int trackIndex, TrackEntry* entry) {
    if (!entry->m_startDelivered || entry->m_endDelivered) return;
    entry->m_endDelivered = true;
    EndListener listener = m_endListener;
    if (listener) listener(trackIndex);
}

}  // namespace engine::skel

#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Per-frame updates and interval timers on any object (targets are plain addresses: a timer
// can belong to a node or to any other object). The scheduler never retains its targets;
// an object must unschedule itself before it dies (Node does so in its destructor).
//
// One frame (`update(dt)`):
//   1. per-target updates, in order of registration;
//   2. interval timers, in order of registration.
// Scheduling and unscheduling inside a callback is safe: the frame walks a snapshot, skips
// entries removed meanwhile and starts new entries on the next frame.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    // Tolerance of interval comparisons, seconds: 36000 frames of 1/60 s reach 600 s.
    static constexpr double kTimeEpsilon = 1e-5;

    Scheduler();
    ~Scheduler() override;

    // An interval timer under (target, key): fires when the frame times added up since the
    // last firing reach `interval` (0: every frame), then counts again from 0; the first firing
    // comes after `delay` instead when it is above 0. Fires 1 + `repeat` times, or until
    // unscheduled with kRepeatForever. Scheduling an existing key replaces its interval.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(callback, target, interval, kRepeatForever, 0.f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // `callback(dt)` every frame for the target; one per target.
    void scheduleUpdate(void* target, const Callback& callback, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Everything of the target: updates and timers.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs `fn` at the start of the next frame (the director's input phase), in order.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs the queued functions; called by the director.
    void runQueuedFunctions();

    void update(float dt);

private:
    struct Entry {
        void* target = nullptr;
        std::string key;  // empty for an update
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned repeat = kRepeatForever;
        unsigned timesFired = 0;
        bool isUpdate = false;
        bool removed = false;
        bool fresh = true;  // scheduled during this frame: starts next frame
    };
    using EntryPtr = std::shared_ptr<Entry>;

    EntryPtr findTimer(const void* target, const std::string& key) const;
    EntryPtr findUpdate(const void* target) const;
    void purgeRemoved();

    std::vector<EntryPtr> m_updates;
    std::vector<EntryPtr> m_timers;
    // Looked up for every entry every frame, and a level pools thousands of paused nodes.
    std::unordered_set<const void*> m_pausedTargets;
    std::vector<std::function<void()>> m_queued;
    bool m_inUpdate = false;
};

}  // namespace engine

/*
 * Keeps two lists of shared entries, updates and interval timers, and goes through both once per
 * update call, passing over entries whose target is in the paused set. Unscheduling only marks an
 * entry as removed: the lists are purged at once outside a frame, or when the outermost update
 * ends, so lookups have to skip marked entries. Functions queued for the main thread wait in a
 * list of their own, which runQueuedFunctions empties and update never touches.
 */
#include "engine/app/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::EntryPtr Scheduler::findTimer(const void* target, const std::string& key) const {
    for (const EntryPtr& e : m_timers)
        if (!e->removed && e->target == target && e->key == key) return e;
    return nullptr;
}

Scheduler::EntryPtr Scheduler::findUpdate(const void* target) const {
    for (const EntryPtr& e : m_updates)
        if (!e->removed && e->target == target) return e;
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // Refused without a log line, and before the pause below can take effect.
    if (!callback || key.empty()) return;
    // The pause belongs to the target, not the timer: true also holds back its other timers and
    // its update, while false does not resume a target paused earlier.
    if (paused) pauseTarget(target);
    // An existing timer keeps its elapsed time, delay, repeat and firing count. With 0.4 s elapsed
    // and no delay, a new interval of 0.3 s makes it due the next time it is visited.
    if (EntryPtr existing = findTimer(target, key)) {
        existing->interval = interval > 0.f ? interval : 0.0;
        existing->callback = callback;
        return;
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key;
    e->callback = callback;
    e->interval = interval > 0.f ? interval : 0.0;
    e->delay = delay > 0.f ? delay : 0.0;
    e->repeat = repeat;
    // A timer added by an update callback still gets into this frame's timer snapshot, which is
    // taken later; the flag makes it wait for the next frame.
    e->fresh = m_inUpdate;
    m_timers.push_back(e);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (EntryPtr e = findTimer(target, key)) e->removed = true;
    if (!m_inUpdate) purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, const Callback& callback, bool paused) {
    if (!callback) return;
    if (paused) pauseTarget(target);
    if (EntryPtr existing = findUpdate(target)) {
        existing->callback = callback;
        return;
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->callback = callback;
    e->isUpdate = true;
    e->fresh = m_inUpdate;
    m_updates.push_back(e);
}

void Scheduler::unscheduleUpdate(void* target) {
    if (EntryPtr e = findUpdate(target)) e->removed = true;
    if (!m_inUpdate) purgeRemoved();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::unscheduleAllForTarget(void* target) {
    for (EntryPtr& e : m_updates)
        if (e->target == target) e->removed = true;
    for (EntryPtr& e : m_timers)
        if (e->target == target) e->removed = true;
    // Targets are bare addresses, so a leftover pause would also hold back a new object created at
    // the same address.
    m_pausedTargets.erase(target);
    if (!m_inUpdate) purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (EntryPtr& e : m_updates) e->removed = true;
    for (EntryPtr& e : m_timers) e->removed = true;
    m_pausedTargets.clear();
    if (!m_inUpdate) purgeRemoved();
}

void Scheduler::pauseTarget(void* target) { m_pausedTargets.insert(target); }

void Scheduler::resumeTarget(void* target) { m_pausedTargets.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return m_pausedTargets.count(target) != 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    if (fn) m_queued.push_back(std::move(fn));
}

void Scheduler::runQueuedFunctions() {
    // Functions queued while these run wait for the next frame.
    std::vector<std::function<void()>> batch;
    batch.swap(m_queued);
    for (auto& fn : batch) fn();
}

void Scheduler::purgeRemoved() {
    auto gone = [](const EntryPtr& e) { return e->removed; };
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), gone), m_updates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), gone), m_timers.end());
}

void Scheduler::update(float dt) {
    // A callback may call update again; only the outermost call resets the flag and purges.
    const bool outer = !m_inUpdate;
    m_inUpdate = true;
    for (EntryPtr& e : m_updates) e->fresh = false;
    for (EntryPtr& e : m_timers) e->fresh = false;

    // 1. Updates, in order of registration. Copies of the shared pointers keep an entry alive
    //    while its callback runs, whatever the callback unschedules.
    std::vector<EntryPtr> updates = m_updates;
    for (const EntryPtr& e : updates) {
        if (e->removed || e->fresh || isTargetPaused(e->target)) continue;
        // Called through a copy, because scheduling the same target again from inside replaces
        // e->callback while it is running.
        Callback cb = e->callback;
        cb(dt);
    }

    // 2. Interval timers.
    std::vector<EntryPtr> timers = m_timers;
    for (const EntryPtr& e : timers) {
        if (e->removed || e->fresh || isTargetPaused(e->target)) continue;
        e->elapsed += dt;
        // The delay stands in for the interval until the first firing: delay 1.0 and interval 0.5
        // fire at about 1.0, 1.5 and 2.0 s.
        const bool waitingForDelay = e->timesFired == 0 && e->delay > 0.0;
        const double due = waitingForDelay ? e->delay : e->interval;
        if (e->elapsed + kTimeEpsilon < due) continue;
        // One firing per frame however long the frame; the count starts again from 0.
        const float elapsed = static_cast<float>(e->elapsed);
        e->elapsed = 0.0;
        ++e->timesFired;
        // With repeat 2 the third firing is the last, as 3 > 2. The entry is marked before its
        // callback runs, so the callback can schedule the same key as a new timer.
        const bool last = e->repeat != kRepeatForever && e->timesFired > e->repeat;
        if (last) e->removed = true;
        Callback cb = e->callback;
        cb(elapsed);
    }

    if (outer) {
        m_inUpdate = false;
        purgeRemoved();
    }
}

}  // namespace engine

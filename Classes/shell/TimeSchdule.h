#pragma once

#include "engine/base/Ref.h"

// The energy timer: one energy point for every interval (600 s at start-up) of running frame
// time, up to the profile's cap of 20, saved each time. It counts on the director's scheduler,
// so time while the frame loop is stopped or the director paused (the app in the background)
// earns nothing, and a stalled frame earns at most one point. The count starts afresh on
// every start of the app.
//
// Made once by start-up with plain allocation and kept for the whole run; nothing retains it.
class TimeSchdule : public engine::Ref {
public:
    static constexpr float kEnergyIntervalSeconds = 600.f;

    // The timer, registered with the director's scheduler.
    static TimeSchdule* create(float intervalSeconds);
    // Unregisters and deletes the timer (tests; the game never does).
    static void destroyInstance();

    // The timer once made; null before.
    static TimeSchdule* m_pSchedule;

    ~TimeSchdule() override;

    // Every interval: one more energy through the profile (which saves).
    void Update(float elapsed);

private:
    explicit TimeSchdule(float intervalSeconds);
};

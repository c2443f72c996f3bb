/*
 * Adds one energy point to the profile at each tick of a scheduler entry. The constructor makes
 * that entry and publishes the object in m_pSchedule; the destructor takes both back.
 */
#include "shell/TimeSchdule.h"

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "profile/uiData.h"

namespace {
constexpr const char* kTimerKey = "TimeSchdule::Update";
}

TimeSchdule* TimeSchdule::m_pSchedule = nullptr;

TimeSchdule* TimeSchdule::create(float intervalSeconds) { return new TimeSchdule(intervalSeconds); }

void TimeSchdule::destroyInstance() {
    if (!m_pSchedule) return;
    TimeSchdule* timer = m_pSchedule;
    // Cleared before the release, so the pointer no longer leads to a timer that is being
    // destroyed.
    m_pSchedule = nullptr;
    timer->release();
}

TimeSchdule::TimeSchdule(float intervalSeconds) {
    // The callback captures this, so the entry must not outlive the object. The target and
    // kTimerKey together identify it for unschedule.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { Update(dt); }, this,
                                                              intervalSeconds, false, kTimerKey);
    m_pSchedule = this;
}

TimeSchdule::~TimeSchdule() {
    // The director may already be gone (its scheduler with it) when the process ends.
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler()->unschedule(kTimerKey, this);
    if (m_pSchedule == this) m_pSchedule = nullptr;
}

void TimeSchdule::Update(float) { uiData::getInstance()->alert_role_enegry(1); }

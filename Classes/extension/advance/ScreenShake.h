#pragma once

#include "engine/actions/Action.h"

// Shakes its target around where it stood at the start: each step puts it at the start
// position plus a random offset of at most strength × elapsed fraction per axis, so the shake
// starts still and is strongest at its end. When it stops (at its end or earlier) the target
// goes back exactly to the start position.
class ScreenShake : public engine::ActionInterval {
public:
    // `duration` in seconds, strengths in points.
    static ScreenShake* createWithStrength(float duration, float strengthX, float strengthY);
    static ScreenShake* create(float duration, float strength);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    ScreenShake() = default;
    bool initWithStrength(float duration, float strengthX, float strengthY);

    float m_fStartX = 0.f;  // target position at start, points
    float m_fStartY = 0.f;
    float m_fStrengthX = 0.f;
    float m_fStrengthY = 0.f;
};

#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

// Takes a ProgressTimer's percentage from where it is at the start to `percent` over the
// duration. On a target that is no ProgressTimer it does nothing, after a log line.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_to = 0.f;
    float m_from = 0.f;
    ProgressTimer* m_timer = nullptr;  // weak: the action manager retains the target
};

}  // namespace engine

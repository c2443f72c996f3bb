#pragma once

#include "engine/scene/ProgressTo.h"

namespace engine {

// Takes a ProgressTimer's percentage from `from` to `to` over the duration, whatever it was
// before. On a target that is no ProgressTimer it does nothing, after a log line.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);

    ProgressFromTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    float m_start = 0.f;
};

}  // namespace engine

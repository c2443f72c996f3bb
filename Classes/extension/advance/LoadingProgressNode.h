#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ProgressTimer;
class Sprite;
class SpriteFrame;
}  // namespace engine

// A member function of the handler's target, called with the percentage (0 to 100).
typedef void (engine::Ref::*SEL_LoadingProgressHandler)(float);
#define loadingprogress_selector(_SELECTOR) static_cast<SEL_LoadingProgressHandler>(&_SELECTOR)

// A background picture with a bar that fills from left to right over a fixed time once
// started, reporting the bar's percentage to its handler every frame from then on (also after
// it is full; there is no separate completion call). Positioned by its anchor.
class LoadingProgressNode : public engine::Layer {
public:
    static LoadingProgressNode* create();
    // Both frames must be given; `duration` in seconds.
    static LoadingProgressNode* createWithFrame(engine::SpriteFrame* background, engine::SpriteFrame* bar,
                                                float duration);
    LoadingProgressNode();
    ~LoadingProgressNode() override;
    bool init() override;
    virtual bool initWithFrame(engine::SpriteFrame* background, engine::SpriteFrame* bar, float duration);

    // The target is not retained and must outlive the handler; a null target is not called.
    void setLoadHandle(engine::Ref* target, SEL_LoadingProgressHandler handler);
    // Once only (a second start is a programming error).
    void start();
    bool isStarted() const { return m_bStarted; }
    // Weak: held by this node as a child.
    engine::ProgressTimer* getProgressTimer() const { return m_pProgressTimer; }

    void update(float dt) override;

private:
    engine::SpriteFrame* m_pBackgroundFrame = nullptr;  // retained: released in the destructor
    engine::SpriteFrame* m_pBarFrame = nullptr;         // retained: released in the destructor
    engine::Sprite* m_pBackgroundSprite = nullptr;      // retained: released in the destructor
    engine::Sprite* m_pBarSprite = nullptr;             // retained: released in the destructor
    engine::Ref* m_pLoadTarget = nullptr;               // not owned
    SEL_LoadingProgressHandler m_tLoadHandle = nullptr;
    engine::ProgressTimer* m_pProgressTimer = nullptr;  // retained: released in the destructor
    bool m_bStarted = false;
    float m_fDuration = 0.f;  // seconds
};

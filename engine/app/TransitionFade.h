#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

// Replaces the running scene through a fade of `duration` seconds: the new scene enters at
// once (input is held back meanwhile), the old one stays until the fade ends, then it exits,
// is cleaned up and released, and the new scene becomes the running scene.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    ~TransitionFade() override;

    bool isTransition() const override { return true; }
    float getDuration() const { return m_duration; }
    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    const Color3B& getFadeColor() const { return m_fadeColor; }
    // 0 to 1 over the fade, for a renderer's cover colour.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    TransitionFade() = default;
    bool initWithScene(float duration, Scene* scene, const Color3B& color);
    void tick(float dt);
    void finish();

    float m_duration = 0.f;
    double m_elapsed = 0.0;
    Color3B m_fadeColor;
    Scene* m_inScene = nullptr;   // retained
    Scene* m_outScene = nullptr;  // retained
    bool m_finished = false;
};

}  // namespace engine

#pragma once

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Shows an Animation's frames on a Sprite, each for its delay, over the animation's duration;
// the last frame stays at the end unless the animation restores the original one. On a
// target that is no Sprite it does nothing, after a log line.
class Animate : public ActionInterval {
public:
    // Autoreleased; null after a log line for a null animation or one without frames.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return m_animation; }

private:
    Animation* m_animation = nullptr;      // retained: released in the destructor
    Sprite* m_sprite = nullptr;            // weak: the action manager retains the target
    SpriteFrame* m_originalFrame = nullptr;  // retained while running, for the restore
    int m_shown = -1;                      // frame index shown last
};

}  // namespace engine

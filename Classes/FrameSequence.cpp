/*
 * Builds effects from numbered frame names: the pattern "a%i.png" with 1 to 3 asks for a1.png,
 * a2.png and a3.png, and a delay of 0.1 makes them last 0.3 seconds. createPlaying puts a sprite
 * on the first frame and runs createAnimate's result on it.
 */
#include "FrameSequence.h"

#include "Tools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

engine::Animate* FrameSequence::createAnimate(const char* pattern, int first, int last, float delay) {
    engine::Animation* animation = engine::Animation::create();
    for (int i = first; i <= last; ++i) animation->addSpriteFrameWithName(Tools::stringWithFormat(pattern, i));
    animation->setDelayPerUnit(delay);
    return engine::Animate::create(animation);  // null, after a log line, without frames
}

engine::Sprite* FrameSequence::createPlaying(const char* pattern, int first, int last, float delay, bool forever) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(Tools::stringWithFormat(pattern, first));
    if (!sprite) return nullptr;
    // Without an animation, as when last is below first, the sprite stays still on its first
    // frame.
    if (engine::Animate* animate = createAnimate(pattern, first, last, delay)) {
        if (forever)
            sprite->runAction(engine::RepeatForever::create(animate));
        else
            sprite->runAction(animate);
    }
    return sprite;
}

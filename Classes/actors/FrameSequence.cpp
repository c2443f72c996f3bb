/*
 * Builds sprites that play numbered frames from the sprite-frame cache. Each builder first makes a
 * sprite on the first frame and gives up if that fails, then attaches the action made by
 * createAnimate(). The caller gets the sprite without a parent and has to add it to a node.
 */
#include "actors/FrameSequence.h"

#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "extension/advance/RemoveSelfAndClean.h"

namespace {

engine::Sprite* onFirstFrame(const FrameSequence::Pattern& frames) {
    return engine::Sprite::createWithSpriteFrameName(FrameSequence::firstFrame(frames));
}

}  // namespace

std::string FrameSequence::firstFrame(const Pattern& frames) {
    // "RPGBAO0%i.png" with first 1 gives "RPGBAO01.png".
    return Tools::stringWithFormat(frames.pattern, frames.first);
}

engine::Animate* FrameSequence::createAnimate(const Pattern& frames) {
    engine::Animation* animation = engine::Animation::create();
    // The last number is included: 1 to 6 makes six names, which agrees with Pattern::seconds().
    for (int i = frames.first; i <= frames.last; ++i)
        animation->addSpriteFrameWithName(Tools::stringWithFormat(frames.pattern, i));
    animation->setDelayPerUnit(frames.delay);
    return engine::Animate::create(animation);  // null, after a log line, without frames
}

engine::Sprite* FrameSequence::createPlaying(const Pattern& frames, bool forever) {
    engine::Sprite* sprite = onFirstFrame(frames);
    if (!sprite) return nullptr;
    // Without an Animate the sprite is still returned and simply stays on its first frame.
    if (engine::Animate* animate = createAnimate(frames)) {
        if (forever)
            sprite->runAction(engine::RepeatForever::create(animate));
        else
            sprite->runAction(animate);
    }
    return sprite;
}

engine::Sprite* FrameSequence::createPlayingOnce(const Pattern& frames) {
    engine::Sprite* sprite = onFirstFrame(frames);
    if (!sprite) return nullptr;
    // The first frame is known, so the Animate has at least that one.
    if (engine::Animate* animate = createAnimate(frames))
        sprite->runAction(engine::Sequence::create(animate, RemoveSelfAndClean::create()));
    return sprite;
}

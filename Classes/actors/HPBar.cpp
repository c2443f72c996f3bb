/*
 * Builds an actor's HP bar and scales its fill. Both sprites and the batch must exist before
 * anything is attached, so a caller gets either a whole bar or null sprites.
 */
#include "actors/HPBar.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

HPBar::Sprites HPBar::create(engine::Node* owner, const char* fillFrame, float height, int z, int tag,
                             const char* who) {
    Sprites bar;
    if (!owner) return bar;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
    engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName(fillFrame);
    engine::SpriteBatchNode* batch =
        background && fill ? engine::SpriteBatchNode::create(kTexture, kCapacity) : nullptr;
    if (!batch) {
        engine::log("%s: the HP bar (%s, %s on %s) is not loaded; no bar", who, kBackgroundFrame,
                    fillFrame, kTexture);
        return bar;
    }
    bar.background = background;
    bar.fill = fill;
    bar.fillWidth = fill->getContentSize().width;
    for (engine::Sprite* sprite : {background, fill}) {
        // Anchored at the left edge, the fill shrinks towards the left when scaled. A width of 60
        // puts that edge at x -30, which centres the full bar on the actor.
        sprite->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        sprite->setPosition(engine::Vec2(-bar.fillWidth / 2.f, height));
    }
    owner->addChild(batch, z, tag);
    batch->addChild(background, 0);
    batch->addChild(fill, 1);
    return bar;
}

void HPBar::refresh(engine::Sprite* fill, float hp, float maxHp) {
    if (!fill) return;
    // 30 of 120 HP gives scale 0.25.
    fill->setScaleX(maxHp > 0.f ? hp / maxHp : 0.f);
}

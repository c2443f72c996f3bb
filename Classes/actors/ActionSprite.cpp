/*
 * Draws an actor's floating numbers as its child nodes, so they move along with it.
 * showPromptOnBody chooses by type: damage is handed to a number object from a pool, a coin gain
 * to showCoinGain, which builds an icon and a label that rise and then remove themselves.
 * promptDoneCallBack is a separate end handler for prompt nodes; neither of the two calls it.
 */
#include "actors/ActionSprite.h"

#include <cstdlib>

#include "enemies/EnemyHurtFS.h"
#include "enemies/EnemyHurtFSPool.h"
#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "extension/advance/NumberLabel.h"
#include "extension/advance/RemoveSelfAndClean.h"

namespace {

constexpr float kDamagePromptY = 60.f;
constexpr float kCoinPromptY = 40.f;
constexpr float kCoinRiseToY = 90.f;
constexpr float kCoinRiseSeconds = 0.6f;
constexpr float kCoinIconScale = 0.3f;

}  // namespace

void ActionSprite::showPromptOnBody(int type, int value) {
    switch (type) {
    case kPromptDamageFirstBear:
    case kPromptDamageSecondBear:
    case kPromptDamageSecondBearAlt: {
        EnemyHurtFS* number = EnemyHurtFSPool::shared()->getEnemyHurtFS();
        number->setPosition(engine::Vec2(0.f, kDamagePromptY));
        number->run(value, type == kPromptDamageFirstBear);
        addChild(number);
        break;
    }
    case kPromptCoins:
        showCoinGain(value);
        break;
    default:
        break;  // 100-104 and every other type show nothing
    }
}

void ActionSprite::showCoinGain(int value) {
    // A drift of -9..9 points: the first draw picks the side, the second the amount.
    float drift = 0.f;
    // Zero can come out of both branches, so a straight rise has a chance of 1 in 10 and each
    // other whole drift 1 in 20.
    if (lrand48() % 2 == 1) {
        drift = float(lrand48() % 10);
    } else {
        drift = -float(lrand48() % 10);
    }

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_jinbi.png");
    NumberLabel* label =
        NumberLabel::create("09", "extension/shuzi_jinqian_11x19.png", 11, 19, '0', false);
    engine::Node* container = engine::Node::create();
    if (icon) {
        icon->setScale(kCoinIconScale);
        icon->setPosition(engine::Vec2(-11.f, 0.f));
        container->addChild(icon);
    }
    if (label) {
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        label->setString(Tools::stringWithFormat(":%d", value));
        label->setPosition(engine::Vec2(2.f, 0.f));
        container->addChild(label);
    }
    container->setPosition(engine::Vec2(0.f, kCoinPromptY));
    // Both points are in the actor's coordinates: the container goes from (0, 40) to (drift, 90)
    // in 0.6 s. The removal must stay last in the sequence, since it ends the node that runs it.
    container->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(kCoinRiseSeconds, engine::Vec2(drift, kCoinRiseToY))),
        RemoveSelfAndClean::create()));
    addChild(container, 1);
}

void ActionSprite::promptDoneCallBack(engine::Node* node) {
    if (!node) return;
    // The tag is read before the removal, because the node may be gone after it.
    if (node->getTag() == kBusyPromptTag) m_bPromptBusy = false;
    node->removeFromParentAndCleanup(true);
}

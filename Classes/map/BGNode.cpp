/*
 * Keeps a sky moving with only two sprites: each update shifts both to the right and then puts the
 * leading one behind the other. init must succeed first, since it creates the sprites and the wrap
 * width that update uses.
 */
#include "map/BGNode.h"

#include "map/HTMXTiledMap.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kSkyPicture = "map/skyBG.png";
constexpr float kSkyScale = 2.f;

}  // namespace

BGNode* BGNode::create() { return engine::createAutoreleased<BGNode>(); }

bool BGNode::init() {
    if (!engine::Node::init()) return false;
    engine::Sprite* first = engine::Sprite::create(kSkyPicture);
    engine::Sprite* second = engine::Sprite::create(kSkyPicture);
    if (!first || !second) {
        engine::log("BGNode: no sky picture %s", kSkyPicture);
        return false;
    }
    for (engine::Sprite* sky : {first, second}) {
        sky->setAnchorPoint(engine::Vec2(0.f, 1.f));
        sky->setScale(kSkyScale);
    }
    first->setPosition(engine::Vec2(0.f, HTMXTiledMap::m_FMapHeight));
    // The second copy starts exactly one drawn width to the left, so the pair joins without a gap.
    second->setPosition(
        engine::Vec2(-second->getContentSize().width * second->getScaleX(), HTMXTiledMap::m_FMapHeight));
    m_fWrapWidth = first->getContentSize().width * first->getScaleX() * 2.f;
    addChild(first);
    addChild(second);
    m_pFirstSky = first;
    m_pSecondSky = second;
    return true;
}

engine::Sprite* BGNode::GetForwardSprite() const {
    return m_pFirstSky->getPositionX() > m_pSecondSky->getPositionX() ? m_pFirstSky : m_pSecondSky;
}

void BGNode::update(float dt) {
    for (engine::Sprite* sky : {m_pFirstSky, m_pSecondSky})
        sky->setPositionX(sky->getPositionX() + kScrollPointsPerSecond * dt);
    engine::Sprite* forward = GetForwardSprite();
    // With a drawn width of 960 the wrap width is 1920: a copy at 854 goes to -1066, just left of
    // its partner at -106.
    if (forward->getPositionX() >= kWrapAtX) forward->setPositionX(forward->getPositionX() - m_fWrapWidth);
}

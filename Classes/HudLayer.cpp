/*
 * Keeps the HUD's state for the running level and passes it on. Boss calls only store values that
 * getters hand out, while the gun counters and the diamond icon act on scene nodes at once. The
 * stick and fire flags are static, so every HUD instance shares them.
 */
#include "HudLayer.h"

#include "ENPoint.h"
#include "GameEventManager.h"
#include "GameWorld.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "RunningStage.h"
#include "StageScene.h"
#include "Tools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "extension/advance/RemoveSelfAndClean.h"

bool HudLayer::m_bIsHeld = false;
bool HudLayer::m_bIsShooting = false;

HudLayer* HudLayer::create() { return engine::createAutoreleased<HudLayer>(); }

bool HudLayer::init() { return engine::Layer::init(); }

// Input comes back even without a stage, hero or map; only the cell report is skipped then.
void HudLayer::ReleaseTouch() {
    TouchEnable(true);
    StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->getm_pHero() || !stage->getm_pHTMXTiledMap()) return;
    ENPoint cell(stage->getm_pHTMXTiledMap()->tileCoordForPosition(stage->getm_pHero()->getPosition()));
    GameEventManager::getInstance()->updateHeroPosition(cell);
}

void HudLayer::HoldTouch() {
    TouchEnable(false);
    // Being static, a flag left true would outlast this layer.
    m_bIsHeld = false;
    m_bIsShooting = false;
}

// Hiding ignores the other arguments, so the last stored HP and kind stay readable.
void HudLayer::ShowBossHPNode(bool show, float hp, float maxHp, int kind) {
    m_bBossHPShown = show;
    if (show) ShowBossHP(hp, maxHp, kind);
}

void HudLayer::ShowBossHP(float hp, float maxHp, int kind) {
    m_fBossHP = hp;
    m_fBossMaxHP = maxHp;
    m_nBossKind = kind;
}

void HudLayer::showHasGotAZuanShi(engine::Vec2 mapPoint) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("zuanshi01.png");
    if (!icon) return;
    HTMXTiledMap* map = RunningStage::map();
    // Without a map the point is used unconverted, as a screen position.
    icon->setPosition(map ? map->getScreenPosFromMapPos(mapPoint) : mapPoint);
    addChild(icon, kDiamondIconZ);
    icon->runAction(engine::Sequence::create(
        engine::MoveTo::create(kDiamondFlySeconds, engine::Vec2(kDiamondCounterX, kDiamondCounterY)),
        RemoveSelfAndClean::create()));
}

void HudLayer::updateGunCapacityValue(GunType gun) {
    GameWorld* world = GameWorld::shared();
    const struct {
        engine::TextAtlas* label;
        int entry;
    } counters[] = {{m_pGunBulletNum, 12}, {m_pGunBulletTotal, 13}};
    for (const auto& c : counters) {
        // The cast drops any fraction: 29.8 shows as "29".
        if (c.label) c.label->setString(Tools::stringWithFormat("%d", int(world->getGunAttributeCache(gun, c.entry))));
    }
}

/*
 * Makes the level's pick-ups and takes them away again. The factories hand a new pick-up to
 * addProp, directly or through addInDepthOrder, and addProp puts it in the retained list and on
 * the map. Each update then steps the list until it meets a raised removal flag, and takeAway
 * undoes both registrations. That flag also tells createDropPointGoods which boxes of the second
 * array may be used again. Both arrays must be non-null while the level runs, because update,
 * addProp and rebirth use them unchecked.
 */
#include "actors/PropManager.h"

#include <climits>

#include "actors/DropGood.h"
#include "map/HTMXTiledMap.h"
#include "actors/Prop.h"
#include "level/RunningStage.h"
#include "level/StageScene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

using engine::Vec2;

namespace {

// Kinds of the factories other than createCoins (Dormant: no running path reaches them).
constexpr int kFullScreenBomb = 51;
constexpr int kSunShine = 52;
constexpr int kJiaTeLin = 53;
constexpr int kHuoJianTong = 54;
constexpr int kFullScreenBomb2 = 55;
// Shares 55 with kFullScreenBomb2 without a clash: gifts count from 1, so they take kinds 56 to 61
// and end just below kC4.
constexpr int kGunGiftBase = 55;  // gift n is kind 55 + n
constexpr int kC4 = 62;
constexpr int kGodMode = 63;
constexpr int kMaxSpeed = 64;
constexpr int kDoubleAttack = 65;
constexpr int kBleachMode = 66;
constexpr int kJiaHP = 67;
constexpr int kCollect = 73;
constexpr int kLastDropBox = 6;

// Takes a pick-up off the list and the map, keeping it alive until both are done.
void takeAway(engine::Array* props, Prop* prop, bool cleanup) {
    engine::RefPtr<Prop> keep(prop);
    // With cleanup false the pick-up leaves the map with its children still attached;
    // PropManager::rebirth asks for that for kinds 0 to 6.
    if (cleanup) {
        prop->cleanup();
        prop->removeAllChildrenWithCleanup(true);
        prop->stopAllActions();
    }
    props->removeObject(prop);
    prop->removeFromParentAndCleanup(cleanup);
}

}  // namespace

// Goes through the retaining setters, so the manager holds its own references, which the
// destructor gives back.
PropManager::PropManager() {
    setm_pProps(engine::Array::create());
    setm_pDropGoods(engine::Array::create());
}

PropManager::~PropManager() {
    // Must come before the releases, since dropping the array can destroy the pick-ups in it.
    if (m_pDropGoods) m_pDropGoods->forEach([](engine::Ref* object, std::size_t) { static_cast<Prop*>(object)->cleanup(); });
    engine::safeRelease(m_pProps);
    engine::safeRelease(m_pDropGoods);
}

int PropManager::depthOrder(float y) {
    // Floats just below 2^31 lie 128 apart, so y = 100 gives 2147483520 and y = 300 gives
    // 2147483392, while y = 50 rounds back to 2^31.
    const float z = 2147483648.f - y;
    // The literal itself rounds to 2^31, so this catches the values an int cannot hold, whose cast
    // would be undefined.
    if (!(z < 2147483647.f)) return INT_MAX;  // NaN too
    if (z <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(z);
}

void PropManager::setm_pProps(engine::Array* props) { engine::assignRetained(m_pProps, props); }

void PropManager::setm_pDropGoods(engine::Array* goods) { engine::assignRetained(m_pDropGoods, goods); }

void PropManager::update(float dt) {
    Prop* finished = nullptr;
    for (std::size_t i = 0; i < m_pProps->count(); ++i) {
        Prop* prop = m_pProps->at<Prop>(i);
        prop->update(dt);
        if (prop->getm_bRemove()) {
            finished = prop;
            // Leaving the loop here keeps the list unchanged while it is being walked; the removal
            // follows outside.
            break;
        }
    }
    if (finished) takeAway(m_pProps, finished, true);
}

Prop* PropManager::addProp(Prop* prop, int z) {
    // Lets factories pass the result of Prop::create straight in: a failed creation reaches
    // neither list nor map.
    if (!prop) return nullptr;
    m_pProps->addObject(prop);
    if (HTMXTiledMap* map = RunningStage::map()) {
        // A child of this map just gets its new z, as a node cannot be added twice; one under
        // another parent stays there.
        if (prop->getParent() == map)
            prop->setLocalZOrder(z);
        else if (!prop->getParent())
            map->addChild(prop, z);
    }
    return prop;
}

Prop* PropManager::addInDepthOrder(int kind, Vec2 pos, Vec2 endPos) {
    Prop* prop = Prop::create(kind, pos, endPos, 0);
    // The height is read from the finished pick-up, not from pos, so the order fits wherever init
    // has placed it.
    return prop ? addProp(prop, depthOrder(prop->getPositionY())) : nullptr;
}

Prop* PropManager::createCoins(Vec2 pos, Vec2 endPos, int value) {
    return addProp(Prop::create(Prop::kKindCoins, pos, endPos, value), Prop::kCoinZ);
}

Prop* PropManager::createFullScreenBomb(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kFullScreenBomb, pos, endPos); }

Prop* PropManager::createSunShine(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kSunShine, pos, endPos); }

Prop* PropManager::createJiaTeLin(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kJiaTeLin, pos, endPos); }

Prop* PropManager::createHuoJianTong(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kHuoJianTong, pos, endPos); }

Prop* PropManager::createFullScreenBomb2(Vec2 pos, Vec2 endPos) {
    return addProp(Prop::create(kFullScreenBomb2, pos, endPos, 0), INT_MAX);
}

Prop* PropManager::createGunGift(Vec2 pos, int n) {
    // For example, n = 3 gives kind 58, while 0 or 7 falls back to kind 0, a drop box.
    const int kind = n >= 1 && n <= 6 ? kGunGiftBase + n : 0;
    return addInDepthOrder(kind, pos, Vec2());
}

Prop* PropManager::CreateC4(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kC4, pos, endPos); }

Prop* PropManager::createGodMode(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kGodMode, pos, endPos); }

Prop* PropManager::createMaxSpeed(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kMaxSpeed, pos, endPos); }

Prop* PropManager::createDoubleAttack(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kDoubleAttack, pos, endPos); }

Prop* PropManager::createBleachMode(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kBleachMode, pos, endPos); }

Prop* PropManager::createJiaHP(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kJiaHP, pos, endPos); }

Prop* PropManager::createGunDrops(int kind, Vec2 pos, Vec2 endPos) { return addInDepthOrder(kind, pos, endPos); }

Prop* PropManager::createCollect(Vec2 pos, Vec2 endPos) { return addInDepthOrder(kCollect, pos, endPos); }

Prop* PropManager::createSpecialDrop(int kind, Vec2 pos, Vec2 endPos) {
    return addProp(Prop::create(kind, pos, endPos, 0), INT_MAX);
}

Prop* PropManager::initDropsInMap(int kind, Vec2 pos) { return addInDepthOrder(kind, pos, pos); }

Prop* PropManager::createDropPointGoods(DropGood* good, Vec2 pos, Vec2 endPos, int n) {
    if (!good) {
        engine::log("PropManager: a drop point without its bonus makes no drop box");
        return nullptr;
    }
    const int kind = good->getm_eType();
    Prop* prop = nullptr;
    for (std::size_t i = 0; i < m_pDropGoods->count() && !prop; ++i) {
        Prop* spare = m_pDropGoods->at<Prop>(i);
        // An unflagged box is still in use and must not be reset.
        if (!spare->getm_bRemove()) continue;
        // A finished box that is still on a map would be added a second time: leave it.
        if (spare->getParent()) {
            engine::log("PropManager: a finished drop box still has a parent; not reused");
            continue;
        }
        prop = spare;
        // Clears the removal flag; otherwise the next update would take the box away again.
        prop->rebirth(kind, pos, endPos, n);
    }
    if (!prop) prop = Prop::create(kind, pos, endPos, n);
    if (!prop) return nullptr;
    // Replaces the value for coins, so a new box made with n = 5 and a bonus of 80 ends up worth
    // 80.
    if (kind == DropGoods_DropCoins) prop->setm_nValue(good->getm_nNum());
    return addProp(prop, depthOrder(prop->getPositionY()));
}

void PropManager::createFullScreenBoom(Vec2 /*pos*/, Vec2 /*endPos*/) {}

void PropManager::rebirth() {
    // Ends because takeAway shortens the list on each pass; working from the end shifts no
    // remaining entries.
    while (!m_pProps->empty()) {
        Prop* prop = static_cast<Prop*>(m_pProps->lastObject());
        prop->setm_bRemove(true);
        // Read before the removal, after which prop may no longer exist.
        const int kind = prop->getm_nClass_Id();
        takeAway(m_pProps, prop, !(kind >= 0 && kind <= kLastDropBox));
    }
}

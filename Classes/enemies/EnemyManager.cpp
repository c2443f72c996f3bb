/*
 * Builds rings of enemies per kind, moves them between ring and map, and steps the live ones each
 * frame. A spawn takes the ring's next enemy, puts it on the map and appends it to the live list;
 * the frame step runs it until it asks to be removed, reports the kill and takes it off again.
 * Target searches and area damage read the same list, so an enemy missing from it can be neither
 * found nor hit here. The rings must be filled before a spawn, because createAEnemy only looks
 * pools up and never builds an enemy.
 */
#include "enemies/EnemyManager.h"

#include <cmath>
#include <utility>

#include "enemies/Enemy.h"
#include "enemies/EnemyPool.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/MissionManager.h"
#include "map/RayAlgorithm.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "enemies/WaveManager.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// Added to the count given to initEnemysPool: a count of 1 builds 11 enemies of each kind.
constexpr int kExtraPerKind = 10;
constexpr int kZEnemies = 240;
constexpr float kBossEntryShift = 400.f;
constexpr float kRpgHeroDamage = 10.f;

bool onTheMidLine(int kind) { return kind >= 11 && kind <= 13; }

// The elements of an array, each held for a walk whose steps may change the array.
template <class T>
std::vector<engine::RefPtr<T>> snapshot(const engine::Array* array) {
    // Each RefPtr holds a reference, so an object dropped from the array during the walk stays
    // valid until the copy goes. The cast is unchecked: T must match what the array stores.
    std::vector<engine::RefPtr<T>> held;
    held.reserve(array->count());
    for (engine::Ref* object : array->data()) held.emplace_back(static_cast<T*>(object));
    return held;
}

}  // namespace

// Both arrays exist from construction on, so update and the queries can run before initEnemys and
// simply find nothing.
EnemyManager::EnemyManager()
    : m_pEnemys(engine::Array::createRetained()), m_pTempWaveManager(engine::Array::createRetained()) {}

EnemyManager::~EnemyManager() {
    m_pRayAlgorithm.reset();
    engine::safeRelease(m_pEnemys);
    engine::safeRelease(m_pTempWaveManager);
    for (auto& [kind, pool] : m_mPools) engine::safeRelease(pool);
    m_mPools.clear();
}

void EnemyManager::setm_pRayAlgorithm(std::unique_ptr<RayAlgorithm> v) {
    if (v.get() == m_pRayAlgorithm.get()) {
        (void)v.release();  // already ours: deleting it would leave the member dangling
        return;
    }
    m_pRayAlgorithm = std::move(v);
}

void EnemyManager::setm_pEnemys(engine::Array* v) { engine::assignRetained(m_pEnemys, v); }

void EnemyManager::setm_pTempWaveManager(engine::Array* v) { engine::assignRetained(m_pTempWaveManager, v); }

// ------------------------------------------------------------------ pools

void EnemyManager::initEnemys() {
    // Without a map the ray tester stays null, so users of the getter must allow for that.
    m_pRayAlgorithm.reset();
    if (RunningStage::map()) m_pRayAlgorithm = std::make_unique<RayAlgorithm>(RunningStage::map());
    setm_pEnemys(engine::Array::create());
    setm_pTempWaveManager(engine::Array::create());
    // Every kind gets its pool first, even if none of its enemies can be built; a later getPool
    // then finds an empty ring, not null. Pools that already exist are kept, so a second call adds
    // to them.
    for (int kind = 0; kind < Enemy::kKindCount; ++kind) poolFor(kind);
    initEnemysPool(1);
}

void EnemyManager::initEnemysPool(int count) {
    for (int kind = 0; kind < Enemy::kKindCount; ++kind)
        for (int i = 0; i < count + kExtraPerKind; ++i) addAEnemyToPool(kind);
}

EnemyPool* EnemyManager::poolFor(int kind) {
    auto it = m_mPools.find(kind);
    if (it != m_mPools.end()) return it->second;
    EnemyPool* pool = EnemyPool::create();
    // This reference belongs to m_mPools and is given back in the destructor.
    pool->retain();
    m_mPools[kind] = pool;
    return pool;
}

EnemyPool* EnemyManager::getPool(int kind) const {
    // Uses find because operator[] would insert a null pool for an unknown kind, which poolFor
    // would later return as if it were real.
    auto it = m_mPools.find(kind);
    return it == m_mPools.end() ? nullptr : it->second;
}

void EnemyManager::addAEnemyToPool(int kind) {
    if (kind < 0 || kind >= Enemy::kKindCount) return;
    EnemyPool* pool = poolFor(kind);
    // Null data makes the new enemy read the kind's skeleton files itself. That is the case for an
    // empty ring, and also when the first enemy offers no usable skeleton below.
    engine::skel::SkeletonData* data = nullptr;
    if (pool->size() > 0) {
        engine::skel::SkeletonNode* first = pool->getm_pEnemys()->at<Enemy>(0)->getm_pSkeleton();
        // boss_0's first enemy may have changed form: its first-form data is still the ring's.
        if (kind == Enemy::kFirstBossKind && first == pool->getm_pEnemys()->at<Enemy>(0)->getm_pSecSkeleton())
            first = nullptr;
        if (first) data = first->getSkeletonData();
    }
    Enemy* enemy = Enemy::create(kind, 0.f, data);
    if (!enemy) return;  // logged by the enemy
    pool->putAEnemy(enemy);
}

void EnemyManager::putEnemyToPool(const std::string& name, int count, bool build) {
    const int kind = Tools::getEnemyTypeByName(name);
    if (kind < 0) {
        engine::log("EnemyManager: \"%s\" is no enemy kind; no pool", name.c_str());
        return;
    }
    // Recorded even without build, so the two counts can differ: a count of 3 with build false
    // raises getPoolSize by 3 and leaves getPooledCount as it was.
    m_mPoolSize[kind] += count;
    if (!build) return;
    for (int i = 0; i < count; ++i) addAEnemyToPool(kind);
}

int EnemyManager::getPoolSize(int kind) const {
    auto it = m_mPoolSize.find(kind);
    return it == m_mPoolSize.end() ? 0 : it->second;
}

int EnemyManager::getPooledCount(int kind) const {
    EnemyPool* pool = getPool(kind);
    return pool ? int(pool->size()) : 0;
}

Enemy* EnemyManager::createAEnemy(float delay, const char* name, int, engine::Vec2 pos, ActionState_Enemy state,
                                  float, bool) {
    const int kind = Tools::getEnemyTypeByName(name ? name : "");
    if (kind < 0) {
        engine::log("EnemyManager: \"%s\" is no enemy kind; nothing spawned", name ? name : "");
        return nullptr;
    }
    EnemyPool* pool = getPool(kind);
    Enemy* enemy = pool ? pool->getAEnemy() : nullptr;
    HTMXTiledMap* map = RunningStage::map();
    // A ring whose next enemy still has a parent is exhausted for now, and the spawn is dropped.
    // The test comes before any change to the enemy, so a live one is not moved or reborn in the
    // middle of play.
    if (!enemy || enemy->getParent() || !map) return nullptr;
    // The caller's y is discarded; only its x counts. Kinds 11 to 13 go on the mid line, the rest
    // on the ground line.
    pos.y = onTheMidLine(kind) ? HTMXTiledMap::HERO_Y1 : HTMXTiledMap::HERO_Y;
    // A boss asked for at x 1000 enters at 1400.
    if (kind == Enemy::kFirstBossKind || kind == Enemy::kSecondBossKind) pos.x += kBossEntryShift;
    // Only the balloons keep to a bound sight lock; the others may stand outside it.
    if ((kind == 5 || kind == 6) && map->get_isBindingLockSight()) {
        // With a lock from 200 to 1000, a balloon asked for at 1100 is placed at 1000, and one at
        // 50 is placed at 200.
        const engine::Rect lock = map->get_bindingLockSight();
        if (pos.x < lock.getMinX()) pos.x = lock.getMinX();
        if (pos.x > lock.getMaxX()) pos.x = lock.getMaxX();
    }
    enemy->setPosition(pos);
    enemy->rebirth(delay, name, state);
    resumeAEnemy(enemy);
    map->addChild(enemy, kZEnemies);
    // Appending keeps the list in spawn order, which decides ties in the searches. An enemy
    // spawned while update walks its copy is not in that copy, so update first steps it in the
    // next frame.
    m_pEnemys->addObject(enemy);
    return enemy;
}

// ------------------------------------------------------------------ frame

void EnemyManager::update(float dt) {
    MissionManager* mission = MissionManager::getInstance();
    if (mission->getm_bMissonComplete()) return;
    // Reset before the steps because each enemy reports itself through UpdateEnemyInfoToMgr while
    // stepping; a pointer kept from the last frame would compete with the new reports.
    m_pNearestLeft = nullptr;
    m_pNearestRight = nullptr;
    // A step or a report may change the live list (a kill that completes the mission empties
    // it): walk a held copy, skip what left meanwhile, and stop once the mission is complete.
    for (const engine::RefPtr<Enemy>& held : snapshot<Enemy>(m_pEnemys)) {
        Enemy* enemy = held.get();
        if (!m_pEnemys->containsObject(enemy)) continue;
        enemy->update(dt);
        // The list is checked a second time because the step itself may have taken the enemy out;
        // its kill must not be reported then.
        if (!enemy->getm_bRemove() || !m_pEnemys->containsObject(enemy)) continue;
        // The report goes out while the enemy is still in the live list, and removal follows only
        // if the mission goes on.
        mission->SendKillOneEnemy(enemy->getm_nClass_Id());
        if (mission->getm_bMissonComplete()) return;
        remvoeAEnemy(enemy);
    }
    if (m_pTempWaveManager->empty()) return;
    for (const engine::RefPtr<WaveManager>& wave : snapshot<WaveManager>(m_pTempWaveManager)) {
        // Checked before each wave, since an enemy or an earlier wave may have completed the
        // mission in this same frame.
        if (mission->getm_bMissonComplete()) return;
        if (m_pTempWaveManager->containsObject(wave.get())) wave->update(dt);
    }
}

void EnemyManager::remvoeAEnemy(Enemy* enemy) {
    if (!enemy) return;
    // Keeps the enemy alive to the end of the method, whatever the list and the parent release,
    // because the pointer is still used below.
    engine::RefPtr<Enemy> keep(enemy);
    m_pEnemys->removeObject(enemy);
    enemy->clearSpawnLeftovers();
    HTMXTiledMap* map = RunningStage::map();
    // An enemy directly under the tile map leaves without cleanup and then has no parent, so the
    // next test is for one under some other node, which leaves with cleanup.
    if (map && map->getm_pTileMap() && enemy->getParent() == map->getm_pTileMap())
        map->getm_pTileMap()->removeChild(enemy, false);
    if (enemy->getParent()) enemy->removeFromParentAndCleanup(true);
    // These pointers are weak and are otherwise refreshed only in update, so a removal between
    // frames must clear them here.
    if (enemy == m_pNearestLeft) m_pNearestLeft = nullptr;
    if (enemy == m_pNearestRight) m_pNearestRight = nullptr;
    SecHero* wingman = RunningStage::wingman();
    if (wingman && wingman->getm_pCurTarget() == enemy) wingman->setm_pCurTarget(nullptr);
    // The hero's target is refreshed only in its own update; its skeleton may fire before
    // that, and must not aim at an enemy that is gone.
    Hero* hero = RunningStage::hero();
    if (hero && hero->getm_pTargetEnemy() == enemy) hero->setm_pTargetEnemy(nullptr);
}

void EnemyManager::removeAllEnemyInMap() {
    if (Hero* hero = RunningStage::hero()) hero->changeAction(HeroState_Idle, hero->getm_eDirection(), true);
    if (SecHero* wingman = RunningStage::wingman())
        wingman->changeAction(HeroState_Idle, wingman->getm_eDirection(), true);
    for (const engine::RefPtr<WaveManager>& wave : snapshot<WaveManager>(m_pTempWaveManager)) {
        // Empties the wave's own enemy list before the wave goes. Removing the wave drops the
        // array's reference, and the snapshot keeps it alive until the loop ends.
        wave->getm_pEnemyInScene()->removeAllObjects();
        m_pTempWaveManager->removeObject(wave.get());
    }
    // Each removal shifts the list, so index 0 is taken every time: three enemies log counts of 2,
    // 1 and 0. The count taken beforehand bounds the loop even if the list does not shrink as
    // expected.
    const std::size_t n = m_pEnemys->count();
    for (std::size_t i = 0; i < n && !m_pEnemys->empty(); ++i) {
        remvoeAEnemy(m_pEnemys->at<Enemy>(0));
        engine::log("m_pEnemys->count = %d", int(m_pEnemys->count()));
    }
}

void EnemyManager::pauseAEnemy(Enemy* enemy) { Enemy::pauseAEnemy(enemy); }

void EnemyManager::resumeAEnemy(Enemy* enemy) { Enemy::resumeAEnemy(enemy); }

void EnemyManager::pauseAllEnemy() {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) pauseAEnemy(m_pEnemys->at<Enemy>(i));
}

void EnemyManager::resumeAllEnemy() {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) resumeAEnemy(m_pEnemys->at<Enemy>(i));
}

// ------------------------------------------------------------------ queries and area damage

void EnemyManager::UpdateEnemyInfoToMgr(float dxHero, float, Enemy* enemy) {
    Hero* hero = RunningStage::hero();
    float heroX = hero ? hero->getPositionX() : 0.f;
    // A reference to the chosen member, so the assignment below updates the right side. A distance
    // of exactly 0 counts as left.
    Enemy*& nearest = dxHero > 0.f ? m_pNearestRight : m_pNearestLeft;
    // Compares with the stored enemy's present position. With the hero at 500 and the stored enemy
    // at 700, a report of 150 replaces it, since 200 is more than 150; an equal distance keeps the
    // earlier one.
    if (!nearest || std::fabs(nearest->getPositionX() - heroX) > std::fabs(dxHero)) nearest = enemy;
}

Enemy* EnemyManager::findAEnemyNearThisPoint(float x, bool toLeft) {
    // Starts at 2 to the power 31, far beyond map distances, so the first enemy ahead is accepted.
    // Later best holds a signed distance, hence the fabs on both sides.
    float best = 2147483648.f;
    Enemy* result = nullptr;
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (enemy->bCanNotHurt()) continue;
        float d = enemy->getPositionX() - x;
        // An enemy exactly at x is on neither side. From x 100 looking right, enemies at 160, 130
        // and 70 give 60, 30 and -30, so the one at 130 is returned.
        bool ahead = toLeft ? d < 0.f : d > 0.f;
        if (ahead && std::fabs(d) < std::fabs(best)) {
            result = enemy;
            best = d;
        }
    }
    return result;
}

Enemy* EnemyManager::findAEnemyInScreen() {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->isThisInScreen() && !enemy->bCanNotHurt()) return enemy;
    }
    return nullptr;
}

std::vector<Enemy*> EnemyManager::getEnemiesInScreen() {
    std::vector<Enemy*> out;
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->isThisInScreen()) out.push_back(enemy);
    }
    return out;
}

bool EnemyManager::getNearestEnemyOfPoint(engine::Vec2 point, engine::Vec2& found, float maxDistance, bool& blocked) {
    // Both outputs are written before the search, so the caller never reads leftovers when nothing
    // is found. No ray test is made here: blocked is false on every return.
    found = engine::Vec2();
    blocked = false;
    bool any = false;
    float best = maxDistance;
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (enemy->bCanNotHurt()) continue;
        const float d = enemy->getPosition().distance(point);
        // The limit is strict, but a tie with the best so far passes: with a limit of 300 and
        // distances of 120, 200 and 120, the third enemy wins.
        if (d < maxDistance && (!any || d <= best)) {
            best = d;
            found = enemy->getPosition();
            any = true;
        }
    }
    return any;
}

void EnemyManager::checkEnemyInsertHeroRedRect(engine::Rect rect, int damage, int showType, bool hitBack) {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->bCanNotHurt() && enemy->getm_rGreenRect().intersectsRect(rect))
            enemy->changeToHurt(damage, showType, hitBack);
    }
}

void EnemyManager::hurtEnemy_from_rpg(engine::Vec2 point, int radius, int damage, int showType) {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        // Measured to the enemy's position, not its rectangle, and the edge counts: at radius 100,
        // a distance of exactly 100 still hits.
        if (!enemy->bCanNotHurt() && enemy->getPosition().distance(point) <= float(radius))
            enemy->changeToHurt(damage, showType, false);
    }
}

void EnemyManager::hurtEnemy_InScreen(int damage, int showType) {
    for (std::size_t i = 0; i < m_pEnemys->count(); ++i) {
        auto* enemy = m_pEnemys->at<Enemy>(i);
        if (!enemy->isThisInScreen() && !enemy->bCanNotHurt()) enemy->changeToHurt(damage, showType, false);
    }
}

void EnemyManager::hurtHero_from_rpg(engine::Vec2 point, int radius) {
    Hero* hero = RunningStage::hero();
    // Here the edge does not count, unlike for enemies: at radius 100, a hero exactly 100 away is
    // spared. The damage is fixed, whatever the blast does to enemies.
    if (hero && hero->getPosition().distance(point) < float(radius)) hero->do_Hurt(kRpgHeroDamage, false);
}

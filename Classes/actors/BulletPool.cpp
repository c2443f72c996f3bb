/*
 * Keeps Bullet objects for reuse and supplies the hooks BasePool needs to create and index them.
 * Whether a bullet is free is not stored: it is read from the parent link, so a bullet that was
 * handed out but not yet added to a node still answers as free. shared() makes the single instance
 * and purgeData() gives it up.
 */
#include "actors/BulletPool.h"

#include "actors/Bullet.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

namespace {

// The pool's assertions name the place the tools that read these logs know them by.
constexpr const char* kAssertSource = "Classes/WeaponManager";
constexpr int kGetLine = 925;
constexpr int kFreeNullLine = 931;
constexpr int kFreeParentLine = 932;

}  // namespace

BulletPool* BulletPool::m_pSingle = nullptr;

BulletPool* BulletPool::shared() {
    if (!m_pSingle) {
        m_pSingle = new BulletPool();
        m_pSingle->init();
    }
    return m_pSingle;
}

void BulletPool::purgeData() {
    if (!m_pSingle) return;
    // The static is cleared before the release, so code that runs during destruction already sees
    // no pool.
    BulletPool* pool = m_pSingle;
    m_pSingle = nullptr;
    pool->release();
}

BulletPool::~BulletPool() {
    if (m_pSingle == this) m_pSingle = nullptr;
}

Bullet* BulletPool::getBullet() {
    auto* bullet = static_cast<Bullet*>(get());
    engine::softAssert(bullet->getParent() == nullptr, "error!", kAssertSource, "getBullet", kGetLine);
    return bullet;
}

void BulletPool::freeBullet(Bullet* bullet) {
    if (!engine::softAssert(bullet != nullptr, "bullet is null!", kAssertSource, "freeBullet", kFreeNullLine)) return;
    engine::softAssert(bullet->getParent() == nullptr, "bullet cannot have parent!", kAssertSource, "freeBullet",
                       kFreeParentLine);
    free(bullet);
}

void BulletPool::clear() {
    engine::Array* all = getArray();
    if (!all) return;
    for (std::size_t i = 0; i < all->count(); ++i) {
        auto* bullet = all->at<Bullet>(i);
        // destroy() comes first and the parent is read afterwards, so a bullet that has already
        // left its parent is not removed again.
        bullet->destroy();
        if (bullet->getParent()) bullet->removeFromParentAndCleanup(true);
    }
}

int BulletPool::size() const {
    engine::Array* all = getArray();
    return all ? int(all->count()) : 0;
}

engine::Ref* BulletPool::createNewObject(int index) {
    auto* bullet = new Bullet();
    // Gives up the reference from new; the bullet lasts only if the receiver retains it.
    bullet->autorelease();
    bullet->setIndex(index);
    return bullet;
}

bool BulletPool::isObjectFree(engine::Ref* object) {
    return static_cast<Bullet*>(object)->getParent() == nullptr;
}

int BulletPool::indexOfObject(engine::Ref* object) {
    return static_cast<Bullet*>(object)->getIndex();
}

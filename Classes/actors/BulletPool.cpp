#include "actors/BulletPool.h"

#include "actors/Bullet.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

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
    BulletPool* pool = m_pSingle;
    m_pSingle = nullptr;
    pool->release();
}

BulletPool::~BulletPool() {
    if (m_pSingle == this) m_pSingle = nullptr;
}

Bullet* BulletPool::getBullet() {
    auto* bullet = static_cast<Bullet*>(get());
    ENGINE_ASSERT(bullet->getParent() == nullptr, "error!");
    return bullet;
}

void BulletPool::freeBullet(Bullet* bullet) {
    if (!ENGINE_ASSERT(bullet != nullptr, "bullet is null!")) return;
    ENGINE_ASSERT(bullet->getParent() == nullptr, "bullet cannot have parent!");
    free(bullet);
}

void BulletPool::clear() {
    engine::Array* all = getArray();
    if (!all) return;
    for (std::size_t i = 0; i < all->count(); ++i) {
        auto* bullet = all->at<Bullet>(i);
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

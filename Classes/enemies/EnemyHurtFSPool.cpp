#include "enemies/EnemyHurtFSPool.h"

#include "enemies/EnemyHurtFS.h"
#include "engine/base/Log.h"

EnemyHurtFSPool* EnemyHurtFSPool::m_pSingle = nullptr;

EnemyHurtFSPool* EnemyHurtFSPool::shared() {
    if (!m_pSingle) {
        m_pSingle = new EnemyHurtFSPool();
        m_pSingle->init();
    }
    return m_pSingle;
}

void EnemyHurtFSPool::purgeShared() {
    EnemyHurtFSPool* pool = m_pSingle;
    m_pSingle = nullptr;
    if (pool) pool->release();
}

EnemyHurtFS* EnemyHurtFSPool::getEnemyHurtFS() {
    auto* fs = static_cast<EnemyHurtFS*>(get());
    ENGINE_ASSERT(fs->getParent() == nullptr, "error!");
    return fs;
}

void EnemyHurtFSPool::freeEnemyHurtFS(EnemyHurtFS* fs) {
    if (!ENGINE_ASSERT(fs != nullptr, "fs is null!")) return;
    ENGINE_ASSERT(fs->getParent() == nullptr, "fs cannot have parent!");
    free(fs);
}

engine::Ref* EnemyHurtFSPool::createNewObject(int index) {
    EnemyHurtFS* fs = EnemyHurtFS::create();
    fs->setIndex(index);
    return fs;
}

bool EnemyHurtFSPool::isObjectFree(engine::Ref* object) {
    return static_cast<EnemyHurtFS*>(object)->getParent() == nullptr;
}

int EnemyHurtFSPool::indexOfObject(engine::Ref* object) {
    return static_cast<EnemyHurtFS*>(object)->getIndex();
}

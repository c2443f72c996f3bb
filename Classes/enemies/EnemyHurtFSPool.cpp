/*
 * Hands out floating damage numbers for reuse from one shared BasePool, made on first use. The
 * three overrides tell the base class how to build a number, whether it is free and which index it
 * carries, while the get and free calls add assertions about its parent.
 */
#include "enemies/EnemyHurtFSPool.h"

#include "enemies/EnemyHurtFS.h"
#include "engine/base/Log.h"

namespace {

// The pool's assertions name the place the tools that read these logs know them by.
constexpr const char* kAssertSource = "Classes/EnemyHurtFS";
constexpr int kGetLine = 130;
constexpr int kFreeNullLine = 136;
constexpr int kFreeParentLine = 137;

}  // namespace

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
    // Cleared before the release, so hasShared is already false if a number is cleaned up while
    // the pool goes, and none is handed back to it.
    m_pSingle = nullptr;
    if (pool) pool->release();
}

EnemyHurtFS* EnemyHurtFSPool::getEnemyHurtFS() {
    auto* fs = static_cast<EnemyHurtFS*>(get());
    engine::softAssert(fs->getParent() == nullptr, "error!", kAssertSource, "getEnemyHurtFS", kGetLine);
    return fs;
}

void EnemyHurtFSPool::freeEnemyHurtFS(EnemyHurtFS* fs) {
    if (!engine::softAssert(fs != nullptr, "fs is null!", kAssertSource, "freeEnemyHurtFS", kFreeNullLine)) return;
    engine::softAssert(fs->getParent() == nullptr, "fs cannot have parent!", kAssertSource, "freeEnemyHurtFS",
                       kFreeParentLine);
    free(fs);
}

engine::Ref* EnemyHurtFSPool::createNewObject(int index) {
    EnemyHurtFS* fs = EnemyHurtFS::create();
    // indexOfObject reads this index back, so it must stay unchanged while the pool owns the
    // number.
    fs->setIndex(index);
    return fs;
}

bool EnemyHurtFSPool::isObjectFree(engine::Ref* object) {
    return static_cast<EnemyHurtFS*>(object)->getParent() == nullptr;
}

int EnemyHurtFSPool::indexOfObject(engine::Ref* object) {
    return static_cast<EnemyHurtFS*>(object)->getIndex();
}

#pragma once

#include "extension/advance/BasePool.h"

class EnemyHurtFS;

// The floating damage numbers of the whole run: a BasePool of EnemyHurtFS (80 at first). A
// number is free while it has no parent.
class EnemyHurtFSPool : public BasePool {
public:
    // Made and filled on first use; lives for the run.
    static EnemyHurtFSPool* shared();
    // Deletes the pool (tests; the game never does).
    static void purgeShared();
    // Whether the pool exists (a number leaving the scene after purgeShared must not make one).
    static bool hasShared() { return m_pSingle != nullptr; }

    // A free number; one that still has a parent fails the assertion "error!".
    EnemyHurtFS* getEnemyHurtFS();
    // Null fails "fs is null!"; one that still has a parent fails "fs cannot have parent!".
    void freeEnemyHurtFS(EnemyHurtFS* fs);

protected:
    engine::Ref* createNewObject(int index) override;
    bool isObjectFree(engine::Ref* object) override;
    int indexOfObject(engine::Ref* object) override;

private:
    EnemyHurtFSPool() = default;
    static EnemyHurtFSPool* m_pSingle;  // owned: deleted by purgeShared
};

#pragma once

#include <cstddef>

#include "engine/base/Ref.h"

namespace engine {
class Array;
}
class Enemy;

// One ring of pre-built enemies of one kind. getAEnemy hands them out in turn, live or not:
// the caller checks whether the one it got is still on the map.
class EnemyPool : public engine::Ref {
public:
    static EnemyPool* create();
    EnemyPool() = default;
    ~EnemyPool() override;

    // The ring; retaining setter. Filled only by putAEnemy, never shrunk.
    virtual engine::Array* getm_pEnemys() const { return m_pEnemys; }
    virtual void setm_pEnemys(engine::Array* v);
    // Index of the next enemy to hand out.
    virtual int getm_nGetCount() const { return m_nGetCount; }
    virtual void setm_nGetCount(int v) { m_nGetCount = v; }
    virtual bool init();

    void putAEnemy(Enemy* enemy);
    // The enemy at the count (wrapping to 0 past the end), then the count moves on; null for
    // an empty ring.
    Enemy* getAEnemy();
    std::size_t size() const;

private:
    engine::Array* m_pEnemys = nullptr;  // retained: released in the destructor
    int m_nGetCount = 0;
};

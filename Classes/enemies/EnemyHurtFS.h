#pragma once

#include "engine/scene/Sprite.h"

// One floating damage number: a sprite without a picture holding the first bear's digits (tag
// 100) and the second bear's (tag 101). Taken from EnemyHurtFSPool, placed on the hit actor,
// run, and back in the pool when its half-second rise ends.
class EnemyHurtFS : public engine::Sprite {
public:
    static constexpr int kFirstBearTag = 100;
    static constexpr int kSecondBearTag = 101;
    static constexpr float kRiseSeconds = 0.5f;

    static EnemyHurtFS* create();
    bool init() override;

    virtual int getIndex() const { return m_nIndex; }
    virtual void setIndex(int index) { m_nIndex = index; }

    // Shows value ("%d") in one bear's digits, drifts 20-39 right and rises 40-59 points in
    // 0.5 s (growing to 1.1 and fading from 0.2 s), then leaves its parent for the pool. Scale
    // and opacity are not reset, so a reused number stays at 1.1.
    void run(int value, bool firstBearDigits);
    // End of the rise: off the parent with cleanup, back to the pool. May release this node.
    void runOverCallBack(engine::Node* node);
    // A cleanup while the number is still on its actor (the actor was removed with cleanup
    // mid-rise) takes it off the actor and back to the pool. May release this node.
    void cleanup() override;

private:
    int m_nIndex = 0;
    bool m_bFinishing = false;  // runOverCallBack is taking it off and returning it
};

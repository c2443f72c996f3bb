#pragma once

#include <string>
#include <vector>

#include "game/support/HeroFixture.h"
#include "engine/base/Geometry.h"

class Enemy;
class Hero;
class PropManager;
class SecHero;

namespace enemytest {

// A running level for the enemies: the hero fixture's flat map (ground line 112, flying line
// 288) with extra groups, a hero at x 480 on the ground line, a wingman above it, a pick-up
// manager, the mission at strength level 0, the tutorial over, and enemies built into the rings
// of the kinds a test asks for (building every kind's ring is the pools' own test).
class EnemyFixture : public herotest::HeroFixture {
protected:
    void SetUp() override;

    // The level with `columns` tiles of 32 points and the groups; hero and wingman placed.
    void startEnemyLevel(int columns = 120, const std::vector<maptest::Group>& extra = {});
    // `count` enemies of `name` built into its ring.
    void pool(const std::string& name, int count = 2);
    // A spawn through the manager at (x, any y); null when nothing spawned.
    Enemy* spawn(const std::string& name, float x);
    // The animation track 0 (or `track`) of the enemy's skeleton plays; "" when none.
    static std::string animationOf(Enemy* enemy, int track = 0);
    // Completes the enemy's current one-shot animation by stepping its skeleton.
    void finishAnimation(Enemy* enemy, int maxFrames = 240);

    Hero* hero = nullptr;          // weak: the stage holds it
    SecHero* wingman = nullptr;    // weak: the stage holds it
    PropManager* props = nullptr;  // weak: the stage owns it
};

}  // namespace enemytest

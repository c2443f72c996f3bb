#pragma once

#include <string>
#include <vector>

#include "game/support/MapFixture.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class Enemy;
class EnemyManager;
class HTMXTiledMap;
class Hero;
class HudLayer;
class SecHero;
class WeaponManager;

namespace herotest {

// A running level for the actors: the map fixture's stage over a sandbox that also holds the
// shipped vehicles, shots, particles, the in-level sheet and the tables; GameWorld and the
// profile as start-up makes them; a fixed clock and a seeded lrand48. The level map is a flat
// strip of `columns` × 15 tiles of 32 points with its ground line at y 112 and the groups the
// test adds. TearDown ends every game singleton before the scene fixture counts leaks.
class HeroFixture : public maptest::MapFixture {
protected:
    static constexpr float kGroundY = 112.f;

    void SetUp() override;
    void TearDown() override;

    // The map (ground line 112, flying line 288, hero entry x 480) with extra groups; the
    // stage gets the map, a HUD, an enemy manager and a weapon manager.
    HTMXTiledMap* startLevel(int columns, const std::vector<maptest::Group>& extra = {});
    // The same over a map file of tests/fixtures/game/hero/.
    HTMXTiledMap* startFixtureLevel(const std::string& file);
    // A hero of `key` at `position` on the map (z 400), kept by the stage.
    Hero* addHero(const std::string& key, engine::Vec2 position);
    // A wingman with a body box, kept by the stage.
    SecHero* addWingman(engine::Rect body);
    // A stand-in enemy: a live, hurtable enemy with `hp`, its body box `body` in map
    // coordinates and its position at the box's bottom middle; on the map (z 240) and in the
    // live list. The fixture keeps it, as a ring would, after its death takes it off the map.
    Enemy* addEnemy(engine::Rect body, int hp = 1000);
    // The hero's row of the hero table, replaced by the given columns (before addHero).
    void setHeroRow(const std::string& key, const std::vector<std::pair<std::string, float>>& columns);

    HTMXTiledMap* startLevelFrom(const std::string& mapName);

    HTMXTiledMap* map = nullptr;    // weak: the stage holds it
    HudLayer* hud = nullptr;        // weak: the stage holds it
    EnemyManager* enemies = nullptr;   // weak: the stage owns it
    WeaponManager* weapons = nullptr;  // weak: the stage owns it
    std::vector<engine::RefPtr<engine::Ref>> standIns;  // the stand-in enemies, until TearDown
};

}  // namespace herotest

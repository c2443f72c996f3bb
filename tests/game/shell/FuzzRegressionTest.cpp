// Inputs the fuzz targets (fuzz/) found faults with, cut down to what shows each fault.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "game/support/GameFixture.h"
#include "shell/GameWorld.h"
#include "profile/uiData.h"

namespace {

class FuzzRegression : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGame();
    }
};

}  // namespace

// Hero-table values were clamped to ±2.3e18 before the sum and the products that make a stat,
// which overflowed a long long from level 4 on (signed overflow; wrapped stats in practice).
TEST_F(FuzzRegression, HeroTableValuesBeyondIntRangeGiveClampedStats) {
    std::map<std::string, float>& row = GameWorld::shared()->m_HeroInfo["qn_pikache"];
    row["hp_add"] = 1e19f;
    row["attack_add"] = -1e19f;
    row["fight_attack"] = 3e9f;
    uiData* profile = uiData::getInstance();
    for (int level : {4, 20}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(profile->getRoleHp(Role_QN, 0, level), INT_MAX);
        EXPECT_EQ(profile->getRoleAttack(Role_QN, 0, level), INT_MIN);
        EXPECT_EQ(profile->getRoleFight(Role_QN, 0, level), INT_MIN);
    }
}

#include <gtest/gtest.h>

#include <string>

#include "level/Test.h"
#include "actors/VehicleTraits.h"

using T = VehicleTraits;

// ::Test is the level loader (it holds the vehicle keys), not GoogleTest's base.
TEST(VehicleTraits, EveryVehicleKeyHasItsOwnRow) {
    for (const char* const* keys : {::Test::QN, ::Test::VB}) {
        for (int i = 0; i < ::Test::kVehicleCount; ++i) {
            SCOPED_TRACE(keys[i]);
            EXPECT_EQ(std::string(T::getTraitsByKey(keys[i]).key), keys[i]);
        }
    }
}

TEST(VehicleTraits, EachVehicleFiresAimsAndSpecialisesAsItsKindDoes) {
    struct Case {
        const char* key;
        int shot;
        bool stream;
        int aim;
        bool specialAnimation;
        int special;
        bool skillHoldsDirection;
        float reviveScale;
        const char* trialMusic;
    } cases[] = {
        {"qn_pikache", 53, false, T::kAimNone, false, T::kSpecialNone, false, 1.f, nullptr},
        {"qn_tanke", 54, false, T::kAimNone, true, T::kSpecialShell, false, 1.f, nullptr},
        {"qn_tuituche", 55, false, T::kAimNone, true, T::kSpecialRushKnockBack, false, 1.f, nullptr},
        {"qn_penshuiche", 0, true, T::kAimSetupRotation, true, T::kSpecialSpray, false, 1.f, nullptr},
        {"qn_jijia", 56, false, T::kAimBoneRotation, true, T::kSpecialRush, true, 1.3f, "try_jijia.mp3"},
        {"vb_feiji", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
        {"vb_zhandouji", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
        {"vb_zhenchaji", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
        {"vb_xinji", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
        {"vb_weilai", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
        // A key of no vehicle (a row missing from the table, a typo) gets none of the traits.
        {"qn_unknown", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
        {"", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const VehicleTraits& t = T::getTraitsByKey(c.key);
        EXPECT_EQ(t.normalShotKind, c.shot);
        EXPECT_EQ(t.stream, c.stream);
        EXPECT_EQ(t.aimBone, c.aim);
        EXPECT_EQ(t.specialAnimation, c.specialAnimation);
        EXPECT_EQ(t.special, c.special);
        EXPECT_EQ(t.skillHoldsDirection, c.skillHoldsDirection);
        EXPECT_FLOAT_EQ(t.reviveEffectScale, c.reviveScale);
        EXPECT_EQ(t.trialMusic ? std::string(t.trialMusic) : "", c.trialMusic ? c.trialMusic : "");
    }
}

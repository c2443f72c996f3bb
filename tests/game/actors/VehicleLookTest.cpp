/*
 * Checks that the look table answers with the right row for a role and index, that its rows line
 * up with the level's own key arrays, and that indexes beyond the table give null.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/Test.h"
#include "actors/VehicleLook.h"

TEST(VehicleLook, EachRowCarriesTheKeyTheLevelBuildsThatIndexFrom) {
    for (int i = 0; i < VehicleLook::kVehicleCount; ++i) {
        SCOPED_TRACE(i);
        // Both roles are checked at the same index, because a row moved in one table alone would
        // pair a key with another vehicle's look.
        EXPECT_STREQ(VehicleLook::get(Role_QN, i)->key, ::Test::QN[i]);
        EXPECT_STREQ(VehicleLook::get(Role_VB, i)->key, ::Test::VB[i]);
    }
}

TEST(VehicleLook, TheSecondBearsThirdAndFourthLooksFollowTheirKeys) {
    struct Case {
        int index;
        const char* key;
        const char* panel;
        const char* model;
        const char* timeline;
        const char* voice;
    };
    // The voice numbers do not follow the index: index 3 plays UI_vb5.mp3, index 4 plays
    // UI_vb4.mp3.
    for (const Case& c : {Case{3, "vb_xinji", "XJ", "ProjectNode_17_7_7", "XJ_VB.csb", "UI_vb5.mp3"},
                          Case{4, "vb_weilai", "WL", "ProjectNode_16_6_6", "WL_VB.csb", "UI_vb4.mp3"}}) {
        SCOPED_TRACE(c.index);
        const VehicleLook* look = VehicleLook::get(Role_VB, c.index);
        EXPECT_STREQ(look->key, c.key);
        EXPECT_STREQ(look->panel, c.panel);
        EXPECT_STREQ(look->model, c.model);
        EXPECT_STREQ(look->modelTimeline, c.timeline);
        EXPECT_STREQ(look->voice, c.voice);
    }
}

TEST(VehicleLook, AnIndexOutsideTheFiveHasNoRow) {
    // Valid indexes run from 0 to 4, so -1 and 5 are the first misses on either side.
    for (int index : {-1, 5, 1000}) {
        EXPECT_EQ(VehicleLook::get(Role_QN, index), nullptr) << index;
        EXPECT_EQ(VehicleLook::get(Role_VB, index), nullptr) << index;
    }
}

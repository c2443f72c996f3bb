/*
 * Holds the fixed menu look of each bear's vehicles and hands out a pointer to one row by bear and
 * index.
 */
#include "actors/VehicleLook.h"

namespace {

// Row position is the vehicle index, so reordering rows changes which vehicle an index shows.
// Voice numbers need not follow it: "vb_xinji" at index 3 plays UI_vb5.mp3.
constexpr VehicleLook kLooks[2][VehicleLook::kVehicleCount] = {
    {
        {"qn_pikache", "PKC", "ProjectNode_8_3_3", "PKC_QN.csb", "UI_qn1.mp3"},
        {"qn_tanke", "TK", "ProjectNode_9_4_4", "TK_QN.csb", "UI_qn2.mp3"},
        {"qn_tuituche", "TTJ", "ProjectNode_11_5_5", "TTC_QN.csb", "UI_qn3.mp3"},
        {"qn_penshuiche", "ZC", "ProjectNode_18_8_8", "ZC_QN.csb", "UI_qn4.mp3"},
        {"qn_jijia", "JJ", "ProjectNode_7_2_2", "JJ_QN.csb", "UI_qn5.mp3"},
    },
    {
        {"vb_feiji", "FJ", "ProjectNode_4_1_1", "FJ_VB.csb", "UI_vb1.mp3"},
        {"vb_zhandouji", "ZDJ", "ProjectNode_20_10_10", "ZDJ_VB.csb", "UI_vb2.mp3"},
        {"vb_zhenchaji", "ZCJ", "ProjectNode_19_9_9", "ZCJ_VB.csb", "UI_vb3.mp3"},
        {"vb_xinji", "XJ", "ProjectNode_17_7_7", "XJ_VB.csb", "UI_vb5.mp3"},
        {"vb_weilai", "WL", "ProjectNode_16_6_6", "WL_VB.csb", "UI_vb4.mp3"},
    },
};

}  // namespace

const VehicleLook* VehicleLook::get(RoleType bear, int index) {
    if (index < 0 || index >= kVehicleCount) return nullptr;
    // Any role other than Role_QN reads the second block; Role_QN with index 1 gives "qn_tanke".
    return &kLooks[bear == Role_QN ? 0 : 1][index];
}

#include "actors/VehicleTraits.h"

namespace {

using T = VehicleTraits;

constexpr VehicleTraits kVehicles[] = {
    // key             shot stream  aim bone               special anim  special                   skill holds  revive  trial music
    {"qn_pikache",     53, false, T::kAimNone,           false, T::kSpecialNone,           false, 1.f,   nullptr},
    {"qn_tanke",       54, false, T::kAimNone,           true,  T::kSpecialShell,          false, 1.f,   nullptr},
    {"qn_tuituche",    55, false, T::kAimNone,           true,  T::kSpecialRushKnockBack,  false, 1.f,   nullptr},
    {"qn_penshuiche",  0,  true,  T::kAimSetupRotation,  true,  T::kSpecialSpray,          false, 1.f,   nullptr},
    {"qn_jijia",       56, false, T::kAimBoneRotation,   true,  T::kSpecialRush,           true,  1.3f,  "try_jijia.mp3"},
    // The aircraft: the wingman fires its own shot kinds; none of the hero's traits apply.
    {"vb_feiji",       0,  false, T::kAimNone,           true,  T::kSpecialNone,           false, 1.f,   nullptr},
    {"vb_zhandouji",   0,  false, T::kAimNone,           true,  T::kSpecialNone,           false, 1.f,   nullptr},
    {"vb_zhenchaji",   0,  false, T::kAimNone,           true,  T::kSpecialNone,           false, 1.f,   nullptr},
    {"vb_xinji",       0,  false, T::kAimNone,           true,  T::kSpecialNone,           false, 1.f,   nullptr},
    {"vb_weilai",      0,  false, T::kAimNone,           true,  T::kSpecialNone,           false, 1.f,   nullptr},
};

constexpr VehicleTraits kNoVehicle = {"", 0, false, T::kAimNone, true, T::kSpecialNone, false, 1.f, nullptr};

}  // namespace

const VehicleTraits& VehicleTraits::getTraitsByKey(const std::string& key) {
    for (const VehicleTraits& row : kVehicles) {
        if (key == row.key) return row;
    }
    return kNoVehicle;
}

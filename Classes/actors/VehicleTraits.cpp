/*
 * Keeps one constant row of combat traits per vehicle key, so that differences between vehicles
 * are data instead of branches on the key. One lookup finds a row by key, the other finds the key
 * of the row marked for the boss trial. Both scan the same table from the top and fall back to a
 * neutral row, so neither returns null.
 */
#include "actors/VehicleTraits.h"

#include "actors/ShotKinds.h"

namespace {

using T = VehicleTraits;

// Values are matched to fields by position, so a new field needs its value at the same place in
// every row and in kNoVehicle. A shot of 0 is none of the kinds 51-66; the water truck has it
// together with the stream flag.
constexpr VehicleTraits kVehicles[] = {
    // key             shot              along stream aim bone              special special                  own    skill  revive trial music      boss
    //                                  aim                                 anim                             skill  holds                          trial
    {"qn_pikache",     shot::kPikache,  false, false, T::kAimNone,          false, T::kSpecialNone,          false, false, 1.f,   nullptr,         false},
    {"qn_tanke",       shot::kTanke,    false, false, T::kAimNone,          true,  T::kSpecialShell,         false, false, 1.f,   nullptr,         false},
    {"qn_tuituche",    shot::kTuituche, false, false, T::kAimNone,          true,  T::kSpecialRushKnockBack, false, false, 1.f,   nullptr,         false},
    {"qn_penshuiche",  0,               false, true,  T::kAimSetupRotation, true,  T::kSpecialSpray,         false, false, 1.f,   nullptr,         false},
    {"qn_jijia",       shot::kJijia,    true,  false, T::kAimBoneRotation,  true,  T::kSpecialRush,          true,  true,  1.3f,  "try_jijia.mp3", true},
    // The aircraft: the wingman fires its own shot kinds; none of the hero's traits apply.
    {"vb_feiji",       0,               false, false, T::kAimNone,          true,  T::kSpecialNone,          false, false, 1.f,   nullptr,         false},
    {"vb_zhandouji",   0,               false, false, T::kAimNone,          true,  T::kSpecialNone,          false, false, 1.f,   nullptr,         false},
    {"vb_zhenchaji",   0,               false, false, T::kAimNone,          true,  T::kSpecialNone,          false, false, 1.f,   nullptr,         false},
    {"vb_xinji",       0,               false, false, T::kAimNone,          true,  T::kSpecialNone,          false, false, 1.f,   nullptr,         false},
    {"vb_weilai",      0,               false, false, T::kAimNone,          true,  T::kSpecialNone,          false, false, 1.f,   nullptr,         false},
};

// Apart from the key, the same values as an aircraft row.
constexpr VehicleTraits kNoVehicle = {"",    0,  false, false, T::kAimNone,          true,  T::kSpecialNone,          false, false, 1.f,   nullptr,         false};

}  // namespace

const VehicleTraits& VehicleTraits::getTraitsByKey(const std::string& key) {
    for (const VehicleTraits& row : kVehicles) {
        // Compares the text, not the pointers, and must match in full, case included.
        if (key == row.key) return row;
    }
    // The reference is to a static row, so callers may keep it.
    return kNoVehicle;
}

const char* VehicleTraits::bossTrialKey() {
    for (const VehicleTraits& row : kVehicles) {
        // The first marked row wins, so marking a second one has no effect here; at present that
        // gives "qn_jijia".
        if (row.bossTrial) return row.key;
    }
    return kNoVehicle.key;
}

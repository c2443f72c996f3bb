#pragma once

#include <string>

// What sets one vehicle apart in play, by vehicle key (Test::QN for the first bear's ground
// vehicles, Test::VB for the second bear's aircraft): the normal shot, the water stream, how
// the aim bone turns, the special, the skill, and the touches of the revive and the trial swap.
// The hero, the HUD and the enemies read these instead of testing a key; the aircraft have none
// of the ground vehicles' traits.
struct VehicleTraits {
    // How the aim bone ("rbone") follows the target.
    static constexpr int kAimNone = 0;
    static constexpr int kAimSetupRotation = 1;  // turns the bone's setup rotation (water truck)
    static constexpr int kAimBoneRotation = 2;   // turns the bone's own rotation (mech)

    // What the special does.
    static constexpr int kSpecialNone = 0;
    static constexpr int kSpecialShell = 1;          // one shell (kind 57) up and ahead
    static constexpr int kSpecialSpray = 2;          // four sprays (kind 58) at the enemies on screen
    static constexpr int kSpecialRushKnockBack = 3;  // the body's attack box hits and knocks back
    static constexpr int kSpecialRush = 4;           // the body's attack box hits

    const char* key;
    int normalShotKind;         // bullet kind of the normal shot; 0: no bullet
    bool shotAlongAim;          // the normal shot leaves along the aim bone's turn, not at the target
    bool stream;                // fires a water stream; its "attack" events hit what the body touches
    int aimBone;                // kAim*
    bool specialAnimation;      // the special plays "special_attack"; false: the running one goes on
    int special;                // kSpecial*
    bool ownSkill;              // the HUD's skill button starts the hero's own skill, not the strikes
    bool skillHoldsDirection;   // direction changes are ignored during the skill
    float reviveEffectScale;    // scale of the revive effect
    const char* trialMusic;     // music once the trial swap to this vehicle ends; null: none
    bool bossTrial;             // the first chapter's boss offers it on trial to a hero in another

    // The row of `key`; a key of no vehicle gets a row with none of the traits.
    static const VehicleTraits& getTraitsByKey(const std::string& key);
    // The key of the vehicle the first chapter's boss offers on trial (its row says bossTrial).
    static const char* bossTrialKey();
};

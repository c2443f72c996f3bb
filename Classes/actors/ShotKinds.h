#pragma once

// Shot kinds: a shot's m_nClass_Id, 51-66, from which its look, motion and targets follow
// (the table at the top of Bullet.cpp). The hero fires its vehicle's kinds (VehicleTraits), the
// wingman and the enemies their own.
namespace shot {
constexpr int kPlain = 51;       // no look
constexpr int kPenshuiche = 52;  // the water truck's look; in play the hero draws its stream itself
// The normal shots of the first bear's vehicles.
constexpr int kPikache = 53;
constexpr int kTanke = 54;
constexpr int kTuituche = 55;
constexpr int kJijia = 56;
// The specials: the tank's shell, the water truck's sprays.
constexpr int kTankeSpecial = 57;
constexpr int kPenshuicheSpecial = 58;
// The wingman's normal shot and its special (the arrow).
constexpr int kWingman = 59;
constexpr int kWingmanSpecial = 60;
// The enemies' shots, by the kind of enemy that fires them; the first boss has two.
constexpr int kEnemy9 = 61;
constexpr int kEnemy11 = 62;
constexpr int kEnemy12 = 63;
constexpr int kBoss = 64;
constexpr int kBossSpecial = 65;
constexpr int kEnemy13 = 66;
}  // namespace shot

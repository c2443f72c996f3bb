#pragma once

// Kinds, states and ids shared across the game. They are plain ints (unscoped enums with an
// int underlying type), compared in switch statements and stored as ints in the save record.

// In-level tutorial step, kept by GameWorld and saved with the profile.
enum TeachIndex : int {
    Teach_Move = 0,       // move lesson
    Teach_Fire = 1,       // fire lesson
    Teach_FireTaught = 2, // fire taught
    Teach_FirstKill = 3,  // first kill done
    Teach_Skill = 4,      // skill lesson
    Teach_Over = 5,       // tutorial over
};

// Which bear: 0 Quarn (ground vehicles), 1 Velbo (aircraft).
enum RoleType : int {
    Role_QN = 0,
    Role_VB = 1,
};

// Currency kind.
enum T_IitemType : int {
    Item_Coins = 0,
    Item_Diamonds = 1,
};

// The level table's mission kinds.
enum MissionType : int {
    Mission_None = 0,
    Mission_SurviveWaves = 1,
    Mission_KillCount = 2,
    Mission_HoldOut = 3,
    Mission_ReachEnd = 4,
    Mission_KillBoss14 = 5,
    Mission_KillBoss15 = 6,
};

// Action of the hero and the wingman.
enum ActionState_Hero : int {
    HeroState_Stand = 0,
    HeroState_Walk = 1,
    HeroState_StandFire = 2,
    HeroState_WalkFire = 3,
    HeroState_Hurt = 4,
    HeroState_Die = 5,
    HeroState_Fire = 6,
    HeroState_Special = 7,
    HeroState_Skill = 8,
    HeroState_Appear = 9,
    HeroState_Back = 10,
    HeroState_BackFire = 11,
    HeroState_ReturnToHero = 12,
    HeroState_ReturnToHero2 = 13,
    HeroState_Wait = 14,
    HeroState_Idle = 15,
};

// Action of an enemy.
enum ActionState_Enemy : int {
    EnemyState_Idle = 0,
    EnemyState_Ready = 1,
    EnemyState_Appear = 2,
    EnemyState_Walk = 3,
    EnemyState_Attack = 4,
    EnemyState_Die = 5,
    EnemyState_HitBack = 6,
    EnemyState_Down = 7,
    EnemyState_Up = 8,
    EnemyState_Skill1 = 9,
    EnemyState_Skill2 = 10,
    EnemyState_Skill3 = 11,
    EnemyState_Fly = 12,
    EnemyState_AttackBack = 13,
    EnemyState_SelfDestruct = 14,
    EnemyState_None = 15,  // no state yet
};

// Sixteen sectors of 22.5 degrees (the values in between are unused).
enum EightDirection : int {
    Dir_Up = 0,
    Dir_Down = 1,
    Dir_Left = 2,
    Dir_Right = 3,
    Dir_UpLeft1 = 8,
    Dir_UpLeft2 = 9,
    Dir_UpLeft3 = 10,
    Dir_DownLeft3 = 11,
    Dir_DownLeft2 = 12,
    Dir_DownLeft1 = 13,
    Dir_UpRight3 = 14,
    Dir_UpRight2 = 15,
    Dir_UpRight1 = 16,
    Dir_DownRight1 = 17,
    Dir_DownRight2 = 18,
    Dir_DownRight3 = 19,
};

// Horizontal facing.
enum Orientations_Hero : int {
    Orient_Left = 0,
    Orient_Right = 1,
};

// --- ids of the gun, level-grid and task model of GameWorld ---
// Dormant: no running path reaches the model.

// 0-13: the guns of the gun table; 999-1017: further weapon ids; 1022: an empty equip slot.
enum GunType : int {
    Gun_sy = 0,
    Gun_ss7,
    Gun_sdh4,
    Gun_mp5,
    Gun_ak47,
    Gun_nu,
    Gun_xwamk,
    Gun_ldp,
    Gun_glp,
    Gun_zhz,
    Gun_cddcp,
    Gun_bbq,
    Gun_ldq,
    Gun_bxq = 13,
    Gun_Gatling = 999,
    Gun_FirstWeapon = 999,
    Gun_Default = 1008,
    Gun_LastWeapon = 1017,
    Gun_Empty = 1022,
};

// 14-21: melee weapons.
enum WeaponType : int {
    Weapon_knife = 14,
    Weapon_futou,
    Weapon_dao,
    Weapon_deng,
    Weapon_tieqiao,
    Weapon_baoqiu,
    Weapon_jinbaoqiu,
    Weapon_dianju = 21,
};

// 23-34: damage sources.
enum HurtType : int {
    Hurt_shoulei = 23,
    Hurt_ranshaodan,
    Hurt_youerzhadan,
    Hurt_pijiuping,
    Hurt_skill_hongzha,
    Hurt_skill_jiguang,
    Hurt_skill_jinzhan,
    Hurt_skill_daodan,
    Hurt_skill_dajiguang,
    Hurt_skill_qiang,
    Hurt_youtong,
    Hurt_skill_bingdong = 34,
};

// Daily tasks 0-17.
enum DAILYTASK : int {
    DailyTask_First = 0,
    DailyTask_DiamondsSpent = 16,
    DailyTask_Last = 17,
};
constexpr int kDailyTaskCount = 18;

// Indexes of the stock counters.
enum StufName : int {
    Stuf_First = 0,
    Stuf_Last = 16,
};
constexpr int kStufCount = 17;

// Skill ids.
enum SillButtonID : int {
    Skill_First = 0,
};
constexpr int kSkillCount = 20;

// Kinds of the (unread) task list.
enum DoTaskType : int {
    DoTask_None = 0,
};

/*
 * Runs the controls and displays laid over a running level: stick, fire button, skills, combo
 * count, boss bars, lessons and banners. Touches and keys end up in the same held and shooting
 * flags and are passed on to a delegate, while skills go straight to the hero or drop a strike on
 * the map. Longer flows are chains of timelines whose last frame starts the next step, and a
 * timeline that does not load lets its flow go on at once. HoldTouch and ReleaseTouch bracket
 * banners that must not be played through. The tutorial step in GameWorld decides which controls
 * show and which touches count.
 */
#include "level/HudLayer.h"

#include <cmath>
#include <cstdlib>

#include "map/ENPoint.h"
#include "enemies/EnemyManager.h"
#include "enemies/GameEventManager.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/MissionManager.h"
#include "shell/MusicHelper.h"
#include "level/RunningStage.h"
#include "actors/SecHero.h"
#include "level/SimpleDPadDelegate.h"
#include "shell/SoundCue.h"
#include "level/StageScene.h"
#include "level/Test.h"
#include "shell/Tools.h"
#include "actors/VehicleTraits.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/Touch.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/FrameEvent.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineAction.h"
#include "extension/advance/RemoveSelfAndClean.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"
#include "ui/uiTool.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;
using TouchType = engine::Widget::TouchEventType;

constexpr const char* kLayout = "scene_game.csb";
constexpr const char* kCoolOverlayPicture = "pic/cs_bar.png";
constexpr const char* kLevelMusic = "level_bgm.mp3";
constexpr const char* kFingerTimeline = "teach_shouzhi.csb";
// The move lesson lets the stick walk only right: a touch left of the centre counts here.
constexpr float kLessonStickX = 111.f;
// Distance around a strike's position that hurtEnemy_from_rpg is given for the damage.
constexpr int kQNStrikeRadius = 200;
// Both skills multiply the base damage of their own bear by this and drop the fraction: a base of
// 30.5 gives int(152.5) = 152.
constexpr float kSkillDamageFactor = 5.f;
// The boss bar's six layers, 4000 HP each; a bar's percent steps by 40 HP.
constexpr int kBossBars = 6;
// One layer is 100 steps of kBossPercentStep, 4000 / 40 = 100, so the two values have to change
// together or a bar no longer runs from 0 to 100 percent.
constexpr float kBossLayerHP = 4000.f;
constexpr int kBossPercentStep = 40;
// The boss kinds ShowBossHP tells apart to pick a name label; another kind leaves both names as
// they are.
constexpr int kFirstBoss = 14;
constexpr int kSecondBoss = 15;

// The combo window, seconds; the praise words and their voices, by praise level 1 to 4.
constexpr float kComboSeconds = 5.f;
// Also the number of "boci_zi_" nodes cleared before a new word. Levels start at 1, so a level's
// voice is at index level - 1.
constexpr int kPraiseWords = 4;
constexpr const char* kPraiseVoices[kPraiseWords] = {"wo.mp3", "haha.mp3", "again.mp3", "cool.mp3"};

// The skills: a vehicle with its own skill (the mech) enters it; the others strike five times
// 0.25 s apart, 213 screen points apart from x 0.
constexpr const char* kQNSkillVoice = "qn_skill_word.mp3";
constexpr const char* kQNStrikeFile = "bullets/skill_qn_jiguang.csb";
constexpr const char* kVBStrikeFile = "bullets/skill_vb_bing.csb";
// Strikes 0 to 4 start at 0, 0.25, 0.5, 0.75 and 1 s, at screen x 0, 213, 426, 639 and 852.
constexpr int kQNStrikes = 5;
constexpr float kQNStrikeSeconds = 0.25f;
constexpr float kQNStrikeSpacing = 213.f;
constexpr int kStrikeZ = 400;

// Banners: files, place, timeline tags, sounds.
constexpr const char* kMissionBanner = "dh_mubiao.csb";
constexpr const char* kCompleteBanner = "gongxiguoguan.csb";
constexpr const char* kWarningBanner = "dh_weixian.csb";
constexpr const char* kWaveBanner = "boci1.csb";
constexpr const char* kFinalWaveBanner = "boci7.csb";
// Passed as the wave number to ShowWavesComing, it picks the final banner, which gets no number
// written on it.
constexpr int kFinalWave = -1;
// These tags mark the timelines that run on nodes of the layout itself. Such nodes stay for the
// whole level, so an earlier run has to be found and stopped before a new one starts.
constexpr int kMissionBannerTag = 7101;
constexpr int kWarningTag = 7102;
// A screen point: banners on this layer use it as it is, while Velbo's strike has it converted to
// a map point first.
const engine::Vec2 kBannerPoint(427.f, 240.f);
constexpr const char* kCompleteVoice = "congratulation_word1.mp3";
constexpr const char* kCompleteVoiceThird = "congratulation_word2.mp3";
constexpr const char* kBossMusic = "bgm_boss.mp3";
constexpr float kFireTeachOverDelay = 1.f;

// The trial offers at the end of the mission banner: chapter, vehicle.
constexpr int kQuarnTrialChapter = 3;
constexpr int kQuarnTrialVehicle = 2;
constexpr int kVelboTrialChapter = 5;
constexpr int kVelboTrialVehicle = 4;

// The missions' task nodes and intro voices (hero, wingman); mission 0 has none.
struct MissionInfo {
    // taskNode is looked up under two parents, the running display and the mission banner, so both
    // must hold a child of that name. counted tells whether it has a "num" label to fill.
    int mission;
    const char* taskNode;
    bool counted;
    const char* heroVoice;
    const char* wingmanVoice;
};
constexpr MissionInfo kMissions[] = {
    {Mission_SurviveWaves, "save_wave", true, "start_qn_save.mp3", "start_vb_save.mp3"},
    {Mission_KillCount, "save_num", true, "start_qn_save.mp3", "start_vb_save.mp3"},
    {Mission_HoldOut, "defend", true, "start_qn_time.mp3", "start_vb_time.mp3"},
    {Mission_ReachEnd, "attach_end", false, "start_qn_end.mp3", "start_vb_end.mp3"},
    {Mission_KillBoss14, "beat_robot", false, "UI_qn4.mp3", "start_vb_boss.mp3"},
    {Mission_KillBoss15, "beat_pig", false, "UI_qn4.mp3", "start_vb_boss.mp3"},
};

// Null for a mission without a table row, mission 0 among them; the callers then leave out the
// task display or the voice.
const MissionInfo* missionInfo(int mission) {
    for (const MissionInfo& info : kMissions)
        if (info.mission == mission) return &info;
    return nullptr;
}

// The cast gives null for a null node as well as for a node of another type, so a missing label is
// simply passed over.
void setAtlas(engine::Node* node, int value) {
    if (auto* label = dynamic_cast<engine::TextAtlas*>(node)) label->setString(Tools::stringWithFormat("%d", value));
}

const engine::Vec2 kStick(HudLayer::kStickX, HudLayer::kStickY);
const engine::Vec2 kFire(HudLayer::kFireX, HudLayer::kFireY);

// Left squared to spare the root, so it has to be compared with a squared radius.
float distanceSq(const engine::Vec2& a, const engine::Vec2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Read anew at each call because HideTeachLayer can move the step on in the middle of a touch. The
// steps are compared with < and >, so their order in the enum matters.
TeachIndex teachStep() { return GameWorld::shared()->getm_CurTeachIndex(); }

// Takes null so that a node missing from the layout, or a lesson node not bound after the
// tutorial, needs no test at each caller.
void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setTouchable(engine::Widget* widget, bool on) {
    if (widget) widget->setTouchEnabled(on);
}

// A timeline of `file` run on `node`, not started (the HUD's later work plays it).
engine::TimelineAction* attachTimeline(engine::Node* node, const char* file) {
    // Null when the node or the file is missing. The callers keep the result and test it before
    // playing, so a null only drops the animation.
    if (!node) return nullptr;
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(file);
    if (timeline) node->runAction(timeline);
    return timeline;
}

}  // namespace

// Static, so the values outlive one HUD and would carry a held stick into the next level; init and
// onExit both clear them.
bool HudLayer::m_bIsHeld = false;
bool HudLayer::m_bIsShooting = false;

HudLayer* HudLayer::create() { return engine::createAutoreleased<HudLayer>(); }

HudLayer::~HudLayer() {
    // Gives back the references taken by the retaining setters at the end. Pointers set by plain
    // assignment, such as the skill buttons and timelines, hold no reference and must not be
    // released here.
    engine::safeRelease(m_pDirTouch);
    engine::safeRelease(m_pFireTouch);
    engine::safeRelease(m_pLeftTouchSprite);
    engine::safeRelease(m_pRightTouchSprite);
    engine::safeRelease(m_pAutoSkillIcons);
    engine::safeRelease(m_pBulletNumProgress);
    engine::safeRelease(m_pHeroHp);
    engine::safeRelease(m_pAndBulletProgressSprite);
    engine::safeRelease(m_pNBCurBulletResidue);
    engine::safeRelease(m_pNBCurBulletAll);
    engine::safeRelease(m_pNBCurCoinsNum);
    engine::safeRelease(m_pNBCurZuanNum);
}

void HudLayer::clearHeldFlags() {
    m_bIsHeld = false;
    m_bIsShooting = false;
}

bool HudLayer::init() {
    if (!engine::Layer::init()) return false;
    setName("HudLayer");
    clearHeldFlags();
    // A level begun mid-tutorial (left at step 1 to 3 earlier in this run) would find its
    // lessons' gates shut: it starts the tutorial again, as reloading the record does.
    GameWorld* world = GameWorld::shared();
    const TeachIndex step = world->getm_CurTeachIndex();
    if (step >= Teach_Fire && step <= Teach_FirstKill) world->setm_CurTeachIndex(Teach_Move);
    scheduleUpdate();
    // Has to follow the tutorial reset above, since it reads the step to decide whether the lesson
    // nodes are bound and the skills and fire button hidden.
    initUI();
    // The touch handlers use both arrays without a null test. They exist before touches are
    // switched on, which waits for onEnterTransitionDidFinish.
    setm_pDirTouch(engine::Array::create());
    setm_pFireTouch(engine::Array::create());
    setKeyboardEnabled(true);
    return true;
}

template <class T>
T* HudLayer::bind(engine::Node* parent, const std::string& path) {
    // A null parent gives null, so a chain of lookups can go on after a node was not found.
    return parent ? engine::findChildAs<T>(parent, path) : nullptr;
}

// Lays a radial timer over a skill button. Its percentage is the whole cool-down state: 0 means
// ready, 100 just used. Without a timer the press handlers return early, so that skill cannot be
// used.
engine::ProgressTimer* HudLayer::makeCoolOverlay(engine::Button* button) {
    if (!button) return nullptr;
    engine::Sprite* picture = engine::Sprite::create(kCoolOverlayPicture);
    engine::ProgressTimer* timer = picture ? engine::ProgressTimer::create(picture) : nullptr;
    if (!timer) {
        engine::log("HudLayer: the cool-down overlay %s did not load", kCoolOverlayPicture);
        return nullptr;
    }
    timer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    timer->setPosition(engine::Vec2(kCoolOverlayX, kCoolOverlayY));
    timer->setType(engine::ProgressTimer::Type::Radial);
    timer->setReverseDirection(true);
    timer->setPercentage(0.f);
    button->addChild(timer, kCoolOverlayZ);
    button->setScaleChildrenOnPress(true);
    return timer;
}

void HudLayer::initUI() {
    engine::Node* root = engine::LayoutReader::createNode(kLayout);
    // After this return every pointer into the layout stays null, which is why the later methods
    // test them before use.
    if (!root) {
        engine::log("HudLayer: %s did not load; the HUD shows nothing", kLayout);
        return;
    }
    set_rootNode(root);
    addChild(root);

    setm_pRightTouchSprite(bind<engine::Sprite>(root, "img_atk"));
    setm_pLeftTouchSprite(bind<engine::Sprite>(root, "img_dir_1"));
    m_pQNSkill = bind<engine::Button>(root, "skill_qn");
    // The same handler serves the keyboard, which calls it with a null sender, so it must not rely
    // on the first argument.
    if (m_pQNSkill)
        m_pQNSkill->addTouchEventListener([this](engine::Ref* s, TouchType t) { OnQNSkillPressed(s, t); });
    m_pVBSkill = bind<engine::Button>(root, "skill_vb");
    if (m_pVBSkill)
        m_pVBSkill->addTouchEventListener([this](engine::Ref* s, TouchType t) { OnVBSkillPressed(s, t); });
    m_pPause = bind<engine::Button>(root, "pause_skill/pause");
    if (m_pPause) m_pPause->addTouchEventListener([this](engine::Ref* s, TouchType t) { PauseGame(s, t); });
    m_pDHGO = bind<engine::Node>(root, "go");
    if (m_pDHGO) {
        uiTool::playTimeLineAni(m_pDHGO, "dh_go.csb");
        m_pDHGO->setVisible(false);
    }
    // A bar that is not found is left out, so the list comes up short. ShowBossHP compares its
    // size with kBossBars and leaves the bars alone then.
    for (int i = 1; i <= kBossBars; ++i)
        if (auto* bar = bind<engine::LoadingBar>(root, Tools::stringWithFormat("boss_blood/boss_tiao_di/blood%d", i)))
            m_vBossHpBars.push_back(bar);
    // ShowBossHP finds these by index, so the order counts: 0 the number of layers, 1 the percent,
    // 2 the name for kind 14, 3 the name for kind 15.
    for (const char* path : {"boss_blood/num", "boss_blood/boss_tiao_yuan/num2", "boss_blood/boss_name",
                             "boss_blood/boss_name2"})
        if (engine::Node* label = bind<engine::Node>(root, path)) m_vBossHpLabels.push_back(label);
    m_pBossHpNode = bind<engine::Node>(root, "boss_blood");
    showNode(m_pBossHpNode, false);
    m_pComboNode = bind<engine::Node>(root, "combo");
    // Attached once and replayed from frame 0 at each kill, so no timeline has to be read during
    // the fight.
    m_pComboAction = attachTimeline(m_pComboNode, "lianji.csb");
    showNode(m_pComboNode, false);
    m_pComboAtlas = bind<engine::TextAtlas>(root, "combo/Panel_13/AtlasLabel_14");
    m_pSkillCD = bind<engine::Node>(root, "particle_skill");
    m_pQNconversion = attachTimeline(bind<engine::Node>(root, "qn_conversion"), "qn_conversion.csb");
    m_pVBconversion = attachTimeline(bind<engine::Node>(root, "vk_conversion"), "vk_conversion.csb");
    m_pEffectNode = bind<engine::Node>(root, "zi_wrnd");
    m_pEffectAction = attachTimeline(m_pEffectNode, "zi_wrnd.csb");

    m_pQNSkillTimer = makeCoolOverlay(m_pQNSkill);
    m_pVBSkillTimer = makeCoolOverlay(m_pVBSkill);

    // Past the tutorial the lesson nodes and fingers stay null and the skills and fire button stay
    // visible; everything below is for the lessons.
    if (teachStep() > Teach_FirstKill) return;
    m_pTeachFireNode = bind<engine::Node>(root, "teach_fire");
    m_pTeachMoveNode = bind<engine::Node>(root, "teach_move");
    m_pTeachSkillNode = bind<engine::Node>(root, "teach_skill");
    m_pFingerFire = bind<engine::Node>(root, "teach_fire_node");
    m_pFingerMove = bind<engine::Node>(root, "teach_move_node");
    m_pFingerSkill = bind<engine::Node>(root, "teach_skill_node");
    // One timeline read, cloned for the other two fingers; each loops on its own finger.
    engine::TimelineAction* finger = engine::LayoutReader::createTimeline(kFingerTimeline);
    if (finger) {
        engine::TimelineAction* copies[] = {finger, finger->clone(), finger->clone()};
        engine::Node* fingers[] = {m_pFingerFire, m_pFingerMove, m_pFingerSkill};
        for (int i = 0; i < 3; ++i) {
            // A finger missing from the layout only loses its own timeline; the other two still
            // run.
            if (!fingers[i]) continue;
            fingers[i]->runAction(copies[i]);
            copies[i]->play(0, true);
        }
    }
    // The lessons bring these back: Teach_Fire shows the fire button, Teach_Skill the two skills
    // and the ready marker.
    showNode(m_pQNSkill, false);
    showNode(m_pVBSkill, false);
    showNode(m_pSkillCD, false);
    showNode(m_pRightTouchSprite, false);
}

void HudLayer::onEnter() {
    engine::Layer::onEnter();
    MusicHelper::shared()->playMusic(kLevelMusic, true);
    // Runs once the HUD and its layout exist, as the nodes are bound in init.
    MissionManager::getInstance()->initLevelMission();
}

void HudLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Touches wait for the end of the scene transition, so a finger put down during it does not
    // move the hero.
    setTouchEnabled(true);
}

void HudLayer::onExit() {
    engine::Layer::onExit();
    // The static flags are cleared along with the touches, because a finger still down at this
    // moment may never report its end here.
    setTouchEnabled(false);
    clearHeldFlags();
}

// ---------------------------------------------------------------- per frame

void HudLayer::update(float dt) {
    // 1. The combo window.
    if (m_fTimeCount > 0.f)
        m_fTimeCount -= dt;
    else
        showNode(m_pComboNode, false);

    // 2. The idle hint.
    EnemyManager* enemies = RunningStage::enemies();
    // A missing manager or list counts as no enemy, so the hint can also show before the enemies
    // are set up.
    const bool noEnemy = !enemies || !enemies->getm_pEnemys() || enemies->getm_pEnemys()->empty();
    const TeachIndex step = teachStep();
    if (!m_bIsHeld && !m_bIsShooting && noEnemy) {
        m_fTimeCount1 += dt;
        // The time keeps growing while nothing happens, so the arrow stays on from here until a
        // touch, a shot or an enemy sets it back to 0. At Teach_Move the lesson's own finger
        // points the way instead.
        if (m_fTimeCount1 > kIdleHintSeconds && step > Teach_Move) {
            showNode(m_pDHGO, true);
            // The finger joins the arrow only up to the skill lesson; after the tutorial it is
            // null anyway.
            if (step <= Teach_Skill && m_pFingerMove) m_pFingerMove->setVisible(true);
        }
    } else {
        m_fTimeCount1 = 0.f;
        showNode(m_pDHGO, false);
        if (m_pFingerMove && m_pFingerMove->isVisible()) m_pFingerMove->setVisible(false);
    }

    // 3 and 4. The cool-downs.
    coolDown(m_pQNSkillTimer, m_pQNSkill, dt);
    coolDown(m_pVBSkillTimer, m_pVBSkill, dt);
}

// Takes off the share of the cool-down that dt covers: a frame lasting a quarter of
// kSkillCoolSeconds brings 100 down to 75. Clamping at 0 matters, since readiness is tested with
// == 0 here and in the press handlers, and a negative rest would never match.
void HudLayer::coolDown(engine::ProgressTimer* timer, engine::Button* button, float dt) {
    if (!timer || timer->getPercentage() == 0.f) return;
    const float left = std::max(0.f, timer->getPercentage() - dt / kSkillCoolSeconds * 100.f);
    timer->setPercentage(left);
    // One marker serves both skills. It moves to the skill that has just become ready only when
    // hidden; when visible it already points at the other one.
    if (left == 0.f && m_pSkillCD && !m_pSkillCD->isVisible() && button) {
        m_pSkillCD->setVisible(true);
        m_pSkillCD->setPosition(button->getPosition());
    }
}

// ---------------------------------------------------------------- input switches

void HudLayer::HoldTouch() {
    // Emptying both touch lists makes the later end of a finger still on the screen a no-op in
    // doCancelTouch. As that end will not come, the knob, the flags and the delegate are put back
    // here at once.
    TouchEnable(false);
    if (m_pDirTouch) m_pDirTouch->removeAllObjects();
    if (m_pFireTouch) m_pFireTouch->removeAllObjects();
    if (m_pLeftTouchSprite) m_pLeftTouchSprite->setPosition(kStick);
    m_bIsHeld = false;
    m_bIsShooting = false;
    if (m_pDelegate) m_pDelegate->simpleDPadTouchEnded(this);
}

// Input comes back first, so it returns even when there is no hero or map. The hero's cell is then
// reported to the event manager, counted from where he stands now.
void HudLayer::ReleaseTouch() {
    TouchEnable(true);
    Hero* hero = RunningStage::hero();
    HTMXTiledMap* map = RunningStage::map();
    if (!hero || !map) return;
    ENPoint cell(map->tileCoordForPosition(hero->getPosition()));
    GameEventManager::getInstance()->updateHeroPosition(cell);
}

// ---------------------------------------------------------------- stick and fire button

void HudLayer::setMoveRadians(const engine::Vec2& p) {
    // The angle runs from the stick's centre: a touch 50 right and 50 up gives about 0.785 with
    // sine and cosine near 0.707. They are stored for setLeftTouchSpritePos, which places the knob
    // with them.
    m_fMoveRadians = std::atan2(p.y - kStickY, p.x - kStickX);
    m_fMoveRadiansCos = std::cos(m_fMoveRadians);
    m_fMoveRadiansSin = std::sin(m_fMoveRadians);
    // A touch exactly on the centre line counts as left, since only a greater x gives 1.
    m_nMoveRight = p.x > kStickX ? 1 : -1;
}

// The hero gets the angle directly, the delegate only the direction and angle its callers pass on
// afterwards. The old direction is kept before the new one overwrites it.
void HudLayer::updateDirectionForTouchLocation(const engine::Vec2& p) {
    setMoveRadians(p);
    if (Hero* hero = RunningStage::hero()) hero->setm_fRadians(m_fMoveRadians);
    m_ePreDir = m_eDir;
    m_eDir = m_nMoveRight == 1 ? Dir_Right : Dir_Left;
}

// Keeps the knob within kKnobRadius of the centre. It relies on the sine and cosine of the same
// touch, so updateDirectionForTouchLocation must run first. A finger far to the right has cosine 1
// and sine 0 and puts the knob at kStickX + kKnobRadius, kStickY.
void HudLayer::setLeftTouchSpritePos(engine::Vec2 p) {
    if (distanceSq(kStick, p) > kKnobRadius * kKnobRadius)
        p = engine::Vec2(kStickX + kKnobRadius * m_fMoveRadiansCos, kStickY + kKnobRadius * m_fMoveRadiansSin);
    if (m_pLeftTouchSprite) m_pLeftTouchSprite->setPosition(p);
}

// Only x is replaced and y is kept, so during the move lesson a touch on the left still aims up or
// down.
engine::Vec2 HudLayer::lessonPoint(const engine::Vec2& location) const {
    engine::Vec2 p = location;
    if (teachStep() == Teach_Move && p.x < kStickX) p.x = kLessonStickX;
    return p;
}

bool HudLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    StageScene* stage = RunningStage::stage();
    const int state = stage ? stage->getm_nGameState() : 0;
    // A paused stage is let through because the fire lesson pauses it and waits for a touch to
    // resume it.
    if ((state != StageScene::kStateRunning && state != StageScene::kStatePaused) || !m_bTouchEnable) return false;
    const engine::Vec2 p = lessonPoint(touch->getLocation());
    const TeachIndex step = teachStep();
    // The stick is tested before the fire button, so a point within reach of both would steer.
    if (distanceSq(kStick, p) <= kTouchRadiusSq) {
        // The fire and skill lessons run on a paused stage and accept only their own control, so
        // the stick is refused.
        if (step == Teach_Fire || step == Teach_Skill) return false;
        // Hides the hint without moving the step on; doCancelTouch brings it back if the finger
        // lifts while the step is still Teach_Move.
        if (step == Teach_Move) HideTeachLayer(Teach_Move);
        m_bIsHeld = true;
        // Must come before the delegate call and the knob, as both use the direction and angle set
        // here.
        updateDirectionForTouchLocation(p);
        if (m_pDelegate) m_pDelegate->didChangeDirectionTo(this, m_eDir, m_fMoveRadians);
        m_pDirTouch->addObject(touch);
        setLeftTouchSpritePos(p);
        return true;
    }
    // The skill lesson leaves only the skill button to press, so this layer claims nothing.
    if (step == Teach_Skill) return false;
    // Touching anywhere off the stick ends the fire lesson and resumes the stage. The same touch
    // then goes on to the test below and already fires if it lies on the button.
    if (step == Teach_Fire) HideTeachLayer(Teach_Fire);
    // During the move lesson the fire button is still hidden, so touches on its place are ignored.
    if (distanceSq(kFire, p) <= kTouchRadiusSq && teachStep() > Teach_Move) {
        if (m_pRightTouchSprite) m_pRightTouchSprite->setColor(engine::Color3B::GRAY);
        m_pFireTouch->addObject(touch);
        if (m_pDelegate) m_pDelegate->didTouchShooting();
        m_bIsShooting = true;
        return true;
    }
    return false;
}

void HudLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Only fingers that began on the stick steer; dragging a finger from the fire button changes
    // nothing.
    if (!m_pDirTouch->containsObject(touch)) return;
    const engine::Vec2 p = lessonPoint(touch->getLocation());
    updateDirectionForTouchLocation(p);
    if (m_pDelegate) m_pDelegate->isHoldingDirection(this, m_eDir, m_fMoveRadians);
    setLeftTouchSpritePos(p);
}

void HudLayer::onTouchEnded(engine::Touch* touch, engine::Event*) { doCancelTouch(touch); }

void HudLayer::onTouchCancelled(engine::Touch* touch, engine::Event*) { doCancelTouch(touch); }

// A touch belongs to at most one of the two lists, the one it joined when it began. With several
// fingers on one control, lifting one only takes it off the list; the last one ends the walk or
// the fire.
void HudLayer::doCancelTouch(engine::Touch* touch) {
    if (m_pDirTouch->containsObject(touch)) {
        m_pDirTouch->removeObject(touch);
        if (!m_pDirTouch->empty()) return;
        if (m_pLeftTouchSprite) m_pLeftTouchSprite->setPosition(kStick);
        m_bIsHeld = false;
        if (m_pDelegate) m_pDelegate->simpleDPadTouchEnded(this);
        // The step is moved on elsewhere, so letting go too early shows the move lesson again.
        if (teachStep() == Teach_Move) ShowTeachLayer(Teach_Move);
    } else if (m_pFireTouch->containsObject(touch)) {
        m_pFireTouch->removeObject(touch);
        if (m_pFireTouch->empty()) cancelTouchCallBack();
    }
}

// Shared by the last finger leaving the fire button and by the release of J, so both end the
// shooting in the same way.
void HudLayer::cancelTouchCallBack() {
    m_bIsShooting = false;
    if (m_pDelegate) m_pDelegate->stopShooting(this);
    if (m_pRightTouchSprite) m_pRightTouchSprite->setColor(engine::Color3B::WHITE);
}

// ---------------------------------------------------------------- keys

void HudLayer::onKeyPressed(Key code, engine::Event*) {
    switch (code) {
        case Key::KEY_A:
        case Key::KEY_D: {
            const bool right = code == Key::KEY_D;
            // Keys have no stick position: the direction is set by hand, and the delegate gets the
            // angle left from the last stick touch.
            m_bIsHeld = true;
            setm_eDir(right ? Dir_Right : Dir_Left);
            m_nMoveRight = right ? 1 : -1;
            if (m_pDelegate) m_pDelegate->didChangeDirectionTo(this, m_eDir, m_fMoveRadians);
            break;
        }
        case Key::KEY_J:
            if (m_pDelegate) m_pDelegate->didTouchShooting();
            m_bIsShooting = true;
            break;
        case Key::KEY_SPACE:
            if (Hero* hero = RunningStage::hero()) hero->changeAction(HeroState_Special, hero->getm_eDirection(), true);
            break;
        case Key::KEY_O:
            // ENDED passes the handler's filter for a finished press; the ready test and the
            // cool-down apply to the key as they do to the button.
            OnQNSkillPressed(nullptr, TouchType::ENDED);
            break;
        case Key::KEY_P:
            OnVBSkillPressed(nullptr, TouchType::ENDED);
            break;
        default:
            break;
    }
}

void HudLayer::onKeyReleased(Key code, engine::Event*) {
    switch (code) {
        case Key::KEY_A:
        case Key::KEY_D:
            // Either of the two keys ends the walk, even when the other one is still down.
            m_bIsHeld = false;
            if (m_pDelegate) m_pDelegate->simpleDPadTouchEnded(this);
            break;
        case Key::KEY_J:
            cancelTouchCallBack();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- buttons

void HudLayer::placeSkillMarker(engine::ProgressTimer* timer, engine::Button* button) {
    // Called after a skill was used, with the other skill's timer and button. If that one is ready
    // the marker moves there; otherwise it is hidden until coolDown shows it at the first skill to
    // become ready.
    if (!m_pSkillCD) return;
    if (timer && timer->getPercentage() == 0.f && button)
        m_pSkillCD->setPosition(button->getPosition());
    else
        m_pSkillCD->setVisible(false);
}

void HudLayer::OnQNSkillPressed(engine::Ref*, TouchType type) {
    // Buttons also report began, moved and cancelled; without this filter one tap would run the
    // code several times.
    if (!m_bTouchEnable || type != TouchType::ENDED) return;
    if (!m_pQNSkillTimer || m_pQNSkillTimer->getPercentage() != 0.f) return;
    // Set before the skill itself, so a second press right after it already finds the timer
    // running.
    m_pQNSkillTimer->setPercentage(100.f);
    Hero* hero = RunningStage::hero();
    // A vehicle with its own skill plays it as a hero action; the others, and a level without a
    // hero, get the row of strikes.
    if (hero && VehicleTraits::getTraitsByKey(hero->getm_sKey()).ownSkill) {
        const ActionState_Hero state = hero->getm_eCurActionState();
        // Being hurt and the special action are not interrupted by the skill.
        if (state != HeroState_Hurt && state != HeroState_Special)
            hero->changeAction(HeroState_Skill, hero->getm_eDirection(), true);
    } else {
        MusicHelper::shared()->playEffect(kQNSkillVoice, false);
        for (int i = 0; i < kQNStrikes; ++i)
            runAction(engine::Sequence::create(engine::DelayTime::create(i * kQNStrikeSeconds),
                                               engine::CallFunc::create([this, i] { do_skillQN(i); })));
    }
    // Ends the lesson whichever way the skill was carried out, and so resumes the paused stage.
    if (teachStep() == Teach_Skill) HideTeachLayer(Teach_Skill);
    placeSkillMarker(m_pVBSkillTimer, m_pVBSkill);
}

void HudLayer::OnVBSkillPressed(engine::Ref*, TouchType type) {
    if (!m_bTouchEnable || type != TouchType::ENDED) return;
    if (!m_pVBSkillTimer || m_pVBSkillTimer->getPercentage() != 0.f) return;
    // As with Quarn's skill, the timer is filled first and blocks a repeat. Only one strike
    // follows, and no lesson hangs on this skill.
    m_pVBSkillTimer->setPercentage(100.f);
    do_skillVB();
    placeSkillMarker(m_pQNSkillTimer, m_pQNSkill);
}

void HudLayer::PauseGame(engine::Ref*, TouchType type) {
    // The pause button follows the input switch too, so it does nothing while a banner holds the
    // touches.
    if (m_bTouchEnable && type == TouchType::ENDED) uiManager::getInstance()->do_Pause();
}

// ---------------------------------------------------------------- timeline events

void HudLayer::onFrameEvent(const engine::FrameEvent& frame) {
    // The timelines started by playOnce report here, so the damage falls on the frame the
    // animation names and not when the skill is pressed.
    EnemyManager* enemies = RunningStage::enemies();
    if (frame.name == "qn_hurt_200") {
        Hero* hero = RunningStage::hero();
        // The event's node is expected directly under the strike's root, which strike() puts on
        // the map; the root's position is therefore in map coordinates, as the damage centre
        // needs.
        engine::Node* strike = frame.node ? frame.node->getParent() : nullptr;
        if (enemies && hero && strike)
            enemies->hurtEnemy_from_rpg(strike->getPosition(), kQNStrikeRadius,
                                        static_cast<int>(hero->getm_fBaseDamage() * kSkillDamageFactor),
                                        ActionSprite::kPromptDamageFirstBear);
    } else if (frame.name == "vb_hurt_fullscreen") {
        // No position is needed, as this hit goes to the enemies in the screen.
        SecHero* wingman = RunningStage::wingman();
        if (enemies && wingman)
            enemies->hurtEnemy_InScreen(static_cast<int>(wingman->getm_fBaseDamage() * kSkillDamageFactor),
                                        ActionSprite::kPromptDamageSecondBearAlt);
    } else if (!frame.name.empty() && SoundCue::isSoundCue(frame.name)) {
        SoundCue::play(frame.name);
    }
}

// ---------------------------------------------------------------- lessons and intro

void HudLayer::ShowTeachLayer(TeachIndex step) {
    auto* actions = engine::Director::getInstance()->getActionManager();
    switch (step) {
        case Teach_Move:
            showNode(m_pTeachMoveNode, true);
            showNode(m_pFingerMove, true);
            setTouchable(m_pPause, false);
            break;
        case Teach_Fire:
            // The pause has to come before the finger is resumed below; the other way round it
            // would stop the finger again.
            if (StageScene* stage = RunningStage::stage()) stage->onPause();
            showNode(m_pRightTouchSprite, true);
            showNode(m_pTeachFireNode, true);
            showNode(m_pFingerFire, true);
            // The finger keeps pointing while the stage is paused.
            if (m_pFingerFire) actions->resumeTarget(m_pFingerFire);
            setTouchable(m_pPause, false);
            break;
        case Teach_Skill:
            if (StageScene* stage = RunningStage::stage()) stage->onPause();
            // The lesson waits for Quarn's skill and pauses the cool-down with the level: a
            // skill used just before could never be pressed again, and the level never resume.
            if (m_pQNSkillTimer) m_pQNSkillTimer->setPercentage(0.f);
            showNode(m_pQNSkill, true);
            showNode(m_pVBSkill, true);
            showNode(m_pSkillCD, true);
            // Leaves Quarn's button as the only skill to press, since only his skill ends the
            // lesson; HideTeachLayer gives this one back.
            setTouchable(m_pVBSkill, false);
            setTouchable(m_pPause, false);
            showNode(m_pTeachSkillNode, true);
            showNode(m_pFingerSkill, true);
            if (m_pFingerSkill) actions->resumeTarget(m_pFingerSkill);
            break;
        default:
            break;
    }
    // A lesson waits for the player, so input must be on even if an earlier banner had switched it
    // off.
    TouchEnable(true);
}

// Undoes what ShowTeachLayer did and moves the tutorial on. Teach_Move leaves the step unchanged,
// Teach_Fire sets Teach_FireTaught, and Teach_Skill sets Teach_Over.
void HudLayer::HideTeachLayer(TeachIndex step) {
    switch (step) {
        case Teach_Move:
            showNode(m_pTeachMoveNode, false);
            showNode(m_pFingerMove, false);
            setTouchable(m_pPause, true);
            break;
        case Teach_Fire:
            if (StageScene* stage = RunningStage::stage()) stage->onResume();
            showNode(m_pTeachFireNode, false);
            showNode(m_pFingerFire, false);
            setTouchable(m_pPause, true);
            GameWorld::shared()->setm_CurTeachIndex(Teach_FireTaught);
            break;
        case Teach_Skill:
            if (StageScene* stage = RunningStage::stage()) stage->onResume();
            showNode(m_pTeachSkillNode, false);
            setTouchable(m_pVBSkill, true);
            setTouchable(m_pPause, true);
            showNode(m_pFingerSkill, false);
            GameWorld::shared()->setm_CurTeachIndex(Teach_Over);
            // The only lesson that saves: the record is written once the tutorial is over, not at
            // the steps between.
            uiData::getInstance()->save();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- mission display and banners

void HudLayer::ShowMission(MissionType mission) {
    const MissionInfo* info = missionInfo(mission);
    // Without a table row or a layout nothing is shown and the mission manager gets no callback
    // for the count.
    if (!info || !m_pRootNode) return;
    m_pTaskNode = bind<engine::Node>(m_pRootNode, std::string("task_name/") + info->taskNode);
    // Null for a mission without a count, which makes SetMissionNum do nothing.
    m_pAtlas = info->counted && m_pTaskNode ? bind<engine::TextAtlas>(m_pTaskNode, "num") : nullptr;
    showNode(m_pTaskNode, true);
    MissionManager::getInstance()->setm_tSetMissionNum([this](int n) { SetMissionNum(n); });
}

void HudLayer::SetMissionNum(int n) {
    if (m_pAtlas) m_pAtlas->setString(Tools::stringWithFormat("%d", n));
}

void HudLayer::ShowNoise(bool hero) {
    const MissionInfo* info = missionInfo(MissionManager::getInstance()->get_curMissionType());
    if (!info) return;
    MusicHelper::shared()->playEffect(hero ? info->heroVoice : info->wingmanVoice, false);
}

void HudLayer::HeroIntroduce() {
    // Runs once both introductions are done. Up to Teach_FirstKill the first lesson follows, later
    // the mission banner, and in both cases the level then starts running.
    auto end = [this] {
        if (teachStep() <= Teach_FirstKill)
            ShowTeachLayer(Teach_Move);
        else
            ShowLevelMission();
        if (StageScene* stage = RunningStage::stage()) stage->setm_nGameState(StageScene::kStateRunning);
    };
    // The steps are built from last to first, as each lambda captures the one that follows it: the
    // wingman's turn, then heroTurn, then end.
    auto heroTurn = [this, end] {
        ShowNoise(true);
        if (!playOnce(m_pQNconversion, end)) end();
    };
    ShowNoise(false);
    // playOnce returns false without calling its callback, so the next step is called here;
    // otherwise a missing timeline would keep the level from ever starting.
    if (!playOnce(m_pVBconversion, heroTurn)) heroTurn();
}

// Returns false without calling atEnd when there is no timeline, so the caller has to go on by
// itself. Frame events are routed to onFrameEvent for the damage and sounds along the way.
bool HudLayer::playOnce(engine::TimelineAction* timeline, std::function<void()> atEnd) {
    if (!timeline) return false;
    timeline->setFrameEventCallback([this](const engine::FrameEvent& e) { onFrameEvent(e); });
    timeline->setLastFrameCallback([timeline, atEnd] {
        timeline->setLastFrameCallback(nullptr);  // once: the play holds its end frame
        if (atEnd) atEnd();
    });
    timeline->play(0, false);
    return true;
}

// Returns the banner without a parent; the caller places it and adds it to a layer or the map.
// What happens to it at the end is up to atEnd, which gets the node.
engine::Node* HudLayer::playBanner(const char* file, std::function<void(engine::Node*)> atEnd) {
    engine::Node* banner = engine::LayoutReader::createNode(file);
    engine::TimelineAction* timeline = banner ? engine::LayoutReader::createTimeline(file) : nullptr;
    if (!banner || !timeline) {
        engine::log("HudLayer: the banner %s did not load; the flow goes on at once", file);
        // Here atEnd runs before playBanner returns and gets null, so callbacks must test the node
        // and must not count on code after the call having run.
        if (atEnd) atEnd(nullptr);
        return nullptr;
    }
    banner->runAction(timeline);
    playOnce(timeline, [banner, atEnd] {
        if (atEnd) atEnd(banner);
    });
    return banner;
}

void HudLayer::ShowLevelMission() {
    engine::Node* node = m_pRootNode ? bind<engine::Node>(m_pRootNode, "mission") : nullptr;
    auto atEnd = [] {
        // Looked up again when the banner ends, so the callback needs no pointer to the HUD that
        // started it.
        HudLayer* hud = RunningStage::hud();
        if (!hud) return;
        // Chapter 3 offers Quarn's vehicle 2 and chapter 5 Velbo's vehicle 4. Only the other
        // chapters turn input back on at this point; in those two the offer layer takes over.
        switch (uiData::getInstance()->getCurChapterId()) {
            case kQuarnTrialChapter:
                uiManager::getInstance()->ShowTryLayer(Role_QN, kQuarnTrialVehicle, [] {
                    if (Hero* hero = RunningStage::hero()) hero->ChangeHeroSkeleton(Test::QN[kQuarnTrialVehicle]);
                });
                break;
            case kVelboTrialChapter:
                uiManager::getInstance()->ShowTryLayer(Role_VB, kVelboTrialVehicle, [] {
                    if (SecHero* wingman = RunningStage::wingman())
                        wingman->ChangeHeroSkeleton(Test::VB[kVelboTrialVehicle]);
                });
                break;
            default:
                hud->ReleaseTouch();
                break;
        }
    };
    if (node) {
        // Shows the same task as the running display, but on the banner's own copy of the nodes,
        // with the target number filled in before it plays.
        const MissionInfo* info = missionInfo(MissionManager::getInstance()->get_curMissionType());
        if (info) {
            engine::Node* task = bind<engine::Node>(node, std::string("ui_goal_di_s1_1/task_name/") + info->taskNode);
            showNode(task, true);
            auto* counter = info->counted && task ? bind<engine::TextAtlas>(task, "num") : nullptr;
            if (counter)
                counter->setString(
                    Tools::stringWithFormat("%d", int(MissionManager::getInstance()->getm_fNumAboutMission())));
        }
    }
    // A banner played again (the tutorial's) starts over instead of running twice.
    if (node) node->stopActionByTag(kMissionBannerTag);
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(kMissionBanner) : nullptr;
    if (!timeline) {
        engine::log("HudLayer: the mission banner did not play; input comes back at once");
        // The end step runs even without an animation, because it is what gives the touches back.
        atEnd();
        return;
    }
    // Set before the action runs, so that the next call can find and stop it by this tag.
    timeline->setTag(kMissionBannerTag);
    node->runAction(timeline);
    playOnce(timeline, atEnd);
}

void HudLayer::ShowMissionComplete() {
    showNode(m_pTaskNode, false);
    // Once the banner has played, the mission's closing dialogue starts. peekInstance may give
    // null, and the dialogue is then left out.
    engine::Node* banner = playBanner(kCompleteBanner, [](engine::Node*) {
        if (MissionManager* mission = MissionManager::peekInstance()) mission->ShowMissionCmpDialog();
    });
    // Input stays off from here; the end callback does not turn it back on.
    HoldTouch();
    if (banner) {
        banner->setPosition(kBannerPoint);
        banner->setName("gongxiguoguan");
        addChild(banner, uiManager::kTopZOrder);
    }
    // Chapters 3, 6, 9 and so on get the second voice: 6 % 3 is 0, while 7 % 3 is 1 and takes the
    // first.
    const bool everyThird = uiData::getInstance()->getCurChapterId() % 3 == 0;
    MusicHelper::shared()->playEffect(everyThird ? kCompleteVoiceThird : kCompleteVoice, false);
}

void HudLayer::ShowFireTeachOverDialog() {
    // Moves the step on before the banner. At Teach_FirstKill the move lesson's limits in the
    // touch code no longer apply.
    auto after = [] {
        GameWorld::shared()->setm_CurTeachIndex(Teach_FirstKill);
        if (HudLayer* hud = RunningStage::hud()) hud->ShowLevelMission();
    };
    runAction(engine::Sequence::create(engine::DelayTime::create(kFireTeachOverDelay),
                                       engine::CallFunc::create([after] {
                                           StageScene* stage = RunningStage::stage();
                                           // Without a "try" dialogue the banner follows at once,
                                           // as a missing "end" goes on to the result.
                                           if (!stage || !stage->ShowGameDialog("try", after)) after();
                                       })));
}

// ---------------------------------------------------------------- combat feedback

int HudLayer::praiseLevel(int n) {
    // The early praise comes at uneven counts: 5, 8, 12 and 16 kills give levels 1 to 4, the kills
    // between them none.
    switch (n) {
        case 5: return 1;
        case 8: return 2;
        case 12: return 3;
        case 16: return 4;
        default: break;
    }
    // From 20 on each fourth kill is praised, with levels 4 and 3 in turn: 20 gives (20 - 16) / 4
    // = 1, odd, level 4; 24 gives 2, level 3; 28 gives 3, level 4 again. A kill such as 22 falls
    // through to 0.
    if (n > 16 && n % 4 == 0) return ((n - 16) / 4) % 2 == 1 ? 4 : 3;
    return 0;
}

void HudLayer::NotifyEnemyDie() {
    // Each kill opens the full 5 s again; update counts them down and hides the node, which ends
    // the combo.
    m_fTimeCount = kComboSeconds;
    int n = 1;
    // The label's text is the counter, and a visible node means the window is still open. With "4"
    // shown the next kill gives 5; with the node hidden the count starts over at 1, whatever text
    // is left.
    if (m_pComboNode && m_pComboNode->isVisible() && m_pComboAtlas) {
        n = std::atoi(m_pComboAtlas->getString().c_str()) + 1;
    } else {
        showNode(m_pComboNode, true);
    }
    if (m_pComboAtlas) m_pComboAtlas->setString(Tools::stringWithFormat("%d", n));
    if (m_pComboAction) m_pComboAction->play(0, false);
    // A word still playing is not cut short: the count has gone up, but a praise level reached in
    // this time is passed over.
    if (m_pEffectAction && m_pEffectAction->isPlaying()) return;
    // Every kill past the praise's animation clears the last word, praised or not.
    for (int i = 1; i <= kPraiseWords; ++i)
        showNode(bind<engine::Node>(m_pEffectNode, Tools::stringWithFormat("boci_zi_%d", i)), false);
    const int level = praiseLevel(n);
    if (level == 0) return;
    if (m_pEffectAction) {
        // Lets sound cues inside the praise animation reach onFrameEvent.
        m_pEffectAction->setFrameEventCallback([this](const engine::FrameEvent& e) { onFrameEvent(e); });
        m_pEffectAction->play(0, false);
    }
    showNode(bind<engine::Node>(m_pEffectNode, Tools::stringWithFormat("boci_zi_%d", level)), true);
    MusicHelper::shared()->playEffect(kPraiseVoices[level - 1], false);
}

void HudLayer::strike(const char* file, engine::Vec2 screenPoint) {
    // A strike becomes a child of the map and moves with it. The screen point is converted when
    // the strike starts, so later strikes of a row still land on the screen if the map has
    // scrolled in between.
    HTMXTiledMap* map = RunningStage::map();
    if (!map) return;
    engine::Node* node = playBanner(file, [](engine::Node* done) {
        if (done) done->removeFromParentAndCleanup(true);
    });
    if (!node) return;
    node->setPosition(map->getMapPosFromScreenPos(screenPoint));
    map->addChild(node, kStrikeZ);
}

// Strike 2 lands at x 2 * 213 = 426, at the height HERO_Y.
void HudLayer::do_skillQN(int i) { strike(kQNStrikeFile, engine::Vec2(i * kQNStrikeSpacing, HTMXTiledMap::HERO_Y)); }

void HudLayer::do_skillVB() { strike(kVBStrikeFile, kBannerPoint); }

void HudLayer::ShowBossHPNode(bool show, float hp, float maxHp, int kind) {
    showNode(m_pBossHpNode, show);
    if (show) ShowBossHP(hp, maxHp, kind);
}

void HudLayer::ShowBossHP(float hp, float maxHp, int kind) {
    // The six bars are reused in turn for any number of layers. 9000 HP gives int(2.25) + 1 = 3
    // layers, so bar 2 is the current one at 1000 / 40 = 25 percent, with bar 1 full beneath it.
    if (int(m_vBossHpBars.size()) == kBossBars) {
        // Clears what the last call drew, as the current bar may have changed since.
        for (engine::LoadingBar* bar : m_vBossHpBars) bar->setPercent(0.f);
        const int layers = int(hp / kBossLayerHP) + 1;
        const int current = (layers - 1) % kBossBars;
        m_vBossHpBars[current]->setPercent(float((int(hp) % int(kBossLayerHP)) / kBossPercentStep));
        if (layers > 1) {
            // Adding kBossBars before the remainder keeps the index from going negative: for
            // current 0 it gives 5, the last bar.
            engine::LoadingBar* under = m_vBossHpBars[(current + kBossBars - 1) % kBossBars];
            under->setPercent(100.f);
            // Needed when the turn wraps: bar 0 has to be drawn over bar 5, or the full bar would
            // cover it.
            m_vBossHpBars[current]->setLocalZOrder(under->getLocalZOrder() + 1);
        }
        setAtlas(m_vBossHpLabels.size() > 0 ? m_vBossHpLabels[0] : nullptr, layers);
    }
    // A boss whose table gives no HP shows 0 % instead of dividing by 0.
    setAtlas(m_vBossHpLabels.size() > 1 ? m_vBossHpLabels[1] : nullptr, maxHp > 0.f ? int(hp * 100.f / maxHp) : 0);
    // The names are at indexes 2 and 3, so nothing is switched unless all four labels were found.
    if (m_vBossHpLabels.size() < 4) return;
    if (kind == kFirstBoss) {
        showNode(m_vBossHpLabels[3], false);
        showNode(m_vBossHpLabels[2], true);
    } else if (kind == kSecondBoss) {
        showNode(m_vBossHpLabels[2], false);
        showNode(m_vBossHpLabels[3], true);
    }
}

void HudLayer::ShowBossWarning() {
    MusicHelper::shared()->stopMusic(true);
    // Input is off while the warning plays; atEnd gives it back and starts the boss music. A
    // missing node or timeline runs atEnd at once, so the level never stays locked.
    HoldTouch();
    engine::Node* node = m_pRootNode ? bind<engine::Node>(m_pRootNode, "warning") : nullptr;
    auto atEnd = [] {
        MusicHelper::shared()->playMusic(kBossMusic, true);
        if (HudLayer* hud = RunningStage::hud()) hud->ReleaseTouch();
    };
    engine::TimelineAction* timeline = node ? engine::LayoutReader::createTimeline(kWarningBanner) : nullptr;
    if (!timeline) {
        atEnd();
        return;
    }
    node->stopActionByTag(kWarningTag);
    timeline->setTag(kWarningTag);
    node->runAction(timeline);
    playOnce(timeline, atEnd);
}

void HudLayer::ShowWavesComing(int wave) {
    // The two banners are separate files; only the ordinary one has a number to fill in.
    const bool last = wave == kFinalWave;
    engine::Node* banner = playBanner(last ? kFinalWaveBanner : kWaveBanner, [](engine::Node* done) {
        if (done) done->removeFromParentAndCleanup(true);
    });
    // Nothing else waits for this banner, so a failed load just leaves it out, and input stays on
    // throughout.
    if (!banner) return;
    if (!last) setAtlas(bind<engine::Node>(banner, "boci_zi_1_1/AtlasLabel_4"), wave);
    banner->setPosition(kBannerPoint);
    addChild(banner);
}

void HudLayer::showHasGotAZuanShi(engine::Vec2 mapPoint) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("zuanshi01.png");
    if (!icon) return;
    HTMXTiledMap* map = RunningStage::map();
    // The icon belongs to the HUD and not to the map, so the pick-up's map point is turned into a
    // screen point. Without a map the point is used unchanged.
    icon->setPosition(map ? map->getScreenPosFromMapPos(mapPoint) : mapPoint);
    addChild(icon, kDiamondIconZ);
    // The sequence flies the icon to the diamond counter and then removes it, so no pointer to it
    // is kept.
    icon->runAction(engine::Sequence::create(
        engine::MoveTo::create(kDiamondFlySeconds, engine::Vec2(kDiamondCounterX, kDiamondCounterY)),
        RemoveSelfAndClean::create()));
}

void HudLayer::showDropGoodsTishi() {}

void HudLayer::updateGunCapacityValue(GunType gun) {
    GameWorld* world = GameWorld::shared();
    // Pairs each label with the entry of the gun's attribute cache it shows. A label not set is
    // skipped, and a fraction is cut off by the int conversion.
    const struct {
        engine::TextAtlas* label;
        int entry;
    } counters[] = {{m_pNBCurBulletResidue, 12}, {m_pNBCurBulletAll, 13}};
    for (const auto& c : counters) {
        if (c.label) c.label->setString(Tools::stringWithFormat("%d", int(world->getGunAttributeCache(gun, c.entry))));
    }
}

// ---------------------------------------------------------------- retaining setters

void HudLayer::setm_pDirTouch(engine::Array* v) { engine::assignRetained(m_pDirTouch, v); }
// The retained fields must be changed through these setters: the destructor releases each one
// once, and a plain assignment would upset that count.
void HudLayer::setm_pFireTouch(engine::Array* v) { engine::assignRetained(m_pFireTouch, v); }
void HudLayer::setm_pLeftTouchSprite(engine::Sprite* v) { engine::assignRetained(m_pLeftTouchSprite, v); }
void HudLayer::setm_pRightTouchSprite(engine::Sprite* v) { engine::assignRetained(m_pRightTouchSprite, v); }
void HudLayer::setm_pAutoSkillIcons(engine::Array* v) { engine::assignRetained(m_pAutoSkillIcons, v); }
void HudLayer::setm_pBulletNumProgress(engine::LoadingBar* v) { engine::assignRetained(m_pBulletNumProgress, v); }
void HudLayer::setm_pHeroHp(engine::LoadingBar* v) { engine::assignRetained(m_pHeroHp, v); }
void HudLayer::setm_pAndBulletProgressSprite(engine::Sprite* v) {
    engine::assignRetained(m_pAndBulletProgressSprite, v);
}
void HudLayer::setm_pNBCurBulletResidue(engine::TextAtlas* v) { engine::assignRetained(m_pNBCurBulletResidue, v); }
void HudLayer::setm_pNBCurBulletAll(engine::TextAtlas* v) { engine::assignRetained(m_pNBCurBulletAll, v); }
void HudLayer::setm_pNBCurCoinsNum(engine::TextAtlas* v) { engine::assignRetained(m_pNBCurCoinsNum, v); }
void HudLayer::setm_pNBCurZuanNum(engine::TextAtlas* v) { engine::assignRetained(m_pNBCurZuanNum, v); }

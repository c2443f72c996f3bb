#pragma once

#include <string>

#include "actors/ActionSprite.h"
#include "engine/base/Geometry.h"
#include "extension/animation/KeyFrameEventProtocol.h"

namespace engine {
class Node;
class Sprite;
class TimelineAction;
}  // namespace engine
class KestSpriteNode;

// What a pick-up is doing.
enum ActionState_Prop : int {
    PropState_Arrive = 0,   // hop, fall or arc under way
    PropState_Ground = 1,   // on the ground, waiting for the hero
    PropState_ToHero = 2,   // flying into the hero
    PropState_Expire = 3,   // expired or fading
    PropState_Bomb = 4,     // falling bomb
    PropState_Open = 5,     // exploding or opening
};

// An item on the level map that the hero collects by coming close; its kind is its class id.
// In play only coins (kind 50) occur: an enemy's coin drop makes one pick-up worth the whole
// drop, which hops up, falls to the hero's ground line, waits, flies into the hero when the
// hero comes within 90 points and then pays its value into the level's coins; untouched, it
// vanishes after 300 updates on the ground.
//
// The pick-up manager owns the live pick-ups: it adds them to the map at z 400, calls update
// once a frame while the level runs and takes a pick-up away once its removal flag is set.
// The pick-up's own logic never touches itself again after setting the flag.
//
// The other kinds (0-6 drop boxes, 51-73 bombs, diamonds, weapon drops, gun gifts, power-ups)
// are made by factories (Dormant: no running path reaches them). init gives a look and a
// motion only to coins, so those kinds come out invisible and inert; initProp_byKind builds
// what each kind's own initialisation would, and their steps stand ready, most of them where
// update never goes.
class Prop : public ActionSprite, public KeyFrameEventProtocol {
public:
    static constexpr int kKindCoins = 50;
    static constexpr int kKindSunShine = 52;
    static constexpr int kFirstGunGift = 56;
    static constexpr int kLastGunGift = 61;
    static constexpr int kLastC4StepKind = 42;
    // Updates a coin lies on the ground before it vanishes.
    static constexpr int kCoinLifeUpdates = 300;
    // The hero draws a coin in from below this distance, points.
    static constexpr float kCoinPickDistance = 90.f;
    // A gun gift or a rocket launcher is taken from below this distance, points.
    static constexpr float kGunGiftPickDistance = 100.f;
    // A drop box's bonus is taken from below this distance, points.
    static constexpr float kDropBoxPickDistance = 50.f;
    // Updates the other pick-ups lie on the ground; seconds a drop box does.
    static constexpr int kPickUpLifeUpdates = 500;
    static constexpr float kDropBoxLifeSeconds = 600.f;
    // Map z-order of a coin.
    static constexpr int kCoinZ = 400;

    // Constructs and runs init; autoreleased, or null when init fails.
    static Prop* create(int kind, engine::Vec2 pos, engine::Vec2 endPos, int value);
    Prop() = default;
    // Drops the references on the frame animation and the picture.
    ~Prop() override;

    // Per-frame step, called by the pick-up manager (not scheduled): coins run their coin
    // step, kind 52 its diamond step, kinds 0-42 the C4 step; every other kind does nothing.
    void update(float dt) override;

    // --- accessor pairs, in member order ---
    // Retaining setters.
    virtual KestSpriteNode* getm_pAnim() const { return m_pAnim; }
    virtual void setm_pAnim(KestSpriteNode* anim);
    virtual engine::Sprite* getm_pSprite() const { return m_pSprite; }
    virtual void setm_pSprite(engine::Sprite* sprite);
    // The destination given at creation (a coin's landing point, which the coin does not read).
    virtual engine::Vec2 getm_pEndPos() const { return m_pEndPos; }
    virtual void setm_pEndPos(engine::Vec2 pos) { m_pEndPos = pos; }
    virtual ActionState_Prop getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Prop state) { m_eCurActionState = state; }
    // Finished: the manager takes the pick-up away.
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool remove) { m_bRemove = remove; }
    // Updates left on the ground (coins).
    virtual int getm_nLifeLength() const { return m_nLifeLength; }
    virtual void setm_nLifeLength(int updates) { m_nLifeLength = updates; }
    // Seconds left on the ground (drop boxes).
    virtual float getm_fLifeLength() const { return m_fLifeLength; }
    virtual void setm_fLifeLength(float seconds) { m_fLifeLength = seconds; }
    // The bomb's fall: points per update per update, points per update.
    virtual int getm_nAcceleration() const { return m_nAcceleration; }
    virtual void setm_nAcceleration(int v) { m_nAcceleration = v; }
    virtual int getm_nVelocity() const { return m_nVelocity; }
    virtual void setm_nVelocity(int v) { m_nVelocity = v; }
    // Updates before a drop box opens.
    virtual int getm_nDelayCount() const { return m_nDelayCount; }
    virtual void setm_nDelayCount(int updates) { m_nDelayCount = updates; }
    // What the pick-up is worth (coins for kind 50).
    virtual int getm_nValue() const { return m_nValue; }
    virtual void setm_nValue(int value) { m_nValue = value; }

    // The actor's init, then value, kind, position and end point; coins build their look and
    // start their hop. True for every kind.
    virtual bool init(int kind, engine::Vec2 pos, engine::Vec2 endPos, int value);

    // Frame-animation callbacks of the bomb and drop-box looks. A key frame does nothing.
    void KeyFrameEvent(const KestSpriteNode* node, const KeyFrameEventParameter& parameter) override;
    // A bomb that has exploded (state 5) is finished; a drop box that has burst open shows its
    // bonus, hides the box and lies on the ground (state 1).
    void animationDone(const KestSpriteNode* node) override;

    // End of a motion: landed → on the ground; reached the hero → finished and the value paid
    // through the hero; expired or burst → finished.
    void actionCallBack();
    // Readies a finished drop box for reuse: kind, a new bonus holder for it, state 0, 600 s
    // of life, `count` updates of delay, position and end point, the removal flag cleared; box
    // and bonus hidden.
    void rebirth(int kind, engine::Vec2 pos, engine::Vec2 endPos, int count);

    // What the kind's own initialisation builds, its look and its motion (the table at the top
    // of Prop.cpp); init runs it only for coins. Once, right after init. False, changing
    // nothing, for a kind without one (43-49, 74 and above).
    bool initProp_byKind();
    // The second bomb has reached its end point: its burst replaces its look (state 5) and
    // ends with actionCallBack.
    void moveOverToBombCallBack();
    // Does nothing.
    void hurtEnemyFromBombCallBack() {}

    // --- per-kind steps ---
    // Coins, acting only on the ground: the hero within 90 points draws the coin in (0.1 s to
    // where the hero is now); otherwise one update of life goes, and with none left it
    // vanishes.
    void aiProp_coins();
    // Diamonds, on the ground or fading: the hero within 90 points takes it; on the ground the
    // life counts down and at 0 it fades out over 10 s.
    void aiProp_SunShine();
    // On the ground or fading: the hero within 90 points draws it in; on the ground with no
    // life left it fades out over 10 s. It never counts its life down.
    void aiProp_c4();
    // A gun gift within 100 points of the hero is taken. An owned gun shows the "already owned"
    // notice on the HUD. The level is never paused for it (see Prop.cpp).
    void aiProp_gunGift();
    // The falling bomb (state 4): it falls faster by its acceleration each update and bursts
    // once below its end point (state 5), done when its burst clip ends, or at once without one.
    void aiProp_bomb();
    // Rocket launcher: on the ground or fading, the hero within 100 points draws it in; on the
    // ground the life counts down and at 0 it fades out over 5 s.
    void aiProp_huojiantong();
    // Drop box: its delay counts down, then it bursts open; its bonus on the ground is taken
    // from below 50 points, or goes when its seconds of life have run out.
    void aiProp_dropGoods(float dt);
    // The steps of the other kinds: nothing.
    void aiProp_JiaTeLin() {}
    void aiProp_godmode() {}
    void aiProp_maxspeed() {}
    void aiProp_doubleattack() {}
    void aiProp_bleachmode() {}
    void aiProp_jiaHP() {}
    void aiProp_guns() {}
    void aiProp_collect() {}

private:
    // The spinning coin layout and the hop-and-fall.
    void initProp_coins();
    void initProp_bomb();
    void initProp_sunShine();
    void initProp_bomb2();
    void initProp_dropBox();
    // The layout's node with its timeline looping "animation1", or false when it cannot load.
    bool initLayoutLook(const char* file);
    // The frame animation of `file` (under "anim/"), reporting to this pick-up.
    KestSpriteNode* createAnim(const char* file, const char* plist, const char* clip, float delay);
    // The bobbing picture with its glow and sparkle that a gun gift or a drop box's bonus shows.
    static engine::Sprite* createIconHolder(const std::string& frameName);
    float distanceToHero() const;
    // A move into the hero's position of this moment in 0.1 s, then actionCallBack.
    void flyIntoHero();
    // A fade-out of `seconds`, then actionCallBack.
    void fadeOutThenEnd(float seconds);
    // On the ground or fading, the hero within `pickDistance` draws the pick-up in; on the
    // ground without life left (counted down first when `countsLifeDown`) it fades out.
    void waitForHero(float pickDistance, bool countsLifeDown, float fadeSeconds);
    // The diamond taken: finished, paid through the hero, and its icon flies to the HUD.
    void pickSunShine();
    // The drop box bursts open: "posui" once, or at once without it.
    void openDropBox();

    KestSpriteNode* m_pAnim = nullptr;    // retained: released in the destructor
    engine::Sprite* m_pSprite = nullptr;  // retained: released in the destructor
    engine::Vec2 m_pEndPos;
    ActionState_Prop m_eCurActionState = PropState_Arrive;
    bool m_bRemove = false;
    int m_nLifeLength = 0;
    float m_fLifeLength = 0.f;
    int m_nAcceleration = 0;
    int m_nVelocity = 0;
    int m_nDelayCount = 0;
    int m_nValue = 0;
    engine::Node* m_pLayoutNode = nullptr;                // weak: a child of this pick-up
    engine::TimelineAction* m_pLayoutTimeline = nullptr;  // weak: runs on m_pLayoutNode
};

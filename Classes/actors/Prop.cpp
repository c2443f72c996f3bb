#include "actors/Prop.h"

#include "actors/FrameSequence.h"
#include "shell/GameWorld.h"
#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "level/HudLayer.h"
#include "level/RunningStage.h"
#include "level/StageScene.h"
#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Animate.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"
#include "extension/advance/RemoveSelfAndClean.h"
#include "extension/animation/KestSpriteNode.h"

using engine::Vec2;

namespace {

constexpr const char* kCoinLayout = "game_coin.csb";
// The coin's hop: up by 30 points in 0.3 s, eased out; then down to the ground line in 0.5 s,
// eased in.
const Vec2 kCoinHop(0.f, 30.f);
constexpr float kCoinHopSeconds = 0.3f;
constexpr float kCoinFallSeconds = 0.5f;
constexpr float kCoinEaseRate = 3.f;
constexpr float kFlyIntoHeroSeconds = 0.1f;
constexpr float kFadeOutSeconds = 10.f;
constexpr float kRocketLauncherFadeSeconds = 5.f;

// What each kind's own initialisation builds: its look, and the motion that ends in
// actionCallBack. Kinds outside the table have none.
enum class Look {
    DropBox,   // the box's frame animation and its bonus holder, both hidden
    Bomb,      // the falling bomb's frame animation
    Diamond,   // the diamond's frames in a batch of its sheet's texture
    Frame,     // a picture of the in-level sheet
    Bomb2,     // the second bomb: falling frames, then its burst
    GunGift,   // the bobbing weapon with its glow and sparkle
    File,      // a picture file named by the kind
    Layout,    // a layout whose timeline loops "animation1"
};
enum class Motion { None, Hop, Arc, ArcBelow };

struct KindLook {
    int first, last;  // the kinds
    Look look;
    const char* name;  // frame, file pattern or layout; null for the built looks
    Motion motion;
    float seconds;  // of the motion
};

constexpr float kHopSeconds = 0.2f;
constexpr KindLook kKindLooks[] = {
    {0, 6, Look::DropBox, nullptr, Motion::None, 0.f},
    {51, 51, Look::Bomb, nullptr, Motion::None, 0.f},
    {52, 52, Look::Diamond, nullptr, Motion::ArcBelow, 0.4f},
    {53, 53, Look::Frame, "jiatl.png", Motion::Arc, 0.35f},
    {54, 54, Look::Frame, "rpg.png", Motion::Arc, 0.35f},
    {55, 55, Look::Bomb2, nullptr, Motion::None, 0.f},
    {56, 61, Look::GunGift, nullptr, Motion::None, 0.f},
    {62, 62, Look::File, "gamedrop/drop_%d.png", Motion::Hop, kHopSeconds},
    {63, 63, Look::Layout, "animation/tianshi.csb", Motion::Hop, kHopSeconds},
    {64, 64, Look::Layout, "animation/jiasu.csb", Motion::Hop, kHopSeconds},
    {65, 65, Look::Layout, "animation/jiagong.csb", Motion::Hop, kHopSeconds},
    {66, 66, Look::Layout, "animation/sishen.csb", Motion::Hop, kHopSeconds},
    {67, 67, Look::Layout, "animation/jiaxue.csb", Motion::Hop, kHopSeconds},
    {68, 68, Look::Layout, "animation/akq.csb", Motion::ArcBelow, 0.4f},
    {69, 69, Look::Layout, "animation/sdq.csb", Motion::ArcBelow, 0.4f},
    {70, 70, Look::Layout, "animation/juq.csb", Motion::ArcBelow, 0.4f},
    {71, 71, Look::Layout, "animation/jel.csb", Motion::ArcBelow, 0.4f},
    {72, 72, Look::Layout, "animation/hjtq.csb", Motion::ArcBelow, 0.4f},
    {73, 73, Look::Layout, "animation/yangben.csb", Motion::Hop, kHopSeconds},
};

const KindLook* kindLook(int kind) {
    for (const KindLook& k : kKindLooks)
        if (kind >= k.first && kind <= k.last) return &k;
    return nullptr;
}

const Vec2 kHop(0.f, 20.f);
constexpr float kArcBelow = 10.f;  // points below the end point

// The bombs: their frame animation, and the second bomb's falling frames and burst.
constexpr const char* kBombAnim = "prop.xml";
constexpr const char* kBombSheet = "prop.plist";
constexpr const char* kBombFall = "bomb_move";
constexpr const char* kBombBurst = "bomb_baozha";
constexpr float kBombDelayPerUnit = 0.1f;
constexpr FrameSequence::Pattern kBomb2Fall = {"xl0%i.png", 1, 3, 0.1f};
constexpr FrameSequence::Pattern kBomb2Burst = {"hb%02d.png", 1, 12, 0.1f};
constexpr float kBomb2Scale = 0.7f;
constexpr float kBomb2MoveSeconds = 0.3f;

// The diamond: frames of its own sheet, drawn in a batch of the sheet's texture.
constexpr const char* kDiamondSheet = "pic/picInGameJinBi.plist";
constexpr const char* kDiamondTexture = "pic/picInGameJinBi.pvr.ccz";
constexpr FrameSequence::Pattern kDiamondFrames = {"zuanshi0%i.png", 1, 4, 0.15f};
constexpr float kDiamondScale = 0.6f;

// The drop box and its bonus icons, by bonus kind (DropGoodsType 0-6).
constexpr const char* kBoxAnim = "box.dat";
constexpr const char* kBoxSheet = "box.plist";
constexpr const char* kBoxOpen = "posui";
constexpr float kBoxDelayPerUnit = 0.15f;
constexpr const char* kDropIcons[] = {"jiagongji.png", "jiafangyu.png", "jiasudu.png", "jiaxue.png",
                                      "jiarpg.png",    "jiajtl.png",    "jiajbi.png"};
constexpr int kLastDropBox = 6;

// The holder of a gun gift or a bonus: the picture bobs between two heights, over a glow and a
// sparkle.
constexpr float kHolderPictureY = 10.f;
constexpr float kHolderBobLowY = 40.f;
constexpr float kHolderBobHighY = 65.f;
constexpr float kHolderBobSeconds = 1.f;
constexpr int kHolderPictureTag = 100;
constexpr FrameSequence::Pattern kHolderGlow = {"fz0%i.png", 1, 8, 0.1f};
constexpr const char* kHolderParticle = "particle/drop_goods.plist";
constexpr int kHolderZ = 3;

// Gun ids of the gun gifts 56 to 61; any other kind names the empty slot.
constexpr GunType kGunOfGift[] = {static_cast<GunType>(1001), static_cast<GunType>(1002), static_cast<GunType>(1013),
                                  static_cast<GunType>(1011), static_cast<GunType>(1016), static_cast<GunType>(1015)};
constexpr const char* kOwnedGunNotice = "zi_ygmlb.png";
const Vec2 kOwnedGunNoticePos(400.f, 100.f);
constexpr int kOwnedGunNoticeZ = 100;
constexpr float kNoticeFadeSeconds = 1.f;

}  // namespace

Prop* Prop::create(int kind, Vec2 pos, Vec2 endPos, int value) {
    return engine::createAutoreleased<Prop>(kind, pos, endPos, value);
}

Prop::~Prop() {
    // The node may outlive us while the action manager or a parent still holds it.
    if (m_pAnim) m_pAnim->setKeyFrameEventHandle(nullptr);
    engine::safeRelease(m_pAnim);
    engine::safeRelease(m_pSprite);
}

void Prop::setm_pAnim(KestSpriteNode* anim) { engine::assignRetained(m_pAnim, anim); }

void Prop::setm_pSprite(engine::Sprite* sprite) { engine::assignRetained(m_pSprite, sprite); }

bool Prop::init(int kind, Vec2 pos, Vec2 endPos, int value) {
    if (!ActionSprite::init()) return false;
    m_nValue = value;
    setm_nClass_Id(kind);
    setPosition(pos);
    m_pEndPos = endPos;
    if (kind == kKindCoins) initProp_coins();
    return true;
}

void Prop::initProp_coins() {
    m_eCurActionState = PropState_Arrive;
    m_nLifeLength = kCoinLifeUpdates;
    m_pLayoutNode = engine::LayoutReader::createNode(kCoinLayout);
    m_pLayoutTimeline = m_pLayoutNode ? engine::LayoutReader::createTimeline(kCoinLayout) : nullptr;
    // Without its layout the coin still hops, lands and pays; it is only not seen.
    if (m_pLayoutNode) {
        addChild(m_pLayoutNode);
        if (m_pLayoutTimeline) {
            m_pLayoutNode->runAction(m_pLayoutTimeline);
            m_pLayoutTimeline->play(0, true);
        }
    }
    runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(kCoinHopSeconds, kCoinHop), kCoinEaseRate),
        engine::EaseIn::create(engine::MoveTo::create(kCoinFallSeconds, Vec2(getPositionX(), HTMXTiledMap::HERO_Y)),
                               kCoinEaseRate),
        engine::CallFunc::create([this] { actionCallBack(); })));
}

bool Prop::initProp_byKind() {
    const int kind = getm_nClass_Id();
    if (kind == kKindCoins) {
        initProp_coins();
        return true;
    }
    const KindLook* info = kindLook(kind);
    if (!info) return false;
    switch (info->look) {
    case Look::DropBox: initProp_dropBox(); break;
    case Look::Bomb: initProp_bomb(); break;
    case Look::Diamond: initProp_sunShine(); break;
    case Look::Bomb2: initProp_bomb2(); break;
    case Look::GunGift: {
        m_eCurActionState = PropState_Ground;
        setm_pSprite(createIconHolder(Tools::stringWithFormat("swuqi_0%d.png", kind - kFirstGunGift + 1)));
        if (m_pSprite) addChild(m_pSprite, kHolderZ);
        break;
    }
    case Look::Frame:
        setm_pSprite(engine::Sprite::createWithSpriteFrameName(info->name));
        if (m_pSprite) addChild(m_pSprite);
        break;
    case Look::File:
        setm_pSprite(engine::Sprite::create(Tools::stringWithFormat(info->name, kind)));
        if (m_pSprite) addChild(m_pSprite);
        break;
    case Look::Layout: initLayoutLook(info->name); break;
    }
    if (info->motion == Motion::None) return true;

    // The dropped items land by their motion and then wait for the hero.
    m_eCurActionState = PropState_Arrive;
    m_nLifeLength = kPickUpLifeUpdates;
    engine::FiniteTimeAction* motion = nullptr;
    if (info->motion == Motion::Hop) {
        motion = engine::JumpBy::create(info->seconds, kHop, 0.f, 1);
    } else {
        const Vec2 end = info->motion == Motion::ArcBelow ? m_pEndPos - Vec2(0.f, kArcBelow) : m_pEndPos;
        Vec2 first, second;
        Tools::createTwoBezierPoint_dropGoods(getPosition(), end, first, second);
        motion = engine::BezierTo::create(info->seconds, engine::BezierConfig{first, second, end});
    }
    runAction(engine::Sequence::create(motion, engine::CallFunc::create([this] { actionCallBack(); })));
    return true;
}

bool Prop::initLayoutLook(const char* file) {
    m_pLayoutNode = engine::LayoutReader::createNode(file);
    if (!m_pLayoutNode) return false;  // the reader logged it
    m_pLayoutNode->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(m_pLayoutNode);
    m_pLayoutTimeline = engine::LayoutReader::createTimeline(file);
    if (m_pLayoutTimeline) {
        m_pLayoutNode->runAction(m_pLayoutTimeline);
        m_pLayoutTimeline->play("animation1", true);
    }
    return true;
}

KestSpriteNode* Prop::createAnim(const char* file, const char* plist, const char* clip, float delay) {
    KestSpriteNode* anim = KestSpriteNode::create(file, plist, "anim/", true, clip, delay, nullptr);
    if (!anim) return nullptr;  // the loader logged it
    anim->setKeyFrameEventHandle(this);
    setm_pAnim(anim);
    addChild(anim);
    return anim;
}

engine::Sprite* Prop::createIconHolder(const std::string& frameName) {
    engine::Sprite* holder = engine::Sprite::create();
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName)) {
        picture->setPosition(Vec2(0.f, kHolderPictureY));
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(kHolderBobSeconds, Vec2(0.f, kHolderBobHighY)),
            engine::MoveTo::create(kHolderBobSeconds, Vec2(0.f, kHolderBobLowY)))));
        holder->addChild(picture, 1, kHolderPictureTag);
    }
    if (engine::Sprite* glow = FrameSequence::createPlaying(kHolderGlow, true)) holder->addChild(glow);
    if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kHolderParticle)) {
        sparkle->setPositionType(engine::ParticleSystem::PositionType::Relative);
        sparkle->setAutoRemoveOnFinish(true);
        holder->addChild(sparkle, 3);
    }
    return holder;
}

void Prop::initProp_bomb() {
    m_eCurActionState = PropState_Bomb;
    createAnim(kBombAnim, kBombSheet, kBombFall, kBombDelayPerUnit);
    m_nAcceleration = 1;
}

void Prop::initProp_sunShine() {
    // The diamond's frames come with a sheet of their own that no level loads.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName(FrameSequence::firstFrame(kDiamondFrames)))
        frames->addSpriteFramesWithFile(kDiamondSheet);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(kDiamondTexture);
    engine::Sprite* diamond = FrameSequence::createPlaying(kDiamondFrames, true);
    if (!batch || !diamond) return;  // logged by the engine: the diamond goes without a look
    diamond->setScale(kDiamondScale);
    batch->addChild(diamond);
    addChild(batch);
    setm_pSprite(diamond);
}

void Prop::initProp_bomb2() {
    m_eCurActionState = PropState_Bomb;
    if (engine::Sprite* bomb = FrameSequence::createPlaying(kBomb2Fall, true)) {
        bomb->setScale(kBomb2Scale);
        addChild(bomb);
    }
    runAction(engine::Sequence::create(engine::MoveTo::create(kBomb2MoveSeconds, m_pEndPos),
                                       engine::CallFunc::create([this] { moveOverToBombCallBack(); })));
}

void Prop::moveOverToBombCallBack() {
    removeAllChildrenWithCleanup(true);
    m_eCurActionState = PropState_Open;
    engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName(FrameSequence::firstFrame(kBomb2Burst));
    engine::Animate* frames = FrameSequence::createAnimate(kBomb2Burst);
    if (!burst || !frames) {
        actionCallBack();  // nothing to show: the burst is over at once
        return;
    }
    burst->setScale(kBomb2Scale);
    addChild(burst);
    burst->runAction(engine::Sequence::create(frames, engine::CallFunc::create([this] { actionCallBack(); })));
}

void Prop::initProp_dropBox() {
    m_eCurActionState = PropState_Arrive;
    m_fLifeLength = kDropBoxLifeSeconds;
    if (KestSpriteNode* box = createAnim(kBoxAnim, kBoxSheet, kBoxOpen, kBoxDelayPerUnit)) box->setVisible(false);
    const int kind = getm_nClass_Id();
    setm_pSprite(createIconHolder(kDropIcons[kind]));
    m_pSprite->setVisible(false);
    addChild(m_pSprite, kHolderZ);
}

void Prop::update(float /*dt*/) {
    const int kind = getm_nClass_Id();
    if (kind == kKindCoins)
        aiProp_coins();
    else if (kind == kKindSunShine)
        aiProp_SunShine();
    else if (kind >= 0 && kind <= kLastC4StepKind)
        aiProp_c4();
}

float Prop::distanceToHero() const {
    Hero* hero = RunningStage::hero();
    // Without a hero nothing can come close.
    return hero ? getPosition().distance(hero->getPosition()) : kCoinPickDistance * 1000.f;
}

void Prop::flyIntoHero() {
    Hero* hero = RunningStage::hero();
    if (!hero) return;
    runAction(engine::Sequence::create(engine::MoveTo::create(kFlyIntoHeroSeconds, hero->getPosition()),
                                       engine::CallFunc::create([this] { actionCallBack(); })));
}

void Prop::aiProp_coins() {
    if (m_eCurActionState != PropState_Ground) return;
    if (distanceToHero() < kCoinPickDistance) {
        m_eCurActionState = PropState_ToHero;
        flyIntoHero();
    } else if (m_nLifeLength < 1) {
        m_eCurActionState = PropState_Expire;
        m_bRemove = true;
    } else {
        --m_nLifeLength;
    }
}

void Prop::fadeOutThenEnd(float seconds) {
    runAction(engine::Sequence::create(engine::FadeOut::create(seconds),
                                       engine::CallFunc::create([this] { actionCallBack(); })));
}

void Prop::pickSunShine() {
    m_eCurActionState = PropState_Expire;
    m_bRemove = true;
    if (Hero* hero = RunningStage::hero()) hero->hitProps(getm_nClass_Id(), m_nValue);
    if (HudLayer* hud = RunningStage::hud()) hud->showHasGotAZuanShi(getPosition());
}

void Prop::aiProp_SunShine() {
    const bool near = distanceToHero() < kCoinPickDistance;
    if (m_eCurActionState == PropState_Ground) {
        if (near) {
            pickSunShine();
        } else if (--m_nLifeLength <= 0) {
            m_eCurActionState = PropState_Expire;
            fadeOutThenEnd(kFadeOutSeconds);
        }
    } else if (m_eCurActionState == PropState_Expire && near && !m_bRemove) {
        pickSunShine();
    }
}

void Prop::waitForHero(float pickDistance, bool countsLifeDown, float fadeSeconds) {
    const bool near = distanceToHero() < pickDistance;
    if (m_eCurActionState == PropState_Ground) {
        if (near) {
            m_eCurActionState = PropState_ToHero;
            flyIntoHero();
        } else if (countsLifeDown ? --m_nLifeLength <= 0 : m_nLifeLength < 1) {
            m_eCurActionState = PropState_Expire;
            fadeOutThenEnd(fadeSeconds);
        }
    } else if (m_eCurActionState == PropState_Expire && near) {
        m_eCurActionState = PropState_ToHero;
        stopAllActions();  // the fade-out must not end the pick-up a second time
        flyIntoHero();
    }
}

void Prop::aiProp_c4() { waitForHero(kCoinPickDistance, false, kFadeOutSeconds); }

void Prop::aiProp_huojiantong() { waitForHero(kGunGiftPickDistance, true, kRocketLauncherFadeSeconds); }

void Prop::aiProp_bomb() {
    if (m_eCurActionState != PropState_Bomb) return;
    m_nVelocity += m_nAcceleration;
    setPositionY(getPositionY() - float(m_nVelocity));
    if (getPositionY() >= m_pEndPos.y) return;
    m_eCurActionState = PropState_Open;
    // Without its burst clip (the bomb's file yields none) the bomb would lie burst for good.
    if (!m_pAnim || !m_pAnim->runAnimation(kBombBurst, 1, false)) m_bRemove = true;
}

void Prop::aiProp_dropGoods(float dt) {
    if (m_bRemove) return;
    if (m_eCurActionState == PropState_Arrive) {
        if (m_nDelayCount > 0) {
            --m_nDelayCount;
        } else if (!m_pAnim || !m_pAnim->isVisible()) {
            openDropBox();
        }
        return;
    }
    if (m_eCurActionState != PropState_Ground) return;
    if (distanceToHero() < kDropBoxPickDistance) {
        m_bRemove = true;
        if (Hero* hero = RunningStage::hero()) hero->hitProps(getm_nClass_Id(), m_nValue);
        return;
    }
    m_fLifeLength -= dt;
    if (m_fLifeLength <= 0.f) m_bRemove = true;
}

void Prop::openDropBox() {
    if (HudLayer* hud = RunningStage::hud()) hud->showDropGoodsTishi();
    if (m_pAnim) {
        m_pAnim->setVisible(true);
        if (m_pAnim->runAnimation(kBoxOpen, 1, true)) return;
    }
    animationDone(m_pAnim);  // no burst to show: open at once
}

void Prop::aiProp_gunGift() {
    if (m_bRemove || distanceToHero() >= kGunGiftPickDistance) return;
    m_eCurActionState = PropState_ToHero;
    m_bRemove = true;
    const int kind = getm_nClass_Id();
    const GunType gun =
        kind >= kFirstGunGift && kind <= kLastGunGift ? kGunOfGift[kind - kFirstGunGift] : static_cast<GunType>(1022);
    // Taking a gift used to pause every child of the scene and resume it only for an owned
    // gun, freezing the level for good on any other. Nothing offers the gun, so the level now
    // simply goes on.
    if (!GameWorld::shared()->isGunHasBuy(gun)) return;
    HudLayer* hud = RunningStage::hud();
    if (!hud) return;
    engine::Sprite* notice = engine::Sprite::createWithSpriteFrameName(kOwnedGunNotice);
    if (!notice) return;
    notice->setPosition(kOwnedGunNoticePos);
    notice->setOpacity(0);
    hud->addChild(notice, kOwnedGunNoticeZ);
    notice->runAction(engine::Sequence::create(engine::FadeIn::create(kNoticeFadeSeconds),
                                               engine::DelayTime::create(kNoticeFadeSeconds),
                                               engine::FadeOut::create(kNoticeFadeSeconds), RemoveSelfAndClean::create()));
}

// Every kind's motion ends here. Ending only the coins' left every other kind that landed
// unable to be taken, one drawn into the hero sitting on it, and a faded one on the map.
void Prop::actionCallBack() {
    switch (m_eCurActionState) {
    case PropState_Arrive:
        m_eCurActionState = PropState_Ground;
        break;
    case PropState_ToHero:
        m_bRemove = true;
        if (Hero* hero = RunningStage::hero()) hero->hitProps(getm_nClass_Id(), m_nValue);
        break;
    case PropState_Expire:
    case PropState_Open:
        m_bRemove = true;
        break;
    default:
        break;
    }
}

void Prop::rebirth(int kind, Vec2 pos, Vec2 endPos, int count) {
    setm_nClass_Id(kind);
    if (m_pSprite) {
        m_pSprite->cleanup();
        m_pSprite->removeFromParent();
        engine::safeRelease(m_pSprite);
    }
    if (kind >= 0 && kind <= kLastDropBox) {
        setm_pSprite(createIconHolder(kDropIcons[kind]));
        m_pSprite->setVisible(false);
        addChild(m_pSprite, kHolderZ);
    }
    m_bRemove = false;
    m_eCurActionState = PropState_Arrive;
    m_fLifeLength = kDropBoxLifeSeconds;
    m_nDelayCount = count;
    setPosition(pos);
    m_pEndPos = endPos;
    if (m_pAnim) m_pAnim->setVisible(false);
}

void Prop::KeyFrameEvent(const KestSpriteNode* /*node*/, const KeyFrameEventParameter& /*parameter*/) {}

void Prop::animationDone(const KestSpriteNode* /*node*/) {
    const int kind = getm_nClass_Id();
    if (kind >= 0 && kind <= kLastDropBox) {
        if (m_eCurActionState != PropState_Arrive) return;
        if (m_pSprite) m_pSprite->setVisible(true);
        if (m_pAnim) m_pAnim->setVisible(false);
        m_eCurActionState = PropState_Ground;
    } else if (m_eCurActionState == PropState_Open) {
        m_bRemove = true;
    }
}

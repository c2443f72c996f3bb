/*
 * Runs a pick-up from its appearance to its end as a small state machine: update steps it by kind,
 * and finished action sequences report back through actionCallBack. A coin goes from Arrive to
 * Ground when its hop ends, then either to ToHero, paying when its flight ends, or to Expire when
 * its life runs out. The code here ends a prop by setting m_bRemove and does not detach it itself.
 * Distances are measured to the hero of RunningStage, which may be absent.
 */
#include "Prop.h"

#include "GameWorld.h"
#include "HTMXTiledMap.h"
#include "Hero.h"
#include "HudLayer.h"
#include "RunningStage.h"
#include "StageScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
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
// Drop boxes reused through rebirth live this long on the ground, seconds.
constexpr float kDropBoxLifeSeconds = 600.f;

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
    // These two references were taken by the retaining setters. The coin's layout node is not
    // released here, since it was only added as a child.
    engine::safeRelease(m_pAnim);
    engine::safeRelease(m_pSprite);
}

void Prop::setm_pAnim(KestSpriteNode* anim) { engine::assignRetained(m_pAnim, anim); }

void Prop::setm_pSprite(engine::Sprite* sprite) { engine::assignRetained(m_pSprite, sprite); }

bool Prop::init(int kind, Vec2 pos, Vec2 endPos, int value) {
    if (!ActionSprite::init()) return false;
    m_nValue = value;
    setm_nClass_Id(kind);
    // Must come before initProp_coins, which takes the coin's landing x from this position.
    setPosition(pos);
    m_pEndPos = endPos;
    // Coins get their look, life and hop here; other kinds leave init with only value, kind and
    // positions set.
    if (kind == kKindCoins) initProp_coins();
    return true;
}

void Prop::initProp_coins() {
    m_eCurActionState = PropState_Arrive;
    // Counted in updates, not seconds. The count does not start until the coin lies on the ground,
    // because aiProp_coins returns early in other states.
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
    // This sequence is what brings the coin to Ground, after 0.3 + 0.5 = 0.8 s. The hop is
    // relative and the fall absolute: a coin made at y 200 rises to 230, then drops to HERO_Y. The
    // x is read now, before the hop runs, which is enough because the hop has no x part.
    runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(kCoinHopSeconds, kCoinHop), kCoinEaseRate),
        engine::EaseIn::create(engine::MoveTo::create(kCoinFallSeconds, Vec2(getPositionX(), HTMXTiledMap::HERO_Y)),
                               kCoinEaseRate),
        engine::CallFunc::create([this] { actionCallBack(); })));
}

void Prop::update(float /*dt*/) {
    // Coins and sunshine are matched before the range from 0 to kLastC4StepKind, so they keep
    // their own step even if their numbers lie inside it. Kinds that match none of the three are
    // not stepped here.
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

// Aims at where the hero stands now; a hero that moves during the 0.1 s flight is not followed,
// and the end of the move counts as arrival. Callers set ToHero first, so the callback finds that
// state.
void Prop::flyIntoHero() {
    Hero* hero = RunningStage::hero();
    if (!hero) return;
    runAction(engine::Sequence::create(engine::MoveTo::create(kFlyIntoHeroSeconds, hero->getPosition()),
                                       engine::CallFunc::create([this] { actionCallBack(); })));
}

void Prop::aiProp_coins() {
    // Only a landed coin is judged. The hop and the flight have other states, so neither can be
    // cut short and the flight starts once.
    if (m_eCurActionState != PropState_Ground) return;
    if (distanceToHero() < kCoinPickDistance) {
        m_eCurActionState = PropState_ToHero;
        flyIntoHero();
    } else if (m_nLifeLength < 1) {
        // Nearness was tested first, so a coin can still be taken on the update that would end it.
        // A life of 2 counts down to 1 and 0 on two updates, and the third one expires the coin.
        m_eCurActionState = PropState_Expire;
        m_bRemove = true;
    } else {
        --m_nLifeLength;
    }
}

void Prop::aiProp_SunShine() {
    // The diamond flight to the HUD's counter belongs to the HUD; the pick-up only pays.
    const bool near = distanceToHero() < kCoinPickDistance;
    if (m_eCurActionState == PropState_Ground) {
        if (near) {
            // Paid at once, without a flight: the state and the removal mark are set before the
            // hero is told.
            m_eCurActionState = PropState_Expire;
            m_bRemove = true;
            if (Hero* hero = RunningStage::hero()) hero->hitProps(getm_nClass_Id(), m_nValue);
            return;
        }
        // Counts down before testing, unlike the coin: a life of 3 ends on the third update away
        // from the hero, where a coin's would end on the fourth.
        if (--m_nLifeLength <= 0) {
            m_eCurActionState = PropState_Expire;
            runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds),
                                               engine::CallFunc::create([this] { actionCallBack(); })));
        }
    } else if (m_eCurActionState == PropState_Expire && near && !m_bRemove) {
        // A fading prop can still be taken. m_bRemove also serves as the paid mark: the pick-up
        // from the ground leaves the state at Expire too, so without the test above a further
        // update near the hero would pay twice.
        m_bRemove = true;
        if (Hero* hero = RunningStage::hero()) hero->hitProps(getm_nClass_Id(), m_nValue);
    }
}

void Prop::aiProp_c4() {
    const bool near = distanceToHero() < kCoinPickDistance;
    if (m_eCurActionState == PropState_Ground) {
        if (near) {
            m_eCurActionState = PropState_ToHero;
            flyIntoHero();
        } else if (m_nLifeLength < 1) {
            m_eCurActionState = PropState_Expire;
            runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds),
                                               engine::CallFunc::create([this] { actionCallBack(); })));
        }
    } else if (m_eCurActionState == PropState_Expire && near) {
        // Expiry does not end the chance to take the prop. Leaving Expire here closes this branch,
        // so later updates do not start a second flight.
        m_eCurActionState = PropState_ToHero;
        flyIntoHero();
    }
}

void Prop::aiProp_gunGift() {
    // The m_bRemove test makes a gift act once, even if it is stepped again before it is gone.
    if (m_bRemove || distanceToHero() >= kGunGiftPickDistance) return;
    m_eCurActionState = PropState_ToHero;
    m_bRemove = true;
    const int kind = getm_nClass_Id();
    // The range test guards the table index. Kind 58 gives 58 - 56 = 2, gun 1013; a kind outside
    // 56 to 61 must not reach the table and becomes 1022.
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
    // Starts invisible because the sequence begins with a fade-in. It then runs 1 s in, 1 s held
    // and 1 s out, and the notice removes itself, so no pointer to it is kept.
    notice->setOpacity(0);
    hud->addChild(notice, kOwnedGunNoticeZ);
    notice->runAction(engine::Sequence::create(engine::FadeIn::create(kNoticeFadeSeconds),
                                               engine::DelayTime::create(kNoticeFadeSeconds),
                                               engine::FadeOut::create(kNoticeFadeSeconds), RemoveSelfAndClean::create()));
}

void Prop::actionCallBack() {
    if (getm_nClass_Id() != kKindCoins) return;
    // Chooses by the state at the moment a sequence ends, not by which sequence it was, so the
    // state has to be set before that end comes.
    switch (m_eCurActionState) {
    case PropState_Arrive:
        m_eCurActionState = PropState_Ground;
        break;
    case PropState_ToHero:
        m_bRemove = true;
        // The hero is looked up again on arrival, as it may be gone by then; the coin is marked
        // for removal either way.
        if (Hero* hero = RunningStage::hero()) hero->hitProps(kKindCoins, m_nValue);
        break;
    case PropState_Expire:
        m_bRemove = true;
        break;
    default:
        break;
    }
}

void Prop::rebirth(int kind, Vec2 pos, Vec2 endPos, int count) {
    setm_nClass_Id(kind);
    if (m_pSprite) {
        // The sprite's own reference is dropped last, so it is still alive while it is cleaned up
        // and taken off its parent.
        m_pSprite->cleanup();
        m_pSprite->removeFromParent();
        engine::safeRelease(m_pSprite);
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
    // Only the end of the opening animation finishes the prop; an animation ending in another
    // state leaves it in place.
    if (m_eCurActionState == PropState_Open) m_bRemove = true;
}

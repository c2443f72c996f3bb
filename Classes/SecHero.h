#pragma once

#include <string>

#include "ActionSprite.h"
#include "GameDefine.h"
#include "engine/base/Geometry.h"

namespace engine {
class SkeletonNode;
}

// The wingman: the second bear's aircraft, flying beside the hero. So far what the hero and
// the shots call on it: its skeleton (the arrow special reads its facing), its body box, its
// HP with damage and revival, and the hero's state reports. Its creation from the tables, the
// following, targeting and combat come with the wingman's own work.
class SecHero : public ActionSprite {
public:
    static SecHero* create(std::string key);
    SecHero() = default;
    ~SecHero() override;
    virtual bool init(std::string key);

    // Retaining setter; may be null.
    virtual engine::SkeletonNode* getm_pSkeleton() const { return m_pSkeleton; }
    virtual void setm_pSkeleton(engine::SkeletonNode* skeleton);
    // Body box in map coordinates; enemy shots test it.
    virtual engine::Rect getm_rBodyGreenRect() const { return m_rBodyGreenRect; }
    virtual void setm_rBodyGreenRect(engine::Rect rect) { m_rBodyGreenRect = rect; }
    virtual float getm_fHP() const { return m_fHP; }
    virtual void setm_fHP(float hp) { m_fHP = hp; }
    virtual float getm_fMaxHP() const { return m_fMaxHP; }
    virtual void setm_fMaxHP(float hp) { m_fMaxHP = hp; }
    virtual std::string getm_sKey() const { return m_sKey; }
    virtual int getRebirthTimes() const { return m_nRebirthTimes; }

    // The hero's accepted change of state; the following it drives comes with the wingman's
    // own work.
    void NotifyMainHeroStateChanged(ActionState_Hero heroState) { (void)heroState; }
    // Damage while the level runs: HP falls (not below 0); at 0 the mission fails.
    void do_Hurt(float damage, bool knock);
    // Revival through the revive prompt: the level resumes and the wingman is back at full HP.
    void rebirth();

private:
    std::string m_sKey;
    engine::SkeletonNode* m_pSkeleton = nullptr;  // retained: released in the destructor
    engine::Rect m_rBodyGreenRect;
    float m_fHP = 0.f;
    float m_fMaxHP = 0.f;
    int m_nRebirthTimes = 0;
};

#pragma once

#include "ui/BaseUI.h"

// The level-failed screen (page 14). So far its values and its way out: the back key leaves
// the level (GameWorld::replaceToBigLevelUI). The records and offers come with the failure
// screen's own work.
class FailGame : public BaseUI {
public:
    static FailGame* create(float heroHp, float wingmanHp);
    FailGame() : BaseUI(14) {}
    void onBackKeyPressed() override;
    virtual bool init(float heroHp, float wingmanHp);

    float getHeroHp() const { return m_fHeroHp; }
    float getWingmanHp() const { return m_fWingmanHp; }

private:
    using BaseUI::init;
    float m_fHeroHp = 0.f;
    float m_fWingmanHp = 0.f;
};

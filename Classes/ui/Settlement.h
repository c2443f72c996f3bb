#pragma once

#include "ui/BaseUI.h"

// The level-cleared screen (page 13). So far its values and its way out: the back key leaves
// the level (GameWorld::replaceToBigLevelUI). The stars, rewards and records come with the
// result screen's own work.
class Settlement : public BaseUI {
public:
    static Settlement* create(int clearSeconds, float heroHp, float wingmanHp, int levelCoins);
    Settlement() : BaseUI(13) {}
    void onBackKeyPressed() override;
    virtual bool init(int clearSeconds, float heroHp, float wingmanHp, int levelCoins);

    int getClearSeconds() const { return m_nClearSeconds; }
    float getHeroHp() const { return m_fHeroHp; }
    float getWingmanHp() const { return m_fWingmanHp; }
    int getLevelCoins() const { return m_nLevelCoins; }

private:
    using BaseUI::init;
    int m_nClearSeconds = 0;
    float m_fHeroHp = 0.f;
    float m_fWingmanHp = 0.f;
    int m_nLevelCoins = 0;
};

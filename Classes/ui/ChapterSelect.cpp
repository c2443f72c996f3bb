#include "ui/ChapterSelect.h"

#include "GameWorld.h"
#include "ui/ScreenParts.h"
#include "ui/uiData.h"
#include "ui/uiManager.h"

namespace {

constexpr int kPageSelectRole = 5;

void openHub(bool fromMap, bool firstBear) {
    uiData* profile = uiData::getInstance();
    profile->m_bFromChapterSelect = fromMap;
    profile->m_bSelectRole = firstBear;
    uiManager::getInstance()->ShowLayer(kPageSelectRole);
}

}  // namespace

ChapterSelect* ChapterSelect::create() { return engine::createAutoreleased<ChapterSelect>(); }

bool ChapterSelect::init() {
    if (!BaseUI::init()) return false;
    setName("ChapterSelect");
    engine::Node* root = ScreenParts::addLayout(this, kLayout);
    ScreenParts::onButtonEnded(root, "exit", [] { GameWorld::shared()->onKeyBackPressed(); });
    ScreenParts::onButtonEnded(root, "button/Button_10", [this] { GoTankPanelBtnEvent(); });
    ScreenParts::onButtonEnded(root, "button/Button_36", [this] { GoPlanePanelBtnEvent(); });
    return true;
}

void ChapterSelect::onBackKeyPressed() {
    openHub(false, false);
    removeFromParent();  // the manager keeps the map
}

void ChapterSelect::goToHub(bool firstBear) {
    ScreenParts::playSound(ScreenParts::kBackSound);
    openHub(true, firstBear);
    removeFromParent();
}

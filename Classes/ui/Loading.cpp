/*
 * Spreads the making of the menu screens over successive frames, then fades to the title or the
 * vehicle hub. The frame count drives everything: it is the displayed progress and also selects
 * the step to run. Finished screens are handed to uiManager, from which the last step takes the
 * one to show.
 */
#include "ui/Loading.h"

#include "shell/MusicHelper.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "ui/ChapterSelect.h"
#include "ui/MainCover.h"
#include "ui/ScreenParts.h"
#include "ui/SelectRole.h"
#include "ui/PageIds.h"
#include "ui/UpGrade.h"
#include "profile/uiData.h"
#include "ui/uiManager.h"

namespace {

// The screen goes into a fresh scene as a child, so it must not have a parent yet.
void replaceWithFade(engine::Node* screen) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(Loading::kFadeSeconds, scene));
}

}  // namespace

Loading* Loading::create(bool toSelectRole) { return engine::createAutoreleased<Loading>(toSelectRole); }

Loading::~Loading() = default;

bool Loading::init(bool toSelectRole) {
    if (!engine::Layer::init()) return false;
    setName("Loading");
    m_bToSelectRole = toSelectRole;
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    m_pLoadingBar = engine::findChildAs<engine::LoadingBar>(m_pRootNode, "LoadingBar_1");
    if (m_pLoadingBar) m_pLoadingBar->setPercent(0);
    m_pProgressLabel = engine::findChildAs<engine::TextAtlas>(m_pRootNode, "AtlasLabel_1");
    scheduleUpdate();
    return true;
}

void Loading::update(float) {
    // Progress counts frames, not time or finished work: frame 30 shows 30 whatever the earlier
    // steps took. Each step runs once, on the frame whose number matches.
    const int n = ++m_nFrameCount;
    if (m_pProgressLabel) m_pProgressLabel->setString(std::to_string(n));
    if (m_pLoadingBar) m_pLoadingBar->setPercent(static_cast<float>(n));
    uiManager* screens = uiManager::getInstance();
    switch (n) {
        case kMusicFrame: MusicHelper::shared()->playMusic(kMenuMusic, true); break;
        case kHubFrame:
            uiData::getInstance()->m_bSelectRole = true;
            screens->setSelectRoleLayer(SelectRole::create());
            break;
        case kUpGradeFrame: screens->setUpGradeLayer(UpGrade::create()); break;
        case kChapterFrame: screens->setChapterSelectLayer(ChapterSelect::create()); break;
        case kLastFrame:
            // Stops the count before leaving, so no more steps run while the fade is under way.
            unscheduleUpdate();
            // May replace the scene: nothing after it.
            if (m_bToSelectRole)
                GotoSelectRole();
            else
                GotoMainCover();
            break;
        default: break;
    }
}

void Loading::GotoMainCover() {
    MainCover* title = MainCover::create();
    // On failure the current scene stays, with the loading screen no longer advancing.
    if (!title) {
        engine::log("Loading: the title could not be made");
        return;
    }
    uiManager* screens = uiManager::getInstance();
    screens->setCoverLayer(title);
    replaceWithFade(screens->getCoverLayer());
}

void Loading::GotoSelectRole() {
    uiData::getInstance()->m_bFromChapterSelect = false;
    SelectRole* hub = uiManager::getInstance()->getSelectRoleLayer();
    // A hub that already has a parent cannot be added to the new scene, so it is treated like a
    // missing one and the title is shown.
    if (!hub || hub->getParent()) {
        engine::log("Loading: no vehicle hub to go back to; the title instead");
        GotoMainCover();
        return;
    }
    // Set before the hub enters its new scene, so it already knows it is reached from a level.
    hub->setpreLayer(page::kHubFromLevel);
    replaceWithFade(hub);
}

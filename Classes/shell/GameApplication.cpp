#include "shell/GameApplication.h"

#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "shell/TimeSchdule.h"
#include "engine/audio/AudioEngine.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "profile/RecordStore.h"
#include "ui/ChapterSelect.h"
#include "ui/Loading.h"
#include "ui/MainCover.h"
#include "ui/SelectRole.h"
#include "ui/UpGrade.h"
#include "profile/uiData.h"

GameApplication::~GameApplication() {
    // The process ends: what the last frame left unwritten goes now.
    writeProfile();
    engine::AudioEngine::end();
}

std::vector<std::string> GameApplication::requiredContent() {
    // The screens' layouts are found through the "UI" search path the launch adds.
    const std::string ui = "UI/";
    return {GameWorld::kMonsterTablePath,
            GameWorld::kHeroTablePath,
            GameWorld::kLevelTablePath,
            GameWorld::kMusicTablePath,
            GameWorld::kTextDictionaryPath,
            ui + Loading::kLayout,
            MainCover::kLayout,
            ui + SelectRole::kLayout,
            ui + UpGrade::kLayout,
            ui + ChapterSelect::kLayout};
}

void GameApplication::writeProfile() {
    if (uiData::instance) uiData::instance->writePendingSave();
}

void GameApplication::initSurfaceAttributes() {
    engine::SurfaceAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    engine::View::setSurfaceAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    engine::View* view = director->getOpenGLView();
    if (!view) {
        view = engine::View::create(kWindowTitle);
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    // The profile's defaults take each vehicle's maximum HP from the hero table.
    GameWorld::shared();
    uiData* profile = uiData::getInstance();
    // A write killed between its temporary file and the rename leaves that file behind.
    RecordStore::removeStaleTemporary(kRecordName);
    if (!RecordStore::isExis(kRecordName)) {
        // The first start's record is there before the first scene.
        profile->save();
        profile->writePendingSave();
    } else {
        profile->load();
    }
    // One write a frame at most: an action that changes the profile in several steps (an
    // upgrade's coins and level) reaches the disk whole or not at all.
    director->setFrameEndHandler(&GameApplication::writeProfile);
    // The saved sound switch holds from the first note: left to the settings screen alone, a
    // player who turned sound off would hear the menu music on every start.
    MusicHelper::shared()->setMusicEnable(profile->m_bVoice);
    MusicHelper::shared()->setEffectEnable(profile->m_bVoice);

    auto* files = engine::FileUtils::getInstance();
    files->addSearchPath("UI", false);
    files->addSearchPath("bullets", false);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Loading::create(false));
    director->runWithScene(scene);

    TimeSchdule::create(kEnergyIntervalSeconds);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    saveProfile();
    stopFrameLoop();
    pauseDirector();
    pauseMusic();
    writePageLog();
}

void GameApplication::applicationWillEnterForeground() {
    startFrameLoop();
    resumeDirector();
    resumeMusic();
}

void GameApplication::saveProfile() { writeProfile(); }

void GameApplication::stopFrameLoop() { engine::Director::getInstance()->stopAnimation(); }

void GameApplication::pauseDirector() { engine::Director::getInstance()->pause(); }

void GameApplication::pauseMusic() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void GameApplication::writePageLog() { GameWorld::shared()->sendPageLog(); }

void GameApplication::startFrameLoop() { engine::Director::getInstance()->startAnimation(); }

void GameApplication::resumeDirector() { engine::Director::getInstance()->resume(); }

void GameApplication::resumeMusic() { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); }

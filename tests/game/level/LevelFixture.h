#pragma once

#include <cstdlib>
#include <string>

#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "level/StageScene.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"

namespace leveltest {

// A level built the way the game builds it: the shipped Resources/ with the start-up's search
// paths, an empty writable folder, a fixed clock and seed, the tables and a fresh profile; then
// the level loader in the running scene. TearDown ends the director and every game singleton
// before the scene fixture counts what is left alive.
class LevelFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameSingletons::resetAll();
        m_writable = m_folder.path();
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(testsupport::resourcePath(""));
        files->setWritablePath(m_writable);
        files->addSearchPath("UI");
        files->addSearchPath("bullets");
        engine::Clock::setFixedTime(1700000000, 0);
        srand48(5);
        GameWorld::shared();
        uiData::getInstance();
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        GameSingletons::resetAll();
        engine::AudioEngine::end();
        engine::LayoutReader::purgeCache();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Clock::useSystemTime();
        SceneFixture::TearDown();
    }

    // The loader for `chapter` with the tutorial at `step`, run until the level's scene runs
    // (true) or 200 frames have passed. `frames` counts the frames stepped.
    bool loadLevel(int chapter, TeachIndex step = Teach_Over) {
        GameWorld::shared()->setm_CurTeachIndex(step);
        uiData::getInstance()->m_nCurChapterId = chapter;
        GameWorld::shared()->replaceToLoading();
        for (frames = 0; frames < 200 && !levelRuns(); ++frames) stepFrames(1);
        return levelRuns();
    }
    static bool levelRuns() {
        StageScene* stage = StageScene::stageScene;
        return stage && stage->isRunning();
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    testsupport::TempFolder m_folder;  // removed when the test's fixture goes
    std::string m_writable;            // m_folder's path, ends in "/"
    int frames = 0;
};

}  // namespace leveltest

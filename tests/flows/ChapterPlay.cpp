/*
 * Builds a frame-stamped script of taps for one chapter, runs it in a freshly made host and
 * samples the game after every stepped frame. play() owns the loop; observeMap() and
 * observeLevel() read the live screens and stage through singletons and copy values into the
 * ChapterRun. Many of those values are latched the first time they can be seen, because the
 * screens come and go during the run. The test that judges the result works only from the returned
 * ChapterRun, after the host is gone.
 */
#include "ChapterPlay.h"

#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "actors/Hero.h"
#include "level/MissionManager.h"
#include "level/RunningStage.h"
#include "engine/base/Array.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/ScrollView.h"
#include "ui/ChapterSelect.h"
#include "ui/SelectRole.h"
#include "ui/Settlement.h"
#include "ui/StartGame.h"
#include "profile/uiData.h"
#include "support/LevelPlay.h"
#include "ui/uiManager.h"

namespace flowtest {

namespace chapterplay {

namespace {

constexpr int kChaptersAPage = 5;
constexpr const char* kHub = "SelectRole/scene_ui_zhujiemian/";
constexpr const char* kMap = "ChapterSelect/scene_dadiyun/";

void add(std::ostringstream& s, long frame, const std::string& command) { s << frame << ' ' << command << '\n'; }

}  // namespace

std::string script(int chapter) {
    std::ostringstream s;
    // Integer division gives a zero-based page: chapter 5 is (5 - 1) / 5 = 0, chapter 6 is 5 / 5 =
    // 1.
    const int page = (chapter - 1) / kChaptersAPage;
    // The title: its sign-in board closed, start; the hub's diamond offer skipped.
    add(s, 300, "key back");
    add(s, 320, testsupport::LevelPlay::kTitleStart);
    add(s, 340, "tap SelectRole/UIForceAD/Force_gift/Panel_1/videoBox_jump_6");
    add(s, 360, testsupport::LevelPlay::kHubOffer);
    // Each bear's vehicle 4 (one step left from vehicle 0), repaired, then start.
    for (long at : {380L, 540L}) {
        add(s, at, std::string("tap ") + kHub + "donghua/jiantou1/Button_1");
        add(s, at + 40, std::string("tap ") + kHub + "button/Button_2_0");
        add(s, at + 60, "tap Repair/scene_xiufu/button/Button_2");
        add(s, at + 120, "tap Repair/scene_xiufu/button/Button_1");
        add(s, at + 140, testsupport::LevelPlay::kHubStart);
    }
    // The map: energy bought back to full, a page to the left and back, the chapter, start.
    add(s, 700, std::string("tap ") + kMap + "Panel_1/StrengthBtn");
    add(s, 720, testsupport::LevelPlay::kBuyEnergy);
    // Page 0 has nothing to its left, so the trip is left out. Later frames are absolute, so the
    // chapter tap stays at 840 either way.
    if (page > 0) {
        add(s, 740, std::string("tap ") + kMap + "ProjectNode_1/Button_1");
        add(s, 790, std::string("tap ") + kMap + "ProjectNode_1_0/Button_1");
    }
    add(s, 840, testsupport::LevelPlay::mapChapter(chapter));
    add(s, 880, testsupport::LevelPlay::kBriefingStart);

    // The level, from the frame its scene comes in, as the chapters' player plays it.
    for (long f = 1; f < kLevelFrames; ++f)
        for (const std::string& command : testsupport::LevelPlay::commandsAt(f, {}))
            add(s, kLevelFrame + f, command);
    return s.str();
}

}  // namespace chapterplay

namespace {

// Searches the layers now in show by dynamic type, so a class derived from Screen matches too and
// a null entry is passed over.
template <class Screen>
bool screenShown() {
    for (BaseUI* screen : uiManager::getInstance()->getm_Layer_In_Show())
        if (dynamic_cast<Screen*>(screen)) return true;
    return false;
}

// Called after every frame but records only two moments: the first frame with a running map, and
// the first with the briefing over it.
void observeMap(ChapterRun& run) {
    ChapterSelect* map = uiManager::getInstance()->getChapterSelectLayer();
    if (!map || !map->isRunning() || !map->getm_pScrollView()) return;
    if (!run.mapSeen) {
        run.mapSeen = true;
        uiData* profile = uiData::getInstance();
        run.mapUnlocked = profile->m_nUnLockChapter;
        run.mapContainerX = map->getm_pScrollView()->getInnerContainerPosition().x;
        if (engine::Node* marker = map->getm_pScrollView()->getChildByName("ProjectNode_6"))
            run.markerPosition = marker->getPosition();
        // Buttons are indexed from 0 and chapters from 1: with chapter 6 unlocked, index 5 is its
        // own button and index 6, read below, is the next chapter's.
        if (engine::Button* button = map->getm_pChapterBtn(run.mapUnlocked - 1)) {
            run.unlockedButtonPosition = button->getPosition();
            run.unlockedButtonEnabled = button->isEnabled() && button->isBright() && button->isHighlighted();
        }
        engine::Button* next = map->getm_pChapterBtn(run.mapUnlocked);
        run.nextButtonEnabled = next && next->isEnabled();
        // One entry is pushed per chapter even when its button is missing, so entry i always
        // belongs to chapter i + 1.
        for (int i = 0; i < ChapterSelect::kChapters; ++i) {
            int marks = 0;
            if (engine::Button* button = map->getm_pChapterBtn(i))
                for (int k = 1; k <= 3; ++k) {
                    engine::Node* star = button->getChildByName("map_star_" + std::to_string(k));
                    if (star && star->isVisible()) ++marks;
                }
            run.mapStarMarks.push_back(marks);
        }
        run.energyAtMap = profile->getm_nCurEnergy();
        run.diamondsAtMap = profile->getDiamond();
    }
    // The -1 start value marks energy as not yet read. The script buys energy at 720 and taps the
    // briefing's start at 880, so this reading falls between purchase and spending.
    if (run.energyAtBriefing < 0 && screenShown<StartGame>()) {
        run.energyAtBriefing = uiData::getInstance()->getm_nCurEnergy();
        run.diamondsAtBriefing = uiData::getInstance()->getDiamond();
        run.containerXAtChapterTap = map->getm_pScrollView()->getInnerContainerPosition().x;
        auto shown = [map](const char* path) {
            engine::Node* arrow = engine::findChildByPath(map->getm_pRootNode(), path);
            return arrow && arrow->isVisible();
        };
        run.leftArrowShown = shown("ProjectNode_1/Button_1");
        run.rightArrowShown = shown("ProjectNode_1_0/Button_1");
    }
}

// Does nothing until both stage and mission exist. Kind and target are rewritten each frame and so
// keep their last values; the other fields are set once.
void observeLevel(ChapterRun& run) {
    StageScene* stage = RunningStage::stage();
    MissionManager* mission = MissionManager::peekInstance();
    if (!stage || !mission) return;
    if (run.energyInLevel < 0) run.energyInLevel = uiData::getInstance()->getm_nCurEnergy();
    run.missionKind = mission->getm_nMissionType();
    run.missionTarget = mission->getm_rMissionRect();
    const int boss = run.missionKind == Mission_KillBoss14 ? 14 : run.missionKind == Mission_KillBoss15 ? 15 : -1;
    // The sighting sticks, since a boss that must be killed is no longer alive at completion.
    // Requiring HP above 0 keeps a dead one from counting.
    if (boss >= 0 && !run.bossSeen)
        if (EnemyManager* enemies = RunningStage::enemies(); enemies && enemies->getm_pEnemys())
            for (std::size_t i = 0; i < enemies->getm_pEnemys()->count(); ++i) {
                Enemy* enemy = enemies->getm_pEnemys()->at<Enemy>(i);
                if (enemy->getm_nClass_Id() == boss && enemy->getm_nHP() > 0) run.bossSeen = true;
            }
    if (!run.missionComplete && mission->getm_bMissonComplete()) {
        run.missionComplete = true;
        // Taken in the first frame that reports completion, because the hero may move before the
        // level closes.
        if (Hero* hero = RunningStage::hero()) run.heroAtCompletion = hero->getPosition();
    }
}

}  // namespace

// m_sWritable is built from m_dir, so m_dir must stay declared first in the class. The trailing
// slash matters because file names are appended directly.
ChapterPlayer::ChapterPlayer(const std::vector<unsigned char>& firstRecord) : m_sWritable(m_dir.path() + "save/") {
    std::filesystem::create_directories(m_sWritable);
    writeBytes(m_sWritable + kRecordFile, firstRecord);
}

ChapterRun ChapterPlayer::play(int chapter) {
    ChapterRun run;
    run.chapter = chapter;
    HostOptions options;
    options.writablePath = m_sWritable;
    options.hasSeed = true;
    options.seed = chapterplay::kSeed;
    options.hasClock = true;
    options.clockSeconds = chapterplay::kClock;
    HostScript script;
    std::string error;
    // EXPECT is used because ASSERT cannot return from a function with a result; after a failure
    // the run carries on and the error text is reported.
    EXPECT_TRUE(HostScript::parse(chapterplay::script(chapter), "chapter script", script, error)) << error;
    std::ostringstream out;
    {
        // The inner scope destroys the host before the output and record are read, so whatever its
        // teardown prints or saves is included.
        Host host(options, script, out);
        EXPECT_TRUE(host.launch(error)) << error;
        // The hub also shows on the way to the level, so it ends the run only after the result
        // screen has been seen.
        bool resultSeen = false;
        const long limit = chapterplay::kLevelFrame + chapterplay::kLevelFrames;
        while (host.getFrame() < limit) {
            host.stepFrame();
            observeMap(run);
            observeLevel(run);
            if (!resultSeen) {
                resultSeen = screenShown<Settlement>();
            } else if (screenShown<SelectRole>()) {
                run.backAtHub = true;
                break;
            }
        }
        run.frames = host.getFrame();
    }
    run.lines = out.str();
    run.record = readBytes(m_sWritable + kRecordFile);
    return run;
}

}  // namespace flowtest

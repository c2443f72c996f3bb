/*
 * Plays dialogue boxes over a running level and checks the typewriter, the line breaks, the
 * portraits and the closing of the box. A text is registered under a key as "speaker/words", and
 * open() makes a box from a list of such keys and hangs it on the HUD. Rows 0 and 1 belong to
 * "qn", rows 2 and 3 to "vb". Time passes only through stepFrames(), at 60 frames a second, so the
 * frame counts below are the box's delays plus a small margin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/DialogLayer.h"
#include "shell/GameWorld.h"
#include "game/support/HeroFixture.h"
#include "level/HudLayer.h"
#include "game/support/HudProbe.h"
#include "level/StageScene.h"
#include "engine/app/FrameDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/TextBMFont.h"

using engine::Vec2;

namespace {

// Twelve three-byte characters fill a row.
std::string chars(int n, const char* c = "\xE4\xBD\xA0") {
    std::string s;
    for (int i = 0; i < n; ++i) s += c;
    return s;
}

class DialogTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_TRUE(startLevel(80));
        // The level is put straight into the running state, so no test has to sit through what
        // comes before it.
        stage->setm_nGameState(StageScene::kStateRunning);
    }
    void TearDown() override {
        // The driver goes first, so that none is left when the base fixture tears the level down.
        driver.reset();
        HeroFixture::TearDown();
    }
    void text(const std::string& key, const std::string& value) {
        (*GameWorld::shared()->m_pTextDictionary)[key] = engine::Value(value);
    }
    DialogLayer* open(const std::vector<std::string>& keys) {
        // The callback holds the fixture's address and counts closings, so a box must not finish
        // after the fixture is gone.
        DialogLayer* box = DialogLayer::create(keys, nullptr, [this] { ++ends; });
        hud->addChild(box);
        return box;
    }
    static std::string row(DialogLayer* box, int i) { return box->getRow(i)->getString(); }
    // The speaker key in front of the slash is also the name of the portrait's node.
    static bool portrait(DialogLayer* box, const char* who) {
        return engine::findChildByName(box->getDialogLayout(), who)->isVisible();
    }
    // Ticks of the typewriter (0.1 s each), the first 0.1 s after the line starts.
    void ticks(int n) { stepFrames(6 * n); }

    std::unique_ptr<engine::FrameDriver> driver = std::make_unique<engine::FrameDriver>();
    int ends = 0;
};

}  // namespace

TEST_F(DialogTest, TwelveCharactersFillTheFirstRowAndTheThirteenthOpensTheSecond) {
    text("a", "qn/" + chars(13));
    DialogLayer* box = open({"a"});
    EXPECT_TRUE(portrait(box, "qn"));
    EXPECT_FALSE(portrait(box, "vb"));
    ticks(1);
    EXPECT_EQ(row(box, 0), chars(1));
    ticks(11);
    EXPECT_EQ(row(box, 0), chars(12));
    EXPECT_EQ(row(box, 1), "");
    ticks(1);
    EXPECT_EQ(row(box, 0), chars(12));
    EXPECT_EQ(row(box, 1), chars(1));
    EXPECT_EQ(row(box, 2), "") << "Velbo's rows stay empty";
}

TEST_F(DialogTest, MarksStepOneByteAndOtherCharactersThree) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::size_t> stops;
    };
    // The stops are byte offsets after each step. In "ab", a two-byte letter and "c", three bytes
    // on from 0 lies inside the letter, so the stop moves to 4; from there the end at 5 cuts the
    // step short.
    const Case cases[] = {
        {"a mark after characters", chars(2) + "!", {3, 6, 7}},
        {"ASCII letters", "abcdefg", {3, 6, 7}},
        {"marks", ",?!.", {1, 2, 3, 4}},
        // A two-byte letter inside the three: the step goes on to the next boundary.
        {"a two-byte letter", "ab\xC3\xA9" "c", {4, 5}},
        {"a four-byte character", "\xF0\x9F\x98\x80xy", {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> got;
        // The loop ends only because each stop lies beyond the last one.
        for (std::size_t pos = 0; pos < c.line.size();) got.push_back(pos = DialogLayer::nextStop(c.line, pos));
        EXPECT_EQ(got, c.stops);
    }
}

// Rows cut at a fixed 36 bytes split a character when a one-byte mark stood among the first
// twelve.
TEST_F(DialogTest, TheSecondRowBeginsAtACharacterBoundary) {
    const std::string line = chars(5) + "," + chars(10);
    // Twelve steps fill a row: five characters take 15 bytes, the comma 1 and six more characters
    // 18, which makes 34.
    EXPECT_EQ(DialogLayer::rowCut(line, line.size()), 34u);
    EXPECT_EQ(DialogLayer::rowCut(chars(13), 39), 36u) << "three-byte text as before";
    // With fewer than twelve characters the cut is the end of the text, so the second row stays
    // empty.
    EXPECT_EQ(DialogLayer::rowCut(chars(3), 9), 9u);
    text("a", "vb/" + line);
    DialogLayer* box = open({"a"});
    box->ShowTotalDialog();
    EXPECT_EQ(row(box, 2), line.substr(0, 34));
    EXPECT_EQ(row(box, 3), line.substr(34));
    EXPECT_EQ(row(box, 0), "");
}

TEST_F(DialogTest, ATouchShowsTheLineAndTheNextStartsAfterTheWait) {
    text("a", "qn/" + chars(10));
    text("b", "qn/" + chars(2));
    text("c", "vb/" + chars(2));
    DialogLayer* box = open({"a", "b", "c"});
    ticks(2);
    // The tap comes after two of the ten characters, so a full row can only be its doing.
    driver->tap(Vec2(427, 240));
    stepFrames(1);
    EXPECT_EQ(row(box, 0), chars(10));
    EXPECT_EQ(box->getCurLine(), 0);
    // Two frames short of the change, and the four that follow go just past it.
    stepFrames(6 + 42 - 2);  // the next tick finds it complete, then 0.7 s
    EXPECT_EQ(box->getCurLine(), 0);
    stepFrames(4);
    EXPECT_EQ(box->getCurLine(), 1);
    // The new line has cleared the row, and its own first tick is still to come.
    EXPECT_EQ(row(box, 0), "");
    EXPECT_TRUE(portrait(box, "qn")) << "the same speaker keeps the portrait";
    box->ShowTotalDialog();
    stepFrames(6 + 44);
    EXPECT_EQ(box->getCurLine(), 2);
    EXPECT_FALSE(portrait(box, "qn"));
    EXPECT_TRUE(portrait(box, "vb"));
    // The last line is still up, so the end callback has not run.
    EXPECT_EQ(ends, 0);
}

TEST_F(DialogTest, AOneLineDialogueFadesRemovesItselfAndCallsBackOnce) {
    text("a", "vb/Yo!");
    // The reference keeps the box alive once it has left the HUD, so its parent can still be read.
    engine::RefPtr<DialogLayer> box(open({"a"}));
    // "Yo!" is three bytes and so a single step; three ticks are more than it needs.
    ticks(3);
    EXPECT_EQ(row(box.get(), 2), "Yo!");
    stepFrames(6);
    EXPECT_NE(box->getParent(), nullptr) << "fading";
    EXPECT_LT(box->getOpacity(), 255);
    stepFrames(31);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(ends, 1);
    // Another second passes to show that the callback does not come again.
    stepFrames(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogTest, BadTextsAreSkippedAStrangerWritesInVelbosRowsAndAnEmptyBoxCloses) {
    text("noslash", "just words");
    text("stranger", "ox/Moo.");
    // The skipped keys are logged while the box is being made, so the capture has to start before
    // open().
    engine::LogCapture log;
    DialogLayer* box = open({"missing", "noslash", "stranger"});
    EXPECT_TRUE(log.contains("no text \"missing\""));
    EXPECT_TRUE(log.contains("\"noslash\" names no speaker"));
    ASSERT_EQ(box->getLines().size(), 1u);
    box->ShowTotalDialog();
    EXPECT_EQ(row(box, 2), "Moo.");
    EXPECT_FALSE(portrait(box, "qn"));
    EXPECT_FALSE(portrait(box, "vb"));

    // With no usable text the box leaves at the next frame and still calls back, so whoever waits
    // for the end is not left hanging.
    engine::RefPtr<DialogLayer> empty(open({"missing"}));
    EXPECT_FALSE(empty->hasLines());
    stepFrames(1);
    EXPECT_EQ(empty->getParent(), nullptr);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogTest, WhileUpTheBoxTakesTheTouchesTheKeysWorkAndTheStageRuns) {
    text("a", "qn/" + chars(12));
    // HUD input is on, so a stick that stays idle shows that the box took the touch and not that
    // input was off.
    hud->TouchEnable(true);
    DialogLayer* box = open({"a"});
    driver->touchDown(1, Vec2(160, 80));
    stepFrames(1);
    EXPECT_FALSE(HudLayer::m_bIsHeld) << "the stick got no touch";
    EXPECT_EQ(row(box, 0), chars(12)) << "the box took it";
    driver->touchUp(1, Vec2(160, 80));
    driver->pressKey(engine::EventKeyboard::KeyCode::KEY_D);
    stepFrames(1);
    EXPECT_TRUE(HudLayer::m_bIsHeld) << "keys still reach the HUD";
    driver->releaseKey(engine::EventKeyboard::KeyCode::KEY_D);
    const float before = stage->getm_fGameTime();
    stepFrames(3);
    EXPECT_GT(stage->getm_fGameTime(), before) << "the box does not pause the stage";
}

// A vehicle destroyed while a dialogue showed paused its typewriter: the box then swallowed
// every touch for good and the revival prompt could not be used.
TEST_F(DialogTest, WhileThePausedLevelHoldsItTheBoxClaimsNoTouch) {
    text("a", "qn/" + chars(12));
    DialogLayer* box = open({"a"});
    ticks(1);
    stage->onPause();
    driver->tap(Vec2(427, 240));
    stepFrames(1);
    EXPECT_EQ(row(box, 0), chars(1)) << "the touch went past the box";
    stage->onResume();
    // The same tap works after the resume, so it was the pause alone that let the first one
    // through.
    driver->tap(Vec2(427, 240));
    stepFrames(1);
    EXPECT_EQ(row(box, 0), chars(12));
}

/*
 * Drives a FrameDriver and checks what reaches the engine behind it: frames counted by the
 * Director, and touch and key events delivered by its dispatcher. The fixture registers a touch
 * and a keyboard listener that write events as short strings into log, so a test makes driver
 * calls and compares the log with the expected sequence. Step tests instead take the difference of
 * the Director's frame count around a call. Refused input shows up as a captured log line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerKeyboard.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Touch.h"
#include "support/SceneFixture.h"

using namespace engine;
using testsupport::SceneFixture;
using Log = std::vector<std::string>;

namespace {

class FrameDriverTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // This local hides the member vector of the same name until SetUp() returns; the callbacks
        // still reach the member through note(). They capture this, so they must not run once the
        // fixture is gone.
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode c, Event*) {
            log.push_back("pressed:" + std::to_string(static_cast<int>(c)));
        };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode c, Event*) {
            log.push_back("released:" + std::to_string(static_cast<int>(c)));
        };
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithFixedPriority(touches, 1);
        d->addEventListenerWithFixedPriority(keys, 1);
    }

    // "began:0@(10,20)": phase, id and location.
    void note(const char* phase, Touch* t) {
        char at[64];
        // %g drops trailing zeros, so 10.f prints as 10 in the expected strings.
        std::snprintf(at, sizeof at, "@(%g,%g)", t->getLocation().x, t->getLocation().y);
        log.push_back(std::string(phase) + ":" + std::to_string(t->getId()) + at);
        touches.push_back(t);
    }

    unsigned frames() const { return Director::getInstance()->getTotalFrames(); }

    Log log;
    std::vector<Touch*> touches;  // weak: compared, read only while the finger is down
    FrameDriver driver;
};

}  // namespace

TEST_F(FrameDriverTest, StepSecondsRunsWholeFramesRoundedToTheNearest) {
    struct Case {
        const char* name;
        float seconds;
        float dt;
        int frames;
    };
    // The quotient of seconds and dt is rounded: at 60 frames a second 0.008 s is 0.48 frames and
    // runs none, 0.009 s is 0.54 and runs one.
    const Case cases[] = {
        {"0.3 s", 0.3f, FrameDriver::kFrameSeconds, 18},
        {"one second", 1.f, FrameDriver::kFrameSeconds, 60},
        {"zero", 0.f, FrameDriver::kFrameSeconds, 0},
        {"under half a frame", 0.008f, FrameDriver::kFrameSeconds, 0},
        {"over half a frame", 0.009f, FrameDriver::kFrameSeconds, 1},
        {"coarser frames", 0.3f, 0.1f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned before = frames();
        EXPECT_EQ(driver.stepSeconds(c.seconds, c.dt), c.frames);
        EXPECT_EQ(frames() - before, static_cast<unsigned>(c.frames));
    }
    const unsigned before = frames();
    driver.stepFrames(5);
    EXPECT_EQ(frames() - before, 5u);
    // The last case above ran at 0.1 s a frame, so this also shows that stepFrames() without a dt
    // goes back to kFrameSeconds.
    EXPECT_FLOAT_EQ(Director::getInstance()->getDeltaTime(), FrameDriver::kFrameSeconds);
}

TEST_F(FrameDriverTest, BadStepsRunNothingAndSaySo) {
    struct Case {
        const char* name;
        float seconds;
        float dt;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN is neither below nor above zero, and 1e30 s needs more frames than an int can count, so
    // a plain sign check would let both through.
    const Case cases[] = {
        {"negative time", -1.f, FrameDriver::kFrameSeconds},
        {"NaN time", nan, FrameDriver::kFrameSeconds},
        {"endless time", inf, FrameDriver::kFrameSeconds},
        {"huge time", 1e30f, FrameDriver::kFrameSeconds},
        {"zero dt", 1.f, 0.f},
        {"negative dt", 1.f, -0.1f},
        {"NaN dt", 1.f, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case keeps an earlier case's message from satisfying this one.
        LogCapture capture;
        const unsigned before = frames();
        EXPECT_EQ(driver.stepSeconds(c.seconds, c.dt), 0);
        EXPECT_EQ(frames(), before);
        EXPECT_TRUE(capture.contains("FrameDriver: cannot step"));
    }
    LogCapture capture;
    const unsigned before = frames();
    driver.stepFrames(-3);
    EXPECT_EQ(frames(), before);
    EXPECT_TRUE(capture.contains("cannot step -3 frames"));
}

TEST_F(FrameDriverTest, AFingerIsOneTouchFromDownToUp) {
    driver.touchDown(3, Vec2(10.f, 20.f));
    driver.touchMove(3, Vec2(15.f, 22.f));
    // Stops here if an event is missing, since the next lines index the vector.
    ASSERT_EQ(touches.size(), 2u);
    Touch* t = touches[0];
    EXPECT_EQ(touches[1], t);
    // The getters are read before touchUp(); after it t is only compared as a pointer, since
    // nothing here keeps the touch alive.
    EXPECT_EQ(t->getStartLocation(), Vec2(10.f, 20.f));
    EXPECT_EQ(t->getPreviousLocation(), Vec2(10.f, 20.f));
    // Current minus previous location: (15,22) - (10,20) = (5,2).
    EXPECT_EQ(t->getDelta(), Vec2(5.f, 2.f));
    EXPECT_TRUE(driver.isTouchDown(3));
    driver.touchUp(3, Vec2(30.f, 40.f));
    EXPECT_EQ(touches[2], t);
    EXPECT_FALSE(driver.isTouchDown(3));
    EXPECT_EQ(log, (Log{"began:3@(10,20)", "moved:3@(15,22)", "ended:3@(30,40)"}));
}

TEST_F(FrameDriverTest, TouchesThatAreNotDownAreIgnoredWithALogLine) {
    LogCapture capture;
    driver.touchMove(5, Vec2(1.f, 1.f));
    driver.touchUp(5, Vec2(1.f, 1.f));
    driver.touchCancel(5);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.contains("touch 5 is not down; move ignored"));
    EXPECT_TRUE(capture.contains("touch 5 is not down; up ignored"));
    EXPECT_TRUE(capture.contains("touch 5 is not down; cancel ignored"));
}

TEST_F(FrameDriverTest, ADownOnAnIdThatIsDownCancelsTheOldTouch) {
    LogCapture capture;
    driver.touchDown(1, Vec2(1.f, 1.f));
    // The second down first cancels the old touch at its own last place, (1,1), and only then
    // begins the new one at (2,2), so the single up below ends just the new touch.
    driver.touchDown(1, Vec2(2.f, 2.f));
    driver.touchUp(1, Vec2(2.f, 2.f));
    EXPECT_EQ(log, (Log{"began:1@(1,1)", "cancelled:1@(1,1)", "began:1@(2,2)", "ended:1@(2,2)"}));
    EXPECT_TRUE(capture.contains("touch 1 is already down"));
}

TEST_F(FrameDriverTest, TapAndKeyAreDownThenUpAtOnce) {
    driver.tap(Vec2(7.f, 8.f));
    driver.key(EventKeyboard::KeyCode::KEY_ENTER);
    driver.pressKey(EventKeyboard::KeyCode::KEY_A);
    driver.releaseKey(EventKeyboard::KeyCode::KEY_A);
    // A tap uses id 0. The numbers are KEY_ENTER and KEY_A as ints, so renumbering the enum
    // changes these strings.
    EXPECT_EQ(log, (Log{"began:0@(7,8)", "ended:0@(7,8)", "pressed:114", "released:114", "pressed:124",
                        "released:124"}));
    EXPECT_FALSE(driver.isTouchDown(0));
}

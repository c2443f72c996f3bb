/*
 * Checks a label that rolls its shown number towards a set value at a steady rate as frames pass.
 * Setting a value changes what is aimed at, and the text catches up frame by frame unless the
 * change is immediate. The time formats, the optional leading colon and the zoom pulse are checked
 * on top of that.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/extension/ExtFilesFixture.h"
#include "engine/base/Log.h"
#include "extension/advance/NumberLabel.h"

namespace {

class NumberLabelTest : public ExtFilesFixture {
protected:
    NumberLabel* make(bool colon = false) {
        NumberLabel* label = NumberLabel::create("09", "digits_11x19.png", 11, 19, '0', colon);
        EXPECT_NE(label, nullptr);
        // The label rolls only as the scene's frames are stepped, so it has to be in the scene.
        scene->addChild(label);
        return label;
    }
};

TEST_F(NumberLabelTest, ShowsZeroWhateverTextItWasMadeWith) {
    NumberLabel* plain = make(false);
    EXPECT_EQ(plain->getString(), "0");
    EXPECT_EQ(plain->getValue(), 0);
    EXPECT_EQ(plain->getItemWidth(), 11u);
    EXPECT_EQ(plain->getStartChar(), unsigned('0'));
    EXPECT_EQ(make(true)->getString(), ":0");
}

TEST_F(NumberLabelTest, RollsUpTo250In2Point5SecondsWithoutOvershootAndBackDown) {
    NumberLabel* label = make();
    label->setValue(250, false);
    EXPECT_EQ(label->getString(), "0");  // rolling starts with the next frame
    int frames = 0;
    int previous = 0;
    // The limit of 1000 frames makes a label that never arrives fail the test instead of hanging
    // it.
    while (label->getString() != "250" && frames < 1000) {
        stepFrames(1);
        ++frames;
        const int shown = std::stoi(label->getString());
        ASSERT_LE(shown, 250);
        // Rolling up may pause between frames but must never step back.
        ASSERT_GE(shown, previous);
        previous = shown;
    }
    EXPECT_EQ(frames, 150);  // 100 units a second: 2.5 s
    stepFrames(30);
    EXPECT_EQ(label->getString(), "250");

    label->setValue(-40, false);
    frames = 0;
    while (label->getString() != "-40" && frames < 1000) {
        stepFrames(1);
        ++frames;
        ASSERT_GE(std::stoi(label->getString()), -40);
    }
    // From 250 down to -40 is 290 units, or 2.9 s, which is 174 frames at 60 a second.
    EXPECT_EQ(frames, 174) << "290 units at 100 a second";
    stepFrames(30);
    EXPECT_EQ(label->getString(), "-40");
    EXPECT_EQ(label->getValue(), -40);
}

TEST_F(NumberLabelTest, ImmediateValueShowsAtOnceAndRateSetsTheSpeed) {
    NumberLabel* label = make(true);
    label->setValue(37, true);
    EXPECT_EQ(label->getString(), ":37");
    label->setRate(600.f);  // 10 a frame
    label->setValue(67, false);
    stepFrames(1);
    EXPECT_EQ(label->getString(), ":47");
    // Two of these frames bring 47 to 67. The third would overshoot and must leave the text alone.
    stepFrames(3);
    EXPECT_EQ(label->getString(), ":67");
}

TEST_F(NumberLabelTest, ZoomOnChangePulsesEvenForTheSameValue) {
    NumberLabel* label = make();
    label->setValue(5, false);
    // Zoom is off by default, so the first change starts no action.
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    label->setZoomInOnNumberChange(true);
    label->setValue(5, false);
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
    stepFrames(12);  // 0.2 s: at the top of the pulse
    EXPECT_NEAR(label->getScale(), 1.1f, 1e-4f);
    stepFrames(12);
    EXPECT_NEAR(label->getScale(), 1.f, 1e-4f);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    label->setValue(9, true);  // immediate: no pulse
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(NumberLabelTest, TimeFormatsPadWithZeros) {
    struct Case {
        int value;
        bool colon;
        const char* time;
        const char* microTime;
    };
    // The time format pads to two digits and the other to three: 7 gives 07 and 007. Negative
    // numbers and labels with a colon are not padded.
    const Case cases[] = {
        {7, false, "07", "007"},     {0, false, "00", "000"},    {42, false, "42", "042"}, {99, false, "99", "099"},
        {100, false, "100", "100"}, {-3, false, "-3", "-3"},    {7, true, ":7", ":7"},    {42, true, ":42", ":42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.colon ? " with colon" : ""));
        NumberLabel* label = make(c.colon);
        label->setTimeValue(c.value, false);
        // Read without stepping a frame: the time formats show their text at once.
        EXPECT_EQ(label->getString(), c.time);
        EXPECT_EQ(label->getValue(), c.value);
        label->setMicroTimeValue(c.value, true);
        EXPECT_EQ(label->getString(), c.microTime);
        stepFrames(2);  // shown value was set too: nothing rolls
        EXPECT_EQ(label->getString(), c.microTime);
    }
}

TEST_F(NumberLabelTest, UnreadableMapGivesNull) {
    engine::LogCapture log;
    EXPECT_EQ(NumberLabel::create("09", "missing.png", 11, 19, '0', false), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace

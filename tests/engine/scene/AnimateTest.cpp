/*
 * Plays a three-frame animation on a sprite that starts as coin.png and checks which frame name
 * the sprite shows after a given number of steps. SetUp loads two sheets into the shared frame
 * cache first, since the sprite and threeFrames both look frames up by name. Sixty steps make a
 * second, so a frame of 0.1 s lasts six. The tests cover a single run, a run that puts the old
 * frame back, an endless loop and refused input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFilesFixture.h"
#include "engine/actions/ActionComposite.h"
#include "engine/base/Log.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

class AnimateTest : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/heroes_v2.plist"));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/icons_v3.plist"));
        sprite = Sprite::createWithSpriteFrameName("coin.png");
        scene->addChild(sprite);
    }
    // hero_stand, hero_run, hp at 0.1 s each.
    Animation* threeFrames() {
        Animation* a = Animation::create();
        for (const char* name : {"hero_stand.png", "hero_run.png", "hp.png"}) a->addSpriteFrameWithName(name);
        a->setDelayPerUnit(0.1f);
        return a;
    }

    Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    Animation* animation = threeFrames();
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    sprite->runAction(Animate::create(animation));
    // The first three rows fall mid-frame, clear of rounding at the edges: 3, 9 and 15 steps are
    // 0.05, 0.15 and 0.25 s. Row 18 is the full 0.3 s, and row 30 lies well past the end.
    const struct {
        int frames;  // stepped so far
        const char* shown;
    } steps[] = {{3, "hero_stand.png"}, {9, "hero_run.png"}, {15, "hp.png"}, {18, "hp.png"}, {30, "hp.png"}};
    int stepped = 0;
    for (const auto& s : steps) {
        // The counts in the table are totals, so only the difference is stepped: 9 - 3 = 6 for the
        // second row.
        stepFrames(s.frames - stepped);
        stepped = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_EQ(sprite->getSpriteFrameName(), s.shown);
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Animation* animation = threeFrames();
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    stepFrames(9);
    EXPECT_EQ(sprite->getSpriteFrameName(), "hero_run.png");
    // Steps 10 to 18 finish the 0.3 s run, and the sprite goes back to the frame it had before the
    // action.
    stepFrames(9);
    EXPECT_EQ(sprite->getSpriteFrameName(), "coin.png");
}

TEST_F(AnimateTest, LoopsForEverInsideRepeatForever) {
    sprite->runAction(RepeatForever::create(Animate::create(threeFrames())));
    stepFrames(21);  // 0.35 s: the second pass, first frame
    EXPECT_EQ(sprite->getSpriteFrameName(), "hero_stand.png");
    stepFrames(6);
    EXPECT_EQ(sprite->getSpriteFrameName(), "hero_run.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, BadPartsAreRefused) {
    LogCapture logs;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Animation* empty = Animation::create();
    empty->addSpriteFrameWithName("missing_frame.png");
    EXPECT_TRUE(logs.contains("missing_frame.png"));
    // The only name added was not in the cache, so the animation has no frames to play.
    EXPECT_EQ(Animate::create(empty), nullptr);
    empty->setDelayPerUnit(std::nanf(""));
    // A delay that is not a number is stored as zero, so it can't spread into the duration.
    EXPECT_EQ(empty->getDelayPerUnit(), 0.f);

    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(threeFrames()));
    // Creating the action succeeds; the wrong kind of target shows only once it runs on a plain
    // node, and then as a log entry.
    stepFrames(20);
    EXPECT_TRUE(logs.contains("no Sprite"));
}

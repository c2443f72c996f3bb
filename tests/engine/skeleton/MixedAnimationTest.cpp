#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

// A level puts frame-by-frame effects beside skeleton actors. The two animation classes once
// shared one name, and a program holding both crashed while destroying a skeleton animation:
// this scene plays both kinds at once, then lets both go, under the sanitizer build.

namespace {

class MixedAnimationTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath(""));
    }
    void TearDown() override {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
};

}  // namespace

TEST_F(MixedAnimationTest, FrameAndSkeletonAnimationsPlayTogetherAndBothGo) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("scene/sheets/heroes_v2.plist"));
    engine::Animation* frames = engine::Animation::create();
    for (const char* name : {"hero_stand.png", "hero_run.png"}) frames->addSpriteFrameWithName(name);
    frames->setDelayPerUnit(0.1f);
    engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName("hero_stand.png");
    ASSERT_NE(effect, nullptr);
    scene->addChild(effect);
    effect->runAction(engine::Animate::create(frames));

    engine::skel::SkeletonNode* actor =
        engine::skel::SkeletonNode::create("skeleton/two_bones_38.json", "skeleton/two_bones_38.atlas", 1.f);
    ASSERT_NE(actor, nullptr);
    scene->addChild(actor);
    ASSERT_NE(actor->setAnimation(0, "walk", true), nullptr);
    const engine::skel::Animation* walk = actor->getSkeletonData()->findAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->getDuration(), 1.f);
    EXPECT_FLOAT_EQ(frames->getDuration(), 0.2f);

    stepFrames(9, 1.f / 60.f);  // 0.15 s: the effect is on its second frame, the actor walks on
    EXPECT_EQ(effect->getSpriteFrameName(), "hero_run.png");
    ASSERT_NE(actor->getCurrent(0), nullptr);
    EXPECT_EQ(actor->getCurrent(0)->getAnimationName(), "walk");

    // Both leave the scene: the skeleton's animations go with its data, the frames with the
    // action; the fixture's leak check sees every object gone.
    effect->removeFromParent();
    actor->removeFromParent();
    stepFrames(2, 1.f / 60.f);
    EXPECT_EQ(engine::skel::SkeletonDataCache::getInstance()->size(), 0u);
}

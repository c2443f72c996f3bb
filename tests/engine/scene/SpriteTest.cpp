/*
 * Checks how sprites take their picture, size and frame from files, sheet frames and textures, and
 * how a batch node accepts children. The fixture loads two sprite sheets before each test, so
 * frame names resolve through the shared SpriteFrameCache. The tests create nodes through static
 * create functions, which give null on failure, and read the results back through getters. Several
 * failing calls are also checked through a LogCapture created before them.
 */
#include <gtest/gtest.h>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

class SpriteTest : public SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to look
        // up frames from a sheet that did not load.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/heroes_v2.plist"));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/icons_v3.plist"));
    }
};

}  // namespace

TEST_F(SpriteTest, FromAFileShowsTheWholePicture) {
    Sprite* sprite = Sprite::create("pictures/bar.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureFile(), "pictures/bar.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrameName(), "");

    // A rect picks part of the picture: the content size becomes 5 x 4, while the texture is the
    // same object the first sprite uses.
    Sprite* part = Sprite::create("pictures/bar.png", Rect(2, 2, 5, 4));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(5, 4));
    EXPECT_EQ(part->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, MissingPictureOrFrameGivesNoSprite) {
    LogCapture logs;
    EXPECT_EQ(Sprite::create("pictures/missing.png"), nullptr);
    EXPECT_TRUE(logs.contains("pictures/missing.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing_frame.png"), nullptr);
    EXPECT_TRUE(logs.contains("missing_frame.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteTest, ShowsAFrameAtItsOriginalSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_run.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrameName(), "hero_run.png");
    EXPECT_EQ(sprite->getTextureFile(), "sheets/heroes.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 12));  // untrimmed, not the 30 x 10 rect
    // The rect keeps the 30 x 10 size even though the frame lies turned in the sheet; the turn is
    // told by the separate flag.
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 0, 30, 10));
    EXPECT_TRUE(sprite->isTextureRectRotated());

    // The new frame lies on another sheet, so the texture has to change along with the name and
    // the size.
    sprite->setSpriteFrame("gem.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "gem.png");
    EXPECT_EQ(sprite->getTextureFile(), "sheets/icons.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 18));

    // An unknown name changes nothing.
    LogCapture logs;
    sprite->setSpriteFrame("missing_frame.png");
    EXPECT_TRUE(logs.contains("missing_frame.png"));
    EXPECT_EQ(sprite->getSpriteFrameName(), "gem.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("gem.png")));
}

TEST_F(SpriteTest, SettingATextureKeepsItsPathAndForgetsTheFrame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");
    // Setting a whole picture replaces the texture and the size and drops the frame. A picture
    // that cannot be loaded leaves the earlier texture in place, as the last check shows.
    sprite->setTexture("pictures/photo.jpg");
    EXPECT_EQ(sprite->getTextureFile(), "pictures/photo.jpg");
    EXPECT_EQ(sprite->getContentSize(), Size(24, 16));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);

    LogCapture logs;
    sprite->setTexture("pictures/missing.png");
    EXPECT_TRUE(logs.contains("pictures/missing.png"));
    EXPECT_EQ(sprite->getTextureFile(), "pictures/photo.jpg");
}

TEST_F(SpriteTest, AnEmptySpriteHoldsChildrenAndShowsNothing) {
    Sprite* holder = Sprite::create();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getTexture(), nullptr);
    EXPECT_EQ(holder->getContentSize(), Size());
    holder->addChild(Sprite::create("pictures/bar.png"));
    EXPECT_EQ(holder->getChildrenCount(), 1u);
}

// The sprite is mirrored when exactly one of the flip flag and a negative scale applies: flipped
// with scale -0.5 gives two reversals, which cancel. isFlippedX() reports the flag alone, whatever
// the scale.
TEST_F(SpriteTest, MirroringComesFromTheFlagsAndTheSignOfTheScale) {
    struct Case {
        const char* name;
        bool flipped;
        float scaleX;
        bool mirrored;
    };
    const Case cases[] = {
        {"plain", false, 1.f, false},
        {"flag", true, 1.f, true},
        {"negative scale", false, -1.f, true},
        {"flag and negative scale cancel", true, -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithSpriteFrameName("hp.png");
        sprite->setFlippedX(c.flipped);
        sprite->setScaleX(c.scaleX);
        EXPECT_EQ(sprite->isFlippedX(), c.flipped);
        EXPECT_EQ(sprite->isMirroredX(), c.mirrored);
        EXPECT_FALSE(sprite->isMirroredY());
    }
    Sprite* upsideDown = Sprite::createWithSpriteFrameName("hp.png");
    upsideDown->setScaleY(-1.f);
    EXPECT_TRUE(upsideDown->isMirroredY());
    EXPECT_FALSE(upsideDown->isFlippedY());
}

TEST_F(SpriteTest, KeepsItsBlendFunction) {
    Sprite* flash = Sprite::createWithSpriteFrameName("hp.png");
    EXPECT_EQ(flash->getBlendFunc(), BlendFunc::alphaNonPremultiplied());
    flash->setBlendFunc(BlendFunc::additive());
    // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(flash->getBlendFunc(), (BlendFunc{1, 1}));
}

TEST_F(SpriteTest, BatchHoldsSpritesOfItsTexture) {
    // The capacity of 2 is a starting size, not a limit: the third child added below has to make
    // it grow. The check asks for at least 3, so the amount of growth stays open.
    SpriteBatchNode* batch = SpriteBatchNode::create("sheets/heroes.png", 2);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTextureFile(), "sheets/heroes.png");
    EXPECT_EQ(batch->getCapacity(), 2u);
    Sprite* background = Sprite::createWithSpriteFrameName("hp.png");
    Sprite* fill = Sprite::createWithSpriteFrameName("hp.png");
    batch->addChild(background, 0);
    batch->addChild(fill, 1);
    batch->addChild(Sprite::createWithSpriteFrameName("hero_stand.png"), 2, 7);
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_GE(batch->getCapacity(), 3u);
    EXPECT_EQ(batch->getChildByTag(7)->getLocalZOrder(), 2);

    // A plain node is refused and the count stays at 3; a sprite whose frame lies on another
    // texture is reported as well.
    LogCapture logs;
    batch->addChild(Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_TRUE(logs.contains("only sprites"));
    batch->addChild(Sprite::createWithSpriteFrameName("coin.png"));
    EXPECT_TRUE(logs.contains("another texture"));

    EXPECT_EQ(SpriteBatchNode::create("pictures/missing.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
}

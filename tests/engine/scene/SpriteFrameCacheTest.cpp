/*
 * Checks which frames a sheet gives, which texture they use, when they are dropped and how bad
 * input fails. A fault in the sheet as a whole loads nothing, while a fault in one frame leaves
 * out just that frame. Frames and textures sit in two caches, and a texture stays in use as long
 * as a frame refers to it. The frame cache is shared by the cases of a test, so the loops that
 * load sheets remove each one before the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

class SpriteFrameCacheTest : public SceneFilesFixture {
protected:
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

// A format-2 sheet with one frame of the given values and the texture it names.
std::string sheet(const std::string& frameDict, const std::string& texture = "heroes.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict><key>f.png</key><dict>" + frameDict + "</dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>";
}

// An 8 by 8 frame at the texture's corner with nothing trimmed, for cases where the fault must lie
// elsewhere.
const char* kGoodFrame = "<key>frame</key><string>{{0,0},{8,8}}</string><key>sourceSize</key><string>{8,8}</string>";

}  // namespace

TEST_F(SpriteFrameCacheTest, ReadsBothSheetFormatsWithTheirRotatedFrames) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/heroes_v2.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/icons_v3.plist"));
    // Three frames from the heroes sheet and two from the icons.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 5u);

    struct Case {
        const char* name;
        const char* texture;
        Rect rect;
        Rect inTexture;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // A rotated frame keeps its upright size in its rect, and only the rect in the texture has the
    // sides swapped: hero_run.png is 30 by 10 but covers 10 by 30 at (20, 0).
    const Case cases[] = {
        {"hero_stand.png", "sheets/heroes.png", Rect(0, 0, 20, 30), Rect(0, 0, 20, 30), false, Vec2(0, -1), Size(24, 32)},
        {"hero_run.png", "sheets/heroes.png", Rect(20, 0, 30, 10), Rect(20, 0, 10, 30), true, Vec2(1, -1), Size(32, 12)},
        {"coin.png", "sheets/icons.png", Rect(0, 0, 16, 16), Rect(0, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        {"gem.png", "sheets/icons.png", Rect(16, 0, 8, 16), Rect(16, 0, 16, 8), true, Vec2(0, 1), Size(10, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = cache()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getName(), c.name);
        EXPECT_EQ(frame->getTexture()->getPath(), c.texture);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->getRectInTexture(), c.inTexture);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
    }
    EXPECT_EQ(cache()->getSpriteFrameByName("no_such_frame.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SheetCanBeGivenItsTexture) {
    // Loaded beforehand, so comparing pointers shows that the sheet uses this very texture and not
    // a second copy.
    Texture* other = TextureCache::getInstance()->addImage("sheets/heroes.png");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/icons_v3.plist", "sheets/heroes.png"));
    ASSERT_NE(cache()->getSpriteFrameByName("gem.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("gem.png")->getTexture(), other);
    // Otherwise the frames of the first call would still be there, and the checks below would pass
    // without the second overload doing anything.
    cache()->removeSpriteFramesFromFile("sheets/icons_v3.plist");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/icons_v3.plist", other));
    ASSERT_NE(cache()->getSpriteFrameByName("gem.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("gem.png")->getTexture(), other);
    // The texture named in the sheet's metadata is not even loaded when another one is given.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("sheets/icons.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetDropsOnlyItsFrames) {
    cache()->addSpriteFramesWithFile("sheets/heroes_v2.plist");
    cache()->addSpriteFramesWithFile("sheets/icons_v3.plist");
    cache()->removeSpriteFramesFromFile("sheets/heroes_v2.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("hero_stand.png"), nullptr);
    EXPECT_NE(cache()->getSpriteFrameByName("coin.png"), nullptr);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/heroes_v2.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheets/icons_v3.plist"));
}

TEST_F(SpriteFrameCacheTest, DropsUnusedFramesAndKeepsTheOnesSpritesShow) {
    cache()->addSpriteFramesWithFile("sheets/heroes_v2.plist");
    cache()->addSpriteFramesWithFile("sheets/icons_v3.plist");
    Sprite* hero = Sprite::createWithSpriteFrameName("hero_run.png");
    scene->addChild(hero);
    stepFrames(1);

    // Of the five frames only the one held by the sprite survives.
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache()->getSpriteFrameByName("hero_run.png"), hero->getSpriteFrame());
    // The textures follow: only the one under the frame still in use stays.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("sheets/heroes.png"), nullptr);

    // A sheet that lost frames counts as not loaded: adding it again brings them back, and the
    // sprite keeps showing what it showed.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/heroes_v2.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/heroes_v2.plist"));
    // Only the heroes sheet was added again, so there are 3 frames, and hero_run.png is not
    // counted twice.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    EXPECT_EQ(hero->getSpriteFrameName(), "hero_run.png");

    // Once the sprite has left the scene its frame is unused too, with no frame step needed in
    // between.
    hero->removeFromParent();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, BadSheetsLoadNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
        const char* logged;
    };
    // An unreadable sheet is logged under its own name, a missing texture under its resolved path,
    // here bad/nothing.png. The last path with ".." is refused although from bad/ it leads to
    // sheets/heroes.png, which lies inside the root and exists: the step to the parent folder is
    // enough.
    const Case cases[] = {
        {"missing", "", "bad/sheet.plist"},
        {"malformed xml", "<plist><dict><key>frames</key><dict>", "bad/sheet.plist"},
        {"not a dictionary", "<plist><array><string>x</string></array></plist>", "bad/sheet.plist"},
        {"no frames", "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>heroes.png</string>"
                      "</dict></dict></plist>",
         "\"frames\""},
        {"texture missing", sheet(kGoodFrame, "nothing.png"), "bad/nothing.png"},
        {"absolute texture path", sheet(kGoodFrame, "/work/heroes.png"), "refused"},
        {"texture above the resource root", sheet(kGoodFrame, "../sheets/heroes.png"), "refused"},
        {"unsupported format",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>0</integer>"
         "<key>textureFileName</key><string>heroes.png</string></dict></dict></plist>",
         "format 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.content.empty()) addFile("bad/sheet.plist", c.content);
        // Puts the picture beside the sheet, so that the fault under test is the only reason to
        // fail.
        addFile("bad/heroes.png", files->readFile(files->root() + "sheets/heroes.png"));
        LogCapture logs;
        EXPECT_FALSE(cache()->addSpriteFramesWithFile("bad/sheet.plist"));
        EXPECT_TRUE(logs.contains(c.logged)) << (logs.lines().empty() ? "no log" : logs.lines().back().text);
        EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
        // A failed sheet is not marked as loaded.
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("bad/sheet.plist"));
        // Clears the way for the next case; for the one without a file this does nothing, since
        // removing a missing file is no error.
        std::filesystem::remove(files->root() + "bad/sheet.plist");
    }
}

TEST_F(SpriteFrameCacheTest, FramesWithBadValuesAreLeftOutOneByOne) {
    struct Case {
        const char* name;
        const char* frame;
    };
    // One fault for each row. The frame at 60 with a width of 8 ends at 68, past the right edge.
    // The rotated one of 40 by 8 covers 8 by 40 in the texture, so it is the height that does not
    // fit.
    const Case cases[] = {
        {"no rect", "<key>sourceSize</key><string>{8,8}</string>"},
        {"rect with three numbers", "<key>frame</key><string>{{0,0},{8}}</string>"},
        {"rect with text", "<key>frame</key><string>{{0,0},{eight,8}}</string>"},
        {"rect of negative size", "<key>frame</key><string>{{0,0},{-8,8}}</string>"},
        {"rect with NaN", "<key>frame</key><string>{{nan,0},{8,8}}</string>"},
        {"rect outside the texture", "<key>frame</key><string>{{60,0},{8,8}}</string>"},
        {"rotated frame that leaves the texture", "<key>frame</key><string>{{0,0},{40,8}}</string><key>rotated</key><true/>"},
        {"offset that is no point", "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{1}</string>"},
        {"source size that is a number",
         "<key>frame</key><string>{{0,0},{8,8}}</string><key>sourceSize</key><integer>8</integer>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One bad frame beside a good one: the good one still loads.
        const std::string content =
            "<plist><dict><key>frames</key><dict><key>bad.png</key><dict>" + std::string(c.frame) +
            "</dict><key>good.png</key><dict>" + kGoodFrame +
            "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>heroes.png</string></dict></dict></plist>";
        addFile("sheets/mixed.plist", content);
        LogCapture logs;
        // The sheet still counts as a success; the dropped frame shows only in the log, by its
        // name in brackets.
        EXPECT_TRUE(cache()->addSpriteFramesWithFile("sheets/mixed.plist"));
        EXPECT_TRUE(logs.contains("[bad.png]"));
        EXPECT_EQ(cache()->getSpriteFrameByName("bad.png"), nullptr);
        EXPECT_NE(cache()->getSpriteFrameByName("good.png"), nullptr);
        // Makes sure that good.png in the next case comes from that case's own load.
        cache()->removeSpriteFramesFromFile("sheets/mixed.plist");
    }
}

TEST_F(SpriteFrameCacheTest, SheetWithoutATextureNameUsesThePictureOfItsOwnName) {
    struct Case {
        const char* name;
        const char* metadata;
    };
    const Case cases[] = {
        {"no metadata", ""},
        {"metadata without a texture name", "<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"},
        {"an empty texture name", "<key>metadata</key><dict><key>textureFileName</key><string></string></dict>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet has to be called heroes.plist: its extension is swapped for .png, and
        // sheets/heroes.png is a picture the fixture holds.
        addFile("sheets/heroes.plist", "<plist><dict><key>frames</key><dict><key>f.png</key><dict>" +
                                           std::string(kGoodFrame) + "</dict></dict>" + c.metadata + "</dict></plist>");
        ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/heroes.plist"));
        ASSERT_NE(cache()->getSpriteFrameByName("f.png"), nullptr);
        EXPECT_EQ(cache()->getSpriteFrameByName("f.png")->getTexture()->getPath(), "sheets/heroes.png");
        cache()->removeSpriteFramesFromFile("sheets/heroes.plist");
    }
}

TEST_F(SpriteFrameCacheTest, SheetOfACompressedPvrTextureLoads) {
    LogCapture logs;
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheets/gems.plist"));
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
    for (const char* name : {"gem01.png", "gem02.png"}) {
        SCOPED_TRACE(name);
        SpriteFrame* frame = cache()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture()->getPath(), "sheets/gems.pvr.ccz");
        // This is the size of the whole texture, the same for both frames, and not that of a
        // frame.
        EXPECT_EQ(frame->getTexture()->getContentSize(), Size(64, 32));
    }
}

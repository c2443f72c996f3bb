/*
 * Checks the path from a binary .dat file to a node with clips, frames and module sprites. A test
 * writes the file's bytes into the copied resource root, then builds a node from it; the loader
 * copies the file to the writable folder, parses it into a cached record and makes sprites from
 * that record and the sprite sheet. Malformed files must give null, a log line and no record. The
 * cache is shared, so tests that load one path repeatedly purge it between loads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/support/KestDatWriter.h"
#include "game/extension/ExtFilesFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "extension/animation/KestAnimation.h"
#include "extension/animation/KestAnimationCache.h"
#include "extension/animation/KestAnimationLoader.h"

namespace {

using kesttest::Animation;
using kesttest::Clip;
using kesttest::DatWriter;
using kesttest::Frame;
using kesttest::Module;

class KestAnimationLoaderTest : public ExtFilesFixture {
protected:
    // Wraps create with the folder "anim/" and a fixed 0.1, and puts the arguments tests vary most
    // first. File and sheet names are given without the folder, while the cache and the log use
    // them with it.
    KestSpriteNode* make(const char* file, const char* plist = "parts.plist", const char* defaultName = nullptr,
                         const char* plistFile1 = nullptr, bool batch = true) {
        return KestSpriteNode::create(file, plist, "anim/", batch, defaultName, 0.1f, plistFile1);
    }
    static engine::Sprite* moduleSprite(KestFrame* frame, std::size_t i) {
        return frame->getAllModuleSprite()->at<engine::Sprite>(i);
    }
};

// Two clips that differ in ways the tests can tell apart: "idle" has two frames, the first with
// two modules, a flag and both rects, and "run" has one frame whose module is flipped. The second
// idle frame keeps the writer's default duration.
Animation twoClips() {
    Frame first;
    first.duration = 2;
    first.flag = 3;
    first.modules = {{"body.png", 0, 0, 0, 0}, {"head.png", 4, 6, 0, 0}};
    first.red[0] = 10, first.red[1] = 20, first.red[2] = 30, first.red[3] = 40;
    first.green[0] = -5, first.green[1] = 0, first.green[2] = 8, first.green[3] = 2;
    Frame second;
    second.modules = {{"leg.png", 1, 2, 0, 0}};
    Frame run;
    run.duration = 4;
    run.modules = {{"body.png", 0, 0, 1, 0}};
    return Animation{"header", "hero", {Clip{"idle", {first, second}}, Clip{"run", {run}}}};
}

TEST_F(KestAnimationLoaderTest, NormalFileBuildsItsClipsFramesAndRects) {
    addFile("anim/hero.dat", DatWriter::of(twoClips()));
    // "run" is the second clip, so picking the first one by default would be noticed.
    KestSpriteNode* node = make("hero.dat", "parts.plist", "run");
    ASSERT_NE(node, nullptr);
    scene->addChild(node);

    EXPECT_EQ(node->getName(), "hero");
    EXPECT_EQ(node->getXmlName(), "anim/hero.dat");
    EXPECT_EQ(node->getPlistName(), "anim/parts.plist");
    EXPECT_EQ(node->getTextureName(), "anim/parts.png");
    auto* batch = dynamic_cast<engine::SpriteBatchNode*>(node->getDrawNode());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 29u);

    ASSERT_EQ(node->getSpriteCount(), 2);
    KestSprite* idle = node->getSpriteChildByIndex(0);
    EXPECT_EQ(idle->getName(), "idle");
    // Where each frame starts, with the clip's total at the end: 2 units for the first frame and 1
    // for the second give 0, 2, 3.
    EXPECT_EQ(idle->getFrameStartUnits(), (std::vector<int>{0, 2, 3}));
    KestFrame* frame = idle->getFrameAtIndex(0);
    EXPECT_EQ(frame->getDuration(), 2);
    EXPECT_EQ(frame->getFlag(), 3);
    // File rects are y down; stored as (x, -y - h, w, h).
    EXPECT_EQ(frame->getRectRed(), engine::Rect(10.f, -60.f, 30.f, 40.f));
    EXPECT_EQ(frame->getRectGreen(), engine::Rect(-5.f, -2.f, 8.f, 2.f));
    ASSERT_EQ(frame->getAllModuleSprite()->count(), 2u);
    EXPECT_EQ(moduleSprite(frame, 0)->getSpriteFrameName(), "body.png");
    EXPECT_EQ(moduleSprite(frame, 1)->getSpriteFrameName(), "head.png");

    // The default clip is the one named, and its first frame is on show in the batch.
    EXPECT_EQ(node->getDefaultSprite(), node->getSpriteChildByName("run"));
    EXPECT_EQ(node->getCurrentSprite(), node->getDefaultSprite());
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    // The batch holds the very sprite that belongs to the frame, not a copy.
    EXPECT_EQ(batch->getChildren()[0], moduleSprite(node->getDefaultSprite()->getFrameAtIndex(0), 0));
}

TEST_F(KestAnimationLoaderTest, ModulesArePlacedByTheirTopLeftCornerWithRotationAndFlip) {
    struct Case {
        const char* name;
        Module module;
        engine::Vec2 position;
        float rotation, scaleX, scaleY;
        const char* frameName;
    };
    // body.png is 20 x 10, leg.png 6 x 12.
    const Case cases[] = {
        {"plain", {"body.png", 0, 0, 0, 0}, {10.f, -5.f}, 0.f, 1.f, 1.f, "body.png"},
        {"rotate 90 swaps the footprint", {"body.png", 0, 0, 0, 90}, {5.f, -10.f}, 90.f, 1.f, 1.f, "body.png"},
        {"rotate 180 keeps it", {"body.png", 0, 0, 0, 180}, {10.f, -5.f}, 180.f, 1.f, 1.f, "body.png"},
        {"rotate 270 swaps it", {"body.png", 4, 8, 0, 270}, {9.f, -18.f}, 270.f, 1.f, 1.f, "body.png"},
        {"rotate 45 is none", {"body.png", 0, 0, 0, 45}, {10.f, -5.f}, 0.f, 1.f, 1.f, "body.png"},
        {"flip 1 mirrors x", {"leg.png", -3, 5, 1, 0}, {0.f, -11.f}, 0.f, -1.f, 1.f, "leg.png"},
        {"flip 2 mirrors y", {"leg.png", 2, -4, 2, 90}, {8.f, 1.f}, 90.f, 1.f, -1.f, "leg.png"},
        {"flip 3 is none", {"leg.png", 0, 0, 3, 0}, {3.f, -6.f}, 0.f, 1.f, 1.f, "leg.png"},
        {"leg.jpg is retried as leg.png", {"leg.jpg", 0, 0, 0, 0}, {3.f, -6.f}, 0.f, 1.f, 1.f, "leg.png"},
        {"a name without a dot gets .png", {"head", 0, 0, 0, 0}, {5.f, -5.f}, 0.f, 1.f, 1.f, "head.png"},
    };
    Frame frame;
    for (const Case& c : cases) frame.modules.push_back(c.module);
    // Placed in the middle, so that a gap left for it would shift the sprites behind it away from
    // their cases.
    frame.modules.insert(frame.modules.begin() + 3, Module{"tail.png", 0, 0, 0, 0});  // in no sheet
    addFile("anim/placed.dat", DatWriter::of(Animation{"h", "placed", {Clip{"all", {frame}}}}));

    engine::LogCapture log;
    KestSpriteNode* node = make("placed.dat");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(log.contains("read moduleCache->name = tail.png"));
    EXPECT_TRUE(log.contains("tail.png"));
    KestFrame* built = node->getSpriteChildByIndex(0)->getFrameAtIndex(0);
    // Eleven modules went in and ten sprites come out, which keeps sprite i in step with case i
    // below.
    ASSERT_EQ(built->getAllModuleSprite()->count(), std::size(cases));  // the missing one left out
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::Sprite* sprite = moduleSprite(built, i);
        EXPECT_EQ(sprite->getSpriteFrameName(), c.frameName);
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite->getPosition(), c.position);
        EXPECT_EQ(sprite->getRotation(), c.rotation);
        EXPECT_EQ(sprite->getScaleX(), c.scaleX);
        EXPECT_EQ(sprite->getScaleY(), c.scaleY);
    }
}

TEST_F(KestAnimationLoaderTest, SecondNodeIsBuiltFromTheCacheWithItsOwnClips) {
    addFile("anim/box.dat", DatWriter::of(twoClips()));
    KestSpriteNode* first = make("box.dat");
    ASSERT_NE(first, nullptr);
    // Gone from disk, and the writable copy too: only the cache can serve the second node.
    std::filesystem::remove(files->root() + "anim/box.dat");
    std::filesystem::remove(files->writable() + "anim_box.dat");
    KestSpriteNode* second = make("box.dat");
    ASSERT_NE(second, nullptr);
    // Both nodes share one record, but each gets its own clips and sprites, since a sprite can
    // have only one parent.
    EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 1u);
    ASSERT_EQ(second->getSpriteCount(), 2);
    EXPECT_NE(first->getSpriteChildByIndex(0), second->getSpriteChildByIndex(0));
    EXPECT_NE(moduleSprite(first->getSpriteChildByIndex(0)->getFrameAtIndex(0), 0),
              moduleSprite(second->getSpriteChildByIndex(0)->getFrameAtIndex(0), 0));
}

TEST_F(KestAnimationLoaderTest, TheFileIsReadFromItsCopyInTheWritableFolder) {
    addFile("anim/box.dat", DatWriter::of(twoClips()));
    engine::LogCapture log;
    ASSERT_NE(make("box.dat"), nullptr);
    // The folder is part of the copy's name, with the slash turned into an underscore.
    EXPECT_TRUE(std::filesystem::exists(files->writable() + "anim_box.dat"));
    EXPECT_TRUE(log.contains("copy data from ["));
}

TEST_F(KestAnimationLoaderTest, DurationsBelowOneAreReadAsOne) {
    Frame zero, negative, three;
    zero.duration = 0;
    negative.duration = -7;
    three.duration = 3;
    addFile("anim/short.dat", DatWriter::of(Animation{"h", "short", {Clip{"c", {zero, negative, three}}}}));
    KestSpriteNode* node = make("short.dat");
    ASSERT_NE(node, nullptr);
    // 0 and -7 count as 1 unit each and 3 stays: the starts are 0, 1, 2 and the total is 5.
    EXPECT_EQ(node->getSpriteChildByIndex(0)->getFrameStartUnits(), (std::vector<int>{0, 1, 2, 5}));
}

TEST_F(KestAnimationLoaderTest, FileWithoutClipsGivesANodeWithoutClips) {
    // A clip count of 0 is valid, unlike a negative one, and parsing stops after the last clip, so
    // what follows is not an error.
    addFile("anim/empty.dat", DatWriter::of(Animation{"h", "empty", {}}) + "trailing bytes are ignored");
    KestSpriteNode* node = make("empty.dat");
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    EXPECT_EQ(node->getSpriteCount(), 0);
    EXPECT_EQ(node->getCurrentSprite(), nullptr);
    EXPECT_EQ(node->indexOfCurrentSprite(), -1);
    // Stepping the running scene must work with no current clip to advance.
    stepFrames(3);
    engine::LogCapture log;
    EXPECT_FALSE(node->runAnimation("idle", 1, false));
    EXPECT_TRUE(log.contains("KestAnimation-runAnimation:cannot find animation by name=idle."));
}

TEST_F(KestAnimationLoaderTest, SecondSheetLoadsFromTheAnimFolderWhenItsNameIsLongEnough) {
    struct Case {
        const char* name;
        const char* plistFile1;
        bool loaded;
    };
    // Only "b.plist" brings in the second sheet. The shorter name and null leave it out without
    // failing the node.
    const Case cases[] = {{"seven characters", "b.plist", true}, {"six characters", "b.pli", false}, {"null", nullptr, false}};
    addFile("anim/two.dat", DatWriter::of(twoClips()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both caches are emptied for each case, or the sheet loaded by the first case would still
        // be there in the next ones.
        KestAnimationCache::purgeAll();
        engine::SpriteFrameCache::destroyInstance();
        ASSERT_NE(make("two.dat", "parts.plist", nullptr, c.plistFile1), nullptr);
        EXPECT_EQ(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("anim/b.plist"), c.loaded);
        // The main sheet is there in each case, whatever happens to the second.
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);
    }
}

TEST_F(KestAnimationLoaderTest, SheetWithoutTextureNameGivesAPlainDrawNode) {
    addFile("anim/bare.dat", DatWriter::of(twoClips()));
    engine::LogCapture log;
    // A batch is asked for by default, but it needs a texture to draw from, so the node falls back
    // to a plain one.
    KestSpriteNode* node = make("bare.dat", "bare.plist");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTextureName(), "");
    ASSERT_NE(node->getDrawNode(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::SpriteBatchNode*>(node->getDrawNode()), nullptr);
    EXPECT_TRUE(log.contains("names no texture"));
    EXPECT_EQ(getTextureNameFromPlist("anim/bare.plist"), "");
    // The name comes as the sheet gives it, without the folder; the node's own texture name has
    // "anim/" in front. A sheet that does not exist gives the same empty name as one without a
    // texture.
    EXPECT_EQ(getTextureNameFromPlist("anim/parts.plist"), "parts.png");
    EXPECT_EQ(getTextureNameFromPlist("anim/none.plist"), "");
}

TEST_F(KestAnimationLoaderTest, NamesThatAreNeitherDatNorXmlLoadNothing) {
    // The XML form is not walked, so it gives no clips either.
    for (const char* name : {"hero.png", "prop.xml"}) {
        SCOPED_TRACE(name);
        KestSpriteNode* node = make(name);
        // The node exists but is empty, unlike a missing .dat file, which gives null.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getSpriteCount(), 0);
        EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 0u);
    }
}

TEST_F(KestAnimationLoaderTest, MissingFileGivesNullWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(make("nothere.dat"), nullptr);
    EXPECT_TRUE(log.contains("no animation from [anim/nothere.dat]"));
    EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 0u);
}

TEST_F(KestAnimationLoaderTest, EveryTruncationGivesNullWithALogLine) {
    const std::string whole = DatWriter::of(twoClips());
    // Cuts the file after each possible number of bytes, from none to all but the last, so every
    // field is once the one that breaks off.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        KestAnimationCache::purgeAll();
        addFile("anim/cut.dat", whole.substr(0, length));
        engine::LogCapture log;
        EXPECT_EQ(make("cut.dat"), nullptr);
        EXPECT_TRUE(log.contains("[anim/cut.dat] is malformed"));
        // A clip read completely before the cut must not leave a partial record behind.
        EXPECT_EQ(KestAnimationCache::getShared()->getAnimationCache("anim/cut.dat"), nullptr);
    }
    // The uncut bytes under the same path load, so the failures came from the cuts. It also shows
    // that the writable copy is renewed and no longer holds the shorter file.
    KestAnimationCache::purgeAll();
    addFile("anim/cut.dat", whole);
    EXPECT_NE(make("cut.dat"), nullptr);
}

TEST_F(KestAnimationLoaderTest, HostileCountsAndLengthsGiveNullWithALogLine) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each helper writes a valid beginning and stops before the next count: start has the header
    // and the animation's name, oneClip adds one named clip, and oneFrame adds one frame with
    // duration 1 and flag 0. Each call makes a new writer, so cases share no bytes.
    auto start = [] { return DatWriter().putString("h").putString("a"); };
    auto oneClip = [&] { return start().putInt(1).putString("c"); };
    auto oneFrame = [&] { return oneClip().putInt(1).putInt(1).putInt(0); };
    // A frame's two rects: eight ints of four bytes.
    const std::string rects(32, '\0');
    // Zero bytes after some counts leave something to read, so reading could go on for a while
    // before the end is reached. In the module case 132 bytes follow a count of 1000. In the last
    // case each duration fits an int, but their sum, 2 * 2147483647 = 4294967294, does not.
    const Case cases[] = {
        {"negative clip count", start().putInt(-1).bytes()},
        {"huge clip count", start().putInt(INT32_MAX).bytes() + std::string(64, '\0')},
        {"negative frame count", oneClip().putInt(-3).bytes()},
        {"huge frame count", oneClip().putInt(1 << 30).bytes() + std::string(200, '\0')},
        {"negative module count", oneFrame().putInt(-1).bytes() + rects},
        {"module count beyond the file", oneFrame().putInt(1000).bytes() + rects + std::string(100, '\0')},
        {"negative string length", DatWriter().putInt(-5).bytes() + std::string(16, '\0')},
        {"string longer than the file", DatWriter().putInt(INT32_MAX).bytes() + "abc"},
        {"clip name longer than the file", start().putInt(1).putInt(40).bytes() + std::string(30, 'x')},
        {"clip lasting more units than an int holds",
         oneClip().putInt(2).putInt(INT32_MAX).putInt(0).putInt(0).bytes() + rects +
             DatWriter().putInt(INT32_MAX).putInt(0).putInt(0).bytes() + rects},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KestAnimationCache::purgeAll();
        addFile("anim/bad.dat", c.bytes);
        engine::LogCapture log;
        EXPECT_EQ(make("bad.dat"), nullptr);
        EXPECT_TRUE(log.contains("KestAnimationLoader: "));
        // A rejected file must not leave a record that a later load would find.
        EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 0u);
    }
}

TEST_F(KestAnimationLoaderTest, CacheKeepsRecordsUntilPurged) {
    addFile("anim/hero.dat", DatWriter::of(twoClips()));
    KestAnimationLoader* loader = new KestAnimationLoader("anim/");
    // Without a node the loader only fills the cache, so the record can be looked at before any
    // sprite is built.
    EXPECT_TRUE(loader->loadBin(nullptr, "hero.dat", "parts.plist", true, nullptr));
    loader->release();
    KestAnimationCache* cache = KestAnimationCache::getShared();
    AnimationCache2* record = cache->getAnimationCache("anim/hero.dat");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "hero");
    ASSERT_EQ(record->sprites.size(), 2u);
    // The flip of the "run" clip's only module, stored as it stands in the file.
    EXPECT_EQ(record->sprites[1]->frames[0]->modules[0]->flip, 1);

    // Building puts the sheet's frames in the sprite-frame cache; removeAllCache takes them out.
    ASSERT_NE(make("hero.dat"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);
    // A path that was never loaded is ignored, and the existing record stays.
    cache->removeAnimationCache("anim/other.dat");
    EXPECT_EQ(cache->getCacheCount(), 1u);
    cache->removeAllCache();
    EXPECT_EQ(cache->getCacheCount(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);

    // After a purge getShared still gives a usable cache, and it is empty.
    KestAnimationCache::purgeAll();
    EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 0u);
}

}  // namespace

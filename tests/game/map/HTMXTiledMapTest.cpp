/*
 * Loads tile maps, either the fixture's or small ones a test writes itself, and checks the
 * resulting scene: decoration, looping animations, far background, move lines and the log lines
 * for unusable input. Loading alone builds part of it; addParallaxNode, addPNGInMap and addAni add
 * more when a test calls them. Map size and move lines are statics that the next load overwrites,
 * so they are read before another map is loaded. A log capture counts from where it is opened:
 * before the load to include its lines, after it to judge a later call alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "map/HTMXTiledMap.h"
#include "actors/Hero.h"
#include "game/support/MapFixture.h"
#include "level/StageScene.h"
#include "engine/base/Log.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/Texture.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXTiledMap.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using maptest::Group;
using maptest::Object;

namespace {

class HTMXTiledMapTest : public maptest::MapFixture {
protected:
    // The sprites among `parent`'s children at z, as "frame@x,y".
    static std::vector<std::string> picturesAt(const Node* parent, int z) {
        std::vector<std::string> found;
        for (Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            // The looping animations share layers with the pictures, so the type check is needed
            // to keep them out of the list.
            if (!sprite || child->getLocalZOrder() != z) continue;
            // The int casts drop any fraction, so 100.9 would read as 100. Entries keep the order
            // of the children, which the expected lists rely on.
            found.push_back(sprite->getSpriteFrameName() + "@" + std::to_string(int(child->getPositionX())) + "," +
                            std::to_string(int(child->getPositionY())));
        }
        return found;
    }

    // Gives the first parallax node among the map's direct children, or null, which the tests read
    // as "no far background".
    static engine::ParallaxNode* parallaxOf(const HTMXTiledMap* map) {
        for (Node* child : map->getChildren())
            if (auto* parallax = dynamic_cast<engine::ParallaxNode*>(child)) return parallax;
        return nullptr;
    }

    // A 3000 × 480 map (100 × 16 tiles of 30 points) whose far picture is `pic`.
    HTMXTiledMap* wideMapWithFarPicture(const char* pic) {
        // The group holds no objects; the picture's name is a property of the group itself.
        writeMap("wide.tmx", 100, 16, 30.f, {Group{"Parallax", {}, {{"pic", pic}}}});
        return loadMap("wide.tmx");
    }
};

}  // namespace

TEST_F(HTMXTiledMapTest, LoadsTheFixtureMapIntoALayerWithItsTileMapAndLines) {
    engine::LogCapture capture;
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);

    EXPECT_EQ(map->getm_nMapWidth(), 40);
    EXPECT_EQ(map->getm_nMapHeight(), 15);
    // 40 columns of 32 points make 1280, and 15 rows make 480.
    EXPECT_EQ(HTMXTiledMap::m_FMapWidth, 1280.f);
    EXPECT_EQ(HTMXTiledMap::m_FMapHeight, 480.f);
    EXPECT_EQ(map->getContentSize(), engine::Size(1280.f, 480.f));
    ASSERT_NE(map->getm_pTileMap(), nullptr);
    EXPECT_EQ(map->getm_pTileMap()->getParent(), map);
    EXPECT_EQ(map->getm_pTileMap()->getLocalZOrder(), HTMXTiledMap::kZTileMap);
    EXPECT_EQ(map->getm_pTileMap()->getAnchorPoint(), Vec2(0.f, 0.f));
    ASSERT_NE(map->getm_pBackground(), nullptr);
    EXPECT_EQ(map->getm_pBackground()->getLayerName(), "ground");

    ASSERT_NE(map->getm_pMapObjBatchNode(), nullptr);
    EXPECT_EQ(map->getm_pMapObjBatchNode()->getParent(), map);
    EXPECT_EQ(map->getm_pMapObjBatchNode()->getLocalZOrder(), 0);
    EXPECT_EQ(map->getm_pMapObjBatchNode()->getCapacity(), 29u);
    EXPECT_EQ(map->getm_pMapObjBatchNode()->getChildrenCount(), 0u);

    EXPECT_EQ(HTMXTiledMap::HERO_Y, 112.f);
    EXPECT_EQ(HTMXTiledMap::HERO_Y1, 288.f);
    EXPECT_EQ(map->GetHeroEntry(), Vec2(480.f, 112.f));
    EXPECT_EQ(map->getm_fDisToScreenBridge(), 150.f);
    EXPECT_FALSE(map->getm_bScrennLocked());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
}

TEST_F(HTMXTiledMapTest, DecorationIsReadNumberedUntilTheFirstMissingNumber) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    // "build_front1" in front of the actors, at whole-numbered positions.
    EXPECT_EQ(picturesAt(map, HTMXTiledMap::kZInFrontOfActors),
              (std::vector<std::string>{"bush.png@100,4", "bush.png@400,4"}));
    // "build_mid1" has build1, build2 and build4: build4 is never read; "build_mid3" follows
    // the missing group 2 and is never read either.
    EXPECT_EQ(picturesAt(map, HTMXTiledMap::kZBehindActors),
              (std::vector<std::string>{"tree.png@200,96", "tree.png@600,96"}));
    // "build_back1" goes inside the tile map, beneath its tile layers.
    EXPECT_EQ(picturesAt(map->getm_pTileMap(), HTMXTiledMap::kZBuildBack),
              (std::vector<std::string>{"house.png@50,96"}));
    // With the anchor at the lower left, the positions listed above are the pictures' lower left
    // corners, not their centres.
    for (Node* child : map->getChildren()) {
        if (dynamic_cast<Sprite*>(child)) {
            EXPECT_EQ(child->getAnchorPoint(), Vec2(0.f, 0.f));
        }
    }
}

TEST_F(HTMXTiledMapTest, CreateGivesNullWithALogLineForAMapThatDoesNotLoad) {
    sandbox->addResource("map/broken.tmx", "<map orientation=\"orthogonal\" width=\"4\"");
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {{"missing file", "map/missing.tmx"}, {"malformed file", "map/broken.tmx"}, {"null path", nullptr}};
    // The broken file stops inside its opening tag, and the null path must be turned down without
    // being read. A fresh capture in each round keeps one case's log line from satisfying the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture capture;
        EXPECT_EQ(HTMXTiledMap::create(c.path), nullptr);
        EXPECT_TRUE(capture.contains("HTMXTiledMap:"));
        // A failed load has to leave the static width at 0, so that code reading it does not go on
        // with the size of some earlier map.
        EXPECT_EQ(HTMXTiledMap::m_FMapWidth, 0.f);
    }
}

TEST_F(HTMXTiledMapTest, ParallaxCountCoversTheMapWithOneSpare) {
    // 3000 / 1000 is exactly 3 and gives 4 pictures; 3000 / 1100 is about 2.7 and gives 3. Both
    // are the whole part of the quotient plus one, enough to cover the map's width.
    struct Case {
        const char* pic;
        int count;
        float width;
    } cases[] = {{"far_1000.png", 4, 1000.f}, {"far_1100.png", 3, 1100.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pic);
        HTMXTiledMap* map = wideMapWithFarPicture(c.pic);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(HTMXTiledMap::m_FMapWidth, 3000.f);
        map->addParallaxNode();
        engine::ParallaxNode* parallax = parallaxOf(map);
        ASSERT_NE(parallax, nullptr);
        EXPECT_EQ(parallax->getLocalZOrder(), std::numeric_limits<int>::min());
        // This must stop the test on a mismatch, since the loop below indexes the children up to
        // the expected count.
        ASSERT_EQ(parallax->getChildrenCount(), std::size_t(c.count));
        for (int i = 0; i < c.count; ++i) {
            auto* picture = static_cast<Sprite*>(parallax->getChildren()[i]);
            EXPECT_EQ(picture->getTextureFile(), std::string("map/") + c.pic);
            EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.f, 1.f));
            // The map stands at the origin, so each picture sits at its offset.
            EXPECT_EQ(picture->getPosition(), Vec2(i * c.width, 480.f));
        }
        // A tenth of the map's movement.
        map->setPosition(Vec2(-1000.f, 0.f));
        // The frame has to run between moving the map and reading the picture, so that the
        // parallax node can take up the new position.
        stepFrames(1);
        // The world position includes the map's own -1000, so the first picture must have shifted
        // by 900 within the map: -1000 + 900 = -100.
        EXPECT_FLOAT_EQ(parallax->getChildren()[0]->convertToWorldSpace(Vec2()).x, -100.f);
        // The stage lets go of the map both as a child and through its pointer, so the next case
        // starts without one.
        stage->removeChild(map);
        stage->setm_pHTMXTiledMap(nullptr);
    }
    // A missing picture has width 0, and dividing by it would give no usable count. NaN needs its
    // own case because it fails every comparison, so a plain "width <= 0" test would let it
    // through.
    EXPECT_EQ(HTMXTiledMap::parallaxCount(3000.f, 0.f), 0);
    EXPECT_EQ(HTMXTiledMap::parallaxCount(3000.f, -10.f), 0);
    EXPECT_EQ(HTMXTiledMap::parallaxCount(3000.f, std::nanf("")), 0);
}

TEST_F(HTMXTiledMapTest, FarBackgroundIsLeftOutWhenItsPictureIsMissingOrRefused) {
    // "far_missing.png" is an acceptable name and fails only once its width is known to be 0. The
    // others are refused by name: "../map/far_1000.png" would lead back to a picture that exists,
    // so its case shows that the path is the reason.
    struct Case {
        const char* name;
        const char* pic;
        const char* log;
    } cases[] = {{"missing picture", "far_missing.png", "0 wide"},
                 {"absolute path", "/etc/hostname", "refused pic"},
                 {"parent folder", "../map/far_1000.png", "refused pic"},
                 {"no pic", "", "refused pic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTMXTiledMap* map = wideMapWithFarPicture(c.pic);
        ASSERT_NE(map, nullptr);
        engine::LogCapture capture;
        map->addParallaxNode();
        EXPECT_EQ(parallaxOf(map), nullptr);
        // The check can fail with nothing captured at all, so back() is guarded in the message.
        EXPECT_TRUE(capture.contains(c.log)) << (capture.lines().empty() ? "" : capture.lines().back().text);
        stage->removeChild(map);
        stage->setm_pHTMXTiledMap(nullptr);
    }
    // A map without the group has no far background, quietly.
    writeMap("bare.tmx", 4, 4, 32.f, {});
    HTMXTiledMap* bare = loadMap("bare.tmx");
    engine::LogCapture capture;
    bare->addParallaxNode();
    EXPECT_EQ(parallaxOf(bare), nullptr);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(HTMXTiledMapTest, MoveLinesAreTheMiddlesOfY1AndY2) {
    // A line is the object's y plus half its height: 100 + 40 / 2 = 120 and 300 + 20 / 2 = 310. A
    // missing object or group gives 0.
    struct Case {
        const char* name;
        std::vector<Group> groups;
        float ground;
        float air;
    } cases[] = {
        {"middles", {Group{"y", {Object{"y1", 0, 100, 64, 40}, Object{"y2", 0, 300, 64, 20}}}}, 120.f, 310.f},
        {"zero height", {Group{"y", {Object{"y1", 0, 100, 64, 0}, Object{"y2", 0, 250, 64, 0}}}}, 100.f, 250.f},
        {"no y2", {Group{"y", {Object{"y1", 0, 100, 64, 40}}}}, 120.f, 0.f},
        {"no group", {}, 0.f, 0.f},
    };
    // The order of the cases matters: "no y2" follows a map whose HERO_Y1 was 250, so its 0 also
    // shows that the old value does not linger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMap("lines.tmx", 4, 15, 32.f, c.groups);
        ASSERT_NE(loadMap("lines.tmx"), nullptr);
        EXPECT_EQ(HTMXTiledMap::HERO_Y, c.ground);
        EXPECT_EQ(HTMXTiledMap::HERO_Y1, c.air);
    }
}

TEST_F(HTMXTiledMapTest, ASecondLoadOverwritesTheStatics) {
    ASSERT_NE(loadMap("every_group.tmx"), nullptr);
    writeMap("small.tmx", 10, 5, 32.f, {Group{"y", {Object{"y1", 0, 10, 64, 10}, Object{"y2", 0, 100, 64, 10}}}});
    ASSERT_NE(loadMap("small.tmx"), nullptr);
    // 10 columns of 32 points make 320 and 5 rows 160; the lines are 10 + 10 / 2 = 15 and 100 + 10
    // / 2 = 105.
    EXPECT_EQ(HTMXTiledMap::m_FMapWidth, 320.f);
    EXPECT_EQ(HTMXTiledMap::m_FMapHeight, 160.f);
    EXPECT_EQ(HTMXTiledMap::HERO_Y, 15.f);
    EXPECT_EQ(HTMXTiledMap::HERO_Y1, 105.f);
}

TEST_F(HTMXTiledMapTest, TheHeroSetterHoldsOneReference) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    // Creating the hero with new leaves the test owning one reference, which it gives up below
    // once the map holds the hero.
    auto* hero = new Hero();
    const unsigned before = hero->getReferenceCount();
    map->setm_pHero(hero);
    EXPECT_EQ(hero->getReferenceCount(), before + 1);
    // Setting the same hero again must balance out; a retain without the matching release would
    // keep the hero alive after the map is gone.
    map->setm_pHero(hero);
    EXPECT_EQ(hero->getReferenceCount(), before + 1);
    map->addChild(hero, 400);
    hero->release();
    // The map's destructor drops its reference with the rest of the level.
}

TEST_F(HTMXTiledMapTest, AreaPicturesAreAddedBehindTheActors) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    map->addPNGInMap("arena1_png");
    EXPECT_EQ(picturesAt(map, HTMXTiledMap::kZBehindActors),
              (std::vector<std::string>{"tree.png@200,96", "tree.png@600,96", "sandbag.png@900,96"}));
    engine::LogCapture capture;
    // An unknown group is passed over in silence here, unlike in addOrRemoveCollidersInMap, which
    // logs it.
    map->addPNGInMap("no_such_group");
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(picturesAt(map, HTMXTiledMap::kZBehindActors).size(), 3u);
}

TEST_F(HTMXTiledMapTest, PictureObjectsWithoutAUsableFrameNameAreLeftOut) {
    writeMap("bad_pictures.tmx", 10, 5, 32.f,
             {Group{"pics",
                    {Object{"a", 0, 0, 0, 0, {{"filename", "/abs/bush.png"}}},
                     Object{"b", 10, 0, 0, 0, {{"filename", "../bush.png"}}}, Object{"c", 20, 0, 0, 0, {}},
                     Object{"d", 30, 0, 0, 0, {{"filename", "no_such_frame.png"}}},
                     Object{"e", 40, 0, 0, 0, {{"filename", "bush.png"}}}}}});
    HTMXTiledMap* map = loadMap("bad_pictures.tmx");
    engine::LogCapture capture;
    map->addPNGInMap("pics");
    // Each object has its own x, so "@40" shows that only the last one got through and that the
    // four before it did not end the loop.
    EXPECT_EQ(picturesAt(map, HTMXTiledMap::kZBehindActors), (std::vector<std::string>{"bush.png@40,0"}));
    // This is the only check that covers the unknown frame name; the other three left-out objects
    // are matched by text below.
    EXPECT_GE(capture.lines().size(), 4u);
    EXPECT_TRUE(capture.contains("refused filename \"/abs/bush.png\""));
    EXPECT_TRUE(capture.contains("refused filename \"../bush.png\""));
    EXPECT_TRUE(capture.contains("has no \"filename\""));
}

TEST_F(HTMXTiledMapTest, PicturesFarOutsideIntStayOnTheSideTheFileGives) {
    writeMap("far_pictures.tmx", 10, 5, 32.f,
             {Group{"pics",
                    {Object{"right", 3e9f, 0, 0, 0, {{"filename", "bush.png"}}},
                     Object{"left", -3e9f, 0, 0, 0, {{"filename", "bush.png"}}}}}});
    HTMXTiledMap* map = loadMap("far_pictures.tmx");
    ASSERT_NE(map, nullptr);
    map->addPNGInMap("pics");
    // The positions are read as floats because picturesAt casts to int, which cannot hold 3e9. The
    // limits of 2e9 leave room for a position clamped to int's range, about 2.147e9, while a wrong
    // sign still fails.
    std::vector<float> xs;
    for (Node* child : map->getChildren())
        if (dynamic_cast<Sprite*>(child) && child->getLocalZOrder() == HTMXTiledMap::kZBehindActors)
            xs.push_back(child->getPositionX());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_GT(xs[0], 2e9f);
    EXPECT_LT(xs[1], -2e9f);
}

TEST_F(HTMXTiledMapTest, MapAnimationsLoopAtTheirRectsCentreOnTheirLayer) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    std::vector<Node*> behind, front;
    for (Node* child : map->getChildren()) {
        if (child->getName() != "loop") continue;
        (child->getLocalZOrder() == HTMXTiledMap::kZBehindActors ? behind : front).push_back(child);
        // Whatever is not behind the actors lands in "front" above, so this check is what rules
        // out a third layer.
        EXPECT_TRUE(child->getLocalZOrder() == HTMXTiledMap::kZBehindActors ||
                    child->getLocalZOrder() == HTMXTiledMap::kZInFrontOfActors);
    }
    // "layer" "0" behind the actors, "1" in front; each at its rect's centre.
    ASSERT_EQ(behind.size(), 1u);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(behind[0]->getPosition(), Vec2(732, 160));
    EXPECT_EQ(front[0]->getPosition(), Vec2(1032, 160));

    // The timeline turns the picture to 90 degrees at frame 10 and back at 20, looping.
    Node* pic = behind[0]->getChildByName("pic");
    ASSERT_NE(pic, nullptr);
    std::vector<int> quarterTurns;
    // The rotation equals 90 for a single frame in each pass. Frames 0 to 20 make a pass of 21, so
    // 70 frames hold three hits. Only their distances are compared, which leaves the frame of the
    // first hit open.
    for (int frame = 1; frame <= 70; ++frame) {
        stepFrames(1);
        if (pic->getRotation() == 90.f) quarterTurns.push_back(frame);
    }
    ASSERT_EQ(quarterTurns.size(), 3u);
    EXPECT_EQ(quarterTurns[1] - quarterTurns[0], 21);
    EXPECT_EQ(quarterTurns[2] - quarterTurns[1], 21);
}

TEST_F(HTMXTiledMapTest, AreaAnimationsAreAddedAtTheirPointsBehindTheActors) {
    HTMXTiledMap* map = loadMap("every_group.tmx");
    ASSERT_NE(map, nullptr);
    const std::size_t before = map->getChildrenCount();
    map->addAni("arena1_ani");
    ASSERT_EQ(map->getChildrenCount(), before + 1);
    // The map already has loops of its own from loading, so the new one is told apart by its
    // position, the object's point.
    Node* added = nullptr;
    for (Node* child : map->getChildren())
        if (child->getName() == "loop" && child->getPosition() == Vec2(1000, 120)) added = child;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getLocalZOrder(), HTMXTiledMap::kZBehindActors);
    // The one running action shows that the animation was started and not merely placed.
    EXPECT_EQ(added->getNumberOfRunningActions(), 1u);
    map->addAni("no_such_group");
    EXPECT_EQ(map->getChildrenCount(), before + 1);
}

TEST_F(HTMXTiledMapTest, AnimationObjectsWithoutAUsableLayoutAreLeftOut) {
    writeMap("bad_anims.tmx", 10, 5, 32.f,
             {Group("anis", {Object("a", 0, 0, 0, 0, {{"aniname", "/tmp/anim_loop.csb"}}),
                             Object("b", 0, 0, 0, 0, {{"aniname", "map/../map/anim_loop.csb"}}),
                             Object("c", 0, 0, 0, 0, {}), Object("d", 0, 0, 0, 0, {{"aniname", "map/none.csb"}}),
                             Object("e", 0, 0, 0, 0, {{"aniname", "map/anim_loop.csb"}})}),
              Group("animations", {Object("no_layer", 64, 64, 32, 32, {{"aniname", "map/anim_loop.csb"}})})});
    // Opened before the load, because the "animations" group is read while loading and its line
    // would otherwise be missed.
    engine::LogCapture capture;
    HTMXTiledMap* map = loadMap("bad_anims.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(capture.contains("animations/no_layer has no \"layer\""));
    map->addAni("anis");
    int loops = 0;
    for (Node* child : map->getChildren()) loops += child->getName() == "loop";
    // One loop is "e"; the other is "no_layer", which is still added although its missing layer is
    // logged. "b" would lead back to the same existing layout, so its absence comes from the
    // refused path.
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(capture.contains("refused aniname \"/tmp/anim_loop.csb\""));
    EXPECT_TRUE(capture.contains("refused aniname \"map/../map/anim_loop.csb\""));
    EXPECT_TRUE(capture.contains("anis/c has no \"aniname\""));
    EXPECT_TRUE(capture.contains("none.csb"));
}

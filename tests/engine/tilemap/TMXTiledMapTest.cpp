/*
 * Loads maps from the tilemap fixtures as scene nodes and checks layers, tiles, objects,
 * properties and tilesets through the public getters. The ortho maps hold the same tiles and
 * object groups in different encodings, so tests can pick any of them for what they need. Numbers
 * read from objects are in points with y going up, while tile cells are counted from the top left.
 * At the end a subclass shows how a game's own map hooks into loading through the virtual init.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTileData.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

using namespace engine;
using testsupport::SceneFixture;

namespace {

// Maps are read from tests/fixtures/tilemap/ as the resource root.
class TMXTiledMapTest : public SceneFixture {
protected:
    // The base fixture is set up first and torn down last. FileUtils is dropped before the root is
    // set and again afterwards, so neither an earlier root nor this one carries over between
    // tests.
    void SetUp() override {
        SceneFixture::SetUp();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("tilemap"));
    }
    void TearDown() override {
        FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }

    // The layer's GIDs row by row from the top, flips masked.
    static std::vector<uint32_t> gridOf(const TMXLayer* layer) {
        // The cell at column and row ends up at index row * width + column, so in a layer 4 wide,
        // column 2 of row 1 is entry 6.
        std::vector<uint32_t> gids;
        for (int row = 0; row < static_cast<int>(layer->getLayerSize().height); ++row)
            for (int column = 0; column < static_cast<int>(layer->getLayerSize().width); ++column)
                gids.push_back(layer->getTileGIDAt(Vec2(column, row)));
        return gids;
    }

    static float number(const ValueMap& object, const char* key) {
        return valueForKey(object, key).asFloat();
    }
};

// Short names for the flag bits, which are ORed to a GID or to each other in the tables and checks
// below.
constexpr uint32_t H = kTMXFlippedHorizontally;
constexpr uint32_t V = kTMXFlippedVertically;
constexpr uint32_t D = kTMXFlippedDiagonally;

}  // namespace

TEST_F(TMXTiledMapTest, LoadsAMapAsANodeWithItsLayersAsChildren) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_csv.tmx");
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    EXPECT_EQ(map->getMapOrientation(), TMXOrientation::Orthogonal);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    // 4 tiles of 32 points across and 3 down give 128 by 96.
    EXPECT_EQ(map->getContentSize(), Size(128, 96));

    // Layers in file order at z 0 and up, so a user can put nodes beneath them.
    ASSERT_EQ(map->getChildrenCount(), 2u);
    TMXLayer* ground = map->getLayer("ground");
    TMXLayer* deco = map->getLayer("deco");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(map->getChildren()[0], ground);
    EXPECT_EQ(ground->getLocalZOrder(), 0);
    EXPECT_EQ(deco->getLocalZOrder(), 1);
    EXPECT_EQ(map->getLayer("sky"), nullptr) << "image layers are no tile layers";
    EXPECT_EQ(map->getLayer("missing"), nullptr);
    EXPECT_EQ(ground->getLayerSize(), Size(4, 3));
    EXPECT_EQ(ground->getMapTileSize(), Size(32, 32));
    EXPECT_EQ(ground->getContentSize(), Size(128, 96));

    Node* under = Node::create();
    map->addChild(under, -1);
    // The child with z -1 moves ahead of the layers although it was added last.
    EXPECT_EQ(map->getChildren()[0], under);
    // Layers are found by name, so the shift of their place among the children does no harm.
    EXPECT_EQ(map->getLayer("ground"), ground);
}

TEST_F(TMXTiledMapTest, EveryLayerEncodingGivesTheSameTiles) {
    // Three rows of four cells, from the top: 0 0 0 5, then 1 2 3 4, then 1 1 2 1. Other tests
    // here rely on these tiles as well.
    const std::vector<uint32_t> ground = {0, 0, 0, 5, 1, 2, 3, 4, 1, 1, 2, 1};
    const std::vector<uint32_t> deco = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const char* file : {"ortho_csv.tmx", "ortho_base64.tmx", "ortho_zlib.tmx", "ortho_gzip.tmx",
                             "ortho_xml.tmx"}) {
        SCOPED_TRACE(file);
        TMXTiledMap* map = TMXTiledMap::create(file);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->getLayer("ground"), nullptr);
        EXPECT_EQ(gridOf(map->getLayer("ground")), ground);
        EXPECT_EQ(gridOf(map->getLayer("deco")), deco);
        EXPECT_EQ(map->getObjectGroups().size(), 4u);
    }
}

TEST_F(TMXTiledMapTest, FlipBitsAreMaskedOffAndReportedApart) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_base64.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->getLayer("ground");
    struct Case {
        int column, row;
        uint32_t gid, flags;
    };
    // The GIDs are those of the shared ground layer, so column 2 of row 1 is tile 3. The cases
    // cover no flip, each flip alone, the three together, and an empty cell.
    const Case cases[] = {
        {0, 1, 1, 0}, {2, 1, 3, H}, {3, 1, 4, V}, {2, 2, 2, D}, {3, 2, 1, H | V | D}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.column << "," << c.row);
        // Starts with a value that no case expects, so a 0 afterwards shows that the call wrote
        // it.
        uint32_t flags = 12345;
        EXPECT_EQ(ground->getTileGIDAt(Vec2(c.column, c.row), &flags), c.gid);
        EXPECT_EQ(flags, c.flags);
    }
    // A flipped tile has the properties of its tile.
    EXPECT_EQ(ground->getPropertiesForGID(1 | H | V | D).asValueMap().at("Collidable").asString(), "true");
}

TEST_F(TMXTiledMapTest, ACellOutsideTheLayerLogsAndGivesZero) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* ground = map->getLayer("ground");
    // Valid columns are 0 to 3 and rows 0 to 2. A row of -0.5 would be cut to 0 by a plain
    // conversion to int, so the range has to be checked on the float. NaN makes any such
    // comparison false, and 1e30 does not fit an int at all.
    const Vec2 outside[] = {{-1, 0}, {4, 0}, {0, 3}, {0, -0.5f}, {NAN, 1}, {1e30f, 1}};
    for (const Vec2& p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        LogCapture capture;
        // Must be reset to 0 even when the cell is refused, so a caller never reads old flags.
        uint32_t flags = 7;
        EXPECT_EQ(ground->getTileGIDAt(p, &flags), 0u);
        EXPECT_EQ(flags, 0u);
        EXPECT_TRUE(capture.contains("outside the layer")) << "no log line";
    }
    // Fractions name the cell they fall in.
    EXPECT_EQ(ground->getTileGIDAt(Vec2(3.9f, 0.2f)), 5u);
}

TEST_F(TMXTiledMapTest, ObjectsAreInFileOrderWithTheirBottomLeftCornerYUp) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_csv.tmx");
    ASSERT_NE(map, nullptr);
    // The map is 3 tiles of 32 points high: y = 96 − y in the file − height.
    TMXObjectGroup* lines = map->getObjectGroup("y");
    ASSERT_NE(lines, nullptr);
    const ValueVector& objects = lines->getObjects();
    // The third object repeats the name y1. The list keeps both, and the lookup by name further
    // down must give the first.
    ASSERT_EQ(objects.size(), 3u);
    const ValueMap& y1 = objects[0].asValueMap();
    EXPECT_EQ(y1.at("name").asString(), "y1");
    EXPECT_FLOAT_EQ(number(y1, "x"), 10);
    // With a height of 20, the object's y is 50 in the file: 96 - 50 - 20 = 26.
    EXPECT_FLOAT_EQ(number(y1, "y"), 26);
    EXPECT_FLOAT_EQ(number(y1, "width"), 100);
    EXPECT_FLOAT_EQ(number(y1, "height"), 20);
    const ValueMap& y2 = objects[1].asValueMap();
    // Both y and height are 0 in the file, so the full map height of 96 remains.
    EXPECT_FLOAT_EQ(number(y2, "y"), 96) << "an object at the top edge";
    EXPECT_FLOAT_EQ(number(y2, "width"), 0) << "absent sizes are 0";
    EXPECT_EQ(objects[2].asValueMap().at("name").asString(), "y1");

    // By name: the first of that name, or an empty map.
    EXPECT_FLOAT_EQ(number(lines->getObject("y1"), "y"), 26);
    EXPECT_TRUE(lines->getObject("nothing").empty());

    TMXObjectGroup* shapes = map->getObjectGroup("shapes");
    ASSERT_NE(shapes, nullptr);
    // A tile object's y in the file is its bottom edge already.
    EXPECT_FLOAT_EQ(number(shapes->getObject("coin"), "y"), 32);
    EXPECT_FLOAT_EQ(number(shapes->getObject("spot"), "y"), 6);
    // A group's offset moves its objects.
    const ValueMap box = map->getObjectGroup("shifted")->getObject("box");
    // The box is read by name from the group "shifted", and its x and y already include that
    // offset, so a caller must not add it again.
    EXPECT_FLOAT_EQ(number(box, "x"), 5);
    EXPECT_FLOAT_EQ(number(box, "y"), 76);
}

TEST_F(TMXTiledMapTest, ObjectPropertiesAreStringsAndCannotShadowTheGeometry) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_csv.tmx");
    ASSERT_NE(map, nullptr);
    const ValueMap y1 = map->getObjectGroup("y")->getObject("y1");
    ASSERT_EQ(y1.count("speed"), 1u);
    // The value stays text whatever it looks like, and the caller converts it when reading, as
    // asFloat does below.
    EXPECT_EQ(y1.at("speed").getType(), Value::Type::String);
    EXPECT_EQ(y1.at("speed").asString(), "1.5");
    EXPECT_FLOAT_EQ(y1.at("speed").asFloat(), 1.5f);
    // The geometry wins over a property of the same name, so x is still the object's own 10.
    EXPECT_FLOAT_EQ(number(y1, "x"), 10) << "a custom property called x must not move the object";
}

TEST_F(TMXTiledMapTest, PolygonAndPolylinePointsAreListsOfXY) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_csv.tmx");
    ASSERT_NE(map, nullptr);
    TMXObjectGroup* shapes = map->getObjectGroup("shapes");
    const ValueMap poly = shapes->getObject("poly");
    EXPECT_FLOAT_EQ(number(poly, "x"), 20);
    EXPECT_FLOAT_EQ(number(poly, "y"), 56);
    const ValueVector& corners = valueForKey(poly, "points").asValueVector();
    ASSERT_EQ(corners.size(), 4u);
    // Points are offsets from the object's own position: the first corner is 0, 0 while the object
    // stands at 20, 56.
    const float expected[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(number(corners[i].asValueMap(), "x"), expected[i][0]);
        EXPECT_FLOAT_EQ(number(corners[i].asValueMap(), "y"), expected[i][1]);
    }
    // Polygons and polylines use different keys, so the key that is present tells a closed shape
    // from an open line.
    EXPECT_EQ(poly.count("polylinePoints"), 0u);

    const ValueMap line = shapes->getObject("line");
    const ValueVector& points = valueForKey(line, "polylinePoints").asValueVector();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(number(points[1].asValueMap(), "x"), 3.5f);
    // Offsets can be negative and fractional, so they must not be read as whole or unsigned
    // numbers.
    EXPECT_FLOAT_EQ(number(points[1].asValueMap(), "y"), -4.f);
}

TEST_F(TMXTiledMapTest, MapLayerGroupAndTilePropertiesAreRead) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_zlib.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getProperty("music").asString(), "bgm1.mp3");
    EXPECT_FLOAT_EQ(map->getProperty("gravity").asFloat(), 9.8f) << "typed properties read too";
    // A value with a line break has to keep it, so the text must not be trimmed or joined.
    EXPECT_EQ(map->getProperty("note").asString(), "first line\nsecond line");
    EXPECT_TRUE(map->getProperty("absent").isNull());

    EXPECT_TRUE(map->getLayer("ground")->getProperty("solid").asBool());
    EXPECT_TRUE(map->getLayer("deco")->getProperties().empty());

    TMXObjectGroup* parallax = map->getObjectGroup("Parallax");
    ASSERT_NE(parallax, nullptr);
    EXPECT_EQ(parallax->getProperty("pic").asString(), "far_city.png");
    // A group without objects is still kept and found, because it can serve just to carry
    // properties.
    EXPECT_TRUE(parallax->getObjects().empty());
    EXPECT_EQ(map->getObjectGroup("y")->getProperty("kind").asString(), "lines");
    EXPECT_EQ(map->getObjectGroup("collide_people"), nullptr);

    EXPECT_EQ(map->getPropertiesForGID(1).asValueMap().at("Collidable").asString(), "true");
    // Stored as text like the object properties, and converted to a number here.
    EXPECT_EQ(map->getPropertiesForGID(3).asValueMap().at("damage").asInt(), 3);
    // Tile 2 exists but has no properties, and it answers with a null Value just as GID 0 does.
    // Callers have to test for null before they read a map from it.
    EXPECT_TRUE(map->getPropertiesForGID(2).isNull());
    EXPECT_TRUE(map->getPropertiesForGID(0).isNull());
}

TEST_F(TMXTiledMapTest, GroupLayersPassTheirOffsetAndOpacityToTheirLayers) {
    TMXTiledMap* map = TMXTiledMap::create("ortho_gzip.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* deco = map->getLayer("deco");
    ASSERT_NE(deco, nullptr);
    // The layer's own node carries the group's offset, opacity and hidden state, so there is no
    // group node to ask. The ground layer keeps full opacity and stays visible.
    EXPECT_EQ(deco->getPosition(), Vec2(8, 0));
    EXPECT_EQ(deco->getOpacity(), 128);
    EXPECT_FALSE(deco->isVisible());
    EXPECT_TRUE(map->getLayer("ground")->isVisible());
    EXPECT_EQ(map->getLayer("ground")->getOpacity(), 255);
}

// Two tilesets share one range of GIDs: the first covers 1 to 4 and the second starts at 5. The
// checks look at both sides of that border.
TEST_F(TMXTiledMapTest, ExternalTilesetsBringTheirPictureAndTileProperties) {
    TMXTiledMap* map = TMXTiledMap::create("external.tmx");
    ASSERT_NE(map, nullptr);
    const std::vector<TMXTilesetInfo>& tilesets = map->getMapInfo()->getTilesets();
    ASSERT_EQ(tilesets.size(), 2u);
    EXPECT_EQ(tilesets[0].name, "terrain");
    EXPECT_EQ(tilesets[0].firstGid, 1u);
    EXPECT_EQ(tilesets[0].tileCount, 4u);
    // The picture is named relative to the .tsx file, as the resource name to load.
    EXPECT_EQ(tilesets[0].imageSource, "tsx/terrain.png");
    EXPECT_EQ(tilesets[0].imageSize, Size(64, 64));
    EXPECT_EQ(valueForKey(tilesets[0].properties, "biome").asString(), "desert");
    EXPECT_EQ(tilesets[1].name, "props");
    EXPECT_EQ(tilesets[1].firstGid, 5u);
    EXPECT_EQ(tilesets[1].imageSource, "tiles.png");

    TMXLayer* meta = map->getLayer("Meta");
    ASSERT_NE(meta, nullptr);
    // Tiles of both tilesets mixed in one layer: 6 belongs to the second, the others that are not
    // 0 to the first.
    EXPECT_EQ(gridOf(meta), (std::vector<uint32_t>{2, 4, 6, 0, 2, 1}));
    EXPECT_EQ(map->getPropertiesForGID(2).asValueMap().at("Collidable").asString(), "true");
    EXPECT_EQ(map->getPropertiesForGID(4).asValueMap().at("kind").asString(), "water");
    // GID 6 is id 1 of the tileset that starts at 5, so the properties are found by taking the
    // first GID away.
    EXPECT_EQ(map->getPropertiesForGID(6).asValueMap().at("pickup").asString(), "coin");
    EXPECT_TRUE(map->getPropertiesForGID(5).isNull());

    const TMXMapInfo* info = map->getMapInfo();
    EXPECT_EQ(info->getTilesetForGid(4)->name, "terrain");
    EXPECT_EQ(info->getTilesetForGid(5)->name, "props");
    // The flip bit makes the number far larger than any first GID here. Without masking, the
    // search would end in the wrong tileset.
    EXPECT_EQ(info->getTilesetForGid(2 | H)->name, "terrain");
    EXPECT_EQ(info->getTilesetForGid(0), nullptr);
    EXPECT_TRUE(tilesets[0].containsGid(4));
    // With firstGid 1 and tileCount 4 the last GID inside is 1 + 4 - 1 = 4.
    EXPECT_FALSE(tilesets[0].containsGid(5));
}

TEST_F(TMXTiledMapTest, IsometricMapsMeasureTheDiamond) {
    TMXTiledMap* map = TMXTiledMap::create("iso.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapOrientation(), TMXOrientation::Isometric);
    EXPECT_EQ(map->getMapSize(), Size(4, 4));
    EXPECT_EQ(map->getTileSize(), Size(64, 32));
    // (4 + 4) / 2 tiles of 64 × 32 across and down.
    EXPECT_EQ(map->getContentSize(), Size(256, 128));
    ASSERT_EQ(map->getChildrenCount(), 2u);
    TMXLayer* floor = map->getLayer("floor");
    EXPECT_EQ(floor->getContentSize(), Size(256, 128));
    // Cells are listed by row and column as in an orthogonal map, 4 rows of 4. The diamond changes
    // the measured size, not the order of the tiles.
    EXPECT_EQ(gridOf(floor), (std::vector<uint32_t>{1, 2, 3, 4, 0, 0, 0, 0, 4, 3, 2, 1, 1, 0, 0, 2}));
    EXPECT_EQ(map->getLayer("walls")->getTileGIDAt(Vec2(3, 3)), 3u);
    EXPECT_FLOAT_EQ(number(map->getObjectGroup("spawns")->getObject("start"), "y"), 96);
}

TEST_F(TMXTiledMapTest, AMapThatCannotLoadGivesNullAndLeaksNothing) {
    LogCapture capture;
    EXPECT_EQ(TMXTiledMap::create("no_such_map.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("no_such_map.tmx: map file not found"));
    // An empty name must take the same way out as a file that does not exist.
    EXPECT_EQ(TMXTiledMap::create(""), nullptr);
}

namespace {

// What a game map built on ours looks like: it loads the map, then reads more of it.
class LevelMap : public TMXTiledMap {
public:
    // A static create cannot be overridden, so the subclass needs its own to build the right type.
    // The object is handed to the pool only after init succeeds. Until then nobody else owns it,
    // so the failure path has to delete it.
    static LevelMap* create(const std::string& file) {
        auto* map = new LevelMap();
        if (map->initWithTMXFile(file)) {
            map->autorelease();
            return map;
        }
        delete map;
        return nullptr;
    }
    // Stays -1 until init has found the ground layer, so an unread map differs from one whose
    // ground is empty.
    int groundTiles = -1;

protected:
    bool initWithTMXFile(const std::string& file) override {
        // The base has to load first, because there are no layers to find before that. Returning
        // false from either check makes create delete the map and give null.
        if (!TMXTiledMap::initWithTMXFile(file)) return false;
        TMXLayer* ground = getLayer("ground");
        if (!ground) return false;
        groundTiles = 0;
        const Size& size = ground->getLayerSize();
        for (int row = 0; row < static_cast<int>(size.height); ++row)
            for (int column = 0; column < static_cast<int>(size.width); ++column)
                groundTiles += ground->getTileGIDAt(Vec2(column, row)) != 0;
        return true;
    }
};

}  // namespace

TEST_F(TMXTiledMapTest, ASubclassLoadsThroughTheProtectedInit) {
    LevelMap* map = LevelMap::create("ortho_csv.tmx");
    ASSERT_NE(map, nullptr);
    // The ground layer has 12 cells, of which the first three are empty, so 9 are counted.
    EXPECT_EQ(map->groundTiles, 9);
    // This map loads well in the base class, but its layers are "floor" and "walls", so the
    // refusal comes from the subclass.
    EXPECT_EQ(LevelMap::create("iso.tmx"), nullptr) << "its own check refuses a map without ground";
}

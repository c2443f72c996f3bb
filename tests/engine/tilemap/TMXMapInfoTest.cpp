/*
 * Feeds small TMX maps, put together from pieces of text, to TMXMapInfo and checks the data that
 * comes back or the line that is logged. The tests swap one piece at a time and keep the rest
 * valid, so a refusal can be traced to that piece. Files live in a FileSandbox, where folders
 * matter, because pictures and external tilesets are looked up from the file that names them.
 * Structural faults give a null map, while bad object values and bad tile ids cost a log line and
 * the map still loads.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Base64.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/FileSandbox.h"

using namespace engine;
using testsupport::FileSandbox;

namespace {

// The 32 by 16 picture holds two tiles of 16 by 16, so with firstgid 1 the valid GIDs are 1 and 2.
const char* const kTileset =
    R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16"><image source="t.png" width="32" height="16"/></tileset>)";
// Read row by row from the top: tile 1 in the top left cell, tile 2 in the bottom right one, and 0
// for the two empty cells.
const char* const kLayer = R"(<layer name="ground" width="2" height="2"><data encoding="csv">1,0,0,2</data></layer>)";

// A 2 × 2 map of 16-point tiles; each part can be swapped for a faulty one.
std::string mapXml(const std::string& mapAttributes = R"(width="2" height="2" tilewidth="16" tileheight="16")",
                   const std::string& tileset = kTileset, const std::string& layer = kLayer) {
    // The object group is always appended, so a test that passes its own tileset or layer still
    // has object "o" at 1, 2. The pieces go in unescaped, which lets callers pass broken markup on
    // purpose.
    return R"(<?xml version="1.0"?><map orientation="orthogonal" )" + mapAttributes + ">" + tileset + layer +
           R"(<objectgroup name="g"><object name="o" x="1" y="2"/></objectgroup></map>)";
}

// The text goes in as it is, so it can be CSV, base64 or child elements such as tile and chunk.
// The size stays 2 by 2, which is where the 4 tiles in the expected messages come from.
std::string layerWith(const std::string& dataAttributes, const std::string& text) {
    return R"(<layer name="ground" width="2" height="2"><data )" + dataAttributes + ">" + text + "</data></layer>";
}

// Compresses in one call. compressBound gives the worst-case length for the buffer, compress then
// overwrites size with the length really written, and the resize cuts off the unused tail, which
// would otherwise count as part of the stream.
std::string zlibOf(const std::string& raw) {
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    out.resize(size);
    return out;
}

// The GIDs 1, 0, 0, 2 as 32-bit little-endian numbers, the same tiles as in kLayer. The length 16
// has to be given, because the constructor that takes just a C string would stop at the first zero
// byte and keep one character.
const std::string kFourTiles("\1\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0", 16);

}  // namespace

// The map sits in a folder to show that its picture is resolved from there: the source "t.png" in
// the XML becomes the resource name "maps/t.png".
TEST(TMXMapInfo, ReadsAMapFromAFolderWithItsTilesetPicture) {
    FileSandbox sandbox;
    sandbox.addResource("maps/t.png", "png");
    sandbox.addResource("maps/a.tmx", mapXml());
    TMXMapInfo* info = TMXMapInfo::create("maps/a.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTMXFileName(), "maps/a.tmx");
    EXPECT_EQ(info->getMapSize(), Size(2, 2));
    ASSERT_EQ(info->getTilesets().size(), 1u);
    EXPECT_EQ(info->getTilesets()[0].imageSource, "maps/t.png");
    ASSERT_EQ(info->getLayers().size(), 1u);
    EXPECT_EQ(info->getLayers()[0].gids, (std::vector<uint32_t>{1, 0, 0, 2}));
    ASSERT_EQ(info->getObjectGroups().size(), 1u);
    // 2 tiles of 16 points high, y 2 in the file.
    EXPECT_FLOAT_EQ(info->getObjectGroups()[0]->getObject("o").at("y").asFloat(), 30.f);
    // A plain TEST has no fixture to clean up after it, so the pool is drained by hand. It comes
    // last because info must not be used once the pool has let go of it.
    AutoreleasePool::shared().drain();
}

// Runs a table of maps with one fault each through both TMXMapInfo and TMXTiledMap. A case passes
// when both give null, the log names the file and the reason, and no Ref object is left over.
TEST(TMXMapInfo, BadMapsAreRefusedWithALogLineNamingTheFile) {
    struct Case {
        const char* name;
        std::string xml;  // of "maps/a.tmx"; empty: no map file at all
        std::vector<std::pair<std::string, std::string>> extraFiles;
        const char* logged;
    };
    // The truncated case takes the first half of this text, which leaves elements open, so the XML
    // parser has to refuse it.
    const std::string valid = mapXml();
    // The logged text is a part of the expected line, not the whole of it. Sizes are tried just
    // past the limit, 4097 against 4096, and far past it. Truncated base64 encodes 12 of the 16
    // bytes, so 3 GIDs arrive where 4 are due. For refused paths the target file exists, as with
    // "sub/../../t.tsx", which leads from maps to t.tsx in the root, so the refusal cannot be
    // confused with a file that is not found. The picture of sets/t.tsx must be sought in
    // maps/sets, even though maps/t.png exists.
    const Case cases[] = {
        {"missing file", "", {}, "map file not found"},
        {"empty file", std::string(" "), {}, "malformed XML"},
        {"malformed XML", "<map width=\"2\" <layer>", {}, "malformed XML"},
        {"truncated file", valid.substr(0, valid.size() / 2), {}, "malformed XML"},
        {"no map root", "<tileset/>", {}, "the root element is not <map>"},
        {"map too wide", mapXml(R"(width="4097" height="2" tilewidth="16" tileheight="16")"), {},
         "width is '4097': must be a whole number from 1 to 4096"},
        {"map too high", mapXml(R"(width="2" height="100000" tilewidth="16" tileheight="16")"), {},
         "height is '100000'"},
        {"negative size", mapXml(R"(width="-2" height="2" tilewidth="16" tileheight="16")"), {}, "width is '-2'"},
        {"size no number", mapXml(R"(width="2x" height="2" tilewidth="16" tileheight="16")"), {}, "width is '2x'"},
        {"no size", mapXml(R"(tilewidth="16" tileheight="16")"), {}, "<map> needs width and height"},
        {"zero tile width", mapXml(R"(width="2" height="2" tilewidth="0" tileheight="16")"), {},
         "tilewidth is '0'"},
        {"zero tile height", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="0")"), {},
         "tileheight is '0'"},
        {"no tile size", mapXml(R"(width="2" height="2")"), {}, "<map> needs tilewidth and tileheight"},
        {"infinite", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16" infinite="1")"), {},
         "infinite maps are not supported"},
        {"layer too wide", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                  R"(<layer name="ground" width="5000" height="2"><data encoding="csv">0</data></layer>)"),
         {}, "width is '5000'"},
        {"layer without data", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                      R"(<layer name="ground"/>)"),
         {}, "layer 'ground' has no <data>"},
        {"truncated csv", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                 layerWith(R"(encoding="csv")", "1,0,0")),
         {}, "layer 'ground': 3 tiles where the layer has 4"},
        {"truncated xml tiles", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                       layerWith("", "<tile gid=\"1\"/><tile/>")),
         {}, "2 tiles where the layer has 4"},
        {"bad xml tile gid", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                    layerWith("", "<tile gid=\"-1\"/><tile/><tile/><tile/>")),
         {}, "tile gid '-1' is out of range"},
        {"bad base64", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                              layerWith(R"(encoding="base64")", "AAAA$$$$")),
         {}, "bad base64 data"},
        {"truncated base64", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                    layerWith(R"(encoding="base64")", base64Encode(kFourTiles.substr(0, 12)))),
         {}, "3 tiles where the layer has 4"},
        {"bad zlib", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                            layerWith(R"(encoding="base64" compression="zlib")", base64Encode(kFourTiles))),
         {}, "bad zlib stream"},
        {"truncated zlib", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                  layerWith(R"(encoding="base64" compression="zlib")",
                                            base64Encode(zlibOf(kFourTiles).substr(0, 8)))),
         {}, "zlib stream is truncated"},
        {"bad gzip", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                            layerWith(R"(encoding="base64" compression="gzip")", base64Encode(zlibOf(kFourTiles)))),
         {}, "bad gzip stream"},
        {"zstd", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                        layerWith(R"(encoding="base64" compression="zstd")", "AAAA")),
         {}, "compression 'zstd' is not supported"},
        {"unknown encoding", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                                    layerWith(R"(encoding="hex")", "00")),
         {}, "encoding 'hex' is not supported"},
        {"chunks", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")", kTileset,
                          layerWith(R"(encoding="csv")", R"(<chunk x="0" y="0" width="2" height="2">1,0,0,2</chunk>)")),
         {}, "chunked (infinite) data is not supported"},
        {"tileset without firstgid", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                            R"(<tileset name="t"/>)"),
         {}, "<tileset> needs a firstgid"},
        {"missing tsx", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                               R"(<tileset firstgid="1" source="gone.tsx"/>)"),
         {}, "tileset file 'maps/gone.tsx' not found"},
        {"tsx outside the map folder's tree", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                                     R"(<tileset firstgid="1" source="../t.tsx"/>)"),
         {{"t.tsx", R"(<tileset name="t"/>)"}}, "tileset source '../t.tsx' refused"},
        {"tsx through a folder and back", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                                 R"(<tileset firstgid="1" source="sub/../../t.tsx"/>)"),
         {{"t.tsx", R"(<tileset name="t"/>)"}}, "refused"},
        {"absolute tsx", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                R"(<tileset firstgid="1" source="/etc/hostname"/>)"),
         {}, "tileset source '/etc/hostname' refused"},
        {"malformed tsx", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                 R"(<tileset firstgid="1" source="t.tsx"/>)"),
         {{"maps/t.tsx", "<tileset name="}}, "tileset file 'maps/t.tsx': malformed XML"},
        {"tsx of another kind", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                       R"(<tileset firstgid="1" source="t.tsx"/>)"),
         {{"maps/t.tsx", "<map/>"}}, "the root element is not <tileset>"},
        {"missing picture", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                   R"(<tileset firstgid="1" name="t"><image source="gone.png"/></tileset>)"),
         {}, "tileset 't': picture 'maps/gone.png' not found"},
        {"missing picture of a tsx", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                            R"(<tileset firstgid="1" source="sets/t.tsx"/>)"),
         {{"maps/sets/t.tsx", R"(<tileset name="t"><image source="t.png"/></tileset>)"}},
         "picture 'maps/sets/t.png' not found"},
        {"picture outside", mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                   R"(<tileset firstgid="1" name="t"><image source="../t.png"/></tileset>)"),
         {{"t.png", "png"}}, "picture '../t.png' refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so the files of one case cannot satisfy the lookups of the
        // next.
        FileSandbox sandbox;
        // Present in every case, so those that keep the default tileset do not fail over the
        // picture instead of their own fault.
        sandbox.addResource("maps/t.png", "png");
        // An empty string means that no file is written, which is why the "empty file" case holds
        // a single space.
        if (!c.xml.empty()) sandbox.addResource("maps/a.tmx", c.xml);
        for (const auto& file : c.extraFiles) sandbox.addResource(file.first, file.second);
        // Counted after the sandbox is filled, so the difference at the end of the round comes
        // from the two create calls alone.
        const int liveBefore = Ref::liveObjectCount();
        {
            // The inner scope ends this capture before the next one starts, so the two never
            // overlap.
            LogCapture capture;
            EXPECT_EQ(TMXMapInfo::create("maps/a.tmx"), nullptr);
            EXPECT_TRUE(capture.contains(c.logged)) << "logged: "
                                                    << (capture.lines().empty() ? "nothing" : capture.lines()[0].text);
            // The prefix is checked apart from the reason, so each message is held to naming the
            // map file, also when the fault lies in a tileset file.
            EXPECT_TRUE(capture.contains("TMX: maps/a.tmx: "));
        }
        {
            LogCapture quiet;
            // The node class must pass the failure on as null as well. What it logs is not checked
            // here.
            EXPECT_EQ(TMXTiledMap::create("maps/a.tmx"), nullptr);
        }
        // Has to come before the count: an autoreleased object stays alive until the pool is
        // drained and would look like a leak.
        AutoreleasePool::shared().drain();
        EXPECT_EQ(Ref::liveObjectCount(), liveBefore);
    }
}

// The empty string stands for an attribute that is present without a value, and it is refused too.
// A map with no orientation attribute at all does load, as the test of bad object values shows.
TEST(TMXMapInfo, OrientationsOtherThanOrthogonalAndIsometricAreRefused) {
    FileSandbox sandbox;
    // The name "m.tmx" passed below has no folder, so the tileset's picture is looked up in the
    // root. No m.tmx is written, since the XML is handed over directly.
    sandbox.addResource("t.png", "png");
    for (const char* orientation : {"hexagonal", "staggered", ""}) {
        SCOPED_TRACE(orientation);
        const std::string xml = std::string(R"(<map orientation=")") + orientation +
                                R"(" width="2" height="2" tilewidth="16" tileheight="16">)" + kTileset + kLayer +
                                "</map>";
        LogCapture capture;
        EXPECT_EQ(TMXMapInfo::createWithXML(xml, "m.tmx"), nullptr);
        EXPECT_TRUE(capture.contains("is not supported (orthogonal, isometric)"));
    }
}

TEST(TMXMapInfo, AMapOfTheLargestSizeLoads) {
    FileSandbox sandbox;
    sandbox.addResource("t.png", "png");
    std::string csv;
    // The first value is "1" and each later one brings its own comma, so the list has
    // kMaxMapSideTiles values and no trailing comma.
    for (int i = 0; i < TMXMapInfo::kMaxMapSideTiles; ++i) csv += i ? ",0" : "1";
    // One row is enough to reach the limit on the width and keeps the data at 4096 tiles. The
    // layer element leaves out its own width and height on purpose.
    const std::string xml = mapXml(R"(width="4096" height="1" tilewidth="16" tileheight="16")", kTileset,
                                   R"(<layer name="ground"><data encoding="csv">)" + csv + "</data></layer>");
    TMXMapInfo* info = TMXMapInfo::createWithXML(xml, "wide.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLayers()[0].layerSize, Size(4096, 1)) << "a layer takes the map's size by default";
    EXPECT_EQ(info->getLayers()[0].gids.size(), 4096u);
    AutoreleasePool::shared().drain();
}

TEST(TMXMapInfo, BadObjectValuesReadAsZeroWithALogLineAndTheMapStillLoads) {
    FileSandbox sandbox;
    sandbox.addResource("t.png", "png");
    // Object "a" has a word, a NaN and an infinity for numbers, "b" has two malformed points
    // between two good ones, and the third object lacks a name and has a property without one.
    const std::string xml = std::string(R"(<map width="2" height="2" tilewidth="16" tileheight="16">)") + kTileset +
                            kLayer +
                            R"(<objectgroup name="g">
                                 <object name="a" x="abc" y="nan" width="4" height="inf"/>
                                 <object name="b" x="1" y="1"><polygon points="0,0 5 7,q 2,2"/></object>
                                 <object x="3" y="4"><properties><property value="unnamed"/></properties></object>
                               </objectgroup></map>)";
    // Started before the map is read, because the lines checked further down are logged while
    // parsing.
    LogCapture capture;
    TMXMapInfo* info = TMXMapInfo::createWithXML(xml, "m.tmx");
    ASSERT_NE(info, nullptr);
    TMXObjectGroup* group = info->getObjectGroups()[0];
    const ValueMap a = group->getObject("a");
    EXPECT_FLOAT_EQ(a.at("x").asFloat(), 0.f);
    // Both y and height were read as 0, and the flip still applies: the map is 2 tiles of 16
    // points high, so y becomes 32 - 0 - 0 = 32.
    EXPECT_FLOAT_EQ(a.at("y").asFloat(), 32.f);
    EXPECT_FLOAT_EQ(a.at("height").asFloat(), 0.f);
    EXPECT_TRUE(capture.contains("object 'a': x 'abc' is no number; read as 0"));
    EXPECT_TRUE(capture.contains("object 'a': y 'nan' is no number"));
    // Malformed points are left out, the good ones kept in order.
    const ValueMap b = group->getObject("b");
    const ValueVector& points = b.at("points").asValueVector();
    // Of "0,0 5 7,q 2,2", the entry "5" lacks a second number and "7,q" has a letter for it. That
    // leaves 0,0 and 2,2, so index 1 holds the last point.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[1].asValueMap().at("x").asFloat(), 2.f);
    EXPECT_TRUE(capture.contains("point '5' is not 'x,y'"));
    EXPECT_TRUE(capture.contains("point '7,q' is not 'x,y'"));
    // An object without a name reads as "".
    EXPECT_EQ(group->getObjects()[2].asValueMap().at("name").asString(), "");
    // The property has a value but no name to store it under, so it is dropped and the object
    // itself is kept.
    EXPECT_TRUE(capture.contains("a property of <object> has no name; ignored"));
    AutoreleasePool::shared().drain();
}

// A bad tile id costs just that tile's properties. The two bad tiles stand before the good one, so
// the test also shows that reading goes on after them.
TEST(TMXMapInfo, TileIdsOutOfRangeAreIgnoredWithALogLine) {
    FileSandbox sandbox;
    sandbox.addResource("t.png", "png");
    const std::string tileset =
        R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16"><image source="t.png"/>
             <tile id="-1"><properties><property name="a" value="1"/></properties></tile>
             <tile id="x"><properties><property name="a" value="1"/></properties></tile>
             <tile id="1"><properties><property name="a" value="2"/></properties></tile>
           </tileset>)";
    LogCapture capture;
    TMXMapInfo* info = TMXMapInfo::createWithXML(mapXml(R"(width="2" height="2" tilewidth="16" tileheight="16")",
                                                        tileset),
                                                 "m.tmx");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(capture.contains("tile id '-1' is out of range"));
    EXPECT_TRUE(capture.contains("tile id 'x' is out of range"));
    // A tile's GID is the tileset's firstgid plus its id, here 1 + 1 = 2.
    EXPECT_EQ(info->getPropertiesForGID(2).asValueMap().at("a").asString(), "2");
    // GID 0 marks an empty cell and belongs to no tileset, so the answer is a null Value.
    EXPECT_TRUE(info->getPropertiesForGID(0).isNull());
    AutoreleasePool::shared().drain();
}

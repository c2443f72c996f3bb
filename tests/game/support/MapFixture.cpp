/*
 * Writes small Tiled maps as TMX text, stores them in a file sandbox and loads them onto a stage.
 * Tests describe objects with y counted up from the map's bottom, and tmxText converts that to the
 * format's downward y. SetUp lays the sandbox over the scene fixture and then creates the stage;
 * writeMap must run before loadMap can find a generated map. TearDown empties the caches and drops
 * the sandbox before the scene fixture ends.
 */
#include "game/support/MapFixture.h"

#include <filesystem>
#include <sstream>

#include "shell/GameSingletons.h"
#include "map/HTMXTiledMap.h"
#include "level/StageScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "support/TestPaths.h"

namespace maptest {

namespace {

// Stream formatting keeps whole numbers short, 32 and not 32.000000, but rounds to six significant
// digits.
std::string num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void writeProps(std::ostringstream& out, const std::vector<std::pair<std::string, std::string>>& props,
                const char* indent) {
    if (props.empty()) return;
    out << indent << "<properties>\n";
    for (const auto& [key, value] : props)
        out << indent << " <property name=\"" << key << "\" value=\"" << value << "\"/>\n";
    out << indent << "</properties>\n";
}

}  // namespace

std::string tmxText(int columns, int rows, float tile, const std::vector<Group>& groups) {
    const float height = rows * tile;
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" << columns << "\" height=\"" << rows
        << "\" tilewidth=\"" << num(tile) << "\" tileheight=\"" << num(tile) << "\">\n";
    out << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"2\" columns=\"2\">\n"
           "  <image source=\"tiles.png\" width=\"64\" height=\"32\"/>\n </tileset>\n";
    out << " <layer name=\"ground\" width=\"" << columns << "\" height=\"" << rows << "\"><data encoding=\"csv\">";
    // Tile id 0 means an empty cell in TMX, so the ground layer draws nothing; what matters to the
    // tests is in the object groups.
    for (int i = 0; i < columns * rows; ++i) out << (i ? ",0" : "0");
    out << "</data></layer>\n";
    for (const Group& group : groups) {
        out << " <objectgroup name=\"" << group.name << "\">\n";
        writeProps(out, group.props, "  ");
        for (const Object& o : group.objects) {
            // TMX measures y down to an object's top edge, while the test gives its bottom edge
            // from below. In a map 480 high, y 96 with height 32 is written as 480 - 96 - 32 =
            // 352.
            out << "  <object name=\"" << o.name << "\" x=\"" << num(o.x) << "\" y=\""
                << num(height - o.y - o.height) << "\"";
            // An object with no size is written as a bare point. If either side is set, both are
            // written, so a line of width 0 keeps its height.
            if (o.width != 0.f || o.height != 0.f)
                out << " width=\"" << num(o.width) << "\" height=\"" << num(o.height) << "\"";
            out << ">\n";
            writeProps(out, o.props, "   ");
            if (!o.polygon.empty()) {
                out << "   <polygon points=\"";
                // Points are not flipped like the object's own y: they go out as given, relative
                // to the object and with y down.
                for (std::size_t k = 0; k < o.polygon.size(); ++k)
                    out << (k ? " " : "") << num(o.polygon[k].x) << "," << num(o.polygon[k].y);
                out << "\"/>\n";
            }
            out << "  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

void MapFixture::SetUp() {
    SceneFixture::SetUp();
    sandbox = std::make_unique<testsupport::FileSandbox>();
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::fixturePath("game/map"))) {
        sandbox->addResource("map/" + entry.path().filename().string(),
                             testsupport::FileSandbox::readFile(entry.path().string()));
    }
    // Reset before the stage is created, so that it starts with fresh singletons.
    GameSingletons::resetAll();
    stage = StageScene::create();
    scene->addChild(stage);
}

void MapFixture::TearDown() {
    if (stage) stage->removeFromParent();
    stage = nullptr;
    // Cached frames and textures are engine objects too, so the caches are emptied before the
    // scene fixture's teardown.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::LayoutReader::purgeCache();
    GameSingletons::resetAll();
    sandbox.reset();
    SceneFixture::TearDown();
}

void MapFixture::writeMap(const std::string& name, int columns, int rows, float tile,
                          const std::vector<Group>& groups) {
    sandbox->addResource("map/" + name, tmxText(columns, rows, tile, groups));
}

HTMXTiledMap* MapFixture::loadMap(const std::string& name) {
    HTMXTiledMap* map = HTMXTiledMap::create(("map/" + name).c_str());
    // A map that cannot be created leaves the stage and its size values as they were.
    if (!map) return nullptr;
    stage->setm_pHTMXTiledMap(map);
    stage->addChild(map, -1);
    // The size is held in statics of the map class, so it is copied to the stage after each load;
    // otherwise the stage would keep the size of an earlier map.
    StageScene::m_FMapWidth = HTMXTiledMap::m_FMapWidth;
    StageScene::m_FMapHeight = HTMXTiledMap::m_FMapHeight;
    return map;
}

}  // namespace maptest

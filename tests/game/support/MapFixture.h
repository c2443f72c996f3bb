#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "support/FileSandbox.h"
#include "support/SceneFixture.h"

class HTMXTiledMap;
class StageScene;

namespace maptest {

// A map object in map coordinates: (x, y) is its bottom-left corner, y up.
struct Object {
    using Props = std::vector<std::pair<std::string, std::string>>;
    Object(std::string name_, float x_, float y_, float width_ = 0.f, float height_ = 0.f, Props props_ = {},
           std::vector<engine::Vec2> polygon_ = {})
        : name(std::move(name_)), x(x_), y(y_), width(width_), height(height_), props(std::move(props_)),
          polygon(std::move(polygon_)) {}

    std::string name;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    std::vector<std::pair<std::string, std::string>> props;
    std::vector<engine::Vec2> polygon;  // offsets as the file has them, y down
};

struct Group {
    Group(std::string name_, std::vector<Object> objects_ = {}, Object::Props props_ = {})
        : name(std::move(name_)), objects(std::move(objects_)), props(std::move(props_)) {}

    std::string name;
    std::vector<Object> objects;
    std::vector<std::pair<std::string, std::string>> props;
};

// A TMX document: `columns` × `rows` tiles of `tile` points, an empty "ground" layer and the
// groups in this order.
std::string tmxText(int columns, int rows, float tile, const std::vector<Group>& groups);

// A scene with a running stage (which sets StageScene::winSize to 854 × 480) over a sandboxed
// resource root that holds the files of tests/fixtures/game/map/ under "map/". TearDown drops
// the caches and the event manager before the scene fixture counts what is left alive.
class MapFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a map under "map/<name>" in the sandbox.
    void writeMap(const std::string& name, int columns, int rows, float tile, const std::vector<Group>& groups);
    // HTMXTiledMap::create of "map/<name>", made the stage's map and added to it; null when it
    // does not load.
    HTMXTiledMap* loadMap(const std::string& name);

    std::unique_ptr<testsupport::FileSandbox> sandbox;
    StageScene* stage = nullptr;  // weak: the scene owns it
};

}  // namespace maptest

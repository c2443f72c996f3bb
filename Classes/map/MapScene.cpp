/*
 * Shows a map with a walker on it and moves both once per frame. walkPath stores a path and resets
 * the counters; update then turns each pair of neighbouring cells into a direction, adds a small
 * step for a fixed number of frames and goes on to the next pair. The map is shifted against the
 * walker's movement, so the walker keeps its place on screen.
 */
#include "map/MapScene.h"

#include "map/Astar.h"
#include "map/AstarItem.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"

using engine::Vec2;

MapScene* MapScene::mapScene = nullptr;

namespace {

constexpr int kMapTag = 1;
constexpr float kWalkerBaseY = 112.f;

// Per frame of a tile step, by direction 0 to 7.
const Vec2 kSteps[] = {{1.f, -0.5f}, {-1.f, 0.5f}, {1.f, 0.5f},  {-1.f, -0.5f},
                       {1.f, 0.f},   {-1.f, 0.f},  {0.f, 0.5f}, {0.f, -0.5f}};

// Compares cells along one axis only. Equal cells and diagonal neighbours give -1, and the walker
// then stands still for that step. Going from column 2 to 3 in the same row gives 0, which is
// right and down on screen.
int directionBetween(const AstarItem* from, const AstarItem* to) {
    if (from->getcol() == to->getcol()) {
        if (to->getrow() < from->getrow()) return 2;
        if (to->getrow() > from->getrow()) return 3;
    } else if (from->getrow() == to->getrow()) {
        return to->getcol() > from->getcol() ? 0 : 1;
    }
    return -1;
}

}  // namespace

MapScene* MapScene::create() { return engine::createAutoreleased<MapScene>(); }

engine::Scene* MapScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (MapScene* layer = create()) scene->addChild(layer);
    return scene;
}

MapScene::~MapScene() {
    engine::safeRelease(m_pPath);
    engine::safeRelease(m_pWalker);
    delete m_pAstar;
    // A newer instance may have taken over the pointer, so it is cleared only while it still
    // refers to this one.
    if (mapScene == this) mapScene = nullptr;
}

bool MapScene::init() {
    if (!engine::Layer::init()) return false;
    mapScene = this;
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(kMapFile);
    engine::Sprite* walker = engine::Sprite::create(kWalkerFile);
    if (!map || !walker) {
        engine::log("MapScene: the test map %s or its walker %s is missing", kMapFile, kWalkerFile);
        return false;
    }
    // Must be set before mapOrigin is called, which reads the map's size through it.
    m_pMap = map;
    addChild(map, 0, kMapTag);
    map->setPosition(mapOrigin());
    engine::assignRetained(m_pWalker, walker);
    const int mapWidth = static_cast<int>(map->getContentSize().width);
    map->addChild(walker, static_cast<int>(map->getChildrenCount()));
    walker->setPosition(Vec2(static_cast<float>(mapWidth / 2), kWalkerBaseY));
    walker->setAnchorPoint(Vec2(0.5f, 0.f));
    setTouchEnabled(true);
    scheduleUpdate();
    m_nPathIndex = -1;
    m_nDirection = -1;
    m_pAstar = new Astar();
    return true;
}

// The x is negative when the map is wider than the window: a 1280 map in a 960 window starts at
// -160.
Vec2 MapScene::mapOrigin() const {
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    return Vec2(winWidth / 2.f - m_pMap->getContentSize().width / 2.f, 0.f);
}

// The path supplies directions only; the walker starts from where it stands and is not moved to
// the first cell. A null path stops the current walk.
void MapScene::walkPath(engine::Array* path) {
    engine::assignRetained(m_pPath, path);
    m_nPathIndex = (path && path->count() > 1) ? 1 : -1;
    m_nStepCount = 0;
    m_nDirection = -1;
}

void MapScene::update(float /*dt*/) {
    Vec2 p = m_pWalker->getPosition();
    convertto2d(p.x, p.y);
    if (m_nPathIndex > 0 && m_pPath) {
        // The direction is chosen on the first frame of a step and kept for the rest of it.
        if (m_nStepCount == 0) {
            m_nDirection = directionBetween(m_pPath->at<AstarItem>(static_cast<std::size_t>(m_nPathIndex - 1)),
                                            m_pPath->at<AstarItem>(static_cast<std::size_t>(m_nPathIndex)));
        }
        if (m_nDirection >= 0) p += kSteps[m_nDirection];
        // The 32nd frame closes the step. A path of three cells takes two steps, 64 frames, after
        // which the index turns -1 and the walk ends.
        if (++m_nStepCount > kFramesPerStep - 1) {
            m_nStepCount = 0;
            if (m_nPathIndex < static_cast<int>(m_pPath->count()) - 1)
                ++m_nPathIndex;
            else
                m_nPathIndex = -1;
            m_nDirection = -1;
        }
    }
    m_pWalker->setPosition(p);
    const int mapWidth = static_cast<int>(m_pMap->getContentSize().width);
    // Measured from the start position set in init, so the offset is zero until the walker moves.
    const Vec2 offset(p.x - static_cast<float>(mapWidth / 2), p.y - kWalkerBaseY);
    m_pMap->setPosition(mapOrigin() - offset);
}

// On a 640 × 320 map the point (256, 160) has dx -64 and dy 160, giving tile (4, 6). The casts cut
// towards zero, so values between -1 and 0 also become 0.
Vec2 MapScene::convertto2d(float x, float y) const {
    const int width = static_cast<int>(m_pMap->getContentSize().width);
    const int height = static_cast<int>(m_pMap->getContentSize().height);
    const float dx = x - static_cast<float>(width / 2);
    const float dy = static_cast<float>(height) - y;
    return Vec2(static_cast<float>(static_cast<int>((2.f * dy + dx) / 64.f)),
                static_cast<float>(static_cast<int>((2.f * dy - dx) / 64.f)));
}

void MapScene::menuCloseCallback(engine::Ref* /*sender*/) { engine::Director::getInstance()->stopAnimation(); }

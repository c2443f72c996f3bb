#include "Test.h"

#include "GameWorld.h"
#include "MusicHelper.h"

Test* Test::create() {
    auto* layer = new Test();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Test::init() {
    if (!engine::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void Test::update(float) {
    ++m_nFrame;
    if (m_nFrame == kMusicFrame) MusicHelper::shared()->unLoadMusic();
    if (m_nFrame == kSheetFrame) GameWorld::shared()->releaseAndRetainCCSpriteFrameCache_UI2Game();
    if (m_nFrame >= kLastFrame) unscheduleUpdate();
}

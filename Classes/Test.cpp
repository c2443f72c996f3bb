/*
 * A layer that counts its own updates and uses the count as a timetable: at one set frame it has
 * the music unloaded, at another the game world changes its sprite sheets, and at the last frame
 * it stops updating.
 */
#include "Test.h"

#include "GameWorld.h"
#include "MusicHelper.h"

const char* const Test::QN[Test::kVehicleCount] = {"qn_pikache", "qn_tanke", "qn_tuituche",
                                                   "qn_penshuiche", "qn_jijia"};
const char* const Test::VB[Test::kVehicleCount] = {"vb_feiji", "vb_zhandouji", "vb_zhenchaji",
                                                   "vb_xinji", "vb_weilai"};

Test* Test::create() {
    auto* layer = new Test();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Not yet given to the autorelease pool at this point, so a layer that failed to initialise
    // has to be deleted directly.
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
    // Tested after both steps, so a step set for the last frame still runs.
    if (m_nFrame >= kLastFrame) unscheduleUpdate();
}

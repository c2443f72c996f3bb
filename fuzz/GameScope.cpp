#include "GameScope.h"

#include "GameWorld.h"
#include "MusicHelper.h"
#include "TimeSchdule.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "extension/advance/UserRecord.h"
#include "ui/uiData.h"

namespace fuzzsupport {

namespace {

void dropGame() {
    TimeSchdule::destroyInstance();
    uiData::destroyInstance();
    GameWorld::purgeShared();
    MusicHelper::purgeShared();
    UserRecord::purge();
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
}

}  // namespace

GameScope::GameScope() {
    dropGame();
    engine::Clock::setFixedDate(2025, 6, 15, 12, 0, 0);
}

GameScope::~GameScope() {
    dropGame();
    engine::Clock::useSystemTime();
}

}  // namespace fuzzsupport

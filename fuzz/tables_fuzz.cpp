// Configuration tables: the input is written to "data/fuzz.json" and read as each of the
// tables GameWorld loads (monsters, heroes, levels, music, and the dormant gun table), then
// the profile computes every vehicle's stats at every level from the hero table, as the menus
// do, and the gun model reads its table. GameWorld's own tables are not in the content root:
// their loads log and leave the tables empty, so only the input fills them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "GameScope.h"
#include "shell/GameWorld.h"
#include "InputScope.h"
#include "profile/uiData.h"

namespace {

constexpr const char* kTable = "data/fuzz.json";

const fuzzsupport::ContentRoot& contentRoot() {
    static fuzzsupport::ContentRoot root;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    contentRoot().write(kTable, std::string(reinterpret_cast<const char*>(data), size));
    fuzzsupport::GameScope game;

    GameWorld* world = GameWorld::shared();
    world->loadEnemyInfo(kTable);
    world->LoadHeroInfo(kTable);
    world->LoadLevelInfo(kTable);
    world->loadMusicInfo(kTable);
    world->loadGunInfo(kTable);

    uiData* profile = uiData::getInstance();
    for (int bear = 0; bear < 2; ++bear)
        for (int vehicle = 0; vehicle < uiData::kVehicleCount; ++vehicle)
            for (int level = 1; level <= uiData::kMaxLevel; ++level)
                (void)profile->getRoleFight(static_cast<RoleType>(bear), vehicle, level);
    for (int gun = 0; gun < GameWorld::kGunCount; ++gun)
        (void)world->getValueOfGunAttribute(static_cast<GunType>(gun), 2);
    return 0;
}

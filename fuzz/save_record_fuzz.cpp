// The save record: the input is the record "Tornvale2D_db", read from memory through FileUtils'
// file calls (MemoryFiles), and the profile loads it (uiData::load). After the load every value
// must be in its range and each bear's vehicle 0 owned, whatever the bytes said. Then the
// operations a menu session does on it run (sign-in date check, vehicle stats at the loaded
// levels, currency, fragment, energy and star changes, each of which marks the profile
// changed; one write at the end, as the frame's end does it). The record saved last must read
// back as it was written: loading it and saving again gives the same bytes.
//
// The tables come from the shipped Resources/ and are loaded once for the whole run: they
// are the same for every input, and reading them was nearly all of an input's time. Only the
// profile and the tutorial step it sets start afresh for each input.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentRoot.h"
#include "InputScope.h"
#include "MemoryFiles.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "profile/RecordStore.h"
#include "profile/uiData.h"

namespace {

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot&) {
        engine::FileUtils::getInstance()->setResourceRoot(fuzzsupport::ContentRoot::sourcePath("Resources"));
    });
}

// The game's tables, loaded once (after the content root, so that they go before it).
GameWorld* tables() {
    static GameWorld* world = [] {
        GameSingletons::resetAll();
        return GameWorld::shared();
    }();
    return world;
}

fuzzsupport::MemoryFiles& memoryFiles() {
    static fuzzsupport::MemoryFiles files;
    return files;
}

[[noreturn]] void broken(const char* promise, int value) {
    std::fprintf(stderr, "fuzz: after the load %s (%d)\n", promise, value);
    std::abort();
}

void expectIn(const char* what, int value, int low, int high) {
    if (value < low || value > high) broken(what, value);
}

// The hero table's maximum HP of each bear's vehicles at each level, read once (the tables
// are the same for every input).
struct TableHp {
    int hp[2][uiData::kVehicleCount][uiData::kMaxLevel + 1] = {};
    explicit TableHp(uiData* p) {
        for (int bear = 0; bear < 2; ++bear)
            for (int i = 0; i < uiData::kVehicleCount; ++i)
                for (int level = 1; level <= uiData::kMaxLevel; ++level)
                    hp[bear][i][level] = p->getRoleHp(static_cast<RoleType>(bear), i, level);
    }
};

// What the load promises, whatever the record held.
void checkLoaded(uiData* p) {
    static const TableHp table(p);
    expectIn("coins out of range", p->m_nCoins, 0, INT_MAX);
    expectIn("diamonds out of range", p->m_nDiamond, 0, INT_MAX);
    for (int i = 0; i < 4; ++i) expectIn("a fragment count out of range", p->m_nFragment[i], 0, INT_MAX);
    for (int bear = 0; bear < 2; ++bear)
        for (int i = 0; i < uiData::kVehicleCount; ++i) {
            const RoleData& v = bear == 0 ? p->m_RoleInfo[i] : p->m_PetInfo[i];
            expectIn("a vehicle level out of range", v.m_nLevel, 1, uiData::kMaxLevel);
            expectIn("a vehicle's bear out of range", static_cast<int>(v.m_eRole), 0, 1);
            const int tableHp = table.hp[bear][i][v.m_nLevel];
            expectIn("a vehicle's maximum HP not the hero table's", v.m_nMaxHp, tableHp, tableHp);
            expectIn("a vehicle's HP out of range", v.m_nHp, 0, v.m_nMaxHp);
            if (i == 0 && !v.m_bHave) broken("a bear's vehicle 0 not owned", bear);
        }
    for (int c = 0; c < uiData::kChapterCount; ++c) expectIn("chapter stars out of range", p->m_nChapterStar[c], 0, uiData::kMaxStars);
    expectIn("energy out of range", p->m_nCurEnergy, 0, uiData::kMaxEnergy);
    expectIn("unlocked chapter out of range", p->m_nUnLockChapter, 1, uiData::kChapterCount);
    expectIn("current chapter out of range", p->m_nCurChapterId, 1, uiData::kChapterCount);
    expectIn("sign-in streak out of range", p->m_nLandDays, 0, INT_MAX);
}

void playSession(uiData* profile) {
    profile->GetTime();
    (void)profile->getPlayerInfo();
    for (int i = 0; i < uiData::kVehicleCount; ++i) {
        (void)profile->getRoleFight(Role_QN, i, profile->m_RoleInfo[i].m_nLevel);
        (void)profile->getRoleFight(Role_VB, i, profile->m_PetInfo[i].m_nLevel);
    }
    (void)profile->JudgeHaveAllTank();
    profile->alert_coins(1, 0, 0, 0);
    profile->alert_diamonds(-1, 0, 0, 1);
    profile->SetFragment(Role_QN, 2, 1);
    profile->alert_role_enegry(1);
    profile->addUIShowTimes(0);
    profile->setChapterStar(3);
    profile->save();
    // The frame's end: the one write of everything the session changed.
    profile->writePendingSave();
}

// A fresh profile, as a new start of the app makes it, over the kept tables.
uiData* freshProfile(GameWorld* world) {
    uiData::destroyInstance();
    world->setm_CurTeachIndex(Teach_Move);
    return uiData::getInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    contentRoot();
    GameWorld* world = tables();
    fuzzsupport::MemoryFiles& files = memoryFiles();
    engine::Clock::setFixedDate(2025, 6, 15, 12, 0, 0);
    const std::string path = RecordStore::getRecordPath(uiData::kRecordName);
    files.files.clear();
    files.files[path] = std::string(reinterpret_cast<const char*>(data), size);

    uiData* profile = freshProfile(world);
    profile->load();
    checkLoaded(profile);
    playSession(profile);
    const std::string written = files.files[path];
    if (written.size() != static_cast<std::size_t>(uiData::kRecordBytes)) {
        std::fprintf(stderr, "fuzz: the session's save wrote %zu bytes\n", written.size());
        std::abort();
    }

    profile = freshProfile(world);
    profile->load();
    profile->save();
    profile->writePendingSave();
    if (files.files[path] != written) {
        std::fprintf(stderr, "fuzz: the saved record does not read back as it was written\n");
        std::abort();
    }
    uiData::destroyInstance();
    // Freed within the input that made them, so that the fuzzer sees no leak to look for.
    files.files.clear();
    engine::Clock::useSystemTime();
    return 0;
}

// The save record: the input is written as the record "Tornvale2D_db" and the profile loads it
// (uiData::load), then runs the operations a menu session does on it (sign-in date check,
// vehicle stats at the loaded levels, currency, fragment, energy and star changes, each of
// which marks the profile changed; one write at the end, as the frame's end does it). The tables come from the shipped Resources/. The record saved last must read
// back as it was written: loading it and saving again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "ContentRoot.h"
#include "GameScope.h"
#include "shell/GameWorld.h"
#include "InputScope.h"
#include "engine/platform/FileUtils.h"
#include "profile/RecordStore.h"
#include "profile/uiData.h"

namespace {

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot&) {
        engine::FileUtils::getInstance()->setResourceRoot(fuzzsupport::ContentRoot::sourcePath("Resources"));
    });
}

std::string savedRecord() {
    std::ifstream in(RecordStore::getRecordPath(uiData::kRecordName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    const fuzzsupport::ContentRoot& root = contentRoot();
    fuzzsupport::GameScope game;
    const std::string record(reinterpret_cast<const char*>(data), size);
    root.writeWritable(std::string(uiData::kRecordName) + "_db", record);

    GameWorld::shared();
    uiData* profile = uiData::getInstance();
    profile->load();
    playSession(profile);
    const std::string written = savedRecord();

    uiData::destroyInstance();
    profile = uiData::getInstance();
    profile->load();
    profile->save();
    profile->writePendingSave();
    if (savedRecord() != written) {
        std::fprintf(stderr, "fuzz: the saved record does not read back as it was written\n");
        std::abort();
    }
    return 0;
}

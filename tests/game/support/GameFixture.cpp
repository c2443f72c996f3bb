/*
 * Gives each test a game with its own files and clock, and takes it apart again with a count of
 * live engine objects. SetUp clears what earlier tests left, notes that count and points the file
 * layer at the test's folders; TearDown clears in the same way and compares. In between, startGame
 * builds the tables and the profile, and the record helpers work on the raw bytes of the save
 * file.
 */
#include "game/support/GameFixture.h"

#include <fstream>
#include <iterator>

#include "shell/GameApplication.h"
#include "shell/GameSingletons.h"
#include "shell/GameWorld.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/app/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "profile/RecordStore.h"
#include "support/TestPaths.h"
#include "profile/uiData.h"

void GameFixture::SetUp() {
    GameSingletons::resetAll();
    engine::Director::destroyInstance();
    // Screens leaving the stage with the director ask for the screen manager again.
    GameSingletons::resetAll();
    // Drained before the count, so that objects still waiting for their release do not raise the
    // baseline.
    engine::AutoreleasePool::shared().drain();
    m_liveBefore = engine::Ref::liveObjectCount();
    m_writable = m_folder.path();
    ASSERT_FALSE(m_writable.empty());
    // Dropped first, so that the instances made from here on start with this test's folders.
    engine::FileUtils::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourcePath(""));
    engine::FileUtils::getInstance()->setWritablePath(m_writable);
    engine::Clock::setFixedDate(2025, 6, 15, 12, 0, 0);
    engine::Director::getInstance();
}

void GameFixture::TearDown() {
    GameSingletons::resetAll();
    engine::Director::destroyInstance();
    // Screens leaving the stage with the director ask for the screen manager again.
    GameSingletons::resetAll();
    // Autoreleased objects live until a drain; without this one they would show up as leaks in the
    // check below.
    engine::AutoreleasePool::shared().drain();
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::Clock::useSystemTime();
    EXPECT_EQ(engine::Ref::liveObjectCount(), m_liveBefore) << "engine objects leaked by the test";
}

void GameFixture::useFixtureResources() {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("game"));
}

void GameFixture::startGame() {
    GameWorld::shared();
    uiData* profile = uiData::getInstance();
    if (RecordStore::isExis(uiData::kRecordName)) {
        profile->load();
    } else {
        // With no record yet, save is followed at once by the write, so the file exists before the
        // first frame ends.
        profile->save();
        profile->writePendingSave();
    }
    engine::Director::getInstance()->setFrameEndHandler(&GameApplication::writeProfile);
}

void GameFixture::endFrame() { GameApplication::writeProfile(); }

void GameFixture::restartGame() {
    GameSingletons::resetAll();
}

std::string GameFixture::recordPath() const { return m_writable + "Tornvale2D_db"; }

std::vector<unsigned char> GameFixture::readRecord() const {
    // What the disk holds once the frame that made the changes has ended.
    endFrame();
    // A missing file gives an empty vector, not an error.
    std::ifstream in(recordPath(), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void GameFixture::writeRecord(const std::vector<unsigned char>& bytes) const {
    std::ofstream out(recordPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes, lowest first: 2C 01 00 00 gives 44 + 1 * 256 = 300. An offset whose four bytes
// do not all fit gives 0, the same as a stored 0, so a test that cares checks the size too.
int GameFixture::intAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    if (offset + 4 > bytes.size()) return 0;
    const unsigned u = bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                       (static_cast<unsigned>(bytes[offset + 3]) << 24);
    return static_cast<int>(u);
}

// The counterpart of intAt: -2 becomes FE FF FF FF. It overwrites in place and does not grow the
// vector, so the caller passes one that reaches at least offset + 4.
void GameFixture::putInt(std::vector<unsigned char>& bytes, std::size_t offset, int value) {
    const unsigned u = static_cast<unsigned>(value);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(u >> (8 * i));
}

void GameFixture::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(dt);
}

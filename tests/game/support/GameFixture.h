#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

// A clean game for each test: FileUtils over the shipped Resources/ (or the game fixtures)
// with an empty temporary writable folder, a fresh director, a fixed clock, and every game
// singleton destroyed again in TearDown, which also checks that no engine object leaked.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Looks assets up under tests/fixtures/game/ instead of Resources/.
    void useFixtureResources();
    // Builds GameWorld (tables) and the profile as start-up does: load the record when it
    // exists, else write a fresh one.
    void startGame();
    // The end of a frame, as the director runs it: the profile's pending changes are written.
    static void endFrame();
    // Drops the profile and GameWorld, as a restart of the app would.
    void restartGame();

    std::string recordPath() const;
    // The record as the disk holds it once the frame ends (endFrame first).
    std::vector<unsigned char> readRecord() const;
    void writeRecord(const std::vector<unsigned char>& bytes) const;
    static int intAt(const std::vector<unsigned char>& bytes, std::size_t offset);
    static void putInt(std::vector<unsigned char>& bytes, std::size_t offset, int value);

    void stepFrames(int frames, float dt = 1.f / 60.f);

    testsupport::TempFolder m_folder;  // removed when the test's fixture goes
    std::string m_writable;            // m_folder's path, ends in "/"

private:
    int m_liveBefore = 0;
};

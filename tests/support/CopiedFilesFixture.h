#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/FileSandbox.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

namespace testsupport {

// A running scene over a resource root that holds a copy of one folder of tests/fixtures/, so a
// test can add broken files beside the good ones. The caches dropCaches() names start and end
// empty, before the leak check runs.
class CopiedFilesFixture : public SceneFixture {
protected:
    // `fixtureFolder` as fixturePath() takes it: "scene", "game/ext".
    explicit CopiedFilesFixture(std::string fixtureFolder) : m_fixtureFolder(std::move(fixtureFolder)) {}

    void SetUp() override {
        files = std::make_unique<FileSandbox>();
        std::filesystem::copy(fixturePath(m_fixtureFolder), files->root(),
                              std::filesystem::copy_options::recursive);
        dropCaches();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        dropCaches();
        SceneFixture::TearDown();
        files.reset();
    }
    // The sprite-frame and texture caches; a fixture whose readers cache more drops that first.
    virtual void dropCaches() {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }
    void addFile(const std::string& relative, const std::string& content) { files->addResource(relative, content); }

    std::unique_ptr<FileSandbox> files;

private:
    std::string m_fixtureFolder;
};

}  // namespace testsupport

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/FileSandbox.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

// A running scene over a resource root that holds a copy of tests/fixtures/scene/, so a test
// can add broken files beside the good ones. The texture and sprite-frame caches start and end
// empty, before the leak check runs.
class SceneFilesFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        files = std::make_unique<testsupport::FileSandbox>();
        std::filesystem::copy(testsupport::fixturePath("scene"), files->root(),
                              std::filesystem::copy_options::recursive);
        dropCaches();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        dropCaches();
        SceneFixture::TearDown();
        files.reset();
    }
    static void dropCaches() {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }
    void addFile(const std::string& relative, const std::string& content) { files->addResource(relative, content); }

    std::unique_ptr<testsupport::FileSandbox> files;
};

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "extension/animation/KestAnimationCache.h"
#include "support/FileSandbox.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

// A running scene over a resource root holding a copy of tests/fixtures/game/ext/: the sheets
// of anim/ (parts.plist with body.png 20 x 10, leg.png 6 x 12 and head.png 10 x 10; b.plist
// with extra.png; bare.plist, which names no texture), the character map digits_11x19.png
// (eleven 11 x 19 glyphs, '0' to ':') and light.png (8 x 8), with a writable folder. The animation,
// sprite-frame and texture caches start and end empty, before the leak check.
class ExtFilesFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        files = std::make_unique<testsupport::FileSandbox>();
        std::filesystem::copy(testsupport::fixturePath("game/ext"), files->root(),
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
        KestAnimationCache::purgeAll();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }
    void addFile(const std::string& relative, const std::string& content) { files->addResource(relative, content); }

    std::unique_ptr<testsupport::FileSandbox> files;
};

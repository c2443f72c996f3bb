#pragma once

#include "engine/platform/FileUtils.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

namespace testsupport {

// A scene fixture whose resource root is tests/fixtures/ui/.
class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(fixturePath("ui"));
    }
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
};

}  // namespace testsupport

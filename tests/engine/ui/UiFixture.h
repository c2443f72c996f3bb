#pragma once

#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

namespace testsupport {

// A scene fixture whose resource root is tests/fixtures/ui/, with the layout cache emptied so
// that each test reads (and logs about) its files afresh.
class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(fixturePath("ui"));
        engine::LayoutReader::purgeCache();
    }
    void TearDown() override {
        engine::LayoutReader::purgeCache();
        engine::FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
};

}  // namespace testsupport

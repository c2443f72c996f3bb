#pragma once

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/SceneFixture.h"
#include "support/TestPaths.h"

namespace skeletontest {

// The same two-bone skeleton as each form of the editor's export writes it: 3.7 (skins as an
// object, "angle", curves as arrays), 3.8 (skins as an array, curves as "curve"/"c2".."c4",
// times left out at 0) and 4.1 (rotate "value", "translatex", curves in time and value).
struct Form {
    const char* name;
    const char* json;
    const char* atlas;
};
inline const std::vector<Form>& forms() {
    static const std::vector<Form> all = {
        {"3.7", "two_bones_37.json", "two_bones_37.atlas"},
        {"3.8", "two_bones_38.json", "two_bones_38.atlas"},
        {"4.1", "two_bones_41.json", "two_bones_41.atlas"},
    };
    return all;
}

// A running scene with the skeleton fixtures as the resource root.
class SkeletonFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("skeleton"));
    }
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        SceneFixture::TearDown();
    }
};

}  // namespace skeletontest

#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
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

    // A node of the form, added to the running scene.
    engine::skel::SkeletonNode* addSkeleton(const Form& form, float scale = 1.f) {
        engine::skel::SkeletonNode* node = engine::skel::SkeletonNode::create(form.json, form.atlas, scale);
        if (node) scene->addChild(node);
        return node;
    }
};

// Listeners that write "start:0", "event:0:step:7:0.5:dust", "complete:0:2", "end:0".
inline void record(engine::skel::SkeletonNode* node, std::vector<std::string>* log) {
    node->setStartListener([log](int track) { log->push_back("start:" + std::to_string(track)); });
    node->setEndListener([log](int track) { log->push_back("end:" + std::to_string(track)); });
    node->setCompleteListener([log](int track, int loops) {
        log->push_back("complete:" + std::to_string(track) + ":" + std::to_string(loops));
    });
    node->setEventListener([log](int track, const engine::skel::SkeletonEvent& e) {
        char f[16];
        std::snprintf(f, sizeof f, "%g", static_cast<double>(e.floatValue));
        log->push_back("event:" + std::to_string(track) + ":" + e.name + ":" + std::to_string(e.intValue) +
                       ":" + f + ":" + e.stringValue);
    });
}

}  // namespace skeletontest

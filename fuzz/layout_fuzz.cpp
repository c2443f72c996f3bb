// Layout files: the input is written to "fuzz.csb" beside the layout test fixtures
// (tests/fixtures/ui/: pictures, fonts, sheets and layouts it may nest) and built by
// LayoutReader::createNode, then its timeline (createTimeline) plays on it in a running scene
// for a second of frames, looping. The layout cache is emptied before and after each input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "InputScope.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TimelineAction.h"

namespace {

constexpr int kFrames = 60;
constexpr float kFrameSeconds = 1.f / 60.f;

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot& root) {
        root.copyFromSource("tests/fixtures/ui");
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    contentRoot().write("fuzz.csb", std::string(reinterpret_cast<const char*>(data), size));
    engine::LayoutReader::purgeCache();
    engine::Node* root = engine::LayoutReader::createNode("fuzz.csb");
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline("fuzz.csb");
    if (root && timeline) {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        scene->addChild(root);
        root->runAction(timeline);
        timeline->play(0, true);
        for (int frame = 0; frame < kFrames; ++frame) director->mainLoop(kFrameSeconds);
    }
    engine::LayoutReader::purgeCache();
    return 0;
}

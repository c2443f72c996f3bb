// Inputs the fuzz targets (fuzz/) found faults with, cut down to what shows each fault.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/SceneFixture.h"

using namespace engine;
using namespace engine::skel;

namespace {

class FuzzRegressionTest : public testsupport::SceneFixture {
protected:
    SkeletonData* read(const std::string& json) {
        return SkeletonJsonReader::read(json, "fuzz.json", "fuzz.atlas", regions, 1.f);
    }
    const std::set<std::string> regions = {"body"};
};

// One bone, one slot on it, and a mesh of one vertex (two uvs) whose vertices are `vertices`.
std::string meshWithVertices(const std::string& vertices) {
    return R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],)"
           R"("skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0],"vertices":[)" +
           vertices + "]}}}}}";
}

}  // namespace

// A weighted vertex's bone count and bone index were cast to int before their range was known,
// which is undefined for floats beyond int range (only clang's sanitizer showed it).
TEST_F(FuzzRegressionTest, WeightedVertexNumbersBeyondIntRangeRefuseTheFile) {
    struct Case {
        const char* name;
        const char* vertices;
        const char* fault;
    };
    const Case cases[] = {
        {"bone count too large", "1e30", "malformed weighted vertices"},
        {"bone count too small", "-1e30", "malformed weighted vertices"},
        {"bone index too large", "1, 1e30, 0, 0, 1", "weights a bone that does not exist"},
        {"bone index too small", "1, -3e9, 0, 0, 1", "weights a bone that does not exist"},
    };
    ASSERT_NE(read(meshWithVertices("1, 0, 2, 3, 1")), nullptr) << "the same mesh, well weighted, loads";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_EQ(read(meshWithVertices(c.vertices)), nullptr);
        EXPECT_TRUE(logs.contains(c.fault));
    }
}

// With a key at 1e-20 s as its only time, a looping animation made the node count 1e18 loops
// in one frame, a number cast to long out of range. It now plays as a pose.
TEST_F(FuzzRegressionTest, AnimationOfNoRealLengthPlaysAsAPose) {
    SkeletonData* data = read(R"({"bones":[{"name":"root"}],"events":{"hit":{}},)"
                              R"("animations":{"blink":{"bones":{"root":{"rotate":[{"time":1e-20,"angle":30}]}},)"
                              R"("events":[{"time":1e-20,"name":"hit"}]}}})");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->findAnimation("blink")->getDuration(), 0.f);

    SkeletonNode* node = SkeletonNode::createWithData(data);
    ASSERT_NE(node, nullptr);
    std::vector<std::string> heard;
    node->setEventListener([&](int, const SkeletonEvent& e) { heard.push_back("event:" + e.name); });
    node->setCompleteListener([&](int, int loops) { heard.push_back("complete:" + std::to_string(loops)); });
    scene->addChild(node);
    node->setAnimation(0, "blink", true);
    stepFrames(3);
    stepFrames(1, 10.f);
    EXPECT_EQ(heard, (std::vector<std::string>{"event:hit", "complete:1"}));
}

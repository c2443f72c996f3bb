// Inputs the fuzz targets (fuzz/) found faults with, cut down to what shows each fault.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "support/SceneFixture.h"

using namespace engine;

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

// Inputs the fuzz targets (fuzz/) found faults with, cut down to what shows each fault.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using FuzzRegressionTest = SceneFilesFixture;

}  // namespace

// A rate past float range read as infinite: the emission counter went inf - inf = NaN on the
// second frame, and emitting NaN particles threw out of the frame loop.
TEST_F(FuzzRegressionTest, ParticleRateBeyondFloatRangeIsCappedAndFillsTheSystem) {
    struct Case {
        const char* name;
        const char* entries;
    };
    const Case cases[] = {
        {"rate of its own", "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>"
                            "<key>emissionRate</key><real>1e39</real>"},
        // The default rate, maxParticles / particleLifespan, overflows as well.
        {"default of a tiny life", "<key>maxParticles</key><integer>10</integer>"
                                   "<key>particleLifespan</key><real>1e-40</real>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("particles/") + c.name + ".plist";
        addFile(file, std::string("<plist><dict>") + c.entries + "</dict></plist>");
        LogCapture logs;
        ParticleSystem* system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(logs.contains("\"emissionRate\"")) << "the cap is logged";
        EXPECT_TRUE(std::isfinite(system->getEmissionRate()));
        scene->addChild(system);
        stepFrames(3);
        EXPECT_GE(system->getParticleCount(), 1u);
        EXPECT_LE(system->getParticleCount(), 10u);
        system->removeFromParent();
    }
}

// The text's height was lines × line height in int: 32768 lines at the largest line height a
// font may give overflowed it (signed overflow, a negative height in practice).
TEST_F(FuzzRegressionTest, TallTextAtTheLargestLineHeightMeasuresInFull) {
    BitmapFont font;
    std::string error;
    ASSERT_TRUE(font.parse("common lineHeight=65536\npage id=0 file=\"digits.png\"\n", &error)) << error;
    const std::string text(32768, '\n');
    EXPECT_EQ(font.measure(text).height, 32769.f * 65536.f);
}

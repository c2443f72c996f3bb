#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace engine {
class Scene;
}

namespace testsupport {

constexpr float kFrame = 1.f / 60.f;

// A fresh director with an 854 × 480 exact-fit view and a running scene. TearDown tears the
// director down and checks that every engine object made by the test is gone.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void stepFrames(int frames, float dt = kFrame);

    engine::Scene* scene = nullptr;  // weak: the director runs it

private:
    int m_liveBefore = 0;
};

}  // namespace testsupport

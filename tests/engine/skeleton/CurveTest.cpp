#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/skeleton/Animation.h"

using engine::skel::Curve;

namespace {

// The exact curve, as a reference: the cubic from 0 to 1 with inner control values p1, p2.
double cubic(double s, double p1, double p2) {
    const double u = 1.0 - s;
    return 3.0 * u * u * s * p1 + 3.0 * u * s * s * p2 + s * s * s;
}

struct Case {
    const char* name;
    float cx1, cy1, cx2, cy2;
    // Largest difference from the exact value at the same time, as a fraction of the change.
    float sameTime;
};

// Easings as editors offer them, flat ones, overshooting ones and near-vertical ones (a
// handle lying along the value axis at an end or crossing in the middle).
const Case kCases[] = {
    {"ease in and out", 0.25f, 0.f, 0.75f, 1.f, 0.007f},
    {"ease in", 0.42f, 0.f, 1.f, 1.f, 0.007f},
    {"ease out", 0.f, 0.f, 0.58f, 1.f, 0.007f},
    {"on the straight line", 1.f / 3, 1.f / 3, 2.f / 3, 2.f / 3, 1e-5f},
    {"flat, then all at the end", 0.5f, 0.f, 0.5f, 0.f, 0.005f},
    {"flat in the middle", 0.f, 1.f, 1.f, 0.f, 0.08f},
    {"back out", 0.175f, 0.885f, 0.32f, 1.275f, 0.008f},
    {"overshoot both ways", 0.3f, -0.5f, 0.7f, 1.5f, 0.02f},
    {"snap", 0.05f, 0.9f, 0.1f, 1.f, 0.015f},
    {"steep start", 0.f, 1.f, 0.f, 1.f, 0.12f},
    {"steep end", 1.f, 0.f, 1.f, 0.f, 0.12f},
    {"steep middle", 1.f, 0.f, 0.f, 1.f, 0.06f},
};

// Where the exact curve's time coordinate reaches `t`: x rises with the parameter.
double parameterAt(const Case& c, double t) {
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (cubic(mid, c.cx1, c.cx2) < t ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double exactAt(const Case& c, double t) { return cubic(parameterAt(c, t), c.cy1, c.cy2); }

// The bound of SKELETON_FORMAT.md for one coordinate: 0.75 % of the larger second difference of
// its control values (0, p1, p2, 1).
double bound(float p1, float p2) {
    return 0.0075 * std::max(std::fabs(p2 - 2.0 * p1), std::fabs(1.0 - 2.0 * p2 + p1));
}

}  // namespace

TEST(Curve, BezierTableEasesAsTheCurveDoes) {
    const Curve ease = Curve::bezier(0.25f, 0.f, 0.75f, 1.f);
    EXPECT_EQ(ease.getType(), Curve::Type::Bezier);
    EXPECT_FLOAT_EQ(ease.apply(0.f), 0.f);
    EXPECT_NEAR(ease.apply(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease.apply(0.25f), 0.2f) << "slow at the start";
    EXPECT_NEAR(ease.apply(0.75f), 1.f - ease.apply(0.25f), 1e-6f) << "and alike at the end";
    EXPECT_FLOAT_EQ(ease.apply(1.f), 1.f);
    EXPECT_FLOAT_EQ(Curve().apply(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Curve::stepped().apply(0.99f), 0.f);
}

// Against the exact curve found by bisection, at every 1/2000 of the segment and next to both
// ends: the sampled point lies within the bound of a point of the exact curve (in time and in
// value), and within the case's tolerance of the exact value at the same time, off by more than
// 2 % over a tenth of the segment at most.
TEST(Curve, BezierTableStaysWithinItsToleranceOfTheExactCurve) {
    constexpr int kSteps = 2000;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Curve curve = Curve::bezier(c.cx1, c.cy1, c.cx2, c.cy2);
        const double dx = bound(c.cx1, c.cx2), dy = bound(c.cy1, c.cy2);
        double worst = 0.0;
        int offByMoreThan2Percent = 0;
        for (int i = -1; i <= kSteps + 1; ++i) {
            const float t = i < 0 ? 1e-6f : i > kSteps ? 1.f - 1e-6f : static_cast<float>(i) / kSteps;
            const double sampled = curve.apply(t);
            const double error = std::fabs(sampled - exactAt(c, t));
            worst = std::max(worst, error);
            offByMoreThan2Percent += error > 0.02;
            // The exact curve over the times within dx of t: some point of it is within dy.
            const double s0 = parameterAt(c, t - dx), s1 = parameterAt(c, t + dx);
            double nearest = std::numeric_limits<double>::max();
            for (int k = 0; k <= 400; ++k)
                nearest = std::min(nearest, std::fabs(cubic(s0 + (s1 - s0) * k / 400, c.cy1, c.cy2) - sampled));
            ASSERT_LE(nearest, dy + 1e-4) << "t " << t;
        }
        EXPECT_LE(worst, c.sameTime);
        EXPECT_LE(offByMoreThan2Percent, kSteps / 10) << "only over a tenth of the segment at most";
    }
}

TEST(Curve, BezierTableKeepsEndsAndOrderOnDegenerateHandles) {
    // Control x values outside 0..1 are clamped; the time coordinate then still never falls.
    const Curve clamped = Curve::bezier(-2.f, 0.f, 3.f, 1.f);
    const Curve same = Curve::bezier(0.f, 0.f, 1.f, 1.f);
    for (float t : {0.f, 0.01f, 0.3f, 0.5f, 0.99f, 1.f}) EXPECT_FLOAT_EQ(clamped.apply(t), same.apply(t));
    // A curve that stands still in time at its middle: finite and rising throughout.
    const Curve jump = Curve::bezier(1.f, 0.f, 0.f, 1.f);
    float last = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        const float v = jump.apply(i / 1000.f);
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_GE(v, last - 1e-6f);
        last = v;
    }
    EXPECT_FLOAT_EQ(jump.apply(1.f), 1.f);
    // A control value beyond float range leaves the segment linear.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Curve::bezier(0.2f, inf, 0.8f, 1.f).getType(), Curve::Type::Linear);
    EXPECT_EQ(Curve::bezier(0.2f, 0.f, std::nanf(""), 1.f).getType(), Curve::Type::Linear);
}

#pragma once

#include <cmath>

// A float angle a (radians) for which -(a * 57.29578) is exactly `t` degrees, so a table of
// sector edges tests the edges themselves, not their neighbours after rounding.
inline float radiansFor(float t) {
    float a = -t / 57.29578f;
    for (int i = 0; i < 64 && -(a * 57.29578f) != t; ++i) {
        a = std::nextafter(a, -(a * 57.29578f) < t ? -1e9f : 1e9f);
    }
    return a;
}

#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine::skel {

namespace {
// One coordinate of the cubic from 0 to 1 with inner control values p1 and p2.
float cubic(float s, float p1, float p2) {
    const float u = 1.f - s;
    return 3.f * u * u * s * p1 + 3.f * u * s * s * p2 + s * s * s;
}

// Wraps an angle difference into [-180, 180].
float shorterWay(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees < -180.f) degrees += 360.f;
    return degrees;
}
}  // namespace

Curve Curve::stepped() {
    Curve c;
    c.m_type = Type::Stepped;
    return c;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    // Control values beyond float range (a version 4 handle far off a tiny change) give no
    // usable table: such a segment stays linear.
    if (!std::isfinite(cx1) || !std::isfinite(cy1) || !std::isfinite(cx2) || !std::isfinite(cy2)) return c;
    c.m_type = Type::Bezier;
    cx1 = std::clamp(cx1, 0.f, 1.f);
    cx2 = std::clamp(cx2, 0.f, 1.f);
    // With control x values in 0..1 the time coordinate never falls as the parameter rises, so
    // the points come out in time order.
    for (int i = 1; i < kSegments; ++i) {
        const float s = static_cast<float>(i) / kSegments;
        c.m_points[2 * i - 2] = cubic(s, cx1, cx2);
        c.m_points[2 * i - 1] = cubic(s, cy1, cy2);
    }
    return c;
}

float Curve::apply(float t) const {
    switch (m_type) {
    case Type::Linear: return t;
    case Type::Stepped: return 0.f;
    case Type::Bezier: break;
    }
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // The first point at or past t ends the piece holding it; x0 < t on every piece reached, so
    // no piece divides by zero.
    float x0 = 0.f, y0 = 0.f;
    for (int i = 0; i < kSegments - 1; ++i) {
        const float x = m_points[2 * i], y = m_points[2 * i + 1];
        if (x >= t) return y0 + (y - y0) * (t - x0) / (x - x0);
        x0 = x;
        y0 = y;
    }
    return y0 + (1.f - y0) * (t - x0) / (1.f - x0);
}

int BoneTimeline::valueCount() const {
    return channel == BoneChannel::Translate || channel == BoneChannel::Scale ? 2 : 1;
}

float BoneTimeline::neutralValue(BoneChannel channel) {
    switch (channel) {
    case BoneChannel::Scale:
    case BoneChannel::ScaleX:
    case BoneChannel::ScaleY: return 1.f;
    default: return 0.f;
    }
}

void BoneTimeline::sample(float time, float out[2]) const {
    if (keys.empty() || time < keys.front().time) {
        out[0] = out[1] = neutralValue(channel);
        return;
    }
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const BoneKey& k) { return t < k.time; });
    const BoneKey& from = *(after - 1);
    if (after == keys.end()) {
        out[0] = from.value[0];
        out[1] = from.value[1];
        return;
    }
    const BoneKey& to = *after;
    const float span = to.time - from.time;
    const float fraction = span > 0.f ? (time - from.time) / span : 1.f;
    const int values = valueCount();  // once: the stores to `out` could alias this
    const bool wrap = shortestRotation && channel == BoneChannel::Rotate;
    out[1] = neutralValue(channel);
    for (int v = 0; v < values; ++v) {
        float delta = to.value[v] - from.value[v];
        if (wrap) delta = shorterWay(delta);
        out[v] = from.value[v] + from.curve[v].apply(fraction) * delta;
    }
}

const AttachmentKey* SlotTimeline::keyAt(float time) const {
    if (keys.empty() || time < keys.front().time) return nullptr;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AttachmentKey& k) { return t < k.time; });
    return &*(after - 1);
}

}  // namespace engine::skel

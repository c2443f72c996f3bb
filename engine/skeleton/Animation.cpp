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

float Curve::apply(float t) const {
    switch (type) {
    case Type::Linear: return t;
    case Type::Stepped: return 0.f;
    case Type::Bezier: break;
    }
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // The time coordinate rises monotonically (control x values lie in 0..1), so bisection
    // finds the curve parameter; 24 halvings leave an error far below a frame.
    float lo = 0.f, hi = 1.f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (cubic(mid, cx1, cx2) < t)
            lo = mid;
        else
            hi = mid;
    }
    return cubic(0.5f * (lo + hi), cy1, cy2);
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
    const float neutral = neutralValue(channel);
    out[0] = out[1] = neutral;
    if (keys.empty() || time < keys.front().time) return;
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
    for (int v = 0; v < valueCount(); ++v) {
        float delta = to.value[v] - from.value[v];
        if (shortestRotation && channel == BoneChannel::Rotate) delta = shorterWay(delta);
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

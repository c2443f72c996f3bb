/*
 * Keeps the state a renderer would need to show part of a sprite, and cleans each number on the
 * way in. Percentage, midpoint and change rate are forced into range by their setters, so the
 * getters return finite values.
 */
#include "engine/scene/ProgressTimer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Vec2 clampUnit(const Vec2& v) {
    // NaN components fall to 0 rather than reaching the renderer.
    auto c = [](float f) { return std::isnan(f) ? 0.f : clampf(f, 0.f, 1.f); };
    return Vec2(c(v.x), c(v.y));
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer* t) { return t->initWithSprite(sprite); });
}

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer::~ProgressTimer() { safeRelease(m_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    if (!sprite) log("ProgressTimer: no sprite, the timer shows nothing");
    setSprite(sprite);
    return true;
}

// The size is copied once, here: if the sprite later changes its picture, the timer's size does
// not follow until setSprite runs again.
void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(m_sprite, sprite);
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN has no place in the range, so the old value stays; ordinary values are clamped, 130 to
    // 100 and -5 to 0.
    if (std::isnan(percentage)) {
        log("ProgressTimer: percentage NaN ignored, staying at %g", double(m_percentage));
        return;
    }
    m_percentage = clampf(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = clampUnit(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = clampUnit(rate); }

}  // namespace engine

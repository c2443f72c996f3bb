/*
 * Animates one property of a node from a start value captured in startWithTarget and a fraction t
 * given to update, so a start must come before the updates. The parameters set by init stay
 * unchanged through a run, which lets clone rebuild the action at any time. Most updates write an
 * absolute value and so override other changes to the same property; the relative moves instead
 * shift their start by whatever moved the node since their last update. Out-of-range colours are
 * clamped on the way to the node, and Blink alone has something to restore when it stops.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Exactly `to` at the end, so a "To" action lands on its value whatever the rounding.
float lerpTo(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

uint8_t lerpChannel(uint8_t from, int to, float t) {
    float v = t >= 1.f ? static_cast<float>(to) : from + (to - from) * t;
    // Clamps before the cast, since 275 cast directly to uint8_t would wrap to 19. The bounds are
    // long to match lround's result, as std::clamp needs one type.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The same heading as `degrees`, as a signed turn of at most half a turn.
float shortTurn(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single correction
    // by 360 is enough: -340 becomes 20. Exactly 180 or -180 keeps its direction.
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

// Cubic Bezier for one coordinate: the four weights sum to 1, with a alone counting at t = 0 and d
// alone at t = 1. For 0, 0, 10, 10 the middle is 0.375 × 10 + 0.125 × 10 = 5.
float cubic(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

// `a` is the curve's first point: the origin yields an offset for BezierBy, the real start
// position yields a position for BezierTo.
Vec2 bezierAt(const Vec2& a, const BezierConfig& c, float t) {
    return {cubic(a.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
            cubic(a.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
}

// Relative moves: keep what other actions did to the position since our last update.
Vec2 stackedStart(Node* target, Vec2& start, const Vec2& previous) {
    // If our last update left x at 50 and the node is now at 60, the start moves by 10 and the
    // whole remaining path with it. The caller must then save the position it sets as the new
    // `previous`, or its own motion would be counted as foreign next time.
    start += target->getPosition() - previous;
    return start;
}

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the first update see no foreign motion unless something moves the node
    // after the start.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Our own share is taken from the whole fraction, not added up step by step, so the number of
    // frames does not change where it ends.
    Vec2 p = stackedStart(m_target, m_start, m_previous) + m_delta * t;
    m_target->setPosition(p);
    m_previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // Written from the fixed start and end, so a move made by another action in between is
    // overwritten, unlike in MoveBy.
    m_target->setPosition(Vec2(lerpTo(m_start.x, m_end.x, t), lerpTo(m_start.y, m_end.y, t)));
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_argX = scaleX;
    m_argY = scaleY;
    return initWithDuration(duration);
}

// Copies the arguments, not m_endX and m_endY, which ScaleBy replaces with products that depend on
// the target.
ScaleTo* ScaleTo::clone() const { return create(m_duration, m_argX, m_argY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_endX = m_argX;
    m_endY = m_argY;
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScale(lerpTo(m_startX, m_endX, t), lerpTo(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_argX, m_argY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the current scale and sets the ends to the bare
    // factors. A scale of 2 with factor 1.5 ends at 3; starting again from there ends at 4.5.
    m_endX = m_startX * m_argX;
    m_endY = m_startY * m_argY;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes a turn of 20 through 360; from 10 to
    // 350 it becomes -20.
    m_turn = shortTurn(m_end - m_start);
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The last update names the angle as asked (10, not 370, after turning from 350).
    m_target->setRotation(t >= 1.f ? m_end : m_start + m_turn * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    m_turn = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_turn); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // The turn is not shortened, so 720 makes two full turns, and the resulting angle is not
    // wrapped.
    if (m_target) m_target->setRotation(m_start + m_turn * t);
}

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    m_end = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_end); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    // Halfway from 0 to 255 is 127.5, which rounds to 128.
    if (m_target) m_target->setOpacity(lerpChannel(m_start, m_end, t));
}

// Only the end value is fixed: the fade begins at the target's current opacity, so a node already
// at 255 shows no change. To fade in from nothing, the opacity must be 0 before the start.
FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(m_duration); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(m_duration); }

// --- TintTo / TintBy ---

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    m_end = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(m_duration, m_end); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B(lerpChannel(m_start.r, m_end.r, t), lerpChannel(m_start.g, m_end.g, t),
                               lerpChannel(m_start.b, m_end.b, t)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    m_delta[0] = deltaRed;
    m_delta[1] = deltaGreen;
    m_delta[2] = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(m_duration, m_delta[0], m_delta[1], m_delta[2]); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    // The sums are computed as int, so an end such as 300 or -50 reaches lerpChannel without
    // wrapping.
    m_target->setColor(Color3B(lerpChannel(m_start.r, m_start.r + m_delta[0], t),
                               lerpChannel(m_start.g, m_start.g + m_delta[1], t),
                               lerpChannel(m_start.b, m_start.b + m_delta[2], t)));
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(m_duration); }

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

Vec2 JumpBy::offsetAt(float t, const Vec2& delta) const {
    // Each hop is a parabola over its share of the time, 0 at both ends.
    float hop = std::fmod(t * static_cast<float>(m_jumps), 1.f);
    float arc = m_height * 4.f * hop * (1.f - hop);
    return {delta.x * t, delta.y * t + arc};
}

void JumpBy::update(float t) {
    if (!m_target) return;
    Vec2 p = stackedStart(m_target, m_start, m_previous) + offsetAt(t, m_delta);
    m_target->setPosition(p);
    m_previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

// m_delta holds the end point here, so it goes back in as the position.
JumpTo* JumpTo::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }

void JumpTo::update(float t) {
    if (!m_target) return;
    // offsetAt wants a distance, so the start is subtracted from the end point: from x = 100 to
    // 300 it gets 200, and t = 0.5 lands on 200. m_previous is not used, so outside moves are
    // overwritten.
    m_target->setPosition(t >= 1.f ? m_delta : m_start + offsetAt(t, m_delta - m_start));
}

// --- BezierBy / BezierTo ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    // The configured points are offsets, so the curve runs from the origin and the shifted start
    // is added afterwards.
    Vec2 p = stackedStart(m_target, m_start, m_previous) + bezierAt(Vec2(), m_config, t);
    m_target->setPosition(p);
    m_previous = p;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const { return create(m_duration, m_config); }

void BezierTo::update(float t) {
    if (!m_target) return;
    // The control points are used as given and only the first point comes from the start position,
    // so the curve's shape depends on where the node stood.
    m_target->setPosition(t >= 1.f ? m_config.endPosition : bezierAt(m_start, m_config, t));
}

// --- Blink ---

Blink* Blink::create(float duration, int times) { return createAutoreleased<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    m_times = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(m_duration, m_times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    // Zero blinks would divide by zero below; with none to do, the visibility is left alone.
    if (!m_target || m_times <= 0) return;
    float slice = 1.f / static_cast<float>(m_times);
    // With two blinks a slice is 0.5: t = 0.1 is hidden, 0.3 shown, 0.6 hidden again. At t = 1 the
    // remainder is 0, which means hidden, so the final state relies on stop.
    m_target->setVisible(std::fmod(t, slice) > slice / 2.f);
}

void Blink::stop() {
    // Must come before the base stop, after which the target is no longer known; the test makes a
    // stop without a target change nothing.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// Actions that change one property of their target over their duration. Each `create` returns
// an autoreleased action; `clone` gives a fresh, unstarted copy with the same parameters.
//
// The "To" actions read the target's value when they start and land exactly on the given value
// at the end. The relative moves (MoveBy, JumpBy, BezierBy) add their own motion to whatever
// else moves the target meanwhile, so two of them on one node add up.
namespace engine {

class MoveBy : public ActionInterval {
public:
    // `delta` in points.
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;  // where our last update put the target
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

// Scales x and y from their values at start to the given ones.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_argX = 1.f, m_argY = 1.f;  // as given to create
    float m_startX = 1.f, m_startY = 1.f;
    float m_endX = 1.f, m_endY = 1.f;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
};

// Turns to an angle in degrees, the short way (at most 180 degrees either way).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_end = 0.f;
    float m_start = 0.f;
    float m_turn = 0.f;  // signed degrees from m_start
};

// Turns by `degrees`, clockwise for positive values as the node's rotation.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_turn = 0.f;
    float m_start = 0.f;
};

// Takes the opacity from its value at start to the given one (rounded to the nearest step).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

// FadeTo 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

// FadeTo 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_end;
    Color3B m_start;
};

// Adds signed amounts to the colour channels; each channel stays within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t m_delta[3] = {0, 0, 0};
    Color3B m_start;
};

// Does nothing for its duration (a wait inside a sequence).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
};

// Moves by `delta` while hopping `jumps` times, each hop `height` points high.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Offset from the start at t: the straight part plus the hop arc.
    Vec2 offsetAt(float t, const Vec2& delta) const;

    Vec2 m_delta;  // JumpTo: the end point
    float m_height = 0.f;
    int m_jumps = 1;
    Vec2 m_start;
    Vec2 m_previous;
};

// Jumps to an end point; lands exactly on it.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void update(float t) override;
};

// A cubic curve: from the start through the pull of two control points to the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Points relative to the position at start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config;
    Vec2 m_start;
    Vec2 m_previous;
};

// Points in the parent's space; lands exactly on the end point.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void update(float t) override;
};

// Hides and shows the target `times` times over the duration (hidden in the first half of each
// blink); stop puts back the visibility the target had at start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_times = 1;
    bool m_originalVisible = true;
};

}  // namespace engine

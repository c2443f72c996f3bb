#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage: a radial timer uncovers it clockwise around the
// midpoint (anticlockwise when reversed); a bar timer grows it from the midpoint along the axes
// whose change rate is 1 (an axis with rate 0 is shown whole). The sprite is held, not a child;
// the timer takes its content size.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Autoreleased. A null sprite gives a timer that shows nothing (after a log line).
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }

    // 0 to 100; values outside are clamped, NaN is ignored after a log line.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // Fractions of the content, each clamped to [0, 1]. Start: (0.5, 0.5).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Bar timers only; each clamped to [0, 1]. Start: (1, 1).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

private:
    Sprite* m_sprite = nullptr;  // retained: released when replaced and in the destructor
    Type m_type = Type::Radial;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.f, 1.f};
    bool m_reverse = false;
};

}  // namespace engine

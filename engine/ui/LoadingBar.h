#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A bar that shows its picture up to a percentage of its width, filling from the left or from
// the right. It takes the picture's size unless given one. Takes no touches unless told to.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };  // the side the bar fills from

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0.f);
    LoadingBar() = default;

    void loadTexture(const std::string& name, PictureSource source = PictureSource::File);
    const Picture& getPicture() const { return m_picture.get(); }
    // 0 to 100; values outside are clamped, NaN is refused with a log line.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    // LEFT by default.
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    // The part of the content rect (node space) the filled bar covers.
    Rect getFilledRect() const;

private:
    WidgetPicture m_picture;
    float m_percent = 0.f;
    Direction m_direction = Direction::LEFT;
};

}  // namespace engine

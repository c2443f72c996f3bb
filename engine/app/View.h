#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// Drawing-surface attributes, bits per channel; a class-wide setting made before a view exists.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// Stand-in for the window: a title, a frame size in pixels and the design resolution in
// points. Nothing is drawn.
class View : public Ref {
public:
    static View* create(const std::string& title);
    static View* createWithFrameSize(const std::string& title, const Size& frameSize);

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static const SurfaceAttributes& getSurfaceAttributes();

    const std::string& getTitle() const { return m_title; }
    void setFrameSize(const Size& size) { m_frameSize = size; }
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The design area is what is visible: with exact fit it is stretched over the whole frame.
    Size getVisibleSize() const;
    // Frame pixels per design point on each axis.
    Vec2 getScale() const;
    // A point in frame pixels (origin top-left, y down) to design points (origin bottom-left).
    Vec2 frameToDesign(const Vec2& framePoint) const;

private:
    View() = default;
    std::string m_title;
    Size m_frameSize{854.f, 480.f};
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

}  // namespace engine

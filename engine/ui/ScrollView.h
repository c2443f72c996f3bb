#pragma once

#include "engine/ui/Layout.h"

namespace engine {

// A view onto a larger inner container. Children added to the scroll view go into the inner
// container, and look-ups by name (getChildByName here, findChildByName / findChildByPath)
// search it. The container is at least as large as the view; its position is that of its
// bottom-left corner in the view, so it runs from (view - inner size) to 0 on each axis.
//
// Percentages: horizontal 0 shows the left edge of the content, 100 the right edge; vertical
// 0 shows the top edge, 100 the bottom edge. A jump or scroll acts only along the directions
// the view scrolls in (both-direction calls need BOTH), and positions computed from a
// percentage stay inside the range. A scroll moves the container over time as an action on
// it (so pausing all running actions pauses it too); a jump, a new scroll and an explicit
// setInnerContainerPosition end a running scroll. Clipping is on by default; takes no touches
// unless told to (dragging is not supported).
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static ScrollView* create();
    ScrollView() = default;
    ~ScrollView() override;
    bool init() override;

    // The inner container; never null.
    Layout* getInnerContainer() const { return m_inner; }
    // Grown to the view's size where smaller. The content's top edge is put at the view's top
    // (its x stays).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // VERTICAL by default.
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Over `seconds` (0 or more); with attenuation the move slows down towards its end.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    bool isAutoScrolling() const;

    // The view's own size; the inner container is grown to it where smaller and its top edge
    // put at the view's top.
    void setContentSize(const Size& size) override;

    // Into the inner container.
    void addChild(Node* child, int localZOrder) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // A child of the inner container; the scroll view's own getChildByName hides Node's.
    Node* getChildByName(const std::string& name) const;
    // The inner container's children.
    const std::vector<Node*>& getInnerChildren() const;

private:
    static constexpr int kAutoScrollTag = 0x5C011;

    // The container position that shows the percentage point; axes not asked for stay.
    Vec2 positionForPercent(const Vec2& percent, bool horizontal, bool vertical) const;
    void jumpTo(const Vec2& percent, bool horizontal, bool vertical);
    void scrollTo(const Vec2& percent, bool horizontal, bool vertical, float seconds, bool attenuated);
    void stopAutoScroll();
    void fitInnerToView();

    Layout* m_inner = nullptr;  // retained: also our child; released in the destructor
    Direction m_direction = Direction::VERTICAL;
};

}  // namespace engine

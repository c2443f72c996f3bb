/*
 * Scrolls by moving one inner container inside a clipped view: children and look-ups are passed on
 * to that container, and a percentage becomes a container position that is set at once or reached
 * through a tagged action. The public jump and scroll calls first reduce the request to the axes
 * the direction allows, then share jumpTo and scrollTo. Both stop the tagged action before they go
 * on, so two scrolls never pull at the container together. The scrolling calls use the container
 * unchecked, so init must have succeeded first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// EaseOut rate of an attenuated scroll: it covers most of the way early and slows to a stop.
constexpr float kAttenuationRate = 2.f;

// NaN counts as 0; std::clamp alone would let it through into the container's position.
float clampPercent(float percent) { return percent == percent ? std::clamp(percent, 0.f, 100.f) : 0.f; }

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::~ScrollView() { safeRelease(m_inner); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = Layout::create();
    m_inner->retain();
    // Node's own version, because the override here is meant for content and would look at m_inner
    // first.
    Node::addChild(m_inner, 0);
    setClippingEnabled(true);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init has made the container.
    if (m_inner) fitInnerToView();
}

// Asks for the size the container already has, so it can only grow: a view enlarged and then
// shrunk again leaves the container at the larger size.
void ScrollView::fitInnerToView() { setInnerContainerSize(m_inner->getContentSize()); }

// For a view of 100 x 200, asking for 50 x 500 gives a container of 100 x 500 at y -300.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    // The top of the content at the top of the view: what a list shows first.
    m_inner->setContentSize(grown);
    m_inner->setPosition(Vec2(m_inner->getPositionX(), view.height - grown.height));
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

// The position is taken as given, without clamping to the scroll range.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopAutoScroll();
    m_inner->setPosition(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return m_inner->getPosition(); }

// With a view of 100 and content of 300 on both axes, 25 percent gives x -50 and y -150. Vertical
// runs the other way round because y points up: 0 percent is y -200, 100 percent is y 0.
Vec2 ScrollView::positionForPercent(const Vec2& percent, bool horizontal, bool vertical) const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    Vec2 position = m_inner->getPosition();
    if (horizontal) position.x = -(inner.width - view.width) * clampPercent(percent.x) / 100.f;
    if (vertical) position.y = (view.height - inner.height) * (1.f - clampPercent(percent.y) / 100.f);
    return position;
}

void ScrollView::jumpTo(const Vec2& percent, bool horizontal, bool vertical) {
    // A request the direction rules out ends here, before a running scroll is stopped.
    if (!horizontal && !vertical) return;
    stopAutoScroll();
    m_inner->setPosition(positionForPercent(percent, horizontal, vertical));
}

void ScrollView::scrollTo(const Vec2& percent, bool horizontal, bool vertical, float seconds, bool attenuated) {
    if (!horizontal && !vertical) return;
    // Written as a negation so that NaN is caught along with negative times.
    if (!(seconds >= 0.f)) {
        log("ScrollView '%s': scroll time %f is not 0 or more; jumping instead", getName().c_str(),
            static_cast<double>(seconds));
        jumpTo(percent, horizontal, vertical);
        return;
    }
    // Stopped before the target is computed, as an axis not asked for keeps the position the
    // container has now.
    stopAutoScroll();
    ActionInterval* move = MoveTo::create(seconds, positionForPercent(percent, horizontal, vertical));
    if (attenuated) move = EaseOut::create(move, kAttenuationRate);
    // The tag goes on the outermost action, the one the container runs; on a wrapped MoveTo
    // stopAutoScroll would not find it.
    move->setTag(kAutoScrollTag);
    m_inner->runAction(move);
}

void ScrollView::stopAutoScroll() { m_inner->stopActionByTag(kAutoScrollTag); }

bool ScrollView::isAutoScrolling() const { return m_inner->getActionByTag(kAutoScrollTag) != nullptr; }

void ScrollView::jumpToPercentHorizontal(float percent) {
    jumpTo(Vec2(percent, 0.f), m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH, false);
}

void ScrollView::jumpToPercentVertical(float percent) {
    jumpTo(Vec2(0.f, percent), false, m_direction == Direction::VERTICAL || m_direction == Direction::BOTH);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    const bool both = m_direction == Direction::BOTH;
    jumpTo(percent, both, both);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    scrollTo(Vec2(percent, 0.f), m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH, false,
             seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    scrollTo(Vec2(0.f, percent), false, m_direction == Direction::VERTICAL || m_direction == Direction::BOTH,
             seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    const bool both = m_direction == Direction::BOTH;
    scrollTo(percent, both, both, seconds, attenuated);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    // The container itself belongs to the view and must not be added to itself.
    if (!m_inner || child == m_inner) {
        Layout::addChild(child, localZOrder);
        return;
    }
    m_inner->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child == m_inner) {
        log("ScrollView '%s': the inner container cannot be removed", getName().c_str());
        return;
    }
    m_inner->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_inner->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }

const std::vector<Node*>& ScrollView::getInnerChildren() const { return m_inner->getChildren(); }

}  // namespace engine

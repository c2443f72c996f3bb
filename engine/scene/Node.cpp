/*
 * Builds the scene tree and runs each node's life in it. Adding and reordering end in insertChild,
 * which keeps m_children sorted, and the removal calls end in detachChild. A child joining a
 * running parent goes through enterTree and then enterTransitionFinishedTree; one that leaves goes
 * through exitTransitionStartedTree, exitTree and, if asked, cleanup. Actions and timers live in
 * the director's managers with the node as their target, and m_running decides whether new ones
 * start paused. World transforms and displayed colours are not stored: they are worked out by
 * climbing the parents at each call.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/Scheduler.h"

namespace engine {

namespace {
unsigned g_nextOrderOfArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

// Children walked by lifecycle hooks, each retained for the walk so that hooks may remove them.
std::vector<Node*> retainedSnapshot(const std::vector<Node*>& children) {
    std::vector<Node*> snapshot = children;
    for (Node* c : snapshot) c->retain();
    return snapshot;
}
// Ends a walk begun with retainedSnapshot and must get that same list. A child that a hook removed
// during the walk may be destroyed here.
void releaseAll(std::vector<Node*>& nodes) {
    for (Node* n : nodes) n->release();
}
}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() { m_orderOfArrival = g_nextOrderOfArrival++; }

// The managers refer to this node as a target, and the scheduled update captures `this`, so both
// must forget it before the memory goes. Without a director there is nothing to unregister from.
// No exit hooks run for the children here.
Node::~Node() {
    if (Director* d = Director::peekInstance()) {
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : m_children) {
        // Others may still hold the child, so its weak parent pointer is cleared before this
        // reference is given up.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    safeRelease(m_userObject);
}

bool Node::init() { return true; }

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

// The child is retained, linked and in its sorted place before any hook runs, so its onEnter can
// already use getParent and its siblings. A null child is reported and ignored.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        ENGINE_ASSERT(false, "Node::addChild: child is null");
        return;
    }
    ENGINE_CHECK(child->m_parent == nullptr, "Node::addChild: child already has a parent");
    ENGINE_CHECK(child != this, "Node::addChild: a node cannot be its own child");
    child->retain();
    child->m_parent = this;
    insertChild(child, localZOrder);
    // In a tree that is already running no later walk will reach the child, so it catches up on
    // both enter steps now.
    if (m_running) {
        child->enterTree();
        child->enterTransitionFinishedTree();
    }
}

// The tag is set before the child is added, so hooks that run during the add can already look it
// up.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Siblings at z -1, 0, 0, 3 and a new child at 0: the first z above 0 is at index 3, so the child
// goes between the second 0 and the 3. The list must already be sorted for this search to work.
void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    // After every sibling with a z not above the new one: sorted by z, then arrival.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                [](int z, const Node* n) { return z < n->m_localZOrder; });
    m_children.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

// Exit hooks and cleanup run while the child is still linked, so they can reach the parent and the
// siblings.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = m_children[index];
    child->retain();  // held through the exit hooks, which may remove it again
    if (child->m_running) {
        child->exitTransitionStartedTree();
        child->exitTree();
    }
    if (cleanup) child->cleanup();
    // The hooks may have added or removed siblings, so `index` can be stale and the child is
    // searched for again. If it is already gone, the parent's reference was dropped with it and
    // must not be released twice.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Takes the last child each time and reads the size afresh, since hooks may change the list
// between steps.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// The pointer is taken out and put back without touching the reference count or the parent link,
// and no lifecycle hook runs. Giving a child the z it already has still moves it behind its
// equals.
void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    insertChild(child, localZOrder);
}

// With a parent, the list must be re-sorted, so the change goes through reorderChild. Without one,
// the value just waits for the addChild overload that takes no z.
void Node::setLocalZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_localZOrder = z;
}

// When siblings share a tag, the first in draw order wins. Nodes start with kInvalidTag, so asking
// for that value finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed nodes have an empty name, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return nullptr;
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

// A node without a parent is its own root.
Node* Node::getRootNode() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return const_cast<Node*>(n);
}

// --- properties ---

void Node::setPosition(const Vec2& position) { m_position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
void Node::setContentSize(const Size& size) { m_contentSize = size; }
// Goes through the virtual per-axis setters, so a subclass that overrides those sees this call
// too.
void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }
void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
void Node::setVisible(bool visible) { m_visible = visible; }
void Node::setUserObject(Ref* object) { assignRetained(m_userObject, object); }
void Node::setColor(const Color3B& color) { m_color = color; }
void Node::setOpacity(uint8_t opacity) { m_opacity = opacity; }

// Climbs as long as each parent cascades; the first parent that does not cuts off everything above
// it. The products are computed as int and rounded down: 200 under a parent's 128 gives 25600 /
// 255 = 100, and 255 leaves the other value unchanged.
Color3B Node::getDisplayedColor() const {
    if (!m_parent || !m_parent->m_cascadeColor) return m_color;
    Color3B p = m_parent->getDisplayedColor();
    return Color3B(static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                   static_cast<uint8_t>(m_color.b * p.b / 255));
}

uint8_t Node::getDisplayedOpacity() const {
    if (!m_parent || !m_parent->m_cascadeOpacity) return m_opacity;
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// --- transforms ---

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    // Scale and rotate about the anchor, then place the anchor at the position (or, when the
    // anchor is ignored, the bottom-left corner).
    AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y)
                            .concat(AffineTransform::scale(m_scaleX, m_scaleY))
                            .concat(AffineTransform::rotation(-degreesToRadians(m_rotation)));
    // Ignoring the anchor changes only the placement; scaling and rotation still turn about it.
    // The corner therefore sits exactly at the position only when the node is neither scaled nor
    // rotated.
    Vec2 place = m_ignoreAnchorPointForPosition ? m_position + anchor : m_position;
    return t.concat(AffineTransform::translation(place.x, place.y));
}

// Starts with the node's own transform and appends each ancestor's, innermost first; the order
// matters because transforms do not commute. The root's own transform is included.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
// With content 100 × 50 and a centred anchor, the point (0, 0) here means (50, 25) in node space.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Relies on the z sorting: the first loop stops at the first child with z 0 or more, and the
// second carries on from the same index. Children at -2, 0 and 5 give -2, this node, 0, 5, each
// child bringing its whole subtree.
void Node::collectDrawOrder(std::vector<Node*>& out) {
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) m_children[i]->collectDrawOrder(out);
    out.push_back(this);
    for (; i < m_children.size(); ++i) m_children[i]->collectDrawOrder(out);
}

// --- lifecycle ---

void Node::enterTree() {
    retain();
    m_running = true;
    resume();
    onEnter();
    // Taken after onEnter, so it includes children the hook added. Those are running already and
    // are skipped below, as are children that another hook has moved away.
    std::vector<Node*> children = retainedSnapshot(m_children);
    for (Node* c : children)
        if (c->m_parent == this && !c->m_running) c->enterTree();
    releaseAll(children);
    release();
}

// Only running children are visited, so one that has not entered never gets this hook.
void Node::enterTransitionFinishedTree() {
    retain();
    onEnterTransitionDidFinish();
    std::vector<Node*> children = retainedSnapshot(m_children);
    for (Node* c : children)
        if (c->m_parent == this && c->m_running) c->enterTransitionFinishedTree();
    releaseAll(children);
    release();
}

// Leaves m_running set, because exitTree uses it to find the children that still have to exit.
void Node::exitTransitionStartedTree() {
    retain();
    std::vector<Node*> children = retainedSnapshot(m_children);
    for (Node* c : children)
        if (c->m_parent == this && c->m_running) c->exitTransitionStartedTree();
    releaseAll(children);
    onExitTransitionDidStart();
    release();
}

void Node::exitTree() {
    retain();
    std::vector<Node*> children = retainedSnapshot(m_children);
    for (Node* c : children)
        if (c->m_parent == this && c->m_running) c->exitTree();
    releaseAll(children);
    onExit();
    // Paused after onExit and before the flag is cleared, so whatever the hook started, while the
    // node still counted as running, is paused too.
    pause();
    m_running = false;
    release();
}

// Works whether or not the node is running. The children are visited through the virtual cleanup,
// so overrides take part at every level.
void Node::cleanup() {
    retain();
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = retainedSnapshot(m_children);
    for (Node* c : children) c->cleanup();
    releaseAll(children);
    release();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!ENGINE_ASSERT(action != nullptr, "Node::runAction: action is null")) return nullptr;
    // On a node that is not running the action is added paused; the resume in enterTree sets it
    // going.
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::scheduleUpdate() {
    // The callback holds a plain `this` and does not keep the node alive; the destructor
    // unschedules it.
    scheduler()->scheduleUpdate(this, [this](float dt) { update(dt); }, !m_running);
    m_updateScheduled = true;
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
    m_updateScheduled = false;
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduler()->schedule(callback, this, interval, Scheduler::kRepeatForever, 0.f, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

// No repeats and a zero interval: the delay alone decides when the single call comes.
void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    scheduler()->schedule(callback, this, 0.f, 0, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
    m_updateScheduled = false;
}

// Covers this node only; the exit walk calls it on each node in turn, which is how a whole subtree
// comes to rest.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

}  // namespace engine

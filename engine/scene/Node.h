#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// Node lifecycle
// --------------
// A node is *running* while it is in the running scene's tree.
// - Enter (a node joins a running tree, or its scene becomes the running scene): the node is
//   marked running, its paused actions and updates resume, its `onEnter()` runs, and then the
//   same happens to each child in child order. So enter runs on a parent before its children.
// - Enter-transition-finished (`onEnterTransitionDidFinish`): after the scene's transition, or
//   right after enter when there is none; parent first, then children.
// - Exit-transition-started (`onExitTransitionDidStart`) and exit (`onExit`): children first,
//   then the parent. After `onExit` the node is no longer running and its actions and updates
//   are paused (kept, not stopped).
// - Cleanup (`cleanup()`, run by remove-with-cleanup and when a scene is replaced): stops the
//   actions and scheduled callbacks of the whole subtree. Event listeners are kept; they go with
//   the node's destructor.
// - Actions and updates started on a node that is not running wait until it enters.
// - Hooks may add and remove children (also of the node being entered or exited): the walk goes
//   over a snapshot of the children, each retained for the walk.
//
// Children are kept sorted by local z-order, then by order of arrival; z covers the whole int
// range. Drawing order: children with negative z, then the node itself, then the others.
namespace engine {

class Action;
class Scheduler;
class ActionManager;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- hierarchy ---
    // The child is retained. Adding a child that has a parent is a programming error.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // May release `child` for good. With cleanup, stops its subtree's actions and updates.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // May release `this`.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Moves the child to its new z, after every sibling already at that z.
    virtual void reorderChild(Node* child, int localZOrder);

    // Direct children only; null when absent.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene at the root of this node's tree, or null.
    Node* getRootNode() const;

    // --- properties the renderer would read ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    // Normalised: (0, 0) bottom-left, (1, 1) top-right of the content.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position names the bottom-left corner whatever the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (equal to y for uniform scaling).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Retained: released when replaced and in the destructor.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }

    // Colour and opacity. The displayed values multiply the parent's displayed values when the
    // cascade flags are on (parent's flag decides for its children).
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    // --- transforms ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, with points relative to the anchor.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rect in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- lifecycle hooks (see the top of this file) ---
    virtual void onEnter() {}
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExitTransitionDidStart() {}
    virtual void onExit() {}
    // Stops actions and scheduled callbacks of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Engine entry points of the lifecycle walks; they call the hooks in the documented order.
    void enterTree();
    void enterTransitionFinishedTree();
    void exitTransitionStartedTree();
    void exitTree();

    // --- actions (run by the director's action manager) ---
    // Starts `action` on this node; returns it. Waits while the node is not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling (run by the director's scheduler) ---
    // `update(dt)` every frame, in order of registration among all scheduled updates.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Called once per frame while scheduled; dt in seconds.
    virtual void update(float dt);
    // Interval callbacks under a key: every `interval` seconds (0: every frame), `repeat`
    // further times after the first (kRepeatForever for no end), first after `delay`.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions, updates and timers (not its children's).
    virtual void pause();
    virtual void resume();

    // Order in which a renderer would visit this subtree (children with negative z, the node,
    // then the rest); `out` receives visible and invisible nodes alike.
    void collectDrawOrder(std::vector<Node*>& out);
    // Whether this node and every ancestor are visible.
    bool isVisibleInTree() const;

protected:
    // Children in draw order; each retained.
    std::vector<Node*> m_children;
    Node* m_parent = nullptr;  // weak: the parent owns us

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_visible = true;
    bool m_ignoreAnchorPointForPosition = false;
    int m_localZOrder = 0;
    unsigned m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;  // retained
    Color3B m_color;
    uint8_t m_opacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;
    bool m_running = false;
    bool m_updateScheduled = false;
};

}  // namespace engine

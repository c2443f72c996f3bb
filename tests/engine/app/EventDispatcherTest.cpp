/*
 * Sends touches and keys through a FrameDriver and checks which listeners hear them and in which
 * order. Listener probes append one log entry per callback, with the phase, the probe's name and
 * the touch id or key code, so a whole dispatch is compared as one list. A touch probe's answer in
 * its began callback decides whether it hears the rest of that touch, and most tests work by
 * varying that answer. The others change nodes, listeners or the dispatcher between events or
 * inside a handler and look at who is still reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/EventListenerKeyboard.h"
#include "engine/app/EventListenerTouchOneByOne.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Touch.h"
#include "engine/app/TransitionFade.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testsupport::SceneFixture;
using Key = EventKeyboard::KeyCode;
using Log = std::vector<std::string>;

namespace {

// The middle of the 854 x 480 design resolution.
const Vec2 kCentre(427.f, 240.f);

class EventDispatcherTest : public SceneFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Appends "began:A:0", "moved:A:0", "ended:A:0", "cancelled:A:0"; claims when `claims`
    // says so for that touch.
    EventListenerTouchOneByOne* touchProbe(const std::string& name, bool swallows = false,
                                           std::function<bool(Touch*)> claims = nullptr) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // Captured by value into each callback below, so the name lives on in the listener after
        // this function has returned.
        auto note = [this, name](const char* phase, Touch* t) {
            log.push_back(std::string(phase) + ":" + name + ":" + std::to_string(t->getId()));
        };
        l->onTouchBegan = [note, claims](Touch* t, Event*) {
            note("began", t);
            // Without a predicate the probe claims each touch it is offered. The entry is written
            // before the answer, so a refused touch is still logged as began.
            return claims ? claims(t) : true;
        };
        l->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
        l->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        l->onTouchCancelled = [note](Touch* t, Event*) { note("cancelled", t); };
        return l;
    }

    // Appends "pressed:A:59" and "released:A:59".
    EventListenerKeyboard* keyProbe(const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        auto note = [this, name](const char* phase, Key code) {
            // Keys are logged by the number of their code, so the expected logs contain 59 for
            // KEY_SPACE and 6 for KEY_BACK.
            log.push_back(std::string(phase) + ":" + name + ":" + std::to_string(static_cast<int>(code)));
        };
        l->onKeyPressed = [note](Key code, Event*) { note("pressed", code); };
        l->onKeyReleased = [note](Key code, Event*) { note("released", code); };
        return l;
    }

    Node* addNode(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // A node under `parent` with a touch probe that claims everything.
    Node* probeNode(const std::string& name, Node* parent, int z = 0, bool swallows = false) {
        // The parent's reference keeps the node alive, and the listener is bound to that node, so
        // removing the node takes the probe away too.
        Node* n = addNode(parent, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(name, swallows), n);
        return n;
    }

    // A listener that refuses logs that it was asked and nothing afterwards, which keeps order
    // tests down to one entry per listener.
    static std::function<bool(Touch*)> never() {
        return [](Touch*) { return false; };
    }

    // Outlives the listeners that write to it: the fixture drops them after the test body.
    Log log;
    FrameDriver driver;
};

}  // namespace

TEST_F(EventDispatcherTest, TapReachesTheListenerOfARunningNode) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    Vec2 began, ended;
    Node* target = nullptr;
    listener->onTouchBegan = [&](Touch* t, Event* e) {
        began = t->getLocation();
        // For a listener bound to a node, the event names that node as the current target while
        // the handler runs.
        target = e->getCurrentTarget();
        return true;
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { ended = t->getLocation(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    driver.tap(Vec2(100.f, 200.f));
    EXPECT_EQ(began, Vec2(100.f, 200.f));
    EXPECT_EQ(ended, Vec2(100.f, 200.f));
    EXPECT_EQ(target, node);
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowingDecideWhoGetsTheTouch) {
    // The back listener does not swallow in any case; the flags vary what the front one answers,
    // whether it swallows and how the touch ends.
    struct Case {
        const char* name;
        bool frontClaims;
        bool frontSwallows;
        bool backClaims;
        bool cancel;
        Log expected;
    };
    // Swallowing counts only together with a claim. In the third case the front listener swallows
    // but refuses, so back is still asked and then follows the touch alone.
    const Case cases[] = {
        {"front claims and swallows", true, true, true, false,
         {"began:front:0", "moved:front:0", "ended:front:0"}},
        {"front claims without swallowing", true, false, true, false,
         {"began:front:0", "began:back:0", "moved:front:0", "moved:back:0", "ended:front:0", "ended:back:0"}},
        {"a swallowing front that refuses lets the touch through", false, true, true, false,
         {"began:front:0", "began:back:0", "moved:back:0", "ended:back:0"}},
        {"nobody claims", false, false, false, false, {"began:front:0", "began:back:0"}},
        {"a cancel goes to the claimer", true, true, true, true,
         {"began:front:0", "moved:front:0", "cancelled:front:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* holder = addNode(scene);
        auto claims = [](bool yes) { return [yes](Touch*) { return yes; }; };
        // The back listener is registered first, yet front is asked first because its node has the
        // higher z.
        dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("back", false, claims(c.backClaims)),
                                                             addNode(holder, 0));
        dispatcher()->addEventListenerWithSceneGraphPriority(
            touchProbe("front", c.frontSwallows, claims(c.frontClaims)), addNode(holder, 1));
        log.clear();
        driver.touchDown(0, kCentre);
        driver.touchMove(0, kCentre + Vec2(5.f, 0.f));
        if (c.cancel) driver.touchCancel(0);
        else driver.touchUp(0, kCentre);
        EXPECT_EQ(log, c.expected);
        // Both listeners go with their nodes, so the next case starts with its own two.
        holder->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, OrderIsFixedBelowZeroThenFrontToBackThenFixedAboveZero) {
    // Everyone refuses, so the touch travels the whole list and the log shows the complete order.
    auto refuse = never();
    dispatcher()->addEventListenerWithFixedPriority(touchProbe("fixed+7", false, refuse), 7);
    dispatcher()->addEventListenerWithFixedPriority(touchProbe("fixed-1", false, refuse), -1);
    dispatcher()->addEventListenerWithFixedPriority(touchProbe("fixed+2", false, refuse), 2);
    dispatcher()->addEventListenerWithFixedPriority(touchProbe("fixed-5", false, refuse), -5);
    // Shares priority 2 with an earlier listener; equal priorities are expected in the order they
    // were added.
    dispatcher()->addEventListenerWithFixedPriority(touchProbe("fixed+2b", false, refuse), 2);

    Node* parent = addNode(scene);
    auto bind = [&](const std::string& name, Node* node) {
        dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe(name, false, refuse), node);
    };
    Node* top = addNode(parent, 3);  // arrives first, drawn last among its siblings
    Node* a = addNode(parent, 0);
    Node* a1 = addNode(a, 0);
    Node* b = addNode(parent, 0);
    Node* behind = addNode(parent, -1);
    Node* sibling = addNode(scene);
    // The binding order differs from the expected order on purpose, so that registration alone
    // cannot explain the result.
    bind("parent", parent);
    bind("top", top);
    bind("a", a);
    bind("a1", a1);
    bind("b", b);
    bind("behind", behind);
    bind("sibling", sibling);

    driver.touchDown(0, kCentre);
    // The scene part is the drawing order reversed. sibling was added after parent, so it comes
    // first with nothing beneath it. Then top with z 3, then b, which was added after a at the
    // same z. a1 is a child and so precedes a. parent follows its children of z 0 and above, and
    // behind with z -1 comes after parent.
    EXPECT_EQ(log, (Log{"began:fixed-5:0", "began:fixed-1:0", "began:sibling:0", "began:top:0", "began:b:0",
                        "began:a1:0", "began:a:0", "began:parent:0", "began:behind:0", "began:fixed+2:0",
                        "began:fixed+2b:0", "began:fixed+7:0"}));
    driver.touchUp(0, kCentre);

    // The order follows the tree as it is at the touch, not as it was at registration.
    parent->reorderChild(a, 5);
    log.clear();
    driver.touchDown(0, kCentre);
    // With z 5, a now stands in front of top at z 3, and a1 moves along with it. The listeners
    // themselves were not touched.
    EXPECT_EQ(log, (Log{"began:fixed-5:0", "began:fixed-1:0", "began:sibling:0", "began:a1:0", "began:a:0",
                        "began:top:0", "began:b:0", "began:parent:0", "began:behind:0", "began:fixed+2:0",
                        "began:fixed+2b:0", "began:fixed+7:0"}));
    driver.touchUp(0, kCentre);
}

TEST_F(EventDispatcherTest, HandlersMayRemoveNodesAndListenersMidDispatch) {
    // What a handler may act on. The pointers own nothing, and a case may destroy the nodes they
    // point to.
    struct Nodes {
        Node* parent;
        Node* front;
        EventListener* middleListener;
    };
    struct Case {
        const char* name;
        std::function<void(EventDispatcher*, const Nodes&)> act;
        Log expected;
        // True when the act leaves the front node and its listener alone, as when another listener
        // is removed.
        bool frontListenerStays;
    };
    // other sits directly under the scene, so removing parent silences middle but not other.
    // Removing only the front node leaves both to be asked.
    const Case cases[] = {
        {"removes its own node", [](EventDispatcher*, const Nodes& n) { n.front->removeFromParent(); },
         {"began:front:0", "began:middle:0", "began:other:0"}, false},
        {"removes its parent", [](EventDispatcher*, const Nodes& n) { n.parent->removeFromParent(); },
         {"began:front:0", "began:other:0"}, false},
        {"removes another listener",
         [](EventDispatcher* d, const Nodes& n) { d->removeEventListener(n.middleListener); },
         {"began:front:0", "began:other:0"}, true},
        {"removes every listener", [](EventDispatcher* d, const Nodes&) { d->removeAllEventListeners(); },
         {"began:front:0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the tree holds these nodes, so removing one destroys it inside the handler.
        Node* other = addNode(scene);
        Node* parent = addNode(scene);
        Node* middle = addNode(parent, 0);
        Node* front = addNode(parent, 1);
        // Held here because the test asks the listener about its state after the dispatcher and
        // the node have let go of it.
        RefPtr<EventListenerTouchOneByOne> middleListener = touchProbe("middle", false, never());
        dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("other", false, never()), other);
        dispatcher()->addEventListenerWithSceneGraphPriority(middleListener.get(), middle);
        auto* frontListener = touchProbe("front", false, never());
        // Keeps the listener alive past the death of its node, which happens while its own handler
        // is running.
        RefPtr<EventListenerTouchOneByOne> keepFront = frontListener;
        const Nodes nodes{parent, front, middleListener.get()};
        // The logging handler is saved and called from the new one, so the entry is written before
        // the act changes anything.
        auto began = frontListener->onTouchBegan;
        // Captures this round's locals by reference. That holds because the touch is sent, and the
        // listener unregistered, before the round ends.
        frontListener->onTouchBegan = [&, began](Touch* t, Event* e) {
            began(t, e);
            c.act(dispatcher(), nodes);
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(frontListener, front);
        stepFrames(1);  // drains the pool: from here on only the tree holds the nodes

        log.clear();
        driver.touchDown(0, kCentre);
        driver.touchUp(0, kCentre);
        EXPECT_EQ(log, c.expected);
        // A removed node died in the handler and took its listener with it.
        EXPECT_EQ(frontListener->isRegistered(), c.frontListenerStays);
        // Destroys whatever the act left in place. Afterwards both listeners must be unregistered,
        // and the front one must no longer point to a node.
        scene->removeAllChildren();
        EXPECT_FALSE(frontListener->isRegistered());
        EXPECT_EQ(frontListener->getAssociatedNode(), nullptr);
        EXPECT_FALSE(middleListener->isRegistered());
    }
}

TEST_F(EventDispatcherTest, ListenersAddedMidDispatchHearTheNextEvent) {
    Node* node = addNode(scene);
    auto* first = touchProbe("first", false, never());
    auto began = first->onTouchBegan;
    bool added = false;
    first->onTouchBegan = [&, began](Touch* t, Event* e) {
        began(t, e);
        // The handler runs once per tap, but the late listener is to be added just once.
        if (!added) {
            added = true;
            // Fixed priority 1 comes after the scene's listeners, so a list that took in additions
            // at once would still reach this one during the first tap.
            dispatcher()->addEventListenerWithFixedPriority(touchProbe("late", false, never()), 1);
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(first, node);
    driver.tap(kCentre);
    driver.tap(kCentre);
    // The first tap logs one entry. The second logs two, which shows that the late listener was
    // held back for one event and not lost.
    EXPECT_EQ(log, (Log{"began:first:0", "began:first:0", "began:late:0"}));
}

TEST_F(EventDispatcherTest, TouchesAreTrackedByIdAtTheSameTime) {
    // The two predicates split the screen at x = 427 without overlap, so each touch has exactly
    // one taker.
    auto leftHalf = [](Touch* t) { return t->getLocation().x < 427.f; };
    auto rightHalf = [](Touch* t) { return t->getLocation().x >= 427.f; };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("right", true, rightHalf), addNode(scene, 0));
    // left has the higher z and is asked first. It claims and swallows touch 1, so right does not
    // see it; it refuses touch 2, which then passes on to right.
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("left", true, leftHalf), addNode(scene, 1));

    driver.touchDown(1, Vec2(100.f, 100.f));
    driver.touchDown(2, Vec2(700.f, 100.f));
    driver.touchMove(2, Vec2(710.f, 100.f));
    driver.touchMove(1, Vec2(600.f, 100.f));  // a claimed touch is followed wherever it goes
    driver.touchUp(1, Vec2(600.f, 100.f));
    driver.touchMove(2, Vec2(720.f, 100.f));
    driver.touchUp(2, Vec2(720.f, 100.f));
    // The moves and ends are interleaved on purpose. Touch 1 ends at x = 600, in the right half,
    // and still belongs to left, because the predicate is asked at the start of a touch and not on
    // each move.
    EXPECT_EQ(log, (Log{"began:left:1", "began:left:2", "began:right:2", "moved:right:2", "moved:left:1",
                        "ended:left:1", "moved:right:2", "ended:right:2"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesThatDoNotRunAreSkipped) {
    // Held by the test, because the node spends part of the time outside any tree.
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("child", false, never()), child);
    // True if the listener was asked at all. It refuses the touch, so one entry per tap is enough
    // to tell.
    auto tapped = [&] {
        log.clear();
        driver.tap(kCentre);
        return !log.empty();
    };

    EXPECT_FALSE(tapped()) << "never added to the scene";
    scene->addChild(parent.get());
    EXPECT_TRUE(tapped());
    // The listener stays bound to its node through the exit, so re-adding the parent is enough to
    // make it hear touches again.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(tapped()) << "exited";
    scene->addChild(parent.get());
    EXPECT_TRUE(tapped()) << "runs again";

    // The listener is bound to the child, so the pause has to be recursive to reach it from the
    // parent.
    dispatcher()->pauseEventListenersForTarget(parent.get(), true);
    EXPECT_FALSE(tapped()) << "paused with its parent";
    // Leaves and re-enters the scene while paused, to show that entering does not lift an explicit
    // pause.
    parent->removeFromParent();
    scene->addChild(parent.get());
    EXPECT_FALSE(tapped()) << "a pause outlives an exit and an enter";
    dispatcher()->resumeEventListenersForTarget(parent.get(), true);
    EXPECT_TRUE(tapped());

    dispatcher()->setEnabled(false);
    EXPECT_FALSE(tapped()) << "dispatcher disabled";
    dispatcher()->setEnabled(true);
    EXPECT_TRUE(tapped());
}

TEST_F(EventDispatcherTest, AClaimDoesNotOutliveItsTouch) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node.get());
    // Read by the probe at each touch, so the same listener can claim one touch and refuse the
    // next.
    bool claim = true;
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("a", false, [&](Touch*) { return claim; }),
                                                         node.get());
    // Uses id 0 again, the id of the touch whose end went missing. If the old claim were still
    // recorded, the move or the end would be delivered and the log would hold more than the began
    // entry.
    auto refusedTouchStaysRefused = [&] {
        claim = false;
        log.clear();
        driver.touchDown(0, kCentre);
        driver.touchMove(0, kCentre + Vec2(1.f, 1.f));
        driver.touchUp(0, kCentre);
        claim = true;
        return log == Log{"began:a:0"};
    };

    driver.touchDown(0, kCentre);
    node->removeFromParent();
    driver.touchUp(0, kCentre);  // the claimer is off the scene and never hears the end
    scene->addChild(node.get());
    EXPECT_TRUE(refusedTouchStaysRefused()) << "end reached nobody";

    // Second way to lose an end: the node stays in the scene, but the dispatcher is disabled when
    // the finger lifts.
    driver.touchDown(0, kCentre);
    dispatcher()->setEnabled(false);
    driver.touchUp(0, kCentre);  // the end is lost altogether
    dispatcher()->setEnabled(true);
    EXPECT_TRUE(refusedTouchStaysRefused()) << "end lost";
}

TEST_F(EventDispatcherTest, RemovalByTargetReachesTheSubtreeOnlyWhenRecursive) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    // The references let the test ask a listener whether it is registered after the dispatcher has
    // dropped it.
    RefPtr<EventListener> onParent = touchProbe("parent");
    RefPtr<EventListener> onChild = touchProbe("child");
    RefPtr<EventListener> fixed = touchProbe("fixed");
    dispatcher()->addEventListenerWithSceneGraphPriority(onParent.get(), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(onChild.get(), child);
    dispatcher()->addEventListenerWithFixedPriority(fixed.get(), 1);

    dispatcher()->removeEventListenersForTarget(parent);
    EXPECT_FALSE(onParent->isRegistered());
    EXPECT_TRUE(onChild->isRegistered());
    // A removed listener may be registered again, which puts both back in place for the recursive
    // removal.
    dispatcher()->addEventListenerWithSceneGraphPriority(onParent.get(), parent);
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(onParent->isRegistered());
    EXPECT_FALSE(onChild->isRegistered());
    // A fixed-priority listener belongs to no node, so removal by target must pass it by even when
    // recursive.
    EXPECT_TRUE(fixed->isRegistered());
}

TEST_F(EventDispatcherTest, BadRegistrationsAreRefusedWithALogLine) {
    Node* node = addNode(scene);
    auto* registered = touchProbe("once", false, never());
    dispatcher()->addEventListenerWithSceneGraphPriority(registered, node);
    // line is a fragment that the log output must contain, not the complete message.
    struct Case {
        const char* name;
        std::function<void()> add;
        const char* line;
    };
    // Offered in two bad registrations and refused both times, so it must still be unregistered at
    // the end.
    auto* unbound = touchProbe("unbound");
    const Case cases[] = {
        {"fixed priority 0", [&] { dispatcher()->addEventListenerWithFixedPriority(unbound, 0); }, "fixed priority 0"},
        {"null node", [&] { dispatcher()->addEventListenerWithSceneGraphPriority(unbound, nullptr); }, "needs a node"},
        {"null listener", [&] { dispatcher()->addEventListenerWithFixedPriority(nullptr, 3); }, "null listener"},
        {"added twice", [&] { dispatcher()->addEventListenerWithFixedPriority(registered, 3); }, "already registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by an earlier refusal cannot satisfy a
        // later check.
        LogCapture capture;
        c.add();
        EXPECT_TRUE(capture.contains(c.line));
    }
    EXPECT_FALSE(unbound->isRegistered());
    // The refused second registration must not disturb the first: the node stays bound, and the
    // priority stays 0, the value that is refused as a fixed priority.
    EXPECT_EQ(registered->getAssociatedNode(), node);
    EXPECT_EQ(registered->getFixedPriority(), 0);
    driver.tap(kCentre);
    EXPECT_EQ(log, (Log{"began:once:0"})) << "the listener added twice is called once";
}

TEST_F(EventDispatcherTest, KeysReachEveryListenerInOrderUntilStopped) {
    dispatcher()->addEventListenerWithFixedPriority(keyProbe("late"), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe("back"), addNode(scene, 0));
    Node* front = addNode(scene, 1);
    auto* frontKeys = keyProbe("front");
    dispatcher()->addEventListenerWithSceneGraphPriority(frontKeys, front);
    dispatcher()->addEventListenerWithFixedPriority(keyProbe("early"), -1);
    // Has no parent and does not run, so its probe must be missing from both logs.
    RefPtr<Node> offstage = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(keyProbe("offstage"), offstage.get());

    driver.key(Key::KEY_SPACE);
    // Pressed and released are two separate passes over the same order: below zero, front to back,
    // above zero. Unlike a touch, a key needs no claim to bring its release.
    EXPECT_EQ(log, (Log{"pressed:early:59", "pressed:front:59", "pressed:back:59", "pressed:late:59",
                        "released:early:59", "released:front:59", "released:back:59", "released:late:59"}));

    auto pressed = frontKeys->onKeyPressed;
    frontKeys->onKeyPressed = [pressed](Key code, Event* e) {
        pressed(code, e);
        // Ends the current pass after front. The release is an event of its own, so back and late
        // still hear it although they missed the press.
        e->stopPropagation();
    };
    log.clear();
    driver.key(Key::KEY_BACK);
    EXPECT_EQ(log, (Log{"pressed:early:6", "pressed:front:6", "released:early:6", "released:front:6",
                        "released:back:6", "released:late:6"}));
}

TEST_F(EventDispatcherTest, NothingIsDeliveredDuringATransition) {
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("old"), addNode(scene));
    // A fixed listener is bound to neither scene, so its silence shows that the whole dispatcher
    // holds back and not just the listeners of the scenes involved.
    dispatcher()->addEventListenerWithFixedPriority(keyProbe("fixed"), -1);
    Scene* next = Scene::create();
    // Bound before its scene runs; it becomes reachable once the fade has brought that scene in.
    dispatcher()->addEventListenerWithSceneGraphPriority(touchProbe("new"), addNode(next));
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    // The replacement takes effect during a frame, so the transition exists only after this step.
    stepFrames(1);
    ASSERT_TRUE(Director::getInstance()->isInTransition());

    driver.tap(kCentre);
    driver.key(Key::KEY_BACK);
    EXPECT_TRUE(log.empty());

    // The fade lasts 0.5 s, or 30 frames, so 40 more are enough to see it finished.
    stepFrames(40);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    driver.tap(kCentre);
    // The events sent during the fade were dropped and not queued: the log holds just the new tap.
    // The old scene's probe is gone with its scene.
    EXPECT_EQ(log, (Log{"began:new:0", "ended:new:0"}));
}

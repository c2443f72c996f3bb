/*
 * Runs the action manager against real nodes and compares the outcome with a shared log. Probe
 * actions log their start and stop, probe nodes log their destruction, and marks add the frame
 * number, so one ordered log shows sequence, timing and lifetime together. Time moves through
 * stepFrames at 1/60 s a frame, so durations in the tests translate directly into frame counts.
 * The two table-driven tests reuse one fixture for all their cases, so each round clears the log,
 * builds new nodes and empties the scene afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "ActionProbes.h"
#include "engine/base/AutoreleasePool.h"

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Log;
using actiontest::ProbeAction;
using actiontest::ProbeNode;

namespace {

class ActionManagerTest : public ActionFixture {
protected:
    ActionManager* manager() { return Director::getInstance()->getActionManager(); }
    // The node is autoreleased, so once the pool drains the returned pointer is good only while
    // the tree, the manager or a RefPtr still holds the node.
    ProbeNode* addProbe(const std::string& name, Node* parent = nullptr) {
        ProbeNode* n = ProbeNode::create(name, &log);
        (parent ? parent : scene)->addChild(n);
        return n;
    }
    // The hook runs inside the action's own update, which lets a test stop actions or clear the
    // manager while the manager is stepping.
    ProbeAction* probe(const std::string& name, float duration, std::function<void(float)> onUpdate = nullptr) {
        return ProbeAction::create(name, duration, &log, std::move(onUpdate));
    }
};

}  // namespace

TEST_F(ActionManagerTest, TagsFindAndStopActionsPerTarget) {
    Node* a = addProbe("A");
    Node* b = addProbe("B");
    Action* move = a->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    move->setTag(5);
    Action* other = b->runAction(probe("P", 1.f));
    // The same tag on two targets shows that a lookup is confined to the node it is made on.
    other->setTag(5);
    // The untagged rotation tells stopping one action from stopping all: a's count must fall from
    // 2 to 1, not to 0.
    a->runAction(RotateBy::create(1.f, 90.f));
    EXPECT_EQ(a->getActionByTag(5), move);
    EXPECT_EQ(b->getActionByTag(5), other);
    EXPECT_EQ(a->getActionByTag(6), nullptr);
    EXPECT_EQ(a->getNumberOfRunningActions(), 2u);
    // 30 frames are 0.5 s, half of the one-second move, so x has reached 30 of 60 when the move is
    // stopped.
    stepFrames(30);
    b->stopActionByTag(5);
    a->stopActionByTag(5);
    EXPECT_EQ(log, (Log{"start:P", "stop:P"}));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    stepFrames(30);
    // The rotation used these last 30 frames to reach its end, while x must still be where the
    // stop left it.
    EXPECT_NEAR(a->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(a->getRotation(), 90.f);
    EXPECT_EQ(a->getActionByTag(5), nullptr);
}

TEST_F(ActionManagerTest, PausingOneTargetHoldsOnlyItsActions) {
    Node* a = addProbe("A");
    Node* b = addProbe("B");
    for (Node* n : {a, b}) n->runAction(MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    // The move covers 30 units in 30 frames, so x equals the number of frames the action has run.
    stepFrames(10);
    manager()->pauseTarget(a);
    EXPECT_TRUE(manager()->isTargetPaused(a));
    stepFrames(10);
    EXPECT_NEAR(a->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 20.f, 1e-3);
    manager()->resumeTarget(a);
    // a ran 10 frames before the pause; 19 more make 29 of 30, so the action must still be there.
    // The next frame ends it and removes it within that same frame.
    stepFrames(19);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(a->getPositionX(), 30.f);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PauseAllReturnsOnlyTheTargetsItPausedAndResumeTargetsRestoresThem) {
    Node* a = addProbe("A");
    Node* b = addProbe("B");
    Node* c = addProbe("C");
    addProbe("D");  // no actions
    for (Node* n : {a, b, c}) n->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    // b is paused beforehand, so the returned list must leave it out. If it were listed,
    // resumeTargets would wake a node that someone else had paused.
    b->pause();
    std::vector<RefPtr<Node>> paused = manager()->pauseAllRunningActions();
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_EQ(paused[0].get(), a);
    EXPECT_EQ(paused[1].get(), c);
    // At 60 units a second these five frames would move each node by 5 if the pause had failed.
    stepFrames(5);
    for (Node* n : {a, b, c}) EXPECT_EQ(n->getPositionX(), 0.f);
    manager()->resumeTargets(paused);
    stepFrames(5);
    EXPECT_FALSE(manager()->isTargetPaused(a));
    EXPECT_TRUE(manager()->isTargetPaused(b));
    EXPECT_NEAR(a->getPositionX(), 5.f, 1e-3);
    EXPECT_EQ(b->getPositionX(), 0.f);
    EXPECT_NEAR(c->getPositionX(), 5.f, 1e-3);
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheirNodeIsOutOfTheRunningScene) {
    Node* n = Node::create();
    n->runAction(MoveBy::create(0.5f, Vec2(30.f, 0.f)));
    // No parent holds n while these frames drain the pool. The manager's hold on a target with
    // actions keeps it alive.
    stepFrames(5);
    EXPECT_EQ(n->getPositionX(), 0.f);
    scene->addChild(n);
    stepFrames(5);
    // This reference covers the time without a parent and is given back once the scene holds the
    // node again.
    n->retain();
    // Passing false leaves the action in place instead of cleaning it up, so the move waits at 5
    // units and later goes on from there.
    n->removeFromParentAndCleanup(false);
    stepFrames(5);
    EXPECT_NEAR(n->getPositionX(), 5.f, 1e-3);
    scene->addChild(n);
    n->release();
    // 5 frames before the removal and 25 now make the full 30, so the move ends exactly on its
    // target value.
    stepFrames(25);
    EXPECT_EQ(n->getPositionX(), 30.f);
}

TEST_F(ActionManagerTest, TargetLivesWhileItHasActions) {
    ProbeNode* n = addProbe("N");
    // The delay is there just to give the node an action; no frame is stepped, so it cannot finish
    // by itself.
    n->runAction(DelayTime::create(1.f));
    scene->removeChild(n, false);
    // The tree's reference went with removeChild and the pool's goes here, which leaves the
    // manager's.
    AutoreleasePool::shared().drain();
    EXPECT_TRUE(log.empty());
    // Stopping the last action gives up the last reference, so n must not be used after this call.
    n->stopAllActions();
    EXPECT_EQ(log, (Log{"dead:N"}));
}

// Whatever way an action ends, its stop runs once.
TEST_F(ActionManagerTest, StopRunsOnceHoweverTheActionEnds) {
    using T = std::decay_t<decltype(*this)>;
    // Cases receive the fixture as T, the test's own class, because C++ does not allow its
    // protected helpers to be called through a reference to the base class.
    struct Case {
        const char* name;
        std::function<void(T&, Node*)> run;
    };
    const Case cases[] = {
        {"FinishedThenStopped", [](T& t, Node* n) {
             Action* p = n->runAction(t.probe("P", 0.1f));
             // The manager lets go of the action when it finishes after 6 frames (0.1 s). This
             // reference keeps the pointer good for the late stopAction.
             p->retain();
             t.stepFrames(6);
             n->stopAction(p);
             n->stopAllActions();
             p->release();
         }},
        {"StoppedByTagThenCleanedUp", [](T& t, Node* n) {
             n->runAction(t.probe("P", 1.f))->setTag(3);
             t.stepFrames(2);
             n->stopActionByTag(3);
             n->cleanup();
         }},
        {"StopsItselfInItsUpdate", [](T& t, Node* n) {
             n->runAction(t.probe("P", 1.f, [n](float) { n->stopAllActions(); }));
             t.stepFrames(2);
         }},
        {"StopsItselfInItsLastUpdate", [](T& t, Node* n) {
             // With duration 0 the first update is also the last, so the stop asked for by the
             // hook and the stop at the natural end meet in one step.
             n->runAction(t.probe("P", 0.f, [n](float) { n->stopAllActions(); }));
             t.stepFrames(2);
         }},
        {"ManagerClearedInItsUpdate", [](T& t, Node* n) {
             n->runAction(t.probe("P", 1.f, [&t](float) { t.manager()->removeAllActions(); }));
             t.stepFrames(2);
         }},
        {"NodeRemovedWhilePaused", [](T& t, Node* n) {
             n->runAction(t.probe("P", 1.f));
             t.stepFrames(1);
             // A paused action is no longer stepped, so its stop has to come from the cleanup that
             // goes with the removal.
             n->pause();
             n->removeFromParent();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Node* n = addProbe("N");
        c.run(*this, n);
        scene->removeAllChildren();
        stepFrames(1);
        // The log also holds the start of P and the death of N, so only the stop entries are
        // counted.
        EXPECT_EQ(std::count(log.begin(), log.end(), "stop:P"), 1);
    }
}

// Actions and their callbacks change the tree and the manager while it steps. Nothing may
// touch freed memory (see the sanitizer build), steps removed meanwhile do not run, and actions
// added meanwhile start on the next frame.
TEST_F(ActionManagerTest, CallbacksMayChangeTargetsActionsAndNodesDuringTheStep) {
    using T = std::decay_t<decltype(*this)>;
    // These pointers own nothing. A case that needs a node to outlive its removal has to take a
    // RefPtr itself.
    struct Nodes {
        Node* parent;  // "P", in the scene
        Node* a;       // "A", child of P
        Node* b;       // "B", in the scene
    };
    struct Case {
        const char* name;
        std::function<void(T&, const Nodes&)> setup;
        Log expected;  // after three frames
    };
    // Logs "<name>@<frame>" every frame.
    auto tick = [](T& t, const std::string& name) {
        // The delay gives each round a length of one frame; a mark alone takes no time, so
        // repeating it would not be tied to frames.
        return RepeatForever::create(Sequence::create(DelayTime::create(1.f / 60.f), t.mark(name)));
    };
    const Case cases[] = {
        {"RemoveSelfEndsTheRestOfItsSequence", [](T& t, const Nodes& n) {
             // The removal cancels a2 in the same sequence and also a3, a separate action that was
             // due later in this frame.
             n.a->runAction(Sequence::create(t.mark("a1"), RemoveSelf::create(), t.mark("a2")));
             n.a->runAction(t.mark("a3"));
         }, {"a1@1", "dead:A"}},
        {"CallbackRemovesItsNode", [](T& t, const Nodes& n) {
             Node* a = n.a;
             a->runAction(Sequence::create(CallFunc::create([a] { a->removeFromParent(); }), t.mark("a2")));
         }, {"dead:A"}},
        {"CallbackRemovesItsParent", [tick](T& t, const Nodes& n) {
             Node* parent = n.parent;
             // The parent's own tick is due after a's action in the same frame and must not log. P
             // is reported before A because the ProbeNode destructor logs before the base class
             // releases the children.
             n.a->runAction(Sequence::create(CallFunc::create([parent] { parent->removeFromParent(); }), t.mark("a2")));
             parent->runAction(tick(t, "p"));
         }, {"dead:P", "dead:A"}},
        {"CallbackDropsTheLastOtherReference", [](T& t, const Nodes& n) {
             RefPtr<Node> keep(n.a);
             // The lambda is mutable so that it can drop its captured reference while it is still
             // running, after the tree has already let the node go.
             n.a->runAction(Sequence::create(CallFunc::create([keep]() mutable {
                                                 keep->removeFromParent();
                                                 keep.reset();
                                             }),
                                             t.mark("a2")));
         }, {"dead:A"}},
        {"ActionHoldsTheLastReference", [](T& t, const Nodes& n) {
             RefPtr<Node> keep(n.a);
             // The callback holds the node that its own action runs on, so the reference goes away
             // only when the action does. The one-second delay keeps it from firing within the
             // three frames.
             n.a->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.f), CallFunc::create([keep] {}))));
             n.a->runAction(Sequence::create(t.mark("a1"), RemoveSelf::create()));
         }, {"a1@1", "dead:A"}},
        {"CallbackStopsEverythingOnItsTarget", [tick](T& t, const Nodes& n) {
             Node* a = n.a;
             a->runAction(Sequence::create(t.mark("a1"), CallFunc::create([a] { a->stopAllActions(); }), t.mark("a2")));
             a->runAction(tick(t, "a3"));
             n.b->runAction(t.mark("b"));
         }, {"a1@1", "b@1"}},
        {"CallbackAddsActionsAndNodes", [](T& t, const Nodes& n) {
             Node* a = n.a;
             Node* b = n.b;
             // One action goes to the current target, one to a target still to be stepped in this
             // frame and one to a new node. All three must wait for frame 2.
             a->runAction(CallFunc::create([&t, a, b] {
                 a->runAction(t.mark("a-new"));
                 b->runAction(t.mark("b-new"));
                 Node* c = ProbeNode::create("C", &t.log);
                 t.scene->addChild(c);
                 c->runAction(t.mark("c-new"));
             }));
             b->runAction(DelayTime::create(1.f));  // b is stepped after a in the same frame
         }, {"a-new@2", "b-new@2", "c-new@2"}},
        {"CallbackStopsALaterTargetsAction", [](T& t, const Nodes& n) {
             Node* b = n.b;
             n.a->runAction(CallFunc::create([b] { b->stopActionByTag(1); }));
             // Q logs its start as soon as it is run, before the first frame. It is stopped ahead
             // of its first update, so no update entry may appear.
             b->runAction(t.probe("Q", 1.f, [&t](float) { t.log.push_back("update:Q"); }))->setTag(1);
         }, {"start:Q", "stop:Q"}},
        {"CallbackRemovesALaterTarget", [tick](T& t, const Nodes& n) {
             Node* b = n.b;
             n.a->runAction(CallFunc::create([b] { b->removeFromParent(); }));
             b->runAction(tick(t, "b"));
         }, {"dead:B"}},
        {"CallbackPausesALaterTarget", [tick](T& t, const Nodes& n) {
             Node* b = n.b;
             n.a->runAction(CallFunc::create([b] { b->pause(); }));
             b->runAction(tick(t, "b"));
         }, {}},
        {"CallbackRestartsItsOwnSequence", [](T& t, const Nodes& n) {
             Node* a = n.a;
             // The callback is built before runAction returns the sequence it must restart, so it
             // reads the pointer from a shared slot filled in afterwards.
             auto self = std::make_shared<Action*>(nullptr);
             auto restarted = std::make_shared<bool>(false);
             *self = a->runAction(Sequence::create(t.mark("a1"), CallFunc::create([a, self, restarted] {
                                                       // Without this guard each run would restart the
                                                       // sequence again and a2 would not be reached.
                                                       if (*restarted) return;
                                                       *restarted = true;
                                                       // The sequence is stopped and run again from inside
                                                       // itself. The rest of the first run is dropped, and
                                                       // the second counts as newly added, so a1 logs again
                                                       // at frame 2.
                                                       a->stopAction(*self);
                                                       a->runAction(*self);
                                                   }),
                                                   t.mark("a2")));
         }, {"a1@1", "a1@2", "a2@2"}},
        {"CallbackClearsTheManager", [tick](T& t, const Nodes& n) {
             n.a->runAction(CallFunc::create([&t] { t.manager()->removeAllActions(); }));
             n.b->runAction(tick(t, "b"));
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Earlier cases have already used up frames; counting afresh lets each expected log start
        // at frame 1.
        restartFrameCount();
        Nodes nodes{};
        nodes.parent = addProbe("P");
        nodes.a = addProbe("A", nodes.parent);
        nodes.b = addProbe("B");
        c.setup(*this, nodes);
        // Only the tree and the manager hold the nodes now.
        AutoreleasePool::shared().drain();
        stepFrames(3);
        EXPECT_EQ(log, c.expected);
        // Comes after the comparison, so the deaths caused by this clean-up are not part of what a
        // case expects.
        scene->removeAllChildren();
        stepFrames(1);
    }
}

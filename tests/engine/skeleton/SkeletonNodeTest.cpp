/*
 * Steps real skeleton nodes through a running scene with chosen frame lengths and checks what
 * comes out: listener calls written as text lines, bone and slot geometry, and engine log
 * messages. Most tests add a node, attach the recording listeners, start an animation, step
 * frames, then compare the log line by line, so the order of reports is tested as well as their
 * content. Listeners append to one log per test, which is why tests clear it between phases and
 * remove nodes before trying the next export form. The frame lengths are picked to land on or
 * between keys; changing one changes the expected lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/Slot.h"
#include "support/FileSandbox.h"

using namespace engine;
using namespace engine::skel;
using skeletontest::Form;
using skeletontest::forms;
using skeletontest::record;
using Lines = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture object for each test, so the log starts empty every time and
// only loops inside a test have to clear it.
class SkeletonNodeTest : public skeletontest::SkeletonFixture {
protected:
    // Outlives the nodes whose listeners write to it.
    Lines log;
};

// The fields are track, event name, int, float printed with %g, and string. Both belong to "walk";
// the "shot" key of "attack" carries int 1 and an empty string, so the two animations can be told
// apart in a log.
const char* kStep = "event:0:step:7:0.5:dust";  // the key overrides the int only
const char* kShot = "event:0:shot:0:0:bang";    // the key overrides the string only

// Tells when the node that holds it as user object is destroyed.
class Sentinel : public Ref {
public:
    // Keeps the pointer only, so the flag must live longer than the sentinel; the destructor
    // writes through it.
    explicit Sentinel(bool* gone) : m_gone(gone) {}
    ~Sentinel() override { *m_gone = true; }

private:
    bool* m_gone;
};

// Uses EXPECT and not ASSERT, so all four numbers are compared even after a mismatch. Failures are
// reported at these lines, and it takes the caller's SCOPED_TRACE to tell which form was being
// checked.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

}  // namespace

// Ten frames of 0.25 s pass 0, 0.5, 1, 1.5, 2 and 2.5 s. A key that a frame lands on exactly is
// reported in that frame, so the last "shot" at 2.5 s is there, and at 1 s the completion comes
// before the "step" of the new loop.
TEST_F(SkeletonNodeTest, LoopingAnimationReportsEveryKeyAndLoopEnd) {
    for (const Form& form : forms()) {
        SCOPED_TRACE(form.name);
        log.clear();
        SkeletonNode* node = addSkeleton(form);
        ASSERT_NE(node, nullptr);
        record(node, &log);
        ASSERT_NE(node->setAnimation(0, "walk", true), nullptr);
        stepFrames(10, 0.25f);  // 2.5 s of a 1 s loop with keys at 0 and 0.5
        EXPECT_EQ(log, (Lines{"start:0", kStep, kShot, "complete:0:1", kStep, kShot, "complete:0:2", kStep,
                              kShot}));
        // The scene would go on stepping a node left in it, and its listeners would write into the
        // same log during the next form.
        node->removeFromParent();
    }
}

// Sharing has two routes: handing over the data of a living node, and creating from the same files
// again while the first node still exists. Both must end at the same data pointer.
TEST_F(SkeletonNodeTest, NodesMadeFromAnotherNodesDataShareIt) {
    SkeletonNode* first = addSkeleton(forms()[0]);
    ASSERT_NE(first, nullptr);
    SkeletonNode* second = SkeletonNode::createWithData(first->getSkeletonData());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getSkeletonData(), first->getSkeletonData());
    EXPECT_EQ(addSkeleton(forms()[0])->getSkeletonData(), first->getSkeletonData());
    // Each node has its own pose over the shared data.
    second->findBone("arm")->setRotation(10.f);
    // 90 is the arm's setup rotation, untouched by the write to the other node's bone.
    EXPECT_FLOAT_EQ(first->findBone("arm")->getRotation(), 90.f);

    // Started only here because the whole list of messages is compared below; anything logged
    // earlier would break the match.
    LogCapture capture;
    EXPECT_EQ(SkeletonNode::createWithData(nullptr), nullptr);
    EXPECT_EQ(SkeletonNode::create("missing.json", forms()[0].atlas), nullptr);
    EXPECT_EQ(SkeletonNode::create(forms()[0].json, "missing.atlas"), nullptr);
    EXPECT_EQ(capture.engineTexts(), (Lines{"skeleton: a skeleton node asked for without data",
                                            "skeleton: skeleton file \"missing.json\" not found",
                                            "skeleton: atlas file \"missing.atlas\" not found"}));
}

// The same 2.5 s as in the ten-frame test, taken in one frame, must give the same lines: the
// result may not depend on how time is cut up. The animation time is the remainder, 2.5 - 2 loops
// of 1 s = 0.5.
TEST_F(SkeletonNodeTest, LongFrameReportsEveryCrossedKeyInOrder) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    node->setAnimation(0, "walk", true);
    stepFrames(1, 2.5f);
    EXPECT_EQ(log, (Lines{"start:0", kStep, kShot, "complete:0:1", kStep, kShot, "complete:0:2", kStep, kShot}));
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getAnimationTime(), 0.5f);
}

// "attack" lasts 0.4 s and is stepped for 1.2 s, three times its length, yet completes once. The
// entry stays current with its time held at 0.4 and the arm at setup 90 + 45 = 135, and no "end"
// is reported until something replaces or clears it.
TEST_F(SkeletonNodeTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    node->setAnimation(0, "attack", false);
    stepFrames(12, 0.1f);
    EXPECT_EQ(log, (Lines{"start:0", "event:0:shot:1:0:", "complete:0:1"}));
    ASSERT_NE(node->getCurrent(0), nullptr);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "attack");
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getAnimationTime(), 0.4f);
    EXPECT_FLOAT_EQ(node->findBone("arm")->getRotation(), 135.f);
}

// The end of the old entry is reported inside setAnimation, but the start of the new one waits for
// the next update. Code that relies on "start" therefore can't expect it when the call returns.
TEST_F(SkeletonNodeTest, SettingThePlayingAnimationAgainRestartsIt) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    node->setAnimation(0, "walk", true);
    stepFrames(2, 0.25f);
    log.clear();
    TrackEntry* again = node->setAnimation(0, "walk", true);
    EXPECT_EQ(log, Lines{"end:0"}) << "the old entry ends inside the call";
    EXPECT_EQ(node->getCurrent(0), again);
    EXPECT_EQ(again->getTrackTime(), 0.0);
    stepFrames(1, 0.25f);
    EXPECT_EQ(log, (Lines{"end:0", "start:0", kStep}));
}

// Time past a switch is handed on, not lost. Two frames make 0.5 s; "attack" uses 0.4, so "walk"
// begins with 0.1. The next frame brings it to 0.35, and as the second "attack" is due at 0.3 it
// starts with 0.05, too early for its own "shot" key.
TEST_F(SkeletonNodeTest, QueuedAnimationsTakeOverWithTheTimeLeftOver) {
    SkeletonNode* node = addSkeleton(forms()[1]);
    record(node, &log);
    node->setAnimation(0, "attack", false);
    TrackEntry* walk = node->addAnimation(0, "walk", true);  // after one loop of "attack" (0.4 s)
    node->addAnimation(0, "attack", false, 0.3f);           // 0.3 s after "walk" starts
    stepFrames(2, 0.25f);
    EXPECT_EQ(log, (Lines{"start:0", "event:0:shot:1:0:", "complete:0:1", "end:0", "start:0", kStep}));
    EXPECT_EQ(node->getCurrent(0), walk);
    EXPECT_NEAR(walk->getTrackTime(), 0.1, 1e-6);
    log.clear();
    stepFrames(1, 0.25f);  // "walk" reaches 0.35
    EXPECT_EQ(log, (Lines{"end:0", "start:0"}));
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "attack");
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), 0.05, 1e-6);

    // On an empty track the delay holds the track time back.
    log.clear();
    // The start is reported in the first frame although the entry is still waiting. Two frames of
    // 0.25 s use up the 0.5 s delay exactly, which leaves the track time at 0; the third takes it
    // past the "shot" key.
    node->addAnimation(1, "attack", false, 0.5f);
    stepFrames(2, 0.25f);
    EXPECT_EQ(log, (Lines{"event:0:shot:1:0:", "start:1", "complete:0:1"})) << "track 0 reports first";
    EXPECT_EQ(node->getCurrent(1)->getTrackTime(), 0.0);
    stepFrames(1, 0.25f);
    EXPECT_EQ(log.back(), "event:1:shot:1:0:");
}

TEST_F(SkeletonNodeTest, ClearingTracksEndsWhatPlaysAndRestoresTheSetupPose) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    node->setAnimation(0, "walk", true);
    node->setAnimation(1, "attack", false);
    stepFrames(1, 0.25f);
    // Proves the animation has moved the root, without which the later check for x 0 would pass
    // even if clearing restored nothing.
    EXPECT_NE(node->findBone("root")->getX(), 0.f);
    log.clear();
    node->clearTrack(1);
    EXPECT_EQ(log, Lines{"end:1"});
    EXPECT_EQ(node->getCurrent(1), nullptr);
    ASSERT_NE(node->getCurrent(0), nullptr);
    // Track 1 is already empty and so isn't reported a second time. The setup pose is back as soon
    // as the call returns, with no frame in between.
    node->clearTracks();
    EXPECT_EQ(log, (Lines{"end:1", "end:0"}));
    EXPECT_EQ(node->getCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(node->findBone("root")->getX(), 0.f);
    EXPECT_FLOAT_EQ(node->findBone("arm")->getRotation(), 90.f);
    stepFrames(8, 0.25f);
    EXPECT_EQ(log.size(), 2u) << "nothing plays";
}

// Two frames of 0.25 s at scale 2 make one full second: both keys, the loop end and the first key
// of the next loop, five lines in all. Scale 0 freezes time, and the refused values at the end
// leave that 0 in place.
TEST_F(SkeletonNodeTest, TimeScaleMultipliesTime) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    node->setAnimation(0, "walk", true);
    node->setTimeScale(2.f);
    stepFrames(2, 0.25f);
    EXPECT_EQ(log, (Lines{"start:0", kStep, kShot, "complete:0:1", kStep}));
    node->setTimeScale(0.f);
    stepFrames(4, 0.25f);
    EXPECT_EQ(log.size(), 5u);
    LogCapture capture;
    node->setTimeScale(-1.f);
    node->setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(capture.engineTexts().size(), 2u);
    EXPECT_TRUE(capture.contains("time scale -1 refused"));
    EXPECT_EQ(node->getTimeScale(), 0.f);
}

// The 2 s spent paused aren't caught up on resuming: the track goes from 0.25 to 0.5, which is
// just enough for "shot".
TEST_F(SkeletonNodeTest, PausedNodeStandsStillUntilResumed) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    node->setAnimation(0, "walk", true);
    stepFrames(1, 0.25f);
    node->pause();
    stepFrames(8, 0.25f);
    EXPECT_EQ(log, (Lines{"start:0", kStep}));
    EXPECT_FLOAT_EQ(static_cast<float>(node->getCurrent(0)->getTrackTime()), 0.25f);
    node->resume();
    stepFrames(1, 0.25f);
    EXPECT_EQ(log.back(), kShot);
}

TEST_F(SkeletonNodeTest, KeepsAdvancingAfterRemovalWithCleanupAndANewParent) {
    // The extra reference keeps the node alive while it has no parent; the scene's would otherwise
    // be the last one.
    RefPtr<SkeletonNode> node(addSkeleton(forms()[2]));
    record(node.get(), &log);
    node->setAnimation(0, "walk", true);
    stepFrames(1, 0.25f);
    node->removeFromParent();  // with cleanup: the scheduled update goes
    stepFrames(4, 0.25f);
    EXPECT_EQ(log, (Lines{"start:0", kStep}));
    Node* parent = Node::create();
    scene->addChild(parent);
    // Entering the scene again is enough to get the node stepped, with no call to restart it. The
    // track carries on from 0.25 and the 1 s spent outside doesn't count.
    parent->addChild(node.get());
    stepFrames(1, 0.25f);
    EXPECT_EQ(log, (Lines{"start:0", kStep, kShot}));
}

// The first completion comes at 1 s of a 2.5 s frame, so the node still has 1.5 s to work through
// when the listener acts. Each case cuts off further reports for that frame, and a new animation
// set there doesn't report its start until a later update. Removal alone reports no "end";
// clearing the tracks does.
TEST_F(SkeletonNodeTest, ListenersMayChangeOrDropTheNodeMidUpdate) {
    struct Case {
        const char* name;
        std::function<void(SkeletonNode*)> onFirstLoop;  // run by the first completion
        Lines expected;                                  // over one 2.5 s frame
        bool survives;
    };
    const Case cases[] = {
        {"set another animation", [](SkeletonNode* n) { n->setAnimation(0, "attack", false); },
         {"start:0", kStep, kShot, "complete:0:1", "end:0"}, true},
        {"clear the tracks", [](SkeletonNode* n) { n->clearTracks(); },
         {"start:0", kStep, kShot, "complete:0:1", "end:0"}, true},
        {"empty the listeners", [](SkeletonNode* n) {
             // Replaces the listener that is running this very line, along with the node pointer
             // and the action captured in it.
             n->setCompleteListener(nullptr);
             n->setEventListener(nullptr);
         },
         {"start:0", kStep, kShot, "complete:0:1"}, true},
        {"pause", [](SkeletonNode* n) { n->pause(); }, {"start:0", kStep, kShot, "complete:0:1"}, true},
        {"remove from the scene", [](SkeletonNode* n) { n->removeFromParent(); },
         {"start:0", kStep, kShot, "complete:0:1"}, false},
        {"swap out as a trial vehicle does", [](SkeletonNode* n) {
             n->pause();
             n->clearTracks();
             n->setCompleteListener(nullptr);
             n->setEventListener(nullptr);
             n->removeFromParent();
         },
         {"start:0", kStep, kShot, "complete:0:1", "end:0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SkeletonNode* node = addSkeleton(forms()[0]);  // held by the scene only
        record(node, &log);
        auto action = c.onFirstLoop;
        Lines* out = &log;
        // Takes the place of the completion listener set by record and writes the same text, then
        // acts on the first loop only. The line is logged before the action, so "complete"
        // precedes any "end" the action causes.
        node->setCompleteListener([node, action, out](int track, int loops) {
            out->push_back("complete:" + std::to_string(track) + ":" + std::to_string(loops));
            if (loops == 1) action(node);
        });
        bool gone = false;
        auto* sentinel = new Sentinel(&gone);
        node->setUserObject(sentinel);
        // Drops the reference from creation, leaving the node's as the last, so the sentinel goes
        // exactly when the node does.
        sentinel->release();
        node->setAnimation(0, "walk", true);
        stepFrames(1, 2.5f);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(gone, !c.survives) << "a node its scene let go is gone after the update";
        if (c.survives) {
            stepFrames(2, 0.25f);  // and it goes on without fault
            // Destroys the node while its flag is still in scope. Left to the scene's teardown,
            // the sentinel would write to a variable that no longer exists.
            node->removeFromParent();
        }
    }
}

// Restarting from inside "shot" drops the rest of the 2.5 s frame: the old entry ends at once and
// the new one starts with the next frame. Each frame therefore gives one start, "step", "shot" and
// end, and no loop is ever completed.
TEST_F(SkeletonNodeTest, EventListenerMayRestartItsOwnAnimation) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    record(node, &log);
    Lines* out = &log;
    node->setEventListener([node, out](int, const SkeletonEvent& e) {
        out->push_back(e.name);
        if (e.name == "shot") node->setAnimation(0, "walk", true);
    });
    node->setAnimation(0, "walk", true);
    stepFrames(2, 2.5f);
    EXPECT_EQ(log, (Lines{"start:0", "step", "shot", "end:0", "start:0", "step", "shot", "end:0"}));
}

// Replacing "walk" reports its end inside the call for "attack", and the listener sets "ease" from
// there. The outer call thus returns an entry that is no longer current, so a caller can't take
// the returned entry for the playing one.
TEST_F(SkeletonNodeTest, EndListenerMaySetAnimationsInsideSetAnimation) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    node->setAnimation(0, "walk", true);
    stepFrames(1);
    node->setEndListener([node](int) { node->setAnimation(0, "ease", true); });
    TrackEntry* attack = node->setAnimation(0, "attack", false);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getAnimationName(), "attack") << "still readable until the frame ends";
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "ease") << "the last call wins";
}

TEST_F(SkeletonNodeTest, ChildBoneWorldTransformIsParentThenSetupThenAnimation) {
    for (const Form& form : forms()) {
        SCOPED_TRACE(form.name);
        SkeletonNode* node = addSkeleton(form);
        Bone* arm = node->findBone("arm");
        Bone* root = node->findBone("root");
        ASSERT_TRUE(arm && root);
        EXPECT_EQ(arm->getParent(), root);
        // Setup pose from creation on.
        EXPECT_NEAR(arm->getWorldX(), 10.f, 1e-4f);
        EXPECT_NEAR(arm->getWorldY(), 20.f, 1e-4f);
        EXPECT_NEAR(arm->getWorldRotation(), 90.f, 1e-4f);

        node->setAnimation(0, "walk", true);
        stepFrames(1, 0.25f);  // root moved to x 5, arm turned by 45 from setup
        EXPECT_NEAR(root->getWorldX(), 5.f, 1e-4f);
        EXPECT_NEAR(arm->getWorldX(), 15.f, 1e-4f);
        EXPECT_NEAR(arm->getWorldY(), 20.f, 1e-4f);
        EXPECT_NEAR(arm->getWorldRotation(), 135.f, 1e-3f);

        // The parent's turn carries the child: walk keys no root rotation, so it stays.
        root->setRotation(90.f);
        // A step of 0 s works out the world transforms again without moving the animation on.
        stepFrames(1, 0.f);
        EXPECT_FLOAT_EQ(root->getRotation(), 90.f);
        // The arm sits at (10, 20) from the root. A quarter turn makes that (-20, 10), and the
        // root's x of 5 gives (-15, 10). The rotation, 135 + 90 = 225, is reported as -135.
        EXPECT_NEAR(arm->getWorldX(), 5.f - 20.f, 1e-3f);
        EXPECT_NEAR(arm->getWorldY(), 10.f, 1e-3f);
        EXPECT_NEAR(arm->getWorldRotation(), -135.f, 1e-3f);
        node->removeFromParent();
    }
}

TEST_F(SkeletonNodeTest, SetupRotationEditShowsInTheWorldRotationAfterAnUpdate) {
    SkeletonNode* node = addSkeleton(forms()[2]);
    node->setAnimation(0, "attack", false);
    stepFrames(3, 0.1f);  // held at 45 from setup
    Bone* arm = node->findBone("arm");
    BoneData* setup = arm->getData();
    ASSERT_EQ(node->getSkeletonData()->findBone("arm"), setup);
    // Writes to the setup data that nodes share, not to this node's bone. The timeline adds its 45
    // to the setup value, so the next update turns 90 + 45 = 135 into 60 + 45 = 105.
    setup->rotation = 60.f;
    EXPECT_NEAR(node->findBone(setup->name)->getWorldRotation(), 135.f, 1e-3f) << "until the next update";
    stepFrames(1, 0.1f);
    EXPECT_NEAR(node->findBone(setup->name)->getWorldRotation(), 105.f, 1e-3f);

    // A bone's own rotation written where no animation keys it stays.
    node->clearTracks();
    arm->setRotation(30.f);
    stepFrames(2);
    EXPECT_FLOAT_EQ(arm->getRotation(), 30.f);
    EXPECT_NEAR(arm->getWorldRotation(), 30.f, 1e-3f);
    // The setup value is now the edited 60, not the file's 90. Unlike the edit above, this call
    // brings the world rotation up to date without a frame.
    node->setToSetupPose();
    EXPECT_FLOAT_EQ(arm->getRotation(), 60.f);
    EXPECT_NEAR(arm->getWorldRotation(), 60.f, 1e-3f);
}

TEST_F(SkeletonNodeTest, SlotBoundingBoxesInNodeSpaceMirrorWhenFlipped) {
    for (const Form& form : forms()) {
        SCOPED_TRACE(form.name);
        SkeletonNode* node = addSkeleton(form);
        expectRect(node->getSlotBoundingBox("green"), -20, 0, 50, 40);
        // Mirroring turns the range -20 to 30 into -30 to 20, so the new origin is -(x + width) =
        // -(-20 + 50) = -30. Negating x alone would give the wrong edge.
        expectRect(node->getSlotBoundingBox("green", true), -30, 0, 50, 40);
        // On the turned child bone.
        expectRect(node->getSlotBoundingBox("shoot"), 8, 20, 4, 4);
        expectRect(node->getSlotBoundingBox("shoot", true), -12, 20, 4, 4);
        // Weighted between both bones.
        expectRect(node->getSlotBoundingBox("collide"), 5, 5, 0, 5);

        // The flag gives what a node mirrored by x scale -1 shows in its parent.
        node->setScaleX(-1.f);
        // The call without the flag leaves the node's own scale out, so the node's transform is
        // applied here to get the shown box: 8 to 12 becomes -12 to -8.
        const Rect shown = node->getNodeToParentTransform().apply(node->getSlotBoundingBox("shoot"));
        expectRect(node->getSlotBoundingBox("shoot", true), shown.origin.x, shown.origin.y, shown.size.width,
                   shown.size.height);
        node->removeFromParent();
    }
}

TEST_F(SkeletonNodeTest, SlotBoundingBoxFollowsTheCurrentAttachmentAndPose) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    LogCapture capture;
    EXPECT_EQ(node->getSlotBoundingBox("red"), Rect()) << "no attachment in setup";
    // Asked twice on purpose: the missing box gives an empty rectangle both times but only one
    // message, so a game may ask every frame without flooding the log.
    EXPECT_EQ(node->getSlotBoundingBox("red"), Rect());
    EXPECT_EQ(capture.engineTexts().size(), 1u) << "logged once";
    EXPECT_TRUE(capture.contains("slot \"red\" has no bounding box"));

    node->setAnimation(0, "attack", false);
    stepFrames(2, 0.1f);  // "red" shown from 0.1; the arm at 90 + 45 from 0.2
    // A rectangle turned by 135 degrees spans (width + height) / sqrt(2) on both axes. With sides
    // adding up to 20 that is 10 * sqrt(2), about 14.14, which is why one value serves as width
    // and height.
    const float h = 10.f * std::sqrt(2.f);
    expectRect(node->getSlotBoundingBox("red"), 10.f - 7.5f * std::sqrt(2.f), 20.f - 2.5f * std::sqrt(2.f), h, h);
    stepFrames(1, 0.1f);  // hidden again at 0.3
    EXPECT_EQ(node->getSlotBoundingBox("red"), Rect());
    node->setToSetupPose();
    expectRect(node->getSlotBoundingBox("shoot"), 8, 20, 4, 4);

    capture.clear();
    EXPECT_EQ(node->getSlotBoundingBox("nosuch"), Rect());
    EXPECT_EQ(node->getSlotBoundingBox("body"), Rect()) << "a picture, not a box";
    EXPECT_TRUE(capture.contains("has no slot \"nosuch\""));
    EXPECT_TRUE(capture.contains("slot \"body\" has no bounding box"));
}

// The scale must reach attachments, setup positions and animation keys alike. "green" doubles from
// 50 by 40 to 100 by 80, the arm's y from 20 to 40, and the root's 20 at 0.5 s stands for 10 in
// the file.
TEST_F(SkeletonNodeTest, LoadScaleAppliesToBonesAndAttachments) {
    SkeletonNode* node = addSkeleton(forms()[1], 2.f);
    expectRect(node->getSlotBoundingBox("green"), -40, 0, 100, 80);
    EXPECT_NEAR(node->findBone("arm")->getWorldY(), 40.f, 1e-4f);
    node->setAnimation(0, "walk", true);
    stepFrames(1, 0.5f);
    EXPECT_NEAR(node->findBone("root")->getWorldX(), 20.f, 1e-4f);
}

TEST_F(SkeletonNodeTest, BadCallsAreLoggedAndChangeNothing) {
    SkeletonNode* node = addSkeleton(forms()[0]);
    // No frame is stepped in this test, so the track time stays 0 and any case that moved or
    // replaced "walk" would show.
    TrackEntry* walk = node->setAnimation(0, "walk", true);
    struct Case {
        const char* name;
        std::function<bool(SkeletonNode*)> call;  // true when it gave a null entry
        const char* logged;
    };
    const Case cases[] = {
        {"unknown animation", [](SkeletonNode* n) { return !n->setAnimation(0, "run", true); },
         "has no animation \"run\""},
        {"unknown queued animation", [](SkeletonNode* n) { return !n->addAnimation(0, "run", true); },
         "has no animation \"run\""},
        {"negative track", [](SkeletonNode* n) { return !n->setAnimation(-1, "walk", true); }, "has no track -1"},
        {"track beyond the last", [](SkeletonNode* n) { return !n->addAnimation(16, "walk", true); },
         "has no track 16"},
        {"clear a track beyond the last", [](SkeletonNode* n) { n->clearTrack(1 << 30); return true; },
         "has no track 1073741824"},
        {"NaN frame time", [](SkeletonNode* n) { n->update(std::numeric_limits<float>::quiet_NaN()); return true; },
         "ignores an update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, since two cases expect the same text and the earlier
        // message could otherwise satisfy the later check.
        LogCapture capture;
        EXPECT_TRUE(c.call(node));
        EXPECT_TRUE(capture.contains(c.logged));
        EXPECT_EQ(node->getCurrent(0), walk);
        EXPECT_EQ(walk->getTrackTime(), 0.0);
    }
    LogCapture capture;
    TrackEntry* queued = node->addAnimation(0, "attack", false, std::numeric_limits<float>::infinity());
    ASSERT_NE(queued, nullptr) << "queued with delay 0 instead";
    EXPECT_TRUE(capture.contains("0 used instead"));
}

TEST_F(SkeletonNodeTest, KeyAtTheLoopEndComesBeforeTheLoopEndAndTheNextLoop) {
    testsupport::FileSandbox sandbox;
    sandbox.addResource("tick.atlas", "tick.png\nsize: 1,1\n");
    // The length of an animation here follows from its last key: 1 s for "clock" and 0.001 s for
    // "flicker".
    sandbox.addResource("tick.json", R"({"bones": [{"name": "root"}], "events": {"tick": {}, "tock": {}},
        "animations": {
            "clock": {"events": [{"time": 0, "name": "tick"}, {"time": 1, "name": "tock"}]},
            "flicker": {"events": [{"time": 0.001, "name": "tick"}]}}})");
    SkeletonNode* node = SkeletonNode::create("tick.json", "tick.atlas");
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    record(node, &log);
    node->setAnimation(0, "clock", true);
    // Ends at exactly 2 s, where three reports fall on one moment: "tock" as the last key, the
    // loop end, then "tick" of the third loop.
    stepFrames(4, 0.5f);
    EXPECT_EQ(log, (Lines{"start:0", "event:0:tick:0:0:", "event:0:tock:0:0:", "complete:0:1", "event:0:tick:0:0:",
                          "event:0:tock:0:0:", "complete:0:2", "event:0:tick:0:0:"}));

    // A frame holding ten thousand loops reports the last thousand, and says so.
    log.clear();
    node->setAnimation(0, "flicker", true);
    LogCapture capture;
    stepFrames(1, 10.f);
    EXPECT_TRUE(capture.contains("loops more than 1000 times in one update"));
    // Finding the word at position 0 picks the completion lines out from the key events logged
    // between them.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("complete", 0) == 0; }),
              1000);
    // As a float 0.001 is slightly too large, so 10 s ends just short of the 10000th loop and the
    // last completion is number 9999.
    EXPECT_EQ(log.back(), "complete:0:9999") << "loop counts stay those of the whole run";
}

// A bone's local transform is kept while its pose stands: every change, by a timeline or by
// the game, and a change back, must still show exactly as on a node that never kept one.
TEST_F(SkeletonNodeTest, BoneTransformsFollowEveryPoseChangeAsAFreshNodeWould) {
    using Change = std::function<void(Bone&)>;
    struct Case {
        const char* name;
        Change change;
    };
    // Changes pile up on the kept node: a value that "walk" doesn't key, such as the root's y of
    // -7, stands until the setup case undoes it. Keyed values are written again by each update.
    const Case cases[] = {
        {"x", [](Bone& b) { b.setX(b.getX() + 3.f); }},
        {"y", [](Bone& b) { b.setY(-7.f); }},
        {"rotation", [](Bone& b) { b.setRotation(b.getRotation() + 33.f); }},
        {"scale x", [](Bone& b) { b.setScaleX(-1.f); }},
        {"scale y", [](Bone& b) { b.setScaleY(2.5f); }},
        {"back to setup", [](Bone& b) { b.setToSetupPose(); }},
        {"negative zero", [](Bone& b) { b.setRotation(-0.f); }},
    };
    SkeletonNode* kept = addSkeleton(forms()[2]);
    kept->setAnimation(0, "walk", true);
    stepFrames(1, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* boneName : {"root", "arm"}) c.change(*kept->findBone(boneName));
        // Zero seconds, so the kept node stays at 0.25 s while the timelines and transforms run
        // again over the changed pose.
        stepFrames(1, 0.f);
        // A fresh node at the same time with the same pose.
        SkeletonNode* fresh = addSkeleton(forms()[2]);
        fresh->setAnimation(0, "walk", true);
        // Updates this node directly. Stepping the scene would also advance the kept node, and the
        // two would no longer be at the same time.
        fresh->update(0.25f);
        for (const char* boneName : {"root", "arm"}) {
            Bone& from = *kept->findBone(boneName);
            Bone& to = *fresh->findBone(boneName);
            to.setX(from.getX());
            to.setY(from.getY());
            to.setRotation(from.getRotation());
            to.setScaleX(from.getScaleX());
            to.setScaleY(from.getScaleY());
        }
        fresh->update(0.f);
        for (const char* boneName : {"root", "arm"}) {
            const AffineTransform& a = kept->findBone(boneName)->getWorldTransform();
            const AffineTransform& b = fresh->findBone(boneName)->getWorldTransform();
            // Compared exactly, because the same pose through the same arithmetic must give the
            // same floats; a tolerance could hide a stale transform. Float equality takes 0 and -0
            // as equal, so the sign of a zero doesn't matter.
            EXPECT_EQ(std::vector<float>({a.a, a.b, a.c, a.d, a.tx, a.ty}),
                      std::vector<float>({b.a, b.b, b.c, b.d, b.tx, b.ty}))
                << boneName;
        }
        fresh->removeFromParent();
    }
}

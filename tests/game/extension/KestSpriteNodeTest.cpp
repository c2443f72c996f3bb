/*
 * Plays clips from a small data file and checks which frame the node shows, how it counts passes
 * and what it reports to its handler. The fixture writes the clips before each test, and a helper
 * builds a node on "idle" with a recorder attached. In the timing tests, elapsed seconds divided
 * by the delay per unit give the position in the clip, and the expected frame and reports follow
 * from that. Some tests call update() by hand, while others put the node in the scene and step
 * real frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/KestDatWriter.h"
#include "game/extension/ExtFilesFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "extension/animation/KestAnimation.h"

namespace {

using kesttest::Animation;
using kesttest::Clip;
using kesttest::DatWriter;
using kesttest::Frame;

// Records what the node reports, as "key:1,2,3,4" and "done".
class Recorder : public KeyFrameEventProtocol {
public:
    void KeyFrameEvent(const KestSpriteNode*, const KeyFrameEventParameter& p) override {
        events.push_back("key:" + std::to_string(p.param1) + "," + std::to_string(p.param2) + "," +
                         std::to_string(p.param3) + "," + std::to_string(p.param4));
    }
    void animationDone(const KestSpriteNode*) override { events.push_back("done"); }
    std::vector<std::string> events;
};

// Each frame gets exactly one module, so a test can read the picture on show from child 0 of the
// draw node. The default flag 0 marks a frame that reports nothing.
Frame frame(int duration, int flag = 0, const char* module = "body.png") {
    Frame f;
    f.duration = duration;
    f.flag = flag;
    f.modules = {{module, 0, 0, 0, 0}};
    return f;
}

// "idle": one frame of 4 units. "run": frames of 2, 1 and 3 units (6 in all). "hit": a key
// frame in the middle. "keyfirst": a key frame first. "empty": no frames.
Animation clips() {
    // The order counts: tests reach "run" as index 1 and "hit" as index 2. The flag -1 in "hit" is
    // there to check that a negative flag fires nothing.
    return Animation{"h", "actor",
                     {Clip{"idle", {frame(4, 0, "head.png")}},
                      Clip{"run", {frame(2, 0, "body.png"), frame(1, 0, "leg.png"), frame(3, 0, "head.png")}},
                      Clip{"hit", {frame(1), frame(2, 0x1234), frame(1, -1)}},
                      Clip{"keyfirst", {frame(2, 5), frame(2)}},
                      Clip{"empty", {}}}};
}

class KestSpriteNodeTest : public ExtFilesFixture {
protected:
    void SetUp() override {
        ExtFilesFixture::SetUp();
        // Written before any test body runs, because make() loads the file by its name and folder.
        addFile("anim/actor.dat", DatWriter::of(clips()));
    }
    // Delay 0.125 s per unit: every time below is exact in binary.
    KestSpriteNode* make(float delay = 0.125f) {
        // "idle" is both the clip the node starts on and the one it falls back to after a counted
        // run with restore.
        KestSpriteNode* node = KestSpriteNode::create("actor.dat", "parts.plist", "anim/", true, "idle", delay, nullptr);
        EXPECT_NE(node, nullptr);
        node->setKeyFrameEventHandle(&recorder);
        return node;
    }
    // Meant for clips that have frames: on "empty" the current frame is null and there is no index
    // to find.
    static int frameIndex(KestSpriteNode* node) {
        return static_cast<int>(node->getCurrentSprite()->getAllFrames()->indexOfObject(node->getCurrentFrame()));
    }
    Recorder recorder;
};

TEST_F(KestSpriteNodeTest, ShowsTheFrameWhoseUnitsHoldTheElapsedTime) {
    // A delay of 0.1 is not exact in binary, but the readings at 2.5 and 3.5 units lie half a unit
    // from the nearest frame edge, so rounding cannot change the frame.
    KestSpriteNode* node = make(0.1f);
    ASSERT_TRUE(node->runAnimation("run", 0, true));
    // Running sums of the durations 2, 1 and 3, with the total as an extra last entry. At 2.5
    // units the last start not beyond it is 2, which is frame 1.
    EXPECT_EQ(node->getCurrentSprite()->getFrameStartUnits(), (std::vector<int>{0, 2, 3, 6}));
    EXPECT_FLOAT_EQ(node->getCurrentSprite()->getTotalDelayUnits(), 6.f);
    EXPECT_EQ(frameIndex(node), 0);
    node->update(0.25f);  // 2.5 units
    EXPECT_EQ(frameIndex(node), 1);
    node->update(0.1f);  // 3.5 units
    EXPECT_EQ(frameIndex(node), 2);
    // The draw node holds exactly the modules of the frame on show.
    ASSERT_EQ(node->getDrawNode()->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::Sprite*>(node->getDrawNode()->getChildren()[0])->getSpriteFrameName(), "head.png");
}

TEST_F(KestSpriteNodeTest, PlaysInTheRunningSceneFromItsOwnUpdate) {
    KestSpriteNode* node = make(1.f / 30.f);  // two frames a unit
    node->runAnimation("run", 0, true);
    // The node has no parent yet, so this reference keeps it alive while frames are stepped. It is
    // given back once the scene holds the node.
    node->retain();
    stepFrames(5);
    EXPECT_EQ(frameIndex(node), 0) << "a node off the scene does not play";
    scene->addChild(node);
    node->release();
    // The clip starts from zero here: the five frames stepped off the scene do not count.
    stepFrames(3);  // 1.5 units
    EXPECT_EQ(frameIndex(node), 0);
    stepFrames(2);  // 2.5 units
    EXPECT_EQ(frameIndex(node), 1);
    stepFrames(2);  // 3.5 units
    EXPECT_EQ(frameIndex(node), 2);
}

TEST_F(KestSpriteNodeTest, CountedRunWithoutRestoreReportsDoneOnceAndHoldsTheLastFrame) {
    KestSpriteNode* node = make();
    node->runAnimation("run", 1, false);
    // Five of the clip's six units, so the last frame is on but the pass is not over.
    for (int i = 0; i < 5; ++i) node->update(0.125f);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(node->isAnimationDone());
    node->update(0.125f);  // 0.75 s: the one pass is over
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done"});
    EXPECT_TRUE(node->isAnimationDone());
    // Twenty more units would be three further passes. The report must not repeat and the pass
    // count must stay at 1.
    for (int i = 0; i < 20; ++i) node->update(0.125f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done"});
    EXPECT_EQ(node->getCurrentSprite()->getName(), "run");
    EXPECT_EQ(frameIndex(node), 2);
    EXPECT_EQ(node->getExcutedLoopCount(), 1u);
}

TEST_F(KestSpriteNodeTest, CountedRunWithRestoreFallsBackToTheDefaultClipForever) {
    KestSpriteNode* node = make();
    node->runAnimation("run", 2, true);
    for (int i = 0; i < 6; ++i) node->update(0.125f);
    EXPECT_TRUE(recorder.events.empty());  // one pass of two
    EXPECT_EQ(node->getExcutedLoopCount(), 1u);
    EXPECT_EQ(frameIndex(node), 0);
    // The second pass ends at 12 units. The same update reports the end and switches to "idle" at
    // its first frame.
    for (int i = 0; i < 6; ++i) node->update(0.125f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done"});
    EXPECT_EQ(node->getCurrentSprite()->getName(), "idle");
    EXPECT_EQ(frameIndex(node), 0);
    // A loop count of 0 means endless, so the 40 units that follow, ten passes of the 4-unit
    // "idle", add no second "done".
    EXPECT_EQ(node->getLoopCount(), 0u);
    for (int i = 0; i < 40; ++i) node->update(0.125f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done"});
    EXPECT_EQ(node->getCurrentSprite()->getName(), "idle");
}

TEST_F(KestSpriteNodeTest, EndlessRunNeverReportsDone) {
    KestSpriteNode* node = make();
    node->runAnimation("run", 0, true);
    // Half a unit in, then a unit at a time, so no reading falls on a frame's edge.
    node->update(0.0625f);
    std::vector<int> shown{frameIndex(node)};
    // The readings run from 0.5 to 13.5 units. The last is two full passes of 6 plus 1.5, hence
    // frame 0 and a pass count of 2.
    for (int i = 0; i < 13; ++i) {
        node->update(0.125f);
        shown.push_back(frameIndex(node));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 2, 2, 2, 0, 0, 1, 2, 2, 2, 0, 0}));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(node->isAnimationDone());
    EXPECT_EQ(node->getExcutedLoopCount(), 2u);
}

TEST_F(KestSpriteNodeTest, KeyFrameFiresOnceEachTimeItComesOn) {
    KestSpriteNode* node = make();
    node->runAnimation("hit", 0, true);  // frames of 1, 2 and 1 units; the middle one keyed 0x1234
    node->update(0.0625f);  // 0.5 units: frame 0
    EXPECT_TRUE(recorder.events.empty());
    node->update(0.125f);  // 1.5: the key frame comes on
    EXPECT_EQ(recorder.events, std::vector<std::string>{"key:4,3,2,1"});
    node->update(0.125f);  // 2.5: still on
    node->update(0.125f);  // 3.5: frame 2, flag -1 fires nothing
    EXPECT_EQ(frameIndex(node), 2);
    EXPECT_EQ(recorder.events.size(), 1u);
    node->update(0.125f);  // 4.5 = 0.5 of the next pass
    node->update(0.125f);  // 1.5: on again
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"key:4,3,2,1", "key:4,3,2,1"}));
    EXPECT_EQ(node->getKeyFrameEventParameter().param4, 1);

    // Restarting the same clip while its key frame shows: nothing until the frame comes on again.
    node->runAnimation("hit", 0, true);
    // The restart set the clip back to its beginning. Showing frame 0 here is what lets the key
    // frame come on anew at 1.25 units.
    node->update(0.03125f);  // 0.25: frame 0
    EXPECT_EQ(recorder.events.size(), 2u);
    node->update(0.125f);  // 1.25
    EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(KestSpriteNodeTest, KeyedFirstFrameFiresWhenItsClipStarts) {
    KestSpriteNode* node = make();
    node->runAnimation("keyfirst", 0, true);  // shows its first frame at once
    // runAnimation shows the frame but does not report it; the report waits for the next update.
    EXPECT_TRUE(recorder.events.empty());
    node->update(0.0625f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"key:5,0,0,0"});
    node->update(0.0625f);
    EXPECT_EQ(recorder.events.size(), 1u);
    // The same clip again is no new clip: its first frame is still on and fires nothing.
    node->runAnimation("keyfirst", 0, true);
    node->update(0.0625f);
    EXPECT_EQ(recorder.events.size(), 1u);
    // Another clip and back: fires again.
    node->runAnimation("idle", 0, true);
    // No update runs between the two calls, so the change of clip alone is enough to make the
    // first frame count as new.
    node->runAnimation("keyfirst", 0, true);
    node->update(0.0625f);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(KestSpriteNodeTest, KeyFrameParameterSplitsTheFlag) {
    struct Case {
        int flag, p1, p2, p3, p4;
    };
    // The flag is read in hex digits from the low end: one digit each for the first three
    // parameters, and whatever is left for the fourth. So 0xABCDE gives E, D, C and then AB.
    const Case cases[] = {{0x321, 1, 2, 3, 0}, {0x1234, 4, 3, 2, 1}, {0xABCDE, 0xE, 0xD, 0xC, 0xAB}, {1, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const KeyFrameEventParameter p = KeyFrameEventParameter::fromFlag(c.flag);
        EXPECT_EQ(p.param1, c.p1);
        EXPECT_EQ(p.param2, c.p2);
        EXPECT_EQ(p.param3, c.p3);
        EXPECT_EQ(p.param4, c.p4);
    }
}

TEST_F(KestSpriteNodeTest, ClipWithNoFramesShowsNothingAndReportsDone) {
    KestSpriteNode* node = make();
    // "idle" has put one module on show, so the zero below proves that the switch cleared it.
    ASSERT_EQ(node->getDrawNode()->getChildrenCount(), 1u);
    // A loop count of 0 would normally never end, but a clip without frames has nothing to play
    // and is reported done, once, even over two updates.
    node->runAnimation("empty", 0, true);
    EXPECT_EQ(node->getDrawNode()->getChildrenCount(), 0u);
    EXPECT_EQ(node->getCurrentFrame(), nullptr);
    node->update(0.125f);
    node->update(0.125f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done"});
    EXPECT_TRUE(node->isAnimationDone());
    EXPECT_EQ(node->getDrawNode()->getChildrenCount(), 0u);
}

TEST_F(KestSpriteNodeTest, RunAnimationByNameOrIndex) {
    KestSpriteNode* node = make();
    engine::LogCapture log;
    // An unknown name returns false, logs the name and leaves the current clip playing.
    EXPECT_FALSE(node->runAnimation("fly", 1, true));
    EXPECT_TRUE(log.contains("KestAnimation-runAnimation:cannot find animation by name=fly."));
    EXPECT_EQ(node->getCurrentSprite()->getName(), "idle");
    EXPECT_TRUE(node->runAnimation(1, 3, false));
    EXPECT_EQ(node->indexOfCurrentSprite(), 1);
    EXPECT_EQ(node->getLoopCount(), 3u);
    EXPECT_EQ(node->getSpriteChildByName("hit"), node->getSpriteChildByIndex(2));
    EXPECT_EQ(node->getSpriteChildByName("none"), nullptr);
}

TEST_F(KestSpriteNodeTest, DelayPerUnitSetsTheClipLength) {
    KestSpriteNode* node = make();
    node->runAnimation("run", 1, false);
    // Changed after the clip was started, so the new delay must apply to a run already under way.
    // Six units of 0.25 s take twelve updates of 0.125 s, and the eleven below must stay silent.
    node->setDelayPerUnit(0.25f);  // 1.5 s a pass now
    for (int i = 0; i < 11; ++i) node->update(0.125f);
    EXPECT_TRUE(recorder.events.empty());
    node->update(0.125f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"done"});
}

TEST_F(KestSpriteNodeTest, FlipMirrorsByTheSignOfTheNodesScale) {
    KestSpriteNode* node = make();
    node->setScale(2.f);
    node->setFlipX(true);
    EXPECT_EQ(node->getScaleX(), -2.f);
    // Setting the same flip twice must not turn the node back: the flag chooses the sign and the
    // size 2 is kept.
    node->setFlipX(true);
    EXPECT_EQ(node->getScaleX(), -2.f);
    node->setFlipX(false);
    EXPECT_EQ(node->getScaleX(), 2.f);
    node->setFlipY(true);
    EXPECT_EQ(node->getScaleY(), -2.f);
    EXPECT_TRUE(node->getFlipY());
    // Only the node's own scale carries the mirroring; the modules keep theirs, or the two signs
    // would cancel out.
    for (engine::Node* module : node->getDrawNode()->getChildren()) EXPECT_EQ(module->getScaleY(), 1.f);
}

TEST_F(KestSpriteNodeTest, ShownModulesTakeTheNodesColourOpacityAndBlend) {
    KestSpriteNode* node = make();
    // Colour and opacity are set before "run" puts its module on show, so the new module must pick
    // them up. The blend function is set afterwards and must reach a module already there.
    node->setColor(engine::Color3B(10, 20, 30));
    node->setOpacity(99);
    node->runAnimation("run", 0, true);
    auto* module = static_cast<engine::Sprite*>(node->getDrawNode()->getChildren()[0]);
    EXPECT_EQ(module->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(module->getOpacity(), 99);
    node->setBlendFunc(engine::BlendFunc::additive());
    EXPECT_EQ(module->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_EQ(node->getBlendFunc(), engine::BlendFunc::additive());
}

TEST_F(KestSpriteNodeTest, ABlendFunctionReachesANestedNodeThroughTheBlendInterface) {
    KestSpriteNode* outer = make();
    KestSpriteNode* inner = make();
    outer->addChild(inner);
    // The inner clip runs first, so its module already exists when the outer node's blend function
    // changes.
    inner->runAnimation("run", 0, true);
    auto* innerModule = static_cast<engine::Sprite*>(inner->getDrawNode()->getChildren()[0]);

    engine::BlendProtocol* blending = outer;  // set through the interface, as a parent would
    blending->setBlendFunc(engine::BlendFunc::additive());
    EXPECT_EQ(static_cast<engine::BlendProtocol*>(inner)->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_EQ(innerModule->getBlendFunc(), engine::BlendFunc::additive());
    // The draw node is a batch with a blend function of its own, which has to follow the node's as
    // well.
    auto* batch = dynamic_cast<engine::SpriteBatchNode*>(outer->getDrawNode());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getBlendFunc(), engine::BlendFunc::additive());
    // A node made later starts with straight alpha, whatever its neighbours use.
    EXPECT_EQ(make()->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
}

// A handler that takes the node off the scene when it is told the run is over.
class Remover : public KeyFrameEventProtocol {
public:
    void KeyFrameEvent(const KestSpriteNode*, const KeyFrameEventParameter&) override {}
    void animationDone(const KestSpriteNode* node) override {
        // The handler is given a const node, but removal changes it. This runs during the node's
        // own step, which must survive losing its parent halfway.
        const_cast<KestSpriteNode*>(node)->removeFromParent();
        ++calls;
    }
    int calls = 0;
};

TEST_F(KestSpriteNodeTest, HandlerMayRemoveTheNodeWhenItIsDone) {
    Remover remover;
    KestSpriteNode* node = make(1.f / 60.f);
    // Replaces the recorder that make() attached.
    node->setKeyFrameEventHandle(&remover);
    scene->addChild(node);
    node->runAnimation("idle", 1, false);
    // The 4 units of "idle" last four frames at this delay. The other four show that the handler
    // is not called again.
    stepFrames(8);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

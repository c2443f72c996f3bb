/*
 * Exercises the floating prompts an ActionSprite puts on itself, chosen by the type given to
 * showPromptOnBody: 105, 107 and 108 float a damage number, 106 a coin gain, and the other types
 * tried add nothing. Damage numbers come from a pool and go back to it when their rise ends or
 * their actor leaves, so a node and its scale can return in a later hit. Coin gains remove
 * themselves after their flight. Timing is checked by stepping frames of 1/60 s and counting the
 * actor's children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "actors/ActionSprite.h"
#include "enemies/EnemyHurtFS.h"
#include "game/support/HeroFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "extension/advance/NumberLabel.h"

namespace {

class ActionSpriteTest : public herotest::HeroFixture {
protected:
    // The base creates the scene, so it runs first. Adding the actor to the scene keeps it alive
    // once the autorelease pool lets go.
    void SetUp() override {
        HeroFixture::SetUp();
        actor = engine::createAutoreleased<ActionSprite>();
        scene->addChild(actor);
    }

    ActionSprite* actor = nullptr;  // weak: the scene holds it
};

// Null both when no child has the tag and when that child is not a NumberLabel.
NumberLabel* digits(engine::Node* number, int tag) {
    return dynamic_cast<NumberLabel*>(number->getChildByTag(tag));
}

TEST_F(ActionSpriteTest, DamageNumbersUseTheDigitsOfTheShowType) {
    struct Case {
        const char* name;
        int type;
        bool firstBear;
    } cases[] = {{"105 first bear", 105, true}, {"107 second bear", 107, false}, {"108 second bear", 108, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the number of the case before, so the count of one below belongs to this call.
        actor->removeAllChildren();
        actor->showPromptOnBody(c.type, 1234);
        ASSERT_EQ(actor->getChildrenCount(), 1u);
        auto* number = dynamic_cast<EnemyHurtFS*>(actor->getChildren()[0]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getPosition(), engine::Vec2(0, 60));
        // Both labels exist in every number and the type only picks the visible one: 105 shows the
        // first bear's digits and hides the second's, 107 and 108 do the reverse.
        NumberLabel* shown = digits(number, c.firstBear ? EnemyHurtFS::kFirstBearTag : EnemyHurtFS::kSecondBearTag);
        NumberLabel* hidden = digits(number, c.firstBear ? EnemyHurtFS::kSecondBearTag : EnemyHurtFS::kFirstBearTag);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(hidden, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_EQ(shown->getString(), "1234");
    }
}

TEST_F(ActionSpriteTest, OtherShowTypesDrawNothing) {
    // 104 and 109 lie just outside the handled range of 105 to 108, which catches a bound that is
    // off by one.
    for (int type : {0, 100, 104, 109, -1}) {
        SCOPED_TRACE(type);
        actor->showPromptOnBody(type, 50);
        EXPECT_EQ(actor->getChildrenCount(), 0u);
    }
}

TEST_F(ActionSpriteTest, TwoHitsInOneFrameFloatTwoNumbersThatReturnToThePool) {
    actor->showPromptOnBody(105, 1);
    actor->showPromptOnBody(105, 2);
    ASSERT_EQ(actor->getChildrenCount(), 2u);
    // A number still in flight must not be handed out again, or the second hit would overwrite the
    // first.
    EXPECT_NE(actor->getChildren()[0], actor->getChildren()[1]);
    stepFrames(10);
    // Both rise on their own, then leave the actor after half a second.
    EXPECT_GT(actor->getChildren()[0]->getPositionY(), 60.f);
    EXPECT_GT(actor->getChildren()[1]->getPositionY(), 60.f);
    // 35 frames in all, about 0.58 s, which is past the half second of the rise.
    stepFrames(25);
    EXPECT_EQ(actor->getChildrenCount(), 0u);
}

TEST_F(ActionSpriteTest, AReusedDamageNumberKeepsTheSizeItGrewTo) {
    actor->showPromptOnBody(105, 7);
    // Keeps the node alive so that its scale can be read off the actor, and so that the later
    // pointer comparison cannot match a new node at a recycled address.
    engine::RefPtr<engine::Node> first(actor->getChildren()[0]);
    stepFrames(35);  // risen, grown and back in the pool
    ASSERT_EQ(first->getParent(), nullptr);
    const float grown = first->getScale();  // the rise ends as the growth to 1.1 does
    EXPECT_NEAR(grown, 1.1f, 0.01f);
    actor->showPromptOnBody(105, 8);
    ASSERT_EQ(actor->getChildrenCount(), 1u);
    engine::Node* again = actor->getChildren()[0];
    EXPECT_EQ(again, first.get());  // the pool hands the same number out again
    // 29 frames are about 0.48 s, just short of the half second, so the number is still on the
    // actor at each check.
    for (int i = 0; i < 29; ++i) {
        EXPECT_GE(again->getScale(), grown);  // never back to 1
        EXPECT_LE(again->getScale(), 1.1f);
        stepFrames(1);
    }
}

TEST_F(ActionSpriteTest, ANumberWhoseActorLeavesMidRiseGoesBackToThePool) {
    actor->showPromptOnBody(105, 7);
    engine::RefPtr<engine::Node> number(actor->getChildren()[0]);
    stepFrames(10);
    // The scene holds the actor, so without this reference the removal could destroy it before the
    // checks and the second addChild.
    engine::RefPtr<ActionSprite> keep(actor);
    actor->removeFromParentAndCleanup(true);
    // Not left frozen on the actor, to show again when it comes back.
    EXPECT_EQ(actor->getChildrenCount(), 0u);
    EXPECT_EQ(number->getParent(), nullptr);
    scene->addChild(actor);
    actor->showPromptOnBody(105, 9);
    EXPECT_EQ(actor->getChildren()[0], number.get());  // back on the pool's free stack
    EXPECT_EQ(actor->getChildrenCount(), 1u);
}

TEST_F(ActionSpriteTest, CoinGainShowsColonAndValueAndRemovesItself) {
    struct Case {
        // Zero is still shown, and a loss keeps its minus sign behind the colon, so -5 reads
        // ":-5".
        int value;
        const char* text;
    } cases[] = {{0, ":0"}, {-5, ":-5"}, {250, ":250"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        actor->showPromptOnBody(106, c.value);
        ASSERT_EQ(actor->getChildrenCount(), 1u);
        engine::Node* box = actor->getChildren()[0];
        EXPECT_EQ(box->getLocalZOrder(), 1);
        EXPECT_EQ(box->getPosition(), engine::Vec2(0, 40));
        // The order of the children matters here: index 0 is the scaled-down node at -11, index 1
        // the label at 2.
        ASSERT_EQ(box->getChildrenCount(), 2u);
        EXPECT_EQ(box->getChildren()[0]->getPosition(), engine::Vec2(-11, 0));
        EXPECT_FLOAT_EQ(box->getChildren()[0]->getScale(), 0.3f);
        auto* label = dynamic_cast<NumberLabel*>(box->getChildren()[1]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getPosition(), engine::Vec2(2, 0));
        // 0.6 s is 36 frames, and one more runs the removal. The box must be gone before the next
        // case counts children.
        stepFrames(37);  // 0.6 s and the frame that runs the removal
        EXPECT_EQ(actor->getChildrenCount(), 0u);
    }
}

TEST_F(ActionSpriteTest, CoinGainDriftsAtMostNinePointsAndRisesTo90) {
    std::set<int> drifts;
    // The drift varies from call to call, so it is sampled 40 times. Cut to whole points within -9
    // to 9 it has at most 19 values, and more than three different ones must turn up.
    for (int i = 0; i < 40; ++i) {
        actor->showPromptOnBody(106, 1);
        // The previous box has already left, so back() is the one just added.
        engine::RefPtr<engine::Node> box(actor->getChildren().back());  // outlives its removal
        stepFrames(38);
        EXPECT_EQ(box->getParent(), nullptr);
        drifts.insert(int(box->getPositionX()));
        EXPECT_FLOAT_EQ(box->getPositionY(), 90.f);
        EXPECT_LE(std::abs(box->getPositionX()), 9.f);
    }
    EXPECT_GT(drifts.size(), 3u);  // both sides, several amounts
}

TEST_F(ActionSpriteTest, ContinueUpdateClearsThePauseFlag) {
    actor->setm_bPauseUpdate(true);
    actor->continueUpdate();
    EXPECT_FALSE(actor->getm_bPauseUpdate());
    // A second call with the flag already clear must leave it clear, not toggle it.
    actor->continueUpdate();
    EXPECT_FALSE(actor->getm_bPauseUpdate());
}

TEST_F(ActionSpriteTest, PromptDoneRemovesTheNode) {
    engine::Node* prompt = engine::Node::create();
    prompt->setTag(ActionSprite::kBusyPromptTag);
    actor->addChild(prompt);
    // Called directly with a hand-made node, so the removal is tested without waiting for a prompt
    // to run its course.
    actor->promptDoneCallBack(prompt);
    EXPECT_EQ(actor->getChildrenCount(), 0u);
    EXPECT_FALSE(actor->isPromptBusy());
}

}  // namespace

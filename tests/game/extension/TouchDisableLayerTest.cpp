/*
 * Drives a modal layer with scripted taps and reads back which layers heard them. The fixture puts
 * a touchable probe in the scene first and the modal layer over it, so an entry from "below" in
 * the shared log means that a touch got past the modal one. Probes handed over as delegates write
 * to the same log, which therefore also shows the order in which touches are passed on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/app/FrameDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "extension/advance/TouchDisableLayer.h"
#include "support/SceneFixture.h"

namespace {

// A layer that notes each callback as "<name>:<phase>"; `accept` answers touch-began.
class Probe : public engine::Layer {
public:
    Probe() = default;
    // The probe keeps only a pointer to the log, so the log must outlive every callback.
    static Probe* make(const char* name, bool accept, std::vector<std::string>* log) {
        Probe* probe = engine::createAutoreleased<Probe>();
        probe->m_name = name;
        probe->m_accept = accept;
        probe->m_log = log;
        return probe;
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        note("began");
        return m_accept;
    }
    void onTouchMoved(engine::Touch*, engine::Event*) override { note("moved"); }
    void onTouchEnded(engine::Touch*, engine::Event*) override { note("ended"); }
    void onTouchCancelled(engine::Touch*, engine::Event*) override { note("cancelled"); }

private:
    void note(const char* phase) { m_log->push_back(m_name + ":" + phase); }
    std::string m_name;
    bool m_accept = false;
    std::vector<std::string>* m_log = nullptr;
};

class TouchDisableLayerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        below = Probe::make("below", true, &log);
        below->setTouchEnabled(true);
        scene->addChild(below);
        modal = TouchDisableLayer::create();
        scene->addChild(modal);
    }
    std::vector<std::string> log;
    Probe* below = nullptr;
    TouchDisableLayer* modal = nullptr;
    engine::FrameDriver driver;
};

TEST_F(TouchDisableLayerTest, SwallowsEveryTouchWhileEnabledAndShown) {
    driver.tap({10.f, 10.f});
    EXPECT_TRUE(log.empty());
    modal->setEnable(false);
    driver.tap({10.f, 10.f});
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
    log.clear();
    modal->setEnable(true);
    // Enabled but hidden: the touch must get through just as it did when disabled.
    modal->setVisible(false);
    driver.tap({10.f, 10.f});
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(TouchDisableLayerTest, HandsTheTouchOnlyToDelegatesThatTakeIt) {
    Probe* taker = Probe::make("taker", true, &log);
    Probe* refuser = Probe::make("refuser", false, &log);
    engine::Node* notALayer = engine::Node::create();
    // The list ends at nullptr. The plain node, the second taker and the modal layer itself are
    // not kept, which leaves two.
    modal->addDelegate(taker, refuser, notALayer, taker, modal, nullptr);
    EXPECT_EQ(modal->getDelegates()->count(), 2u);

    driver.touchDown(0, {10.f, 10.f});
    driver.touchMove(0, {20.f, 10.f});
    driver.touchUp(0, {20.f, 10.f});
    // The refuser answered false to began, so the rest of the touch goes to the taker alone.
    EXPECT_EQ(log, (std::vector<std::string>{"taker:began", "refuser:began", "taker:moved", "taker:ended"}));

    log.clear();
    driver.touchDown(0, {10.f, 10.f});
    driver.touchCancel(0);
    EXPECT_EQ(log, (std::vector<std::string>{"taker:began", "refuser:began", "taker:cancelled"}));

    log.clear();
    modal->removeDelegate(taker, nullptr);
    driver.tap({10.f, 10.f});
    // No "below" entry appears: the touch is swallowed even when no delegate takes it.
    EXPECT_EQ(log, std::vector<std::string>{"refuser:began"});
    modal->removeAllDelegate();
    EXPECT_EQ(modal->getDelegates()->count(), 0u);
}

}  // namespace

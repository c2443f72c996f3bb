#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

namespace actiontest {

using Log = std::vector<std::string>;

// An interval action that writes "start:A" and "stop:A" to a log, keeps the last t it got and
// can run a hook in each update.
class ProbeAction : public engine::ActionInterval {
public:
    static ProbeAction* create(const std::string& name, float duration, Log* log,
                               std::function<void(float)> onUpdate = nullptr) {
        auto* p = new ProbeAction();
        p->initWithDuration(duration);
        p->m_name = name;
        p->m_log = log;
        p->m_onUpdate = std::move(onUpdate);
        p->autorelease();
        return p;
    }
    ProbeAction* clone() const override { return create(m_name, m_duration, m_log, m_onUpdate); }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        m_log->push_back("start:" + m_name);
    }
    void stop() override {
        m_log->push_back("stop:" + m_name);
        ActionInterval::stop();
    }
    void update(float t) override {
        lastT = t;
        if (m_onUpdate) m_onUpdate(t);
    }

    float lastT = -1.f;

private:
    std::string m_name;
    Log* m_log = nullptr;
    std::function<void(float)> m_onUpdate;
};

// A node that writes "dead:A" to a log when it is destroyed.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(const std::string& name, Log* log) {
        auto* n = new ProbeNode();
        n->setName(name);
        n->m_log = log;
        n->autorelease();
        return n;
    }
    ~ProbeNode() override { m_log->push_back("dead:" + getName()); }

private:
    Log* m_log = nullptr;
};

// A running scene stepped at 1/60 s; checks in TearDown that nothing leaked.
class ActionFixture : public testsupport::SceneFixture {
protected:
    // Frames run since the fixture started or since the last restartFrameCount().
    unsigned frame() const { return engine::Director::getInstance()->getTotalFrames() - m_frameBase; }
    void restartFrameCount() { m_frameBase = engine::Director::getInstance()->getTotalFrames(); }

    // A CallFunc that logs "<text>@<frame>".
    engine::CallFunc* mark(const std::string& text) {
        return engine::CallFunc::create([this, text] { log.push_back(text + "@" + std::to_string(frame())); });
    }

    // Runs `action` on a fresh node in the scene; the frame on which its last action ended.
    int framesToFinish(engine::Action* action, int limit = 40000) {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        node->runAction(action);
        for (int i = 1; i <= limit; ++i) {
            stepFrames(1);
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }

    // Outlives the nodes and actions that write to it: TearDown destroys them first.
    Log log;

private:
    unsigned m_frameBase = 0;
};

}  // namespace actiontest

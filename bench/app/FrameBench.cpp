// One frame of a busy scene: 2,000 nodes in a tree, 500 of them running actions, stepped at
// 1/60 s. The reported time is the baseline against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include "bench/support/BenchStage.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kNodes = 2000;
constexpr int kActions = 500;
constexpr float kFrame = 1.f / 60.f;

void buildScene() {
    auto* director = Director::getInstance();
    Scene* scene = benchsupport::runEmptyScene();
    // Ten branches of 200 nodes, each node the child of the previous one in its branch's
    // groups of 20, so transforms and walks have some depth.
    int made = 0, running = 0;
    for (int branch = 0; branch < 10; ++branch) {
        Node* parent = scene;
        for (int i = 0; i < kNodes / 10; ++i, ++made) {
            Node* n = Node::create();
            n->setPosition(static_cast<float>(i % 854), static_cast<float>(branch * 48));
            parent->addChild(n, i % 3);
            parent = (i % 20 == 19) ? scene : n;
            if (running < kActions && made % (kNodes / kActions) == 0) {
                auto* move = Sequence::create({MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(-30, 0))});
                n->runAction(RepeatForever::create(move));
                n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
                ++running;
            }
        }
    }
    director->mainLoop(kFrame);
}

void BM_BusyFrame(benchmark::State& state) {
    buildScene();
    auto* director = Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrame);
    // How many such frames fit in one frame's budget (above 1: the frame keeps up).
    state.counters["frames_per_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    Director::destroyInstance();
    AutoreleasePool::shared().drain();
}

}  // namespace

BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

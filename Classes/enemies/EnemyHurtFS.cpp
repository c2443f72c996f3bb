#include "enemies/EnemyHurtFS.h"

#include <cstdlib>

#include "enemies/EnemyHurtFSPool.h"
#include "shell/Tools.h"
#include "engine/actions/Actions.h"
#include "extension/advance/NumberLabel.h"

EnemyHurtFS* EnemyHurtFS::create() { return engine::createAutoreleased<EnemyHurtFS>(); }

bool EnemyHurtFS::init() {
    if (!engine::Sprite::init()) return false;
    struct Digits {
        const char* file;
        unsigned width;
        unsigned height;
        int tag;
    };
    const Digits digits[] = {{"extension/hurt_qn.png", 41, 49, kFirstBearTag},
                             {"extension/hurt_vb.png", 24, 27, kSecondBearTag}};
    for (const Digits& d : digits) {
        NumberLabel* label = NumberLabel::create("09", d.file, d.width, d.height, '0', false);
        if (!label) continue;
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setScale(0.66f);
        label->setVisible(false);
        addChild(label, 1, d.tag);
    }
    return true;
}

void EnemyHurtFS::run(int value, bool firstBearDigits) {
    auto* first = static_cast<NumberLabel*>(getChildByTag(kFirstBearTag));
    auto* second = static_cast<NumberLabel*>(getChildByTag(kSecondBearTag));
    const std::string text = Tools::stringWithFormat("%d", value);
    for (NumberLabel* label : {first, second}) {
        if (!label) continue;
        label->setVisible((label == first) == firstBearDigits);
        label->setString(text);
    }
    // Neither scale nor opacity is reset: a reused number rises at the 1.1 its last use grew
    // to (the node does not pass its fading on to the digits).
    float a = float(lrand48() % 20);
    float b = float(lrand48() % 20);
    runAction(engine::Sequence::create(
        engine::MoveBy::create(kRiseSeconds, engine::Vec2(20.f + a, 40.f + b)),
        engine::CallFuncN::create([this](engine::Node* node) { runOverCallBack(node); })));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.1f), engine::FadeOut::create(0.3f))));
}

void EnemyHurtFS::runOverCallBack(engine::Node*) {
    retain();  // leaving the parent may drop the last reference but the pool's
    m_bFinishing = true;
    removeFromParentAndCleanup(true);
    m_bFinishing = false;
    EnemyHurtFSPool::shared()->freeEnemyHurtFS(this);
    release();
}

void EnemyHurtFS::cleanup() {
    engine::Sprite::cleanup();
    // The actor left the map mid-rise: the cleanup stopped the rise, so the number would stay on
    // it, frozen, and show again at the actor's next spawn. It goes back to the pool instead.
    if (m_bFinishing || !getParent() || !EnemyHurtFSPool::hasShared()) return;
    retain();
    removeFromParentAndCleanup(false);
    EnemyHurtFSPool::shared()->freeEnemyHurtFS(this);
    release();
}

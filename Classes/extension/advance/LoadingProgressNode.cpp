/*
 * Shows a background with a progress bar on top and passes the bar's percentage to a handler.
 * createWithFrame() runs init() through create(), which schedules the update, and then
 * initWithFrame(), which builds the pictures. start() launches a timed action on the bar, and
 * update() reads the percentage that action has reached. The update therefore runs from the
 * beginning but reports nothing until start() has been called and a handler is set.
 */
#include "extension/advance/LoadingProgressNode.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/ProgressTo.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

LoadingProgressNode* LoadingProgressNode::create() { return engine::createAutoreleased<LoadingProgressNode>(); }

LoadingProgressNode* LoadingProgressNode::createWithFrame(engine::SpriteFrame* background, engine::SpriteFrame* bar,
                                                          float duration) {
    ENGINE_CHECK(background != nullptr && bar != nullptr,
                 "LoadingProgressNode::createWithFrame-frames cannot be null!");
    LoadingProgressNode* node = create();
    // The node from create() is already autoreleased, so a failure just drops the pointer.
    if (node && !node->initWithFrame(background, bar, duration)) return nullptr;
    return node;
}

LoadingProgressNode::LoadingProgressNode() = default;

// Gives up this node's own references; the child list holds separate ones for the background and
// the bar.
LoadingProgressNode::~LoadingProgressNode() {
    engine::safeRelease(m_pProgressTimer);
    engine::safeRelease(m_pBarSprite);
    engine::safeRelease(m_pBackgroundSprite);
    engine::safeRelease(m_pBarFrame);
    engine::safeRelease(m_pBackgroundFrame);
}

bool LoadingProgressNode::init() {
    if (!engine::Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    scheduleUpdate();
    return true;
}

bool LoadingProgressNode::initWithFrame(engine::SpriteFrame* background, engine::SpriteFrame* bar, float duration) {
    ENGINE_CHECK(background != nullptr && bar != nullptr, "LoadingProgressNode::initWithFrame-frames cannot be null!");
    engine::assignRetained(m_pBackgroundFrame, background);
    engine::assignRetained(m_pBarFrame, bar);
    m_fDuration = duration;
    engine::assignRetained(m_pBackgroundSprite, engine::Sprite::createWithSpriteFrame(background));
    engine::assignRetained(m_pBarSprite, engine::Sprite::createWithSpriteFrame(bar));
    // Checked before the bar sprite is handed to the progress timer and the background's size is
    // read.
    if (!m_pBackgroundSprite || !m_pBarSprite) return false;

    engine::assignRetained(m_pProgressTimer, engine::ProgressTimer::create(m_pBarSprite));
    m_pProgressTimer->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate of 1 across and 0 up make the bar grow to
    // the right at full height; at 50 percent its left half shows.
    m_pProgressTimer->setMidpoint(engine::Vec2(0.f, 0.5f));
    m_pProgressTimer->setBarChangeRate(engine::Vec2(1.f, 0.f));

    // The node is as large as the background, and both pictures are centred in it, so a smaller
    // bar keeps an even border.
    setContentSize(m_pBackgroundSprite->getContentSize());
    const engine::Vec2 centre(getContentSize().width / 2.f, getContentSize().height / 2.f);
    m_pBackgroundSprite->setPosition(centre);
    addChild(m_pBackgroundSprite);
    m_pProgressTimer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pProgressTimer->setPosition(centre);
    addChild(m_pProgressTimer);
    return true;
}

// May be called before or after start(). Passing null for either argument ends the reports.
void LoadingProgressNode::setLoadHandle(engine::Ref* target, SEL_LoadingProgressHandler handler) {
    m_pLoadTarget = target;
    m_tLoadHandle = handler;
}

void LoadingProgressNode::start() {
    ENGINE_CHECK(!m_bStarted, "LoadingProgressNode::start-started already!");
    ENGINE_CHECK(m_pProgressTimer != nullptr, "LoadingProgressNode::start-no bar!");
    m_bStarted = true;
    m_pProgressTimer->setPercentage(0.f);
    // The action runs on the bar, not on this node. With a duration of 4 seconds the bar stands at
    // 25 percent after one second.
    m_pProgressTimer->runAction(engine::ProgressTo::create(m_fDuration, 100.f));
}

void LoadingProgressNode::update(float) {
    if (!m_bStarted || !m_pLoadTarget || !m_tLoadHandle) return;
    (m_pLoadTarget->*m_tLoadHandle)(m_pProgressTimer->getPercentage());
}

/*
 * Plays the clips of an animation: elapsed time becomes a fraction of the current clip, the
 * fraction selects a frame, and that frame's sprites replace the children of the draw node.
 * initWithFile loads the clips into this node, creates the draw node and selects a first clip;
 * after that each update advances the time, counts passes and reports to the handler. Selecting a
 * clip resets time and pass count, while the loop limit is set separately by runAnimation. The
 * handler may start another clip or remove the node, so flags are updated before it is called.
 */
#include "extension/animation/KestSpriteNode.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "extension/animation/KestAnimationLoader.h"
#include "extension/animation/KestFrame.h"
#include "extension/animation/KestSprite.h"

namespace {

// The float just below 1 (bits 0x3F7FFFEF): held clips show this fraction, which always
// falls in the last frame.
constexpr float kLastFrameFraction = 0.99999899f;

bool endsWith(const char* text, const char* suffix) {
    const std::size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// Tries the general blend interface first and then the two concrete classes; a node that is none
// of these is left as it is.
void applyBlend(engine::Node* node, const engine::BlendFunc& blend) {
    if (auto* blending = dynamic_cast<engine::BlendProtocol*>(node)) blending->setBlendFunc(blend);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setBlendFunc(blend);
    else if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(node)) batch->setBlendFunc(blend);
}

}  // namespace

KestSpriteNode* KestSpriteNode::create() {
    auto* node = new (std::nothrow) KestSpriteNode();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

KestSpriteNode* KestSpriteNode::create(const char* kestXmlFile, const char* plistFile, const char* dirPrefix,
                                       bool useBatchSprite, const char* defaultAnimName, float delayPerUnit,
                                       const char* plistFile1) {
    KestSpriteNode* node = create();
    if (node && !node->initWithFile(kestXmlFile, plistFile, dirPrefix, useBatchSprite, defaultAnimName,
                                    delayPerUnit, plistFile1)) {
        return nullptr;  // autoreleased: goes at the end of the frame
    }
    return node;
}

KestSpriteNode::KestSpriteNode() : m_pSprites(engine::Array::createRetained()) { setCascadeColorEnabled(true); }

KestSpriteNode::~KestSpriteNode() { engine::safeRelease(m_pSprites); }

bool KestSpriteNode::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

bool KestSpriteNode::initWithFile(const char* kestXmlFile, const char* plistFile, const char* dirPrefix,
                                  bool useBatchSprite, const char* defaultAnimName, float delayPerUnit,
                                  const char* plistFile1) {
    ENGINE_CHECK(kestXmlFile != nullptr && plistFile != nullptr,
                 "KestSpriteNode::initWithFile-file names cannot be null!");

    auto* loader = new KestAnimationLoader(dirPrefix);
    // Stays true for a name with neither ending: nothing is loaded and the node is set up without
    // clips.
    bool loaded = true;
    if (endsWith(kestXmlFile, ".dat")) {
        loaded = loader->loadBin(this, kestXmlFile, plistFile, useBatchSprite, plistFile1);
    } else if (endsWith(kestXmlFile, ".xml")) {
        loaded = loader->load(this, kestXmlFile, plistFile, useBatchSprite, plistFile1);
    }
    // Drops the reference held since new; the clips already belong to the node.
    loader->release();
    if (!loaded) return false;

    if (useBatchSprite && m_sTextureName.empty()) {
        engine::log("KestSpriteNode: %s names no texture in %s; its modules go into a plain node", kestXmlFile,
                    plistFile);
    }
    engine::Node* drawNode = nullptr;
    if (useBatchSprite && !m_sTextureName.empty()) {
        drawNode = engine::SpriteBatchNode::create(m_sTextureName, kBatchCapacity);  // logs when unreadable
    }
    // Also covers a batch node that could not be created, so there is a draw node in every case.
    if (!drawNode) drawNode = engine::Node::create();
    drawNode->setCascadeColorEnabled(true);
    addChild(drawNode);
    m_pDrawNode = drawNode;

    // The draw node has to exist by now. Selecting a clip displays its first frame at once, and
    // updateSprite does not display the same frame again, so its sprites would be missing.
    if (defaultAnimName) {
        if (KestSprite* clip = getSpriteChildByName(defaultAnimName)) setDefaultSprite(clip);
    }
    if (!m_pDefaultSprite && getSpriteCount() > 0) setDefaultSprite(getSpriteChildByIndex(0));
    if (m_pDefaultSprite) setCurrentSprite(m_pDefaultSprite);
    setDelayPerUnit(delayPerUnit);
    setBlendFunc(m_BlendFunc);
    return true;
}

void KestSpriteNode::setName(const char* name) {
    ENGINE_CHECK(name != nullptr, "KestSpriteNode::setName-name cannot be null!");
    engine::Node::setName(name);
}

void KestSpriteNode::setDefaultSprite(KestSprite* clip) {
    ENGINE_CHECK(clip != nullptr, "KestSpriteNode::setDefaultSprite-sprite cannot be null!");
    m_pDefaultSprite = clip;
}

void KestSpriteNode::setDelayPerUnit(float seconds) {
    ENGINE_CHECK(seconds != 0.f, "KestSpriteNode::setDelayPerUnit-delay cannot be 0!");
    m_fDelayPerUnit = seconds;
    refreshClipLength();
}

void KestSpriteNode::refreshClipLength() {
    // For example, 6 units at 0.1 seconds each make a clip of 0.6 seconds. Must be refreshed
    // whenever the clip or the delay changes.
    m_fClipLength = m_pCurrentSprite ? m_pCurrentSprite->getTotalDelayUnits() * m_fDelayPerUnit : 0.f;
}

void KestSpriteNode::addSprite(KestSprite* clip) {
    ENGINE_CHECK(clip != nullptr, "KestSpriteNode::addSprite-sprite cannot be null!");
    m_pSprites->addObject(clip);
}

// When two clips share a name, the one added first is found.
KestSprite* KestSpriteNode::getSpriteChildByName(const char* name) const {
    if (!name) return nullptr;
    for (engine::Ref* object : m_pSprites->data()) {
        auto* clip = static_cast<KestSprite*>(object);
        if (clip->getName() == name) return clip;
    }
    return nullptr;
}

KestSprite* KestSpriteNode::getSpriteChildByIndex(int index) const {
    ENGINE_CHECK(index >= 0 && index < getSpriteCount(), "KestSpriteNode::getSpriteChildByIndex-index out of range!");
    return m_pSprites->at<KestSprite>(static_cast<std::size_t>(index));
}

int KestSpriteNode::indexOfSprite(KestSprite* clip) const { return static_cast<int>(m_pSprites->indexOfObject(clip)); }

int KestSpriteNode::indexOfCurrentSprite() const { return m_pCurrentSprite ? indexOfSprite(m_pCurrentSprite) : -1; }

int KestSpriteNode::getSpriteCount() const { return static_cast<int>(m_pSprites->count()); }

// Rewinds in any case, but displays a frame at once only when the clip differs; the same clip
// shows its start at the next update. The loop limit is left as it was.
void KestSpriteNode::setCurrentSprite(KestSprite* clip) {
    ENGINE_CHECK(clip != nullptr, "KestSpriteNode::setCurrentSprite-sprite cannot be null!");
    m_fElapsed = 0.f;
    m_uExecutedLoopCount = 0;
    m_bAnimationDone = false;
    if (clip != m_pCurrentSprite) {
        m_pCurrentSprite = clip;
        refreshClipLength();
        updateSprite(0.f);
        // The first frame is already displayed, so the next update would see no change of frame;
        // this flag lets it report the frame's key flag all the same.
        m_bClipChanged = true;
    }
}

// A loop count of 0 plays without end. With restoreDefault the default clip takes over after the
// last pass; otherwise the last frame is held.
void KestSpriteNode::runAnimation(KestSprite* clip, unsigned loops, bool restoreDefault) {
    setCurrentSprite(clip);
    m_uLoopCount = loops;
    m_uExecutedLoopCount = 0;
    m_bRestoreDefault = restoreDefault;
}

bool KestSpriteNode::runAnimation(const char* name, unsigned loops, bool restoreDefault) {
    KestSprite* clip = getSpriteChildByName(name);
    if (!clip) {
        engine::log("KestAnimation-runAnimation:cannot find animation by name=%s.", name ? name : "");
        return false;
    }
    runAnimation(clip, loops, restoreDefault);
    return true;
}

// Unlike an unknown name, which returns false, an index out of range is a programming error.
bool KestSpriteNode::runAnimation(int index, unsigned loops, bool restoreDefault) {
    runAnimation(getSpriteChildByIndex(index), loops, restoreDefault);
    return true;
}

void KestSpriteNode::setBlendFunc(const engine::BlendFunc& blend) {
    m_BlendFunc = blend;
    for (engine::Node* child : getChildren()) applyBlend(child, blend);
    if (m_pDrawNode) {
        for (engine::Node* child : m_pDrawNode->getChildren()) applyBlend(child, blend);
    }
}

void KestSpriteNode::setFlipX(bool flip) {
    m_bFlipX = flip;
    // Uses the size of the scale without its sign, so setting the same flip twice does not undo
    // it: a scale of 2 becomes -2 and stays there.
    const float magnitude = std::fabs(getScaleX());
    setScaleX(flip ? -magnitude : magnitude);
}

void KestSpriteNode::setFlipY(bool flip) {
    m_bFlipY = flip;
    const float magnitude = std::fabs(getScaleY());
    setScaleY(flip ? -magnitude : magnitude);
}

void KestSpriteNode::onKeyFrame() {
    m_KeyFrameParameter = KeyFrameEventParameter::fromFlag(m_pCurrentFrame ? m_pCurrentFrame->getFlag() : 0);
    if (m_pKeyFrameEventHandle) m_pKeyFrameEventHandle->KeyFrameEvent(this, m_KeyFrameParameter);
}

void KestSpriteNode::onAnimationDone() {
    // Set before the call, because a handler that starts a new clip clears it again through
    // setCurrentSprite.
    m_bAnimationDone = true;
    if (m_pKeyFrameEventHandle) m_pKeyFrameEventHandle->animationDone(this);
}

void KestSpriteNode::update(float dt) { updateAnimation(dt); }

void KestSpriteNode::updateAnimation(float dt) {
    if (!m_pCurrentSprite) return;
    // A handler may remove this node from its parent; keep it alive until we are done.
    engine::RefPtr<KestSpriteNode> keepAlive(this);

    // A clip without frames (or a length that is not positive) would divide by zero below: it
    // shows nothing and counts as done at once.
    if (!(m_fClipLength > 0.f)) {
        if (m_pCurrentFrame) displayFrame(nullptr);
        // The flag limits this to one report until a clip is selected again.
        if (!m_bAnimationDone) onAnimationDone();
        return;
    }

    KestFrame* before = m_pCurrentFrame;
    m_fElapsed += dt;
    float t = m_fElapsed / m_fClipLength;
    // The whole part of t is the number of finished passes: 1.5 seconds of a 0.6 second clip give
    // 2.5, so 2. Converting a float too large for unsigned is undefined, hence the limit.
    const unsigned passes = t >= static_cast<float>(UINT_MAX) ? UINT_MAX : static_cast<unsigned>(t);

    bool lastPass = false;
    if (m_uExecutedLoopCount < passes) {  // at most one pass is counted per update
        // For an endless clip, 0 - 1 wraps round to UINT_MAX, so its passes are not taken for a
        // last one.
        lastPass = m_uExecutedLoopCount == m_uLoopCount - 1;
        ++m_uExecutedLoopCount;
        if (m_uLoopCount != 0 && m_uExecutedLoopCount >= m_uLoopCount) {
            if (m_bRestoreDefault && m_pDefaultSprite) {
                setCurrentSprite(m_pDefaultSprite);
                // The default clip loops without end. t was computed from the old clip's length,
                // so it starts again at 0; lastPass stays set and the end is still reported below.
                m_uLoopCount = 0;
                t = 0.f;
            } else {
                // Time runs on while the last frame is held and would keep raising the count.
                // Putting it back to the limit keeps the end from being reported again.
                m_uExecutedLoopCount = m_uLoopCount;
            }
        }
    }
    // Without this a finished clip would jump back, since fmod turns exactly 1 into 0, the first
    // frame.
    if (m_uLoopCount != 0 && m_uExecutedLoopCount >= m_uLoopCount) t = kLastFrameFraction;

    updateSprite(std::fmod(t, 1.f));

    // Reports a flagged frame when it comes up, not on every update while it stays.
    if ((m_bClipChanged || m_pCurrentFrame != before) && m_pCurrentFrame && m_pCurrentFrame->getFlag() > 0) {
        // Cleared before the handler runs, so that a clip started by the handler keeps its own
        // mark.
        m_bClipChanged = false;
        onKeyFrame();
    }
    if (lastPass) onAnimationDone();
}

void KestSpriteNode::updateSprite(float fraction) {
    if (!m_pCurrentSprite) return;
    // A fraction of 0.75 in a clip of 6 units looks up the point 4.5.
    KestFrame* frame = m_pCurrentSprite->getFrameAtUnits(m_pCurrentSprite->getTotalDelayUnits() * fraction);
    if (frame != m_pCurrentFrame) displayFrame(frame);
}

void KestSpriteNode::displayFrame(KestFrame* frame) {
    m_pCurrentFrame = frame;
    if (!m_pDrawNode) return;
    // The removed sprites survive because the frame's array still holds them, so they can be shown
    // again on the next pass.
    m_pDrawNode->removeAllChildrenWithCleanup(true);
    if (!frame) return;
    for (engine::Ref* object : frame->getAllModuleSprite()->data()) {
        auto* sprite = static_cast<engine::Sprite*>(object);
        m_pDrawNode->addChild(sprite);
        // Sprites off screen miss changes to this node's colour and opacity, so both are set each
        // time a frame is displayed.
        sprite->setColor(getColor());
        sprite->setOpacity(getOpacity());
    }
}

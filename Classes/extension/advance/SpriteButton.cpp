/*
 * Turns a sprite into a touch button with normal, highlighted and disabled looks. The picture
 * comes either from sprite frames, which showFrame() swaps as the state changes, or from a
 * caller's sprite, whose picture is left alone. A touch that begins inside an enabled, visible
 * button sets the pressed flag, and the move, end and cancel callbacks do nothing without it. Each
 * phase goes through an onPressed method, which updates the look and, except for a cancel, calls
 * the handler set for it.
 */
#include "extension/advance/SpriteButton.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/app/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// Tag of the zoom action, so a cancel can stop one still running.
constexpr int kZoomActionTag = 0x5b7;

}  // namespace

SpriteButton* SpriteButton::create() { return engine::createAutoreleased<SpriteButton>(); }

SpriteButton* SpriteButton::createWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                                            engine::SpriteFrame* disable) {
    if (!ENGINE_ASSERT(normal != nullptr, "normal frame cannot be null!")) return nullptr;
    SpriteButton* button = create();
    if (button && !button->initWithFrame(normal, highlight, disable)) return nullptr;
    return button;
}

SpriteButton* SpriteButton::createWithSprite(engine::Sprite* sprite) {
    if (!ENGINE_ASSERT(sprite != nullptr, "SpriteButton::createWithSprite(sprite)-sprite cannot be null!")) {
        return nullptr;
    }
    if (!ENGINE_ASSERT(sprite->getParent() == nullptr, "SpriteButton::createWithSprite(sprite)-sprite has a parent!")) {
        return nullptr;
    }
    SpriteButton* button = create();
    // The button is already autoreleased, so dropping the pointer is enough.
    if (button && !button->initWithSprite(sprite)) return nullptr;
    return button;
}

SpriteButton::SpriteButton() = default;

// Only the frames are retained by hand; the sprite is held as a child.
SpriteButton::~SpriteButton() {
    engine::safeRelease(m_pNormalFrame);
    engine::safeRelease(m_pHighlightFrame);
    engine::safeRelease(m_pDisableFrame);
}

bool SpriteButton::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    setIgnoreAnchorPointForPosition(false);
    // The disabled look (black) reaches the sprite through the cascade.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool SpriteButton::initWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                                 engine::SpriteFrame* disable) {
    if (!ENGINE_ASSERT(normal != nullptr, "normal frame cannot be null!")) return false;
    // Lets showFrame() change the picture; in sprite mode it does nothing.
    m_bSpriteMode = false;
    engine::assignRetained(m_pNormalFrame, normal);
    // The highlight and disable frames may be null: a press then keeps the normal picture, and
    // disabling turns the button black instead.
    engine::assignRetained(m_pHighlightFrame, highlight);
    engine::assignRetained(m_pDisableFrame, disable);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(normal);
    if (!sprite) return false;
    adoptSprite(sprite);
    return true;
}

bool SpriteButton::initWithSprite(engine::Sprite* sprite) {
    // A node can have only one parent, and adoptSprite() is about to add this one as a child.
    if (!sprite || sprite->getParent()) return false;
    m_bSpriteMode = true;
    adoptSprite(sprite);
    return true;
}

void SpriteButton::adoptSprite(engine::Sprite* sprite) {
    // A second init replaces the earlier sprite instead of stacking a new one on it.
    if (m_pSprite) removeChild(m_pSprite);
    m_pSprite = sprite;
    // The button takes the sprite's size, so the touch area matches the picture. The sprite is
    // then centred in it.
    setContentSize(sprite->getContentSize());
    sprite->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(sprite);
}

void SpriteButton::setPressedDownHandler(engine::Ref* target, SEL_SpriteButtonHandler handler) {
    m_tPressedDown = {target, handler};
}
void SpriteButton::setPressedUpHandler(engine::Ref* target, SEL_SpriteButtonHandler handler) {
    m_tPressedUp = {target, handler};
}
void SpriteButton::setPressedMoveInsideHandler(engine::Ref* target, SEL_SpriteButtonHandler handler) {
    m_tPressedMoveInside = {target, handler};
}
void SpriteButton::setPressedMoveOutsideHandler(engine::Ref* target, SEL_SpriteButtonHandler handler) {
    m_tPressedMoveOutside = {target, handler};
}

void SpriteButton::setNormalFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(m_pNormalFrame, frame);
    // Shown at once, while the other two frames are only stored until a press or a disable needs
    // them. A null frame leaves the current picture.
    showFrame(frame);
}

void SpriteButton::setHighlightFrame(engine::SpriteFrame* frame) { engine::assignRetained(m_pHighlightFrame, frame); }

void SpriteButton::setDisableFrame(engine::SpriteFrame* frame) { engine::assignRetained(m_pDisableFrame, frame); }

void SpriteButton::showFrame(engine::SpriteFrame* frame) {
    if (!m_bSpriteMode && m_pSprite && frame) m_pSprite->setSpriteFrame(frame);
}

void SpriteButton::setEnable(bool enable) {
    // Repeating the current state changes nothing, so a colour the caller has set survives it.
    if (enable == m_bEnable) return;
    m_bEnable = enable;
    if (!enable) {
        if (m_pDisableFrame) showFrame(m_pDisableFrame);
        else setColor(engine::Color3B(0, 0, 0));
    } else {
        // Undoes both disabled looks, the frame and the black colour, without tracking which one
        // was used.
        showFrame(m_pNormalFrame);
        setColor(engine::Color3B(255, 255, 255));
    }
}

bool SpriteButton::isAllParentVisible() const { return isVisibleInTree(); }

bool SpriteButton::isTouchInside(engine::Touch* touch) const {
    // The bounding box is in the parent's space, so the touch has to be brought there too.
    const engine::Vec2 point = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(point);
}

void SpriteButton::zoomTo(float scale) {
    // Ends a zoom still running, for example when the touch is released before the press zoom is
    // done; otherwise two actions would set the scale at once.
    stopActionByTag(kZoomActionTag);
    engine::Action* zoom = engine::ScaleTo::create(kZoomSeconds, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

bool SpriteButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_bPressed = false;
    // Returning false leaves the touch unclaimed, and the pressed flag stays off.
    if (!m_bEnable || !isAllParentVisible() || !isTouchInside(touch)) return false;
    m_bPressed = true;
    // The handler may remove the button from its parent, so this reference keeps it alive for the
    // zoom that follows.
    engine::RefPtr<SpriteButton> keepAlive(this);
    onPressedDown();
    if (m_bZoomInOnHighlight) zoomTo(kZoomScale);
    return true;
}

void SpriteButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!m_bPressed) return;
    engine::RefPtr<SpriteButton> keepAlive(this);
    // Reported on every move, not just when the touch crosses the edge.
    if (isTouchInside(touch)) onPressedMoveInside();
    else onPressedMoveOutside();
}

// The position is not tested, so lifting the finger outside the button also counts as a press up.
// A handler that needs the difference can follow the move reports.
void SpriteButton::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!m_bPressed) return;
    m_bPressed = false;
    engine::RefPtr<SpriteButton> keepAlive(this);
    onPressedUp();
    // The scale test covers zooming being switched off during the press: a button already enlarged
    // still returns to 1.
    if (m_bZoomInOnHighlight || getScale() > 1.f) zoomTo(1.f);
}

void SpriteButton::onTouchCancelled(engine::Touch*, engine::Event*) {
    if (!m_bPressed) return;
    onPressedCancel();
}

void SpriteButton::onPressedDown() {
    if (m_pHighlightFrame) showFrame(m_pHighlightFrame);
    m_tPressedDown.call(this);
}

void SpriteButton::onPressedUp() {
    // Comes before the handler, so if the handler disables the button, the disabled look is not
    // overwritten.
    showFrame(m_pNormalFrame);
    m_tPressedUp.call(this);
}

void SpriteButton::onPressedMoveInside() { m_tPressedMoveInside.call(this); }

void SpriteButton::onPressedMoveOutside() { m_tPressedMoveOutside.call(this); }

// Resets the button without calling a handler, so a press that was reported down may end with no
// press up.
void SpriteButton::onPressedCancel() {
    m_bPressed = false;
    showFrame(m_pNormalFrame);
    // A zoom left running would go on changing the scale after it is set back below.
    stopActionByTag(kZoomActionTag);
    setScale(1.f);
}

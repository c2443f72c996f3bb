#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

class SpriteButton;

// A member function of the handler's target, called with the button.
typedef void (engine::Ref::*SEL_SpriteButtonHandler)(SpriteButton*);
#define spritebutton_selector(_SELECTOR) static_cast<SEL_SpriteButtonHandler>(&_SELECTOR)

// A button of one sprite. In frame mode it switches its sprite between a normal, a highlight
// and a disable frame; in sprite mode it wraps a given sprite and never changes its picture.
// It takes a touch that goes down inside it while it is enabled and shown (with every
// parent), swallows it, and reports press, finger moves and release to member-function
// handlers; a handler with a null target is skipped. Handlers run inside the touch callbacks
// and may remove the button. Positioned by its anchor (at its centre).
class SpriteButton : public engine::Layer {
public:
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kZoomSeconds = 0.1f;

    static SpriteButton* create();
    // The normal frame must be given ("normal frame cannot be null!" and null otherwise).
    static SpriteButton* createWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight,
                                         engine::SpriteFrame* disable);
    // Null, after an engine-style assertion, for a null sprite or one that has a parent.
    static SpriteButton* createWithSprite(engine::Sprite* sprite);
    SpriteButton();
    ~SpriteButton() override;
    bool init() override;

    // Targets are not retained: a target must outlive its handler (usually the screen that
    // holds the button).
    virtual void setPressedDownHandler(engine::Ref* target, SEL_SpriteButtonHandler handler);
    virtual void setPressedUpHandler(engine::Ref* target, SEL_SpriteButtonHandler handler);
    virtual void setPressedMoveInsideHandler(engine::Ref* target, SEL_SpriteButtonHandler handler);
    virtual void setPressedMoveOutsideHandler(engine::Ref* target, SEL_SpriteButtonHandler handler);
    // Shows the frame at once (frame mode).
    virtual void setNormalFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getNormalFrame() const { return m_pNormalFrame; }
    virtual void setHighlightFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getHighlightFrame() const { return m_pHighlightFrame; }
    virtual void setDisableFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getDisableFrame() const { return m_pDisableFrame; }
    virtual bool getZoomInOnHighlight() const { return m_bZoomInOnHighlight; }
    virtual void setZoomInOnHighlight(bool zoom) { m_bZoomInOnHighlight = zoom; }
    virtual bool getEnable() const { return m_bEnable; }
    // Disabled: the disable frame in frame mode when there is one, else the button turns
    // black. Enabled: the normal frame (frame mode) and white.
    virtual void setEnable(bool enable);
    // Kept for callers; the button does not apply it.
    virtual const engine::Color3B& getUnableColor() const { return m_UnableColor; }
    virtual void setUnableColor(const engine::Color3B& color) { m_UnableColor = color; }

    virtual void onPressedDown();
    virtual void onPressedUp();
    virtual void onPressedMoveInside();
    virtual void onPressedMoveOutside();
    virtual void onPressedCancel();
    // Whether this button and every ancestor are visible.
    virtual bool isAllParentVisible() const;
    virtual bool initWithFrame(engine::SpriteFrame* normal, engine::SpriteFrame* highlight, engine::SpriteFrame* disable);
    virtual bool initWithSprite(engine::Sprite* sprite);

    bool isTouchInside(engine::Touch* touch) const;
    bool isSpriteMode() const { return m_bSpriteMode; }
    bool isPressed() const { return m_bPressed; }
    // Weak: our child.
    engine::Sprite* getSprite() const { return m_pSprite; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    struct Handler {
        engine::Ref* target = nullptr;  // not owned
        SEL_SpriteButtonHandler function = nullptr;
        void call(SpriteButton* button) const {
            if (target && function) (target->*function)(button);
        }
    };
    void zoomTo(float scale);
    void showFrame(engine::SpriteFrame* frame);
    void adoptSprite(engine::Sprite* sprite);

    bool m_bZoomInOnHighlight = false;
    bool m_bEnable = true;
    engine::Color3B m_UnableColor{128, 128, 128};
    Handler m_tPressedDown;
    Handler m_tPressedUp;
    Handler m_tPressedMoveInside;
    Handler m_tPressedMoveOutside;
    bool m_bPressed = false;
    engine::SpriteFrame* m_pNormalFrame = nullptr;     // retained: released in the destructor
    engine::SpriteFrame* m_pHighlightFrame = nullptr;  // retained: released in the destructor
    engine::SpriteFrame* m_pDisableFrame = nullptr;    // retained: released in the destructor
    engine::Sprite* m_pSprite = nullptr;               // weak: our child
    bool m_bSpriteMode = false;
};

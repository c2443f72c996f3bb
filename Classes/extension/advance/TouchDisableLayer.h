#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Array;
}

// A modal layer: while enabled and shown it takes every touch, so nothing under it is
// touched, and offers the touch only to the layers registered as its delegates (through
// their own touch callbacks). Hidden (itself or any parent) or disabled, it lets touches
// through.
class TouchDisableLayer : public engine::Layer {
public:
    static TouchDisableLayer* create();
    TouchDisableLayer();
    ~TouchDisableLayer() override;
    bool init() override;

    // Null-terminated lists of objects: addDelegate(a, b, nullptr). The first must not be
    // null. Objects that are no layers, this layer itself, layers already registered (for
    // adding) or not registered (for removing) are skipped.
    virtual void addDelegate(engine::Ref* first, ...);
    virtual void removeDelegate(engine::Ref* first, ...);
    virtual void removeAllDelegate();
    virtual bool getEnable() const { return m_bEnable; }
    virtual void setEnable(bool enable) { m_bEnable = enable; }
    // Whether this layer and every ancestor are visible.
    bool isAllParentVisible() const;
    // Weak: the layer owns the array.
    engine::Array* getDelegates() const { return m_pDelegates; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    bool m_bEnable = true;
    engine::Array* m_pDelegates = nullptr;        // retained: released in the destructor
    engine::Array* m_pActiveDelegates = nullptr;  // retained: released in the destructor
};

/*
 * Relays one touch to several registered layers while keeping it from everything below.
 * onTouchBegan offers the touch to the registered delegates and notes the ones that accept it in a
 * second list. Moves, the end and a cancel go only to that second list, which is emptied once the
 * touch is over. Each walk runs over a held copy of its list, so delegates may add or remove
 * layers from inside their callbacks.
 */
#include "extension/advance/TouchDisableLayer.h"

#include <cstdarg>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace {

// The layers of an array, each held for the walk: a delegate's callback may change the lists.
std::vector<engine::RefPtr<engine::Layer>> snapshot(const engine::Array* layers) {
    std::vector<engine::RefPtr<engine::Layer>> held;
    for (engine::Ref* object : layers->data()) held.emplace_back(static_cast<engine::Layer*>(object));
    return held;
}

}  // namespace

TouchDisableLayer* TouchDisableLayer::create() { return engine::createAutoreleased<TouchDisableLayer>(); }

TouchDisableLayer::TouchDisableLayer()
    : m_pDelegates(engine::Array::createRetained()), m_pActiveDelegates(engine::Array::createRetained()) {}

TouchDisableLayer::~TouchDisableLayer() {
    engine::safeRelease(m_pActiveDelegates);
    engine::safeRelease(m_pDelegates);
}

bool TouchDisableLayer::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TouchDisableLayer::addDelegate(engine::Ref* first, ...) {
    ENGINE_CHECK(first != nullptr, "TouchDisableLayer::addDelegate-first cannot be null!");
    va_list args;
    va_start(args, first);
    for (engine::Ref* object = first; object; object = va_arg(args, engine::Ref*)) {
        auto* layer = dynamic_cast<engine::Layer*>(object);
        // This layer must not be its own delegate, because onTouchBegan would then call itself
        // without end. Keeping each layer once means it gets each touch event once.
        if (layer && layer != this && !m_pDelegates->containsObject(layer)) m_pDelegates->addObject(layer);
    }
    va_end(args);
}

void TouchDisableLayer::removeDelegate(engine::Ref* first, ...) {
    ENGINE_CHECK(first != nullptr, "TouchDisableLayer::removeDelegate-first cannot be null!");
    va_list args;
    va_start(args, first);
    for (engine::Ref* object = first; object; object = va_arg(args, engine::Ref*)) {
        // The active list is cleared of the object too, so a touch in progress stops reaching it
        // from the next event on.
        m_pActiveDelegates->removeObject(object);
        m_pDelegates->removeObject(object);
    }
    va_end(args);
}

void TouchDisableLayer::removeAllDelegate() {
    m_pActiveDelegates->removeAllObjects();
    m_pDelegates->removeAllObjects();
}

bool TouchDisableLayer::isAllParentVisible() const { return isVisibleInTree(); }

bool TouchDisableLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Checked only when a touch begins: hiding or disabling the layer later does not cut off a
    // touch it has already taken.
    if (!m_bEnable || !isAllParentVisible()) return false;
    // Starts from an empty list, so a layer that took an earlier touch gets no moves of this one
    // unless it accepts it as well.
    m_pActiveDelegates->removeAllObjects();
    // A delegate's callback may drop the last outside reference to this layer, and the loop still
    // uses its members afterwards.
    engine::RefPtr<TouchDisableLayer> keepAlive(this);
    for (const auto& layer : snapshot(m_pDelegates)) {
        if (layer->onTouchBegan(touch, event)) m_pActiveDelegates->addObject(layer.get());
    }
    return true;  // swallowed, whatever the delegates said
}

void TouchDisableLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<TouchDisableLayer> keepAlive(this);
    for (const auto& layer : snapshot(m_pActiveDelegates)) layer->onTouchMoved(touch, event);
}

void TouchDisableLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<TouchDisableLayer> keepAlive(this);
    for (const auto& layer : snapshot(m_pActiveDelegates)) layer->onTouchEnded(touch, event);
    // Emptied only after the walk, when the delegates have had their last call for this touch.
    m_pActiveDelegates->removeAllObjects();
}

void TouchDisableLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<TouchDisableLayer> keepAlive(this);
    for (const auto& layer : snapshot(m_pActiveDelegates)) layer->onTouchCancelled(touch, event);
    m_pActiveDelegates->removeAllObjects();
}

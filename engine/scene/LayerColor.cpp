/*
 * Builds layers of one colour. The create overloads and init() all lead to the initWithColor that
 * takes a size, which splits the colour into node colour and opacity; the shorter forms supply
 * transparent black or the window size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/app/Director.h"

namespace engine {

namespace {

// Takes an object already constructed by a member, since the constructor is protected and out of
// reach here.
template <class Init>
LayerColor* createWith(LayerColor* layer, Init init) {
    if (init(layer)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

}  // namespace

LayerColor* LayerColor::create() {
    return createWith(new LayerColor(), [](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith(new LayerColor(), [&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith(new LayerColor(), [&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

}  // namespace engine

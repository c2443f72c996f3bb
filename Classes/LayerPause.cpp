/*
 * Creates the pause layer and names it for lookup by name.
 */
#include "LayerPause.h"

LayerPause* LayerPause::create() { return engine::createAutoreleased<LayerPause>(); }

bool LayerPause::init() {
    if (!engine::Layer::init()) return false;
    setName("LayerPause");
    return true;
}

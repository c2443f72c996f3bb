#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: the colour's rgb becomes the node's colour and its alpha the
// node's opacity.
class LayerColor : public Layer {
public:
    // Transparent black over the whole window.
    static LayerColor* create();
    // `color` over the whole window.
    static LayerColor* create(const Color4B& color);
    // `color` over `width` × `height` points.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

protected:
    LayerColor() = default;
};

}  // namespace engine

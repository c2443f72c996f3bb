#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class RenderTexture;
}

class Light;

// A layer covered by a render texture filled with the darkness colour, with Light children
// that mark light spots at points or follow nodes. The layer only clears the texture and
// places the lights; what is drawn into the texture is the users' (getRender).
class DarknessLayer : public engine::Layer {
public:
    static constexpr int kRenderZOrder = 99;

    static DarknessLayer* create();
    // The colour is kept for the next onDraw; the texture keeps init's clear until then.
    static DarknessLayer* create(const engine::Color4F& color);
    bool init() override;

    // What a renderer runs for the layer each frame: clears the texture to the darkness colour.
    void onDraw();
    // Weak: our child.
    engine::RenderTexture* getRender() const { return m_pRender; }
    const engine::Color4F& getDarknessColor() const { return m_DarknessColor; }

    // A light from "light.png" at `point` (in this layer's space); null, adding nothing, when
    // the picture cannot be read.
    Light* addLight(const engine::Vec2& point);
    // The same at the node's position, then following it (the node must not be null).
    Light* addLightWithNode(engine::Node* node);
    // The light must be a child of this layer.
    void removeLight(Light* light);
    // Removes every light of this layer that follows the node (which must not be null).
    void removeLightFollowWith(engine::Node* node);

private:
    engine::RenderTexture* m_pRender = nullptr;  // weak: our child
    engine::Color4F m_DarknessColor{0.f, 0.f, 0.f, 0.f};
};

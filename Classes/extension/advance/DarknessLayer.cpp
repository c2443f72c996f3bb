/*
 * Builds a layer from a colour-filled render texture and a changing set of Light children. init()
 * creates the texture once, and onDraw() refills it with the current darkness colour. Lights are
 * ordinary children with no separate list, so adding, finding and removing them all work on the
 * layer's child list. A light that follows a node gets its own scheduled update, which moves it
 * from then on.
 */
#include "extension/advance/DarknessLayer.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "extension/advance/Light.h"

DarknessLayer* DarknessLayer::create() { return engine::createAutoreleased<DarknessLayer>(); }

DarknessLayer* DarknessLayer::create(const engine::Color4F& color) {
    DarknessLayer* layer = create();
    // init() has already run inside create(), so its clear used the default colour.
    if (layer) layer->m_DarknessColor = color;
    return layer;
}

bool DarknessLayer::init() {
    if (!engine::Layer::init()) return false;
    // The texture takes the layer's size as it is now; a later resize of the layer does not reach
    // it.
    const engine::Size size = getContentSize();
    m_pRender = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // onDraw() uses the texture without a check, so a layer without one must not come into being.
    if (!m_pRender) return false;
    m_pRender->clear(m_DarknessColor.r, m_DarknessColor.g, m_DarknessColor.b, m_DarknessColor.a);
    m_pRender->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(m_pRender, kRenderZOrder);
    return true;
}

void DarknessLayer::onDraw() {
    m_pRender->clear(m_DarknessColor.r, m_DarknessColor.g, m_DarknessColor.b, m_DarknessColor.a);
}

Light* DarknessLayer::addLight(const engine::Vec2& point) {
    Light* light = Light::create("light.png");
    if (!light) return nullptr;
    light->setPosition(point);
    engine::log("add light x = %f,y = %f", point.x, point.y);
    addChild(light);
    return light;
}

Light* DarknessLayer::addLightWithNode(engine::Node* node) {
    ENGINE_CHECK(node != nullptr, "DarknessLayer::addLightWithNode-node cannot be null!");
    Light* light = addLight(node->getPosition());
    if (!light) return nullptr;
    light->setFollowNode(node);
    // Only a following light needs the per-frame update; one from addLight() alone stays where it
    // was put.
    light->scheduleUpdate();
    return light;
}

void DarknessLayer::removeLight(Light* light) {
    ENGINE_CHECK(light != nullptr && light->getParent() == this, "DarknessLayer::removeLight-not a light of this layer!");
    const auto& children = getChildren();
    // Serves the log line only. The index counts all children of the layer, the render texture
    // included.
    const int index = static_cast<int>(std::find(children.begin(), children.end(), light) - children.begin());
    engine::log("DarknessLayer:remove light@%d", index);
    removeChild(light, true);
}

void DarknessLayer::removeLightFollowWith(engine::Node* node) {
    ENGINE_CHECK(node != nullptr, "DarknessLayer::removeLightFollowWith-node cannot be null!");
    // Collected first: removing while walking the children would skip the light after each
    // one removed.
    std::vector<engine::RefPtr<Light>> doomed;
    for (engine::Node* child : getChildren()) {
        // The render texture and other children share this list, so the type has to be tested.
        auto* light = dynamic_cast<Light*>(child);
        if (light && light->getFollowNode() == node) doomed.emplace_back(light);
    }
    for (const auto& light : doomed) removeLight(light.get());
}

/*
 * Models an off-screen picture by recording its pixel size, its last clear colour and how often it
 * was cleared.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) { return createAutoreleased<RenderTexture>(width, height); }

RenderTexture::RenderTexture() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool RenderTexture::init(int width, int height) {
    // Checked before anything is stored, so a refused size such as 0 x 10 leaves the node
    // untouched.
    if (width < 1 || height < 1) {
        log("RenderTexture: size %d x %d refused, both must be at least 1", width, height);
        return false;
    }
    if (!Node::init()) return false;
    m_width = width;
    m_height = height;
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    m_clearColor = Color4F(r, g, b, a);
    ++m_clearCount;
}

}  // namespace engine

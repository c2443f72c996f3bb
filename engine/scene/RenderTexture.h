#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// An off-screen picture nodes can be drawn into. Headless: it keeps its size and what it was
// last cleared to. Its content size is its pixel size and its anchor the centre, so placed at
// a layer's centre it covers the layer.
class RenderTexture : public Node {
public:
    // Autoreleased; null after a log line for a width or height below 1.
    static RenderTexture* create(int width, int height);
    RenderTexture();
    bool init(int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }

    // Fills the whole picture with the colour (components 0 to 1).
    void clear(float r, float g, float b, float a);
    // Transparent black until the first clear.
    const Color4F& getClearColor() const { return m_clearColor; }
    unsigned getClearCount() const { return m_clearCount; }

private:
    int m_width = 0;
    int m_height = 0;
    Color4F m_clearColor{0.f, 0.f, 0.f, 0.f};
    unsigned m_clearCount = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture;

// A picture inside a texture: a rect of a sprite sheet, or a whole file.
//
// Sheet conventions: `rect` is where the picture lies in the texture, with the picture's own
// width and height. A rotated picture is stored turned a quarter turn clockwise, so the area
// it covers in the texture has width and height swapped (getRectInTexture). `offset` is how far
// the trimmed picture's centre lies from the centre of the original one (y up), and
// `originalSize` is the picture's size before transparent edges were trimmed; a sprite showing
// the frame takes that size.
class SpriteFrame : public Ref {
public:
    // Autoreleased; null after a log line when `texture` is null or the rect has a negative size.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    SpriteFrame() = default;
    ~SpriteFrame() override;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    Rect getRectInTexture() const;
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

    // The name the sprite-frame cache knows the frame by ("" for a frame made in code).
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    Texture* m_texture = nullptr;  // retained: released in the destructor
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    std::string m_name;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A node that shows a picture: a whole texture, a rect of it, or a sprite frame. Nothing is
// drawn; the sprite keeps what a renderer would read (texture, rect, frame and its name,
// flips, blend function) so tests can check what the player would see.
//
// Its content size is the picture's: the frame's original (untrimmed) size, the rect's size,
// or the texture's size; zero without a picture. The anchor starts at the centre.
//
// Mirroring works two ways that combine: the flip flags (the picture is drawn mirrored inside
// the node, children are not) and a negative scale (the whole node and its children mirror).
class Sprite : public Node {
public:
    // All autoreleased. A sprite with no picture (an empty holder for children).
    static Sprite* create();
    // The whole picture of the file; null after a log line when it cannot be read.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // Null (after a log line) for a null texture.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    // Null (after a log line) for a null frame, or a name the sprite-frame cache does not know.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // --- picture ---
    // Shows the whole texture; the frame is forgotten. Null shows nothing.
    virtual void setTexture(Texture* texture);
    // The same from a file (through the texture cache); the name is kept as given. A file
    // that cannot be read leaves the sprite as it was, after a log line.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return m_texture; }
    // The texture's name as it was asked for ("" without a texture).
    std::string getTextureFile() const;

    // The part of the texture shown; the content size becomes the rect's size unless an
    // untrimmed size is given.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    // Shows the frame: its texture, rect, rotation, and its original size as content size.
    // Null is ignored after a log line.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A name the cache does not know logs and changes nothing.
    void setSpriteFrame(const std::string& name);
    // The frame shown, or null when the picture was set another way.
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    // The cache name of the frame shown ("" when none).
    std::string getSpriteFrameName() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == m_frame; }

    // --- mirroring ---
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }
    // Whether the player sees the picture mirrored: the flag and a negative scale cancel out.
    bool isMirroredX() const { return m_flippedX != (getScaleX() < 0.f); }
    bool isMirroredY() const { return m_flippedY != (getScaleY() < 0.f); }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

private:
    void showTexture(Texture* texture);

    Texture* m_texture = nullptr;    // retained: released when replaced and in the destructor
    SpriteFrame* m_frame = nullptr;  // retained: released when replaced and in the destructor
    Rect m_rect;
    bool m_rectRotated = false;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A node whose sprite children a renderer would draw in one batch from one texture. Only
// sprites may be its children; a sprite of another texture is still added, after a log line
// (the renderer would draw it wrongly, nothing worse).
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    // Autoreleased; null after a log line when the picture cannot be read or is null. The
    // capacity is how many sprites the batch expects; it grows when more are added.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, std::size_t capacity = kDefaultCapacity);
    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;
    bool initWithFile(const std::string& file, std::size_t capacity);
    bool initWithTexture(Texture* texture, std::size_t capacity);

    using Node::addChild;
    // Refuses (with a log line) a child that is no Sprite.
    void addChild(Node* child, int localZOrder) override;

    Texture* getTexture() const { return m_texture; }
    std::string getTextureFile() const;
    std::size_t getCapacity() const { return m_capacity; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

private:
    Texture* m_texture = nullptr;  // retained: released in the destructor
    std::size_t m_capacity = kDefaultCapacity;
    BlendFunc m_blend;
};

}  // namespace engine

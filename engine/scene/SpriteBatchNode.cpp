/*
 * Holds one texture and accepts only sprites as children, the condition for drawing them in one
 * batch. Both ways of creating it meet in initWithTexture, which retains the texture and stores
 * the expected capacity. Children then pass through addChild, which checks them and raises the
 * capacity when it is exceeded.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithFile(file, capacity); });
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, std::size_t capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(m_texture); }

bool SpriteBatchNode::initWithFile(const std::string& file, std::size_t capacity) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("SpriteBatchNode: cannot create a batch on [%s]", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture* texture, std::size_t capacity) {
    if (!texture) {
        log("SpriteBatchNode: no texture");
        return false;
    }
    if (!Node::init()) return false;
    assignRetained(m_texture, texture);
    m_capacity = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    // The cast also gives null for a null child, so that is refused here too and never reaches
    // Node::addChild.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode [%s]: only sprites can be added", getTextureFile().c_str());
        return;
    }
    // Textures are compared by pointer, so a sprite without any texture is logged as well, with an
    // empty name.
    if (sprite->getTexture() != m_texture)
        log("SpriteBatchNode [%s]: sprite of another texture [%s] added", getTextureFile().c_str(),
            sprite->getTextureFile().c_str());
    Node::addChild(child, localZOrder);
    // Checked after the child is in. With a capacity of 29 the 30th sprite makes it 58; a capacity
    // of 0 becomes 1 first, since doubling 0 would never grow.
    if (m_children.size() > m_capacity) m_capacity = m_capacity ? m_capacity * 2 : 1;
}

std::string SpriteBatchNode::getTextureFile() const { return m_texture ? m_texture->getPath() : std::string(); }

}  // namespace engine

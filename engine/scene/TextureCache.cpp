/*
 * Maps full file paths to textures, holding one reference on each. Look-ups by name go through
 * find(), which addImage, getTextureForKey and removeTextureForKey share, so they agree on which
 * names mean the same file.
 */
#include "engine/scene/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {
TextureCache* s_instance = nullptr;
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!s_instance) s_instance = new TextureCache();
    return s_instance;
}

void TextureCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::map<std::string, Texture*>::const_iterator TextureCache::find(const std::string& path) const {
    // A name that a texture was first loaded by matches here without a file look-up; another name
    // for the same file is resolved below and matched by its full path.
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second->getPath() == path) return it;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? m_textures.end() : m_textures.find(full);
}

Texture* TextureCache::addImage(const std::string& path) {
    auto it = find(path);
    if (it != m_textures.end()) return it->second;
    // Not autoreleased: the cache's reference is the only one, so a texture nobody took is
    // "unused" at once, not only after the frame's pool drain.
    auto* texture = new Texture();
    if (!texture->init(path)) {
        // Drops the only reference, which destroys the half-made texture; nothing has entered the
        // map yet.
        texture->release();
        return nullptr;
    }
    m_textures[texture->getFullPath()] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference, so no one else is using the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        // A texture that isn't in the map is left alone, since the cache has no reference on it to
        // give up.
        if (it->second == texture) {
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = find(path);
    if (it == m_textures.end()) return;
    // Copied out first, because erasing the entry invalidates the iterator.
    Texture* texture = it->second;
    m_textures.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> textures;
    // Emptying the map first means code run by a release sees no entry for a released texture.
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}

}  // namespace engine

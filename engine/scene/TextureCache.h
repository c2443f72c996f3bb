#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Texture;

// Shares one Texture per file. A singleton: getInstance() creates it on first use;
// destroyInstance() (tests, shut-down) drops every texture it holds. Sprites, frames and
// batches keep their own references, so a texture dropped from the cache lives on while they
// use it.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The cached texture of the file, read on first use. Null after a log line when the file
    // is missing or unreadable. Two names that reach the same file share one texture.
    Texture* addImage(const std::string& path);
    // Null when the file is not cached (nothing is read).
    Texture* getTextureForKey(const std::string& path) const;

    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    std::map<std::string, Texture*>::const_iterator find(const std::string& path) const;

    std::map<std::string, Texture*> m_textures;  // full path -> texture, each retained
};

}  // namespace engine

/*
 * Resolves a picture's name to a file and takes its size and format from the header. The name and
 * full path are stored only once the header has been read.
 */
#include "engine/scene/Texture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Texture* Texture::create(const std::string& path) { return createAutoreleased<Texture>(path); }

bool Texture::init(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("Texture: cannot find picture [%s]", path.c_str());
        return false;
    }
    const std::vector<unsigned char> bytes = files->getDataFromFile(full);
    std::string error;
    if (!readImageHeader(bytes.data(), bytes.size(), &m_header, &error)) {
        log("Texture: cannot read picture [%s]: %s", path.c_str(), error.c_str());
        return false;
    }
    // Kept exactly as asked for, since TextureCache::find compares this name before it looks up
    // any file.
    m_path = path;
    m_fullPath = full;
    return true;
}

}  // namespace engine

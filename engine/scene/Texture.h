#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/ImageHeader.h"

namespace engine {

// A picture as the renderer would hold it: where it came from and its size. Only the file's
// header is read; nothing is decoded or drawn. One point is one pixel (no content scale).
// Textures are made and shared through the TextureCache.
class Texture : public Ref {
public:
    // Autoreleased; null after a log line naming the file when it is missing or is not a PNG
    // or JPEG picture with a sane size. `path` is looked up through FileUtils.
    static Texture* create(const std::string& path);
    bool init(const std::string& path);

    // The name the texture was asked for by, as given ("pic/cs_bar.png").
    const std::string& getPath() const { return m_path; }
    // The file it was read from.
    const std::string& getFullPath() const { return m_fullPath; }
    int getPixelsWide() const { return m_header.width; }
    int getPixelsHigh() const { return m_header.height; }
    Size getContentSize() const { return Size(float(m_header.width), float(m_header.height)); }
    ImageHeader::Format getFormat() const { return m_header.format; }

private:
    std::string m_path;
    std::string m_fullPath;
    ImageHeader m_header;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class Sprite;

// Where a widget's picture name is looked up.
enum class PictureSource {
    File,   // a picture file, through the search paths
    Frame,  // a frame of the sprite-frame cache
};

// A picture's name as a widget was given it; an empty name shows nothing.
struct Picture {
    std::string name;
    PictureSource source = PictureSource::File;

    bool empty() const { return name.empty(); }
    bool operator==(const Picture& o) const { return name == o.name && source == o.source; }
};

// One picture a widget shows in one of its states: the name it was given and, when it could
// be loaded, a sprite that holds its texture or frame. The sprite stays off the scene graph:
// the widget is the node in the tree, the sprite carries what a renderer would read of the
// picture (texture, rect, size).
class WidgetPicture {
public:
    WidgetPicture() = default;
    ~WidgetPicture();
    WidgetPicture(const WidgetPicture&) = delete;
    WidgetPicture& operator=(const WidgetPicture&) = delete;

    // An empty name clears the picture. A file or frame that cannot be found is logged (by the
    // sprite) and leaves no sprite; the name is kept all the same.
    void load(const std::string& name, PictureSource source);
    const Picture& get() const { return m_picture; }
    // Null unless the picture was found.
    Sprite* getSprite() const { return m_sprite; }
    // The picture's size in points; zero when it was not found.
    Size getSize() const;

private:
    Picture m_picture;
    Sprite* m_sprite = nullptr;  // retained: released when replaced and in the destructor
};

}  // namespace engine

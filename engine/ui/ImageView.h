#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A widget that shows one picture; it takes the picture's size unless given one. Takes no
// touches unless told to.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, PictureSource source = PictureSource::File);
    ImageView() = default;

    // An empty name shows nothing; a picture that cannot be found is logged.
    void loadTexture(const std::string& name, PictureSource source = PictureSource::File);
    const Picture& getPicture() const { return m_picture.get(); }
    // The loaded picture; null when none could be found.
    Sprite* getPictureSprite() const { return m_picture.getSprite(); }

private:
    WidgetPicture m_picture;
};

}  // namespace engine

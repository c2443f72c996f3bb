#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A box that is selected or not. A tap (a claimed touch that ends inside) flips it and tells
// the selection listener SELECTED or UNSELECTED before the touch listener hears ENDED;
// setSelected changes the state without telling anyone. It takes the background picture's size
// unless given one. Takes touches by default.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using SelectionCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            PictureSource source = PictureSource::File);
    CheckBox() = default;
    bool init() override;

    // Empty names leave a state without a picture; pictures that cannot be found are logged.
    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      PictureSource source = PictureSource::File);
    const Picture& getBackgroundPicture() const { return m_background.get(); }
    const Picture& getBackgroundSelectedPicture() const { return m_backgroundSelected.get(); }
    const Picture& getCrossPicture() const { return m_cross.get(); }
    const Picture& getBackgroundDisabledPicture() const { return m_backgroundDisabled.get(); }
    const Picture& getCrossDisabledPicture() const { return m_crossDisabled.get(); }

    // Unselected by default.
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    // Replaces the previous listener; an empty function removes it.
    void addEventListener(SelectionCallback callback) { m_selectionCallback = std::move(callback); }

protected:
    void onTappedInside() override;

private:
    WidgetPicture m_background;
    WidgetPicture m_backgroundSelected;
    WidgetPicture m_cross;
    WidgetPicture m_backgroundDisabled;
    WidgetPicture m_crossDisabled;
    bool m_selected = false;
    SelectionCallback m_selectionCallback;
};

}  // namespace engine

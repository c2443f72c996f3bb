#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// A layer of MenuItems that takes touches one at a time. A touch that goes down inside an
// enabled, visible item (the frontmost when items overlap) is claimed and swallowed: nothing
// under the menu sees it. The item is selected while the finger stays on it; lifting the
// finger there activates it (its callback). Moving off the item unselects it, and lifting
// elsewhere activates nothing. Touches outside every item go on to what lies below.
//
// Like a layer it fills the window; it starts at the window's centre, so an item at (0, 0)
// sits in the middle of the screen.
class Menu : public Layer {
public:
    // Autoreleased. Null items are skipped.
    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    using Layer::addChild;
    // Refuses (with a log line) a child that is no MenuItem.
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The item a finger is on now, or null.
    MenuItem* getSelectedItem() const { return m_selected.get(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    // May remove the menu (through the item's callback); returns at once after it.
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // Leaving the running tree drops a touch of ours: its end will not reach the menu.
    void onExit() override;

private:
    // The frontmost enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    void select(MenuItem* item);

    RefPtr<MenuItem> m_selected;  // held while a finger is on it: the callback may drop it
    bool m_touching = false;      // a touch of ours is down
    bool m_enabled = true;
};

}  // namespace engine

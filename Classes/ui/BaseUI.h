#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "ui/PageIds.h"

// Base of every menu screen: a layer with a page id. While it is on the stage it is
// registered with uiManager, which routes the back key to the most recently entered visible
// screen's onBackKeyPressed(). Each showing is counted in the profile's page-show counts.
//
// Keys: the initialisation turns the layer's keys on, so every screen on the stage hears a
// released back key and asks uiManager::do_backKeyRequest(); the manager's guard lets one
// press act once, on whichever screen is on top. Other keys do nothing.
//
// Closing a screen is removing it from its parent. Work that comes back later (a rewarded
// video's report) must not reach a screen that has closed meanwhile: such callbacks hold a
// Handle, which goes empty when the screen leaves the stage or dies.
class BaseUI : public engine::Layer {
public:
    // A weak handle on a shown screen.
    class Handle {
    public:
        Handle() = default;
        // The screen while it is still on the stage it was on when the handle was taken;
        // null once it has left it (also when it has come back since) or is gone.
        BaseUI* get() const {
            auto token = m_token.lock();
            return token ? *token : nullptr;
        }

    private:
        friend class BaseUI;
        explicit Handle(std::weak_ptr<BaseUI*> token) : m_token(std::move(token)) {}
        std::weak_ptr<BaseUI*> m_token;
    };

    // Nothing is counted yet.
    explicit BaseUI(int pageId) : m_nPageID(pageId) {}
    ~BaseUI() override;

    // The layer's own enter (children first), then registers with uiManager, then counts the
    // showing under the page id it has now. A screen that overrides it runs this first.
    void onEnter() override;
    // The layer's own exit (children first), then unregisters and empties every handle.
    void onExit() override;
    // The layer's initialisation, then keys on. A screen's own init starts with it.
    bool init() override;
    // Nothing.
    void onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* event) override;
    // The back key (code 6): uiManager::do_backKeyRequest(). Other keys: nothing.
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    // What the back key does on this screen, when uiManager hands it here. A handler that
    // closes the screen may release it, so it must return at once.
    virtual void onBackKeyPressed() = 0;

    // Sets the page id and counts a showing of it (ids outside 0 to 24 count nothing).
    void setPageID(int id);
    int getPageID() const { return m_nPageID; }

    // An empty handle while the screen is not on the stage.
    Handle getHandle() const { return Handle(m_pShownToken); }

protected:
    int m_nPageID = -1;

private:
    // Alive exactly while the screen is on the stage; handles watch it.
    std::shared_ptr<BaseUI*> m_pShownToken;
};

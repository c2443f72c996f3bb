#pragma once

#include <memory>

#include "engine/scene/Layer.h"

// Base of every menu screen: a layer with a page id. While it is on the stage it is
// registered with uiManager, which routes the back key to the topmost visible screen's
// onBackKeyPressed(). Each showing is counted in the profile's page-show counts.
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

    ~BaseUI() override;

    // After the layer's own enter: registers with uiManager, then counts the showing.
    void onEnter() override;
    // Unregisters and empties every handle, then the layer's own exit.
    void onExit() override;

    // Sets the page id and counts a showing of it (ids outside 0 to 24 count nothing).
    virtual void setPageID(int id);
    virtual int getPageID() const { return m_nPageID; }
    // The back key, when this is the topmost visible screen. Does nothing unless a screen
    // says otherwise; a handler that closes the screen must return at once.
    virtual void onBackKeyPressed() {}

    // An empty handle while the screen is not on the stage.
    Handle getHandle() const { return Handle(m_pShownToken); }

protected:
    BaseUI() = default;

    int m_nPageID = -1;

private:
    // Alive exactly while the screen is on the stage; handles watch it.
    std::shared_ptr<BaseUI*> m_pShownToken;
};

#pragma once

#include <string>
#include <vector>

#include "ui/BaseUI.h"

namespace gametest {

// A screen that writes "back:<name>" to a log when the back key reaches it, and can close
// itself on it.
class ProbeScreen : public BaseUI {
public:
    static ProbeScreen* create(const std::string& name, std::vector<std::string>* log, int pageId = -1) {
        auto* screen = new ProbeScreen();
        screen->init();
        screen->setName(name);
        screen->m_nPageID = pageId;
        screen->m_log = log;
        screen->autorelease();
        return screen;
    }
    void onBackKeyPressed() override {
        m_log->push_back("back:" + getName());
        if (closeOnBack) removeFromParent();  // may release this: nothing after it
    }
    bool closeOnBack = false;

private:
    ProbeScreen() : BaseUI(-1) {}
    std::vector<std::string>* m_log = nullptr;
};

}  // namespace gametest

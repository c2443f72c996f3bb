#pragma once

#include <functional>

#include "GameDefine.h"
#include "ui/BaseUI.h"

// The quick upgrade popup (page 19). So far its arguments and its way out: the back key
// closes it. The upgrade itself comes with its own work.
class ChapterUpGrade : public BaseUI {
public:
    // free: the first-run guide's free step; the callback runs when the guide's close closes it.
    static ChapterUpGrade* create(bool free, RoleType bear, std::function<void()> callback);
    ChapterUpGrade() : BaseUI(19) {}
    bool init(bool free, RoleType bear, std::function<void()> callback);
    void onBackKeyPressed() override { removeFromParent(); }

    bool isFree() const { return m_bFree; }
    RoleType getRoleType() const { return m_eRoleType; }
    // What the guide's close runs.
    virtual std::function<void()> getm_tCallback() const { return m_tCallback; }

private:
    using BaseUI::init;
    bool m_bFree = false;
    RoleType m_eRoleType = Role_QN;
    std::function<void()> m_tCallback;
};

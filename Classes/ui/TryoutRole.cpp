/*
 * Offers one vehicle for trial during a level, driving five ready-made panels of a single layout
 * from one table. Setup binds each panel's button once, then shows the panel whose bear and
 * vehicle match the request. The buttons and the back key both end in tryOut, which runs the
 * callback given at creation, then resumes the stage, then removes the offer.
 */
#include "ui/TryoutRole.h"

#include <string>

#include "level/RunningStage.h"
#include "engine/ui/ChildLookup.h"
#include "ui/ScreenParts.h"
#include "ui/uiTool.h"

namespace {

constexpr int kCaptionTry = 7;

// Node names are relative to the panel because names such as "ProjectNode_1" recur from panel to
// panel; under() builds the full path. The bear and vehicle pair is the key and must stay unique,
// since ShowRoleType stops at the first match.
struct TrialPanel {
    RoleType bear;
    int vehicle;
    const char* panel;
    const char* buttonHolder;
    const char* fingerHolder;
    const char* giftHolder;
    const char* gift;
    void (TryoutRole::*handler)();
};
// In the order the buttons are bound; the second bear's 3 is "vb_xinji", 4 "vb_weilai".
constexpr TrialPanel kPanels[] = {
    {Role_QN, 2, "tuituji_shiyong", "ProjectNode_2_0", "ProjectNode_3_0", "ProjectNode_4", "dh_gift_tuituji.csb",
     &TryoutRole::TryoutTTJBtnEvent},
    {Role_QN, 4, "tvqn_shiyong", "ProjectNode_2", "ProjectNode_3", "ProjectNode_1", "dh_gift_quarn.csb",
     &TryoutRole::TryoutJJBtnEvent},
    {Role_VB, 3, "xingji_shiyong", "ProjectNode_2_0", "ProjectNode_3_0", "ProjectNode_1", "dh_gift_xj.csb",
     &TryoutRole::TryoutXJBtnEvent},
    {Role_QN, 3, "zhanche_shiyong", "ProjectNode_2", "ProjectNode_3", "ProjectNode_1", "dh_gift_zhanche.csb",
     &TryoutRole::TryoutZCBtnEvent},
    {Role_VB, 4, "weilai_shiyong", "ProjectNode_2", "ProjectNode_3", "ProjectNode_1", "dh_gift_weilai.csb",
     &TryoutRole::TryoutWLBtnEvent},
};

std::string under(const TrialPanel& p, const char* holder) { return std::string(p.panel) + "/" + holder; }

}  // namespace

TryoutRole* TryoutRole::create(RoleType bear, int vehicle, std::function<void()> callback) {
    return engine::createAutoreleased<TryoutRole>(bear, vehicle, std::move(callback));
}

bool TryoutRole::init(RoleType bear, int vehicle, std::function<void()> callback) {
    if (!BaseUI::init()) return false;
    setName("TryoutRole");
    m_tRepairCallback = std::move(callback);
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    for (const TrialPanel& p : kPanels) {
        // Copied so that the lambda owns the member pointer and does not refer to the loop
        // variable.
        auto handler = p.handler;
        ScreenParts::onButtonEnded(m_pRootNode, under(p, p.buttonHolder) + "/Button_9", [this, handler] { (this->*handler)(); });
        if (engine::Node* holder = engine::findChildByPath(m_pRootNode, under(p, p.buttonHolder)))
            uiTool::getInstance()->SetShowButton(holder, kCaptionTry);
    }
    ShowRoleType(bear, vehicle);
    return true;
}

void TryoutRole::ShowRoleType(RoleType bear, int vehicle) {
    // With all panels hidden first, a pair missing from the table, such as Role_VB with 2, leaves
    // nothing visible.
    for (const TrialPanel& p : kPanels) ScreenParts::setShown(m_pRootNode, p.panel, false);
    for (const TrialPanel& p : kPanels) {
        if (p.bear != bear || p.vehicle != vehicle) continue;
        ScreenParts::setShown(m_pRootNode, p.panel, true);
        uiTool* tool = uiTool::getInstance();
        tool->playTimeLineAni(engine::findChildByPath(m_pRootNode, under(p, p.buttonHolder)), "dh_green_button.csb");
        tool->playTimeLineAni(engine::findChildByPath(m_pRootNode, under(p, p.fingerHolder)), "teach_shouzhi.csb");
        tool->playTimeLineAni(engine::findChildByPath(m_pRootNode, under(p, p.giftHolder)), p.gift);
        return;
    }
}

void TryoutRole::onBackKeyPressed() { tryOut(false); }

void TryoutRole::tryOut(bool sound) {
    retain();  // the callback may reach the HUD that holds us
    if (sound) ScreenParts::playSound(ScreenParts::kBackSound);
    // Runs before the stage is resumed here; an empty callback is skipped and the offer still
    // closes.
    if (m_tRepairCallback) m_tRepairCallback();
    if (StageScene* stage = RunningStage::stage()) stage->onResume();
    removeFromParentAndCleanup(true);
    // Pairs with the retain above and may destroy the offer, so no member may be used after it.
    release();
}

#pragma once

#include "engine/scene/Node.h"

// Base of every actor on the level map (hero, enemies, shots, pick-ups): a scene node with a
// kind number, a flag that suspends the actor's own per-frame step, and the floating numbers
// (damage, coin gain) drawn over it.
class ActionSprite : public engine::Node {
public:
    // Show types of showPromptOnBody: the heroes' shots and hits, the HUD's skills and the
    // shots pass them on to the enemies they hurt.
    static constexpr int kPromptDamageFirstBear = 105;
    static constexpr int kPromptCoins = 106;
    static constexpr int kPromptDamageSecondBear = 107;
    static constexpr int kPromptDamageSecondBearAlt = 108;
    // Tag of a prompt node whose end clears the busy flag.
    static constexpr int kBusyPromptTag = 103;

    ActionSprite() = default;

    // Returns true and does nothing else: the node's own initialisation is not run.
    bool init() override { return true; }

    // The actor's kind: enemy kind (index into Tools::MonsterID2String), bullet kind (51-66)
    // or pick-up kind (50 coins). Called through the virtual table by other classes.
    virtual int getm_nClass_Id() const { return m_nClass_Id; }
    virtual void setm_nClass_Id(int id) { m_nClass_Id = id; }
    // While set, the actor's own per-frame step does nothing.
    virtual bool getm_bPauseUpdate() const { return m_bPauseUpdate; }
    virtual void setm_bPauseUpdate(bool paused) { m_bPauseUpdate = paused; }

    // Ends a timed pause.
    void continueUpdate() { setm_bPauseUpdate(false); }

    // A floating number over the actor: 105 damage in the first bear's digits, 107 and 108 in
    // the second bear's, 106 a coin gain; any other type shows nothing. Adds child nodes that
    // remove themselves when their move ends.
    void showPromptOnBody(int type, int value);
    // End of a prompt node: tag 103 clears the busy flag; the node leaves its parent with
    // cleanup (may release it).
    void promptDoneCallBack(engine::Node* node);

    bool isPromptBusy() const { return m_bPromptBusy; }

protected:
    int m_nClass_Id = 0;
    bool m_bPauseUpdate = false;
    bool m_bPromptBusy = false;  // nothing sets it; promptDoneCallBack clears it

private:
    void showCoinGain(int value);
};

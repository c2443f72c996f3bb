#pragma once

#include "engine/scene/Node.h"

// Base of every actor on the level map (hero, enemies, shots, pick-ups): a scene node with a
// kind number and a flag that suspends the actor's own per-frame step.
class ActionSprite : public engine::Node {
public:
    ActionSprite() = default;

    // Does nothing else: the node's own initialisation is not run.
    bool init() override { return true; }

    // The actor's kind: enemy kind (index into Tools::MonsterID2String), bullet kind (51-66)
    // or pick-up kind (50 coins).
    virtual int getm_nClass_Id() const { return m_nClass_Id; }
    virtual void setm_nClass_Id(int id) { m_nClass_Id = id; }
    // While set, the actor's own per-frame step does nothing.
    virtual bool getm_bPauseUpdate() const { return m_bPauseUpdate; }
    virtual void setm_bPauseUpdate(bool paused) { m_bPauseUpdate = paused; }

    // Ends a timed pause.
    void continueUpdate() { setm_bPauseUpdate(false); }

protected:
    int m_nClass_Id = 0;
    bool m_bPauseUpdate = false;
};

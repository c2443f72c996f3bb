#pragma once

#include <string>

#include "level/DialogLayer.h"
#include "level/HudLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/TextAtlas.h"

// What the HUD shows, read the way a player sees it.
namespace hudprobe {

inline bool bossBarShown(const HudLayer* hud) { return hud->getBossHpNode() && hud->getBossHpNode()->isVisible(); }

// The boss bar's label `index` (0 "num" layers, 1 "num2" percent).
inline std::string bossLabel(const HudLayer* hud, std::size_t index) {
    const auto& labels = hud->getBossHpLabels();
    auto* atlas = index < labels.size() ? dynamic_cast<engine::TextAtlas*>(labels[index]) : nullptr;
    return atlas ? atlas->getString() : std::string();
}

// The combo number on show, "" while no combo runs.
inline std::string combo(const HudLayer* hud) {
    if (!hud->getm_pComboNode() || !hud->getm_pComboNode()->isVisible() || !hud->getm_pComboAtlas()) return "";
    return hud->getm_pComboAtlas()->getString();
}

// Reads a dialogue to its end: each line shown whole, frames stepped until the box has gone
// (at most `limit` frames). `step` steps one frame.
template <class Step>
bool readThrough(DialogLayer* box, Step step, int limit = 600) {
    engine::RefPtr<DialogLayer> held(box);
    for (int i = 0; i < limit && box->getParent(); ++i) {
        box->ShowTotalDialog();
        step();
    }
    return !box->getParent();
}

}  // namespace hudprobe

#include "engine/audio/AudioEngine.h"

namespace hudprobe {

// How many times the sound `file` (under "audio/") was played as an effect, or as music.
inline int played(const std::string& file, const char* op = "playEffect") {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->calls())
        if (call.op == op && (call.file == file || call.file == "audio/" + file)) ++n;
    return n;
}

}  // namespace hudprobe

/*
 * Plays layout timelines on nodes, writes numbers to atlas labels and picks a main button's
 * caption. Both timeline players go through playOnNode and differ only in the loop flag. The tools
 * share no state, so they can be called in any order.
 */
#include "ui/uiTool.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TimelineAction.h"

namespace {

struct Caption {
    // Matched by value, not by table position: 1, 5 and 6 have no entry.
    int index;
    const char* node;
};

// The captions under a screen's main button "Button_9", by the index screens pass.
constexpr Caption kCaptions[] = {
    {0, "manji"}, {2, "xunbao"}, {3, "shengji"}, {4, "goumai"}, {7, "shiyong"}, {8, "LingQu"},
};
constexpr const char* kCaptionButton = "Button_9";

}  // namespace

uiTool* uiTool::instance = nullptr;

uiTool* uiTool::getInstance() {
    if (!instance) instance = new uiTool();
    return instance;
}

void uiTool::destroyInstance() {
    delete instance;
    // Cleared so that the next getInstance() makes a new object instead of returning the deleted
    // one.
    instance = nullptr;
}

engine::TimelineAction* uiTool::playOnNode(engine::Node* node, const std::string& file, bool loop) {
    if (!node) {
        engine::log("uiTool: no node for the timeline %s", file.c_str());
        return nullptr;
    }
    engine::TimelineAction* timeline = engine::LayoutReader::createTimeline(file);
    if (!timeline) return nullptr;
    node->runAction(timeline);
    timeline->play(0, loop);
    return timeline;
}

engine::TimelineAction* uiTool::playTimeLineAni(engine::Node* node, const std::string& file) {
    return playOnNode(node, file, true);
}

engine::TimelineAction* uiTool::RolePlayAni(engine::Node* node, const std::string& file) {
    return playOnNode(node, file, false);
}

void uiTool::ShowTextAtlas(engine::Node* label, int value) {
    // The cast gives null for a null label too, so one check covers both cases.
    auto* atlas = dynamic_cast<engine::TextAtlas*>(label);
    if (!atlas) {
        engine::log("uiTool: no atlas label for the value %d", value);
        return;
    }
    atlas->setString(std::to_string(value));
}

void uiTool::SetShowButton(engine::Node* node, int caption) {
    auto* button = engine::findChildAs<engine::Button>(node, kCaptionButton);
    if (!button) return;
    // Runs through the whole table, since a caption shown earlier must be hidden: 3 shows
    // "shengji" and hides the other five. Captions this button lacks are skipped.
    for (const Caption& c : kCaptions)
        if (engine::Node* look = button->getChildByName(c.node)) look->setVisible(c.index == caption);
    button->setScaleChildrenOnPress(true);
}

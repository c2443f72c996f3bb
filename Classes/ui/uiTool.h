#pragma once

#include <string>

namespace engine {
class Node;
class TimelineAction;
}

// Stateless tools the menu screens share: playing a layout timeline on a node, a number on an
// atlas label, and the caption of a screen's main button. The tools are static; screens still
// ask for the instance before each use, as they always have.
class uiTool {
public:
    static uiTool* getInstance();
    // Destroys the instance (tests; the game never does).
    static void destroyInstance();

    // A new timeline of `file`, run on `node` and played from frame 0, looping. A timeline
    // already on the node keeps running beside it. Null (logged) when the file cannot be read
    // or the node is null.
    static engine::TimelineAction* playTimeLineAni(engine::Node* node, const std::string& file);
    // The same, played once.
    static engine::TimelineAction* RolePlayAni(engine::Node* node, const std::string& file);
    // The atlas label's text becomes the value in decimal; a node that is no atlas label is
    // logged and left alone.
    static void ShowTextAtlas(engine::Node* label, int value);
    // Under the node's child "Button_9": hides every caption of the caption table, shows the
    // one of index `caption` (0 "manji", 2 "xunbao", 3 "shengji", 4 "goumai", 7 "shiyong",
    // 8 "LingQu"), and makes the button scale its captions with its press. Another index shows
    // none; a missing "Button_9" is logged and nothing changes.
    static void SetShowButton(engine::Node* node, int caption);

private:
    uiTool() = default;
    static engine::TimelineAction* playOnNode(engine::Node* node, const std::string& file, bool loop);

    static uiTool* instance;
};

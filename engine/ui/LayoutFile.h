#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/ui/TimelineData.h"

namespace engine {

// The kinds of node a layout file can hold (LAYOUT_FORMAT.md).
enum class LayoutNodeKind {
    Node,
    Sprite,
    Layer,
    Panel,
    Button,
    ImageView,
    Text,
    TextAtlas,
    TextBMFont,
    LoadingBar,
    ScrollView,
    CheckBox,
    TextField,
    ParticleSystem,
    Nested,
};

// One node of a layout file as read: every value checked and in range.
struct LayoutNodeDesc {
    LayoutNodeKind kind = LayoutNodeKind::Node;
    std::string name;
    int tag = -1;
    int zOrder = 0;
    Vec2 position;
    bool hasSize = false;  // else the kind's own size
    Size size;
    bool hasAnchor = false;  // else the kind's own anchor
    Vec2 anchor;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f;  // degrees, clockwise
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color;
    // The keys of the kind (LAYOUT_FORMAT.md) that the file gives, by key: bools as bools, whole
    // numbers as ints, other numbers as floats, texts as strings, pairs and colours as vectors
    // of floats.
    ValueMap props;
    std::vector<LayoutNodeDesc> children;
};

// A whole layout file as read: its node tree and its timeline. Read once, then shared.
struct LayoutFile {
    std::string file;  // as it was asked for, for log lines
    LayoutNodeDesc root;
    std::shared_ptr<const TimelineData> timeline;  // never null: empty when the file has none

    // Reads the JSON text of a layout file. Null after a log line when it is no JSON or has no
    // root node; smaller faults (unknown keys, values of the wrong kind or out of range) are
    // logged once each and read as the key's default.
    static std::shared_ptr<const LayoutFile> parse(const std::string& text, const std::string& file);
};

}  // namespace engine

/*
 * Turns the JSON text of a layout into a LayoutFile: a tree of node descriptions plus a timeline.
 * LayoutFile::parse checks the outer shape, then gives one Parser the root node and the timeline.
 * parseNode recurses through the children, sending shared keys to readCommon and the rest through
 * the kinds() table to readProp, which checks each value by its KeyKind. parseTimeline collects
 * animations, events and tracks in any key order and only then settles the length. Complaints
 * about single keys pass through Parser::warn, which limits repeats; only text that is not JSON or
 * has no root object yields null.
 */
#include "engine/ui/LayoutFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

#include "engine/base/Log.h"

// Reading is forgiving: whatever is wrong with one key is logged once per file and that key
// falls back to its default, so a layout with a typo still loads everything else.
namespace engine {

namespace {

using Json = rapidjson::Value;

// Deeper trees are cut off (each level costs a stack frame while building).
constexpr int kMaxNodeDepth = 64;
// Frames beyond this are refused: at 60 per second it is over four hours.
constexpr int kMaxFrame = 1000000;
// Inclusive: parseTimeline accepts 1000 itself. Its warning text spells the number out, so change
// both together.
constexpr float kMaxFrameRate = 1000.f;

// The value shapes a kind's own keys can have. A new one needs a case in readProp, which checks
// and stores it, and in kindDescription, which words the complaint.
enum class KeyKind {
    Bool,
    NonNegInt,   // 0 or more
    PosInt,      // above 0
    Number,      // any number
    Percent,     // 0 to 100, clamped
    Byte,        // 0 to 255, clamped
    String,
    Char,        // a text of one character
    Size,        // [w, h], each 0 or more
    Color3,      // [r, g, b], each 0 to 255
    Color4,      // [r, g, b] or [r, g, b, a], each 0 to 255
    Enum,        // one of `choices`
};

struct KeySpec {
    const char* key;
    KeyKind kind;
    std::vector<const char*> choices;  // Enum only
};

// Copied into kPanelKeys below, so it has to be defined first: objects at namespace scope in one
// file are initialized in the order they are written.
const std::vector<const char*> kPictureSources{"file", "frame"};

// Put first in the key groups of each widget kind in makeKinds; plain nodes do not get them, so
// "touchEnabled" on a Sprite is logged as unknown.
const std::vector<KeySpec> kWidgetKeys{
    {"touchEnabled", KeyKind::Bool, {}},
    {"enabled", KeyKind::Bool, {}},
    {"bright", KeyKind::Bool, {}},
    {"swallowTouches", KeyKind::Bool, {}},
};

const std::vector<KeySpec> kPanelKeys{
    {"backgroundColorType", KeyKind::Enum, {"none", "solid"}},
    {"backgroundColor", KeyKind::Color3, {}},
    {"backgroundOpacity", KeyKind::Byte, {}},
    {"backgroundImage", KeyKind::String, {}},
    {"pictureSource", KeyKind::Enum, kPictureSources},
    {"clipping", KeyKind::Bool, {}},
};

// One node type: the name used in the file and the groups of keys it accepts besides the common
// ones. Groups let kinds share key lists; findKey searches them in order.
struct KindSpec {
    LayoutNodeKind kind;
    const char* typeName;
    bool widget;
    std::vector<std::vector<KeySpec>> keys;
};

// Adding a key here only makes the reader accept it and store it in props under the same name. The
// Node entry has to stay first, because parseNode takes kinds().front() for a missing or unknown
// type.
std::vector<KindSpec> makeKinds() {
    return {
        {LayoutNodeKind::Node, "Node", false, {}},
        {LayoutNodeKind::Sprite, "Sprite", false,
         {{{"file", KeyKind::String, {}},
           {"frame", KeyKind::String, {}},
           {"flipX", KeyKind::Bool, {}},
           {"flipY", KeyKind::Bool, {}}}}},
        {LayoutNodeKind::Layer, "Layer", false, {}},
        {LayoutNodeKind::Panel, "Panel", true, {kWidgetKeys, kPanelKeys}},
        {LayoutNodeKind::Button, "Button", true,
         {kWidgetKeys,
          {{"normal", KeyKind::String, {}},
           {"pressed", KeyKind::String, {}},
           {"disabled", KeyKind::String, {}},
           {"pictureSource", KeyKind::Enum, kPictureSources},
           {"title", KeyKind::String, {}},
           {"titleFontSize", KeyKind::Number, {}},
           {"titleFont", KeyKind::String, {}},
           {"titleColor", KeyKind::Color3, {}},
           {"pressedZoom", KeyKind::Bool, {}},
           {"zoomScale", KeyKind::Number, {}},
           {"scaleChildrenOnPress", KeyKind::Bool, {}},
           {"highlighted", KeyKind::Bool, {}}}}},
        {LayoutNodeKind::ImageView, "ImageView", true,
         {kWidgetKeys, {{"file", KeyKind::String, {}}, {"pictureSource", KeyKind::Enum, kPictureSources}}}},
        {LayoutNodeKind::Text, "Text", true,
         {kWidgetKeys,
          {{"text", KeyKind::String, {}},
           {"fontSize", KeyKind::Number, {}},
           {"fontName", KeyKind::String, {}},
           {"textColor", KeyKind::Color4, {}}}}},
        {LayoutNodeKind::TextAtlas, "TextAtlas", true,
         {kWidgetKeys,
          {{"text", KeyKind::String, {}},
           {"charMap", KeyKind::String, {}},
           {"itemWidth", KeyKind::PosInt, {}},
           {"itemHeight", KeyKind::PosInt, {}},
           {"startChar", KeyKind::Char, {}}}}},
        {LayoutNodeKind::TextBMFont, "TextBMFont", true,
         {kWidgetKeys, {{"text", KeyKind::String, {}}, {"fntFile", KeyKind::String, {}}}}},
        {LayoutNodeKind::LoadingBar, "LoadingBar", true,
         {kWidgetKeys,
          {{"file", KeyKind::String, {}},
           {"pictureSource", KeyKind::Enum, kPictureSources},
           {"percent", KeyKind::Percent, {}},
           {"direction", KeyKind::Enum, {"left", "right"}}}}},
        {LayoutNodeKind::ScrollView, "ScrollView", true,
         {kWidgetKeys, kPanelKeys,
          {{"innerSize", KeyKind::Size, {}},
           {"direction", KeyKind::Enum, {"none", "vertical", "horizontal", "both"}}}}},
        {LayoutNodeKind::CheckBox, "CheckBox", true,
         {kWidgetKeys,
          {{"background", KeyKind::String, {}},
           {"backgroundSelected", KeyKind::String, {}},
           {"cross", KeyKind::String, {}},
           {"backgroundDisabled", KeyKind::String, {}},
           {"crossDisabled", KeyKind::String, {}},
           {"pictureSource", KeyKind::Enum, kPictureSources},
           {"selected", KeyKind::Bool, {}}}}},
        {LayoutNodeKind::TextField, "TextField", true,
         {kWidgetKeys,
          {{"text", KeyKind::String, {}},
           {"placeholder", KeyKind::String, {}},
           {"maxLength", KeyKind::NonNegInt, {}},
           {"fontSize", KeyKind::Number, {}},
           {"fontName", KeyKind::String, {}},
           {"textColor", KeyKind::Color4, {}}}}},
        {LayoutNodeKind::ParticleSystem, "ParticleSystem", false, {{{"file", KeyKind::String, {}}}}},
        {LayoutNodeKind::Nested, "Nested", false, {{{"file", KeyKind::String, {}}}}},
    };
}

// Built on the first call and never changed afterwards, so the KindSpec and KeySpec pointers that
// findKind and findKey return stay valid between calls.
const std::vector<KindSpec>& kinds() {
    static const std::vector<KindSpec> table = makeKinds();
    return table;
}

const KindSpec* findKind(const std::string& typeName) {
    // "Layout" is the panel's other name.
    const std::string name = typeName == "Layout" ? "Panel" : typeName;
    for (const KindSpec& k : kinds())
        if (name == k.typeName) return &k;
    return nullptr;
}

const KeySpec* findKey(const KindSpec& kind, const std::string& key) {
    for (const auto& group : kind.keys)
        for (const KeySpec& spec : group)
            if (key == spec.key) return &spec;
    return nullptr;
}

const char* kindDescription(KeyKind kind) {
    switch (kind) {
        case KeyKind::Bool: return "true or false";
        case KeyKind::NonNegInt: return "a whole number, 0 or more";
        case KeyKind::PosInt: return "a whole number above 0";
        case KeyKind::Number: return "a number";
        case KeyKind::Percent: return "a number from 0 to 100";
        case KeyKind::Byte: return "a whole number from 0 to 255";
        case KeyKind::String: return "a text";
        case KeyKind::Char: return "a text of one character";
        case KeyKind::Size: return "[width, height], each 0 or more";
        case KeyKind::Color3: return "[r, g, b], each 0 to 255";
        case KeyKind::Color4: return "[r, g, b] or [r, g, b, a], each 0 to 255";
        case KeyKind::Enum: return "one of the names listed in LAYOUT_FORMAT.md";
    }
    return "";
}

bool readFloat(const Json& v, float* out) {
    if (!v.IsNumber()) return false;
    const double d = v.GetDouble();
    // The check comes before the cast because converting a double beyond float's range is
    // undefined. 1e39 is refused, and so would NaN be, since the comparison is negated. *out is
    // untouched on failure, so callers can preset a default.
    if (!(std::fabs(d) <= FLT_MAX)) return false;
    *out = static_cast<float>(d);
    return true;
}

bool readInt(const Json& v, int* out) {
    if (v.IsInt()) {
        *out = v.GetInt();
        return true;
    }
    if (!v.IsNumber()) return false;
    const double d = v.GetDouble();
    // Whole numbers written as doubles pass: 3.0 and 1e3 give 3 and 1000, while 2.5 differs from
    // its floor and is refused. The range test has to precede the cast, which is undefined for
    // values an int cannot hold.
    if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
    *out = static_cast<int>(d);
    return true;
}

bool readPair(const Json& v, Vec2* out) {
    if (!v.IsArray() || v.Size() != 2) return false;
    return readFloat(v[0], &out->x) && readFloat(v[1], &out->y);
}

// Each component an int, clamped to 0..255 (`clamped` tells).
bool readColor(const Json& v, std::size_t minCount, std::size_t maxCount, std::vector<int>* out, bool* clamped) {
    if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount) return false;
    out->clear();
    for (const Json& c : v.GetArray()) {
        int n = 0;
        if (!readInt(c, &n)) return false;
        const int kept = std::clamp(n, 0, 255);
        // Never reset here, so the caller starts it at false. [300, -1, 20] becomes 255, 0, 20
        // with clamped true.
        if (kept != n) *clamped = true;
        out->push_back(kept);
    }
    return true;
}

// Reads one file. The instance holds the file name for log lines and the set of complaints already
// made, so nodes and timeline must share one instance for a complaint to appear once per file.
class Parser {
public:
    explicit Parser(std::string file) : m_file(std::move(file)) {}

    void warn(const std::string& onceKey, const std::string& message) {
        // insert().second is false when the key was already there. The key, not the message,
        // decides what counts as a repeat, so of two different messages under one key only the
        // first is logged.
        if (!m_warned.insert(onceKey).second) return;
        log("LayoutReader '%s': %s", m_file.c_str(), message.c_str());
    }

    bool parseNode(const Json& json, const std::string& path, int depth, LayoutNodeDesc* out);
    std::shared_ptr<const TimelineData> parseTimeline(const Json* json);

private:
    void readCommon(const std::string& key, const Json& value, const std::string& where, const char* typeName,
                    LayoutNodeDesc* out);
    void readProp(const KeySpec& spec, const Json& value, const std::string& where, const char* typeName,
                  ValueMap* props);
    void wrongKind(const std::string& where, const char* typeName, const std::string& key, const char* expected,
                   const char* fallback);

    bool readFrame(const Json& v, const char* what, int* out);
    void readAnimations(const Json& json, TimelineData* data);
    void readEvents(const Json& json, TimelineData* data);
    void readTracks(const Json& json, TimelineData* data);

    std::string m_file;
    std::set<std::string> m_warned;
};

// Keyed by type and key, not by node: a second Button with a bad "title" is silent, while a bad
// "text" on a Text and on a TextField gives two lines.
void Parser::wrongKind(const std::string& where, const char* typeName, const std::string& key, const char* expected,
                       const char* fallback) {
    warn(std::string("kind:") + typeName + ":" + key, where + ": '" + key + "' should be " + expected + "; " +
                                                          fallback + " (said once for every " + typeName + ")");
}

// Reads one of the keys any node may have into its own field of the descriptor. The caller has
// already matched the key against kCommon, so a name without a branch here would be dropped
// without a word.
void Parser::readCommon(const std::string& key, const Json& v, const std::string& where, const char* typeName,
                        LayoutNodeDesc* out) {
    if (key == "name") {
        if (v.IsString()) out->name.assign(v.GetString(), v.GetStringLength());
        else wrongKind(where, typeName, key, "a text", "no name used");
    } else if (key == "tag") {
        if (!readInt(v, &out->tag)) wrongKind(where, typeName, key, "a whole number", "using -1");
    } else if (key == "zOrder") {
        if (!readInt(v, &out->zOrder)) wrongKind(where, typeName, key, "a whole number", "using 0");
    } else if (key == "position") {
        if (!readPair(v, &out->position)) wrongKind(where, typeName, key, "[x, y]", "using [0, 0]");
    } else if (key == "size") {
        // Read into a local first, so a pair with a negative side never reaches out->size; hasSize
        // is set only with a good pair and tells a given [0, 0] from no size at all.
        Vec2 size;
        if (!readPair(v, &size) || size.x < 0.f || size.y < 0.f) {
            wrongKind(where, typeName, key, "[width, height], each 0 or more", "using the kind's own size");
        } else {
            out->hasSize = true;
            out->size = Size(size.x, size.y);
        }
    } else if (key == "anchor") {
        if (readPair(v, &out->anchor)) out->hasAnchor = true;
        else wrongKind(where, typeName, key, "[x, y]", "using the kind's own anchor");
    } else if (key == "scale") {
        Vec2 scale;
        float uniform = 1.f;
        // A single number fills both axes: 2 gives 2 and 2. Only when v is not a usable number is
        // it tried as a pair.
        if (readFloat(v, &uniform)) {
            out->scaleX = out->scaleY = uniform;
        } else if (readPair(v, &scale)) {
            out->scaleX = scale.x;
            out->scaleY = scale.y;
        } else {
            wrongKind(where, typeName, key, "a number or [x, y]", "using 1");
        }
    } else if (key == "rotation") {
        if (!readFloat(v, &out->rotation)) wrongKind(where, typeName, key, "a number of degrees", "using 0");
    } else if (key == "visible") {
        if (v.IsBool()) out->visible = v.GetBool();
        else wrongKind(where, typeName, key, "true or false", "using true");
    } else if (key == "opacity") {
        int opacity = 255;
        if (!readInt(v, &opacity)) {
            wrongKind(where, typeName, key, "a whole number from 0 to 255", "using 255");
        } else {
            // Out of range is corrected, not refused: 300 is logged and stored as 255. The clamp
            // must come before the narrowing, as 300 cast straight to uint8_t would be 44.
            if (opacity < 0 || opacity > 255)
                warn("range:" + std::string(typeName) + ":opacity",
                     where + ": opacity " + std::to_string(opacity) + " is outside 0 to 255; clamped");
            out->opacity = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
        }
    } else if (key == "color") {
        std::vector<int> c;
        bool clamped = false;
        if (!readColor(v, 3, 3, &c, &clamped)) {
            wrongKind(where, typeName, key, "[r, g, b], each 0 to 255", "using white");
        } else {
            if (clamped) warn("range:" + std::string(typeName) + ":color", where + ": colour clamped to 0 to 255");
            out->color = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
        }
    }
}

// Checks one value against its spec and stores it in props under the key. Inside the switch, break
// means the wrong kind and leads to wrongKind at the end, while return means the case is settled.
// On a refusal nothing is stored, so a missing entry stands for the default.
void Parser::readProp(const KeySpec& spec, const Json& v, const std::string& where, const char* typeName,
                      ValueMap* props) {
    const std::string key = spec.key;
    const char* fallback = "the default is used";
    auto rangeWarn = [&](const std::string& what) {
        warn("range:" + std::string(typeName) + ":" + key, where + ": '" + key + "' " + what);
    };
    switch (spec.kind) {
        case KeyKind::Bool:
            if (!v.IsBool()) break;
            (*props)[key] = Value(v.GetBool());
            return;
        case KeyKind::NonNegInt:
        case KeyKind::PosInt: {
            int n = 0;
            if (!readInt(v, &n)) break;
            if ((spec.kind == KeyKind::NonNegInt && n < 0) || (spec.kind == KeyKind::PosInt && n <= 0)) break;
            (*props)[key] = Value(n);
            return;
        }
        case KeyKind::Number: {
            float f = 0.f;
            if (!readFloat(v, &f)) break;
            (*props)[key] = Value(f);
            return;
        }
        case KeyKind::Percent: {
            float f = 0.f;
            if (!readFloat(v, &f)) break;
            if (f < 0.f || f > 100.f) rangeWarn("is outside 0 to 100; clamped");
            (*props)[key] = Value(std::clamp(f, 0.f, 100.f));
            return;
        }
        case KeyKind::Byte: {
            int n = 0;
            if (!readInt(v, &n)) break;
            if (n < 0 || n > 255) rangeWarn("is outside 0 to 255; clamped");
            (*props)[key] = Value(std::clamp(n, 0, 255));
            return;
        }
        case KeyKind::String:
            if (!v.IsString()) break;
            (*props)[key] = Value(std::string(v.GetString(), v.GetStringLength()));
            return;
        case KeyKind::Char:
            // The length counts bytes, so a character that takes several bytes in UTF-8 is
            // refused.
            if (!v.IsString() || v.GetStringLength() != 1) break;
            (*props)[key] = Value(std::string(v.GetString(), 1));
            return;
        case KeyKind::Size: {
            Vec2 pair;
            if (!readPair(v, &pair) || pair.x < 0.f || pair.y < 0.f) break;
            (*props)[key] = Value(ValueVector{Value(pair.x), Value(pair.y)});
            return;
        }
        case KeyKind::Color3:
        case KeyKind::Color4: {
            std::vector<int> c;
            bool clamped = false;
            if (!readColor(v, 3, spec.kind == KeyKind::Color4 ? 4 : 3, &c, &clamped)) break;
            if (clamped) rangeWarn("clamped to 0 to 255");
            // Keeps as many numbers as were given, so a Color4 may hold three or four; whoever
            // reads it has to cope with a missing alpha.
            ValueVector out;
            for (int n : c) out.emplace_back(n);
            (*props)[key] = Value(std::move(out));
            return;
        }
        case KeyKind::Enum: {
            if (!v.IsString()) break;
            const std::string text(v.GetString(), v.GetStringLength());
            bool known = false;
            for (const char* choice : spec.choices) known = known || text == choice;
            // A text outside the list gets its own message naming the choices, then returns so
            // that wrongKind does not complain a second time.
            if (!known) {
                std::string list;
                for (const char* choice : spec.choices) list += (list.empty() ? "" : ", ") + std::string(choice);
                warn("enum:" + std::string(typeName) + ":" + key,
                     where + ": '" + key + "' is \"" + text + "\", not one of " + list + "; " + fallback);
                return;
            }
            (*props)[key] = Value(text);
            return;
        }
    }
    wrongKind(where, typeName, key, kindDescription(spec.kind), fallback);
}

// Fills *out from one JSON node and its subtree. False means the node is to be left out
// altogether: it is not an object or lies too deep. Other problems are logged and the node is
// kept. path is the parent's path, used for messages; depth is 0 at the root.
bool Parser::parseNode(const Json& json, const std::string& path, int depth, LayoutNodeDesc* out) {
    if (!json.IsObject()) {
        warn("notobject:" + path, "node '" + path + "' is not a JSON object; skipped");
        return false;
    }
    // The root is 0, so levels 0 to 64 are read and a node at 65 is dropped with everything below
    // it. The fixed key means one line however many branches are cut.
    if (depth > kMaxNodeDepth) {
        warn("depth", "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels are cut off at '" +
                          path + "'");
        return false;
    }

    const KindSpec* kind = &kinds().front();
    auto type = json.FindMember("type");
    if (type != json.MemberEnd()) {
        const std::string typeName = type->value.IsString() ? type->value.GetString() : "";
        const KindSpec* found = findKind(typeName);
        if (found) {
            kind = found;
        } else {
            warn("type:" + typeName, "node '" + path + "' has unknown type '" + typeName +
                                         "'; read as a plain Node (said once for every such type)");
        }
    }
    out->kind = kind->kind;

    // Read ahead of the loop because JSON keys come in any order, and messages about earlier keys,
    // and the paths of children, already need the name.
    auto name = json.FindMember("name");
    if (name != json.MemberEnd() && name->value.IsString()) out->name = name->value.GetString();
    const std::string here = path.empty() ? out->name : path + "/" + out->name;
    const std::string where = std::string("node '") + here + "' (" + kind->typeName + ")";

    // Must list the same keys as the branches of readCommon. These are tried before the kind's own
    // keys, so a kind's key with one of these names would never reach readProp.
    static const std::set<std::string> kCommon{"name",   "tag",      "zOrder",  "position", "size",
                                               "anchor", "scale",    "rotation", "visible", "opacity",
                                               "color"};
    // A key written twice is visited twice: the later good value wins, and a second "children"
    // list adds to the first.
    for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it) {
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        if (key == "type") continue;
        if (key == "children") {
            if (!it->value.IsArray()) {
                wrongKind(where, kind->typeName, key, "a list of nodes", "no children read");
                continue;
            }
            for (const Json& child : it->value.GetArray()) {
                LayoutNodeDesc desc;
                // A child that fails is left out and its siblings are still read. They keep the
                // order of the file.
                if (parseNode(child, here, depth + 1, &desc)) out->children.push_back(std::move(desc));
            }
            continue;
        }
        if (kCommon.count(key)) {
            readCommon(key, it->value, where, kind->typeName, out);
            continue;
        }
        if (const KeySpec* spec = findKey(*kind, key)) {
            readProp(*spec, it->value, where, kind->typeName, &out->props);
            continue;
        }
        warn(std::string("unknown:") + kind->typeName + ":" + key,
             where + ": unknown key '" + key + "' ignored (said once for every " + kind->typeName + ")");
    }
    return true;
}

// True when v is a whole number from 0 to kMaxFrame, both included. *out may hold the refused
// number after false, so callers must drop it. what names the entry in the message and is part of
// the once key, so starts and ends are reported separately.
bool Parser::readFrame(const Json& v, const char* what, int* out) {
    if (readInt(v, out) && *out >= 0 && *out <= kMaxFrame) return true;
    warn(std::string("frame:") + what, std::string("timeline: ") + what + " needs a frame from 0 to " +
                                           std::to_string(kMaxFrame) + "; such entries are dropped");
    return false;
}

void Parser::readAnimations(const Json& json, TimelineData* data) {
    if (!json.IsArray()) {
        warn("animations", "timeline: 'animations' should be a list; none read");
        return;
    }
    for (const Json& a : json.GetArray()) {
        // Order matters: operator[] on a member that does not exist is an error in RapidJSON, so
        // each HasMember is tested before its value is touched.
        if (!a.IsObject() || !a.HasMember("name") || !a["name"].IsString() || a["name"].GetStringLength() == 0 ||
            !a.HasMember("start") || !a.HasMember("end")) {
            warn("animation:shape", "timeline: an animation needs \"name\", \"start\" and \"end\"; such entries are dropped");
            continue;
        }
        TimelineData::Animation anim;
        anim.name = a["name"].GetString();
        if (!readFrame(a["start"], "an animation's start", &anim.start) ||
            !readFrame(a["end"], "an animation's end", &anim.end))
            continue;
        if (anim.end < anim.start) {
            warn("animation:order:" + anim.name, "timeline: animation '" + anim.name + "' ends before it starts; dropped");
            continue;
        }
        if (data->findAnimation(anim.name)) {
            warn("animation:dup:" + anim.name, "timeline: animation '" + anim.name + "' given twice; the first is kept");
            continue;
        }
        data->animations.push_back(std::move(anim));
    }
}

void Parser::readEvents(const Json& json, TimelineData* data) {
    if (!json.IsArray()) {
        warn("events", "timeline: 'events' should be a list; none read");
        return;
    }
    for (const Json& e : json.GetArray()) {
        if (!e.IsObject() || !e.HasMember("frame")) {
            warn("event:shape", "timeline: an event needs a \"frame\"; such entries are dropped");
            continue;
        }
        TimelineData::Event event;
        if (!readFrame(e["frame"], "an event", &event.frame)) continue;
        auto name = e.FindMember("name");
        if (name != e.MemberEnd()) {
            if (name->value.IsString()) event.name.assign(name->value.GetString(), name->value.GetStringLength());
            else warn("event:name", "timeline: an event's \"name\" should be a text; read as empty");
        }
        auto node = e.FindMember("node");
        if (node != e.MemberEnd()) {
            if (node->value.IsString()) event.node = node->value.GetString();
            else warn("event:node", "timeline: an event's \"node\" should be a path; the root carries it");
        }
        data->events.push_back(std::move(event));
    }
    // Stable, so events of one frame keep their order in the file: frames 10, 5, 10 become 5, then
    // the first 10, then the second. Unlike keyframes, several events may share a frame.
    std::stable_sort(data->events.begin(), data->events.end(),
                     [](const TimelineData::Event& a, const TimelineData::Event& b) { return a.frame < b.frame; });
}

// Each track drives one property of one node through its keyframes. A bad track or keyframe is
// dropped by itself, and a track whose keyframes were all dropped is still added, so later code
// must allow for an empty list.
void Parser::readTracks(const Json& json, TimelineData* data) {
    if (!json.IsArray()) {
        warn("tracks", "timeline: 'tracks' should be a list; none read");
        return;
    }
    static const std::vector<std::pair<const char*, TimelineData::Property>> kProperties{
        {"position", TimelineData::Property::Position}, {"scale", TimelineData::Property::Scale},
        {"rotation", TimelineData::Property::Rotation}, {"visible", TimelineData::Property::Visible},
        {"opacity", TimelineData::Property::Opacity}};
    for (const Json& t : json.GetArray()) {
        if (!t.IsObject() || !t.HasMember("property") || !t["property"].IsString() || !t.HasMember("keyframes") ||
            !t["keyframes"].IsArray()) {
            warn("track:shape", "timeline: a track needs a \"property\" and a list of \"keyframes\"; such tracks are dropped");
            continue;
        }
        TimelineData::Track track;
        const std::string property = t["property"].GetString();
        bool known = false;
        for (const auto& p : kProperties) {
            if (property != p.first) continue;
            track.property = p.second;
            known = true;
        }
        if (!known) {
            warn("track:property:" + property, "timeline: unknown track property '" + property +
                                                   "' (position, scale, rotation, visible, opacity); dropped");
            continue;
        }
        if (t.HasMember("node")) {
            if (t["node"].IsString()) track.node = t["node"].GetString();
            else warn("track:node", "timeline: a track's \"node\" should be a path; the root is used");
        }
        for (const Json& k : t["keyframes"].GetArray()) {
            TimelineData::Keyframe key;
            if (!k.IsObject() || !k.HasMember("frame") || !k.HasMember("value")) {
                warn("key:shape", "timeline: a keyframe needs a \"frame\" and a \"value\"; such keyframes are dropped");
                continue;
            }
            if (!readFrame(k["frame"], "a keyframe", &key.frame)) continue;
            const Json& v = k["value"];
            bool ok = false;
            // Every property is stored in a Vec2: position and scale use both parts, rotation and
            // opacity only x, and visible puts 1 or 0 in x.
            switch (track.property) {
                case TimelineData::Property::Position: ok = readPair(v, &key.value); break;
                case TimelineData::Property::Scale:
                    // A lone number is copied to y, so 2 gives (2, 2). The comma expression does
                    // the copy and yields true, and runs only if readFloat succeeded.
                    ok = readPair(v, &key.value) || (readFloat(v, &key.value.x) && (key.value.y = key.value.x, true));
                    break;
                case TimelineData::Property::Rotation:
                case TimelineData::Property::Opacity: ok = readFloat(v, &key.value.x); break;
                case TimelineData::Property::Visible:
                    ok = v.IsBool();
                    if (ok) key.value.x = v.GetBool() ? 1.f : 0.f;
                    break;
            }
            if (!ok) {
                warn("key:value:" + property, "timeline: a " + property + " keyframe has a value of the wrong kind; dropped");
                continue;
            }
            if (k.HasMember("tween")) {
                if (k["tween"].IsBool()) key.tween = k["tween"].GetBool();
                else warn("key:tween", "timeline: \"tween\" should be true or false; using true");
            }
            // Finds the first keyframe at or after this frame and inserts there, so the list stays
            // sorted whatever the file's order: with 0 and 20 present, 10 goes between them.
            // parseTimeline relies on this when it takes back() as the last frame.
            auto at = std::lower_bound(track.keyframes.begin(), track.keyframes.end(), key.frame,
                                       [](const TimelineData::Keyframe& a, int f) { return a.frame < f; });
            if (at != track.keyframes.end() && at->frame == key.frame) {
                warn("key:dup", "timeline: two keyframes of one track at one frame; the first is kept");
                continue;
            }
            track.keyframes.insert(at, key);
        }
        data->tracks.push_back(std::move(track));
    }
}

// Never returns null: with no timeline, or one that is not an object, the result is an empty
// timeline that still carries the file name.
std::shared_ptr<const TimelineData> Parser::parseTimeline(const Json* json) {
    auto data = std::make_shared<TimelineData>();
    data->file = m_file;
    if (!json) return data;
    if (!json->IsObject()) {
        warn("timeline", "'timeline' should be an object; the file has an empty timeline");
        return data;
    }
    // Stays false when "length" is absent or refused, and then the length is worked out below,
    // replacing whatever readFrame left in it.
    bool hasLength = false;
    for (auto it = json->MemberBegin(); it != json->MemberEnd(); ++it) {
        const std::string key = it->name.GetString();
        const Json& v = it->value;
        if (key == "frameRate") {
            float rate = 0.f;
            if (readFloat(v, &rate) && rate > 0.f && rate <= kMaxFrameRate) data->frameRate = rate;
            else warn("frameRate", "timeline: 'frameRate' should be a number above 0 and up to 1000; using 60");
        } else if (key == "length") {
            hasLength = readFrame(v, "'length'", &data->length);
        } else if (key == "animations") {
            readAnimations(v, data.get());
        } else if (key == "events") {
            readEvents(v, data.get());
        } else if (key == "tracks") {
            readTracks(v, data.get());
        } else {
            warn("timeline:unknown:" + key, "timeline: unknown key '" + key + "' ignored");
        }
    }

    // Without a length the timeline lasts up to the last frame it names.
    int last = 0;
    for (const auto& a : data->animations) last = std::max(last, a.end);
    for (const auto& e : data->events) last = std::max(last, e.frame);
    for (const auto& t : data->tracks)
        if (!t.keyframes.empty()) last = std::max(last, t.keyframes.back().frame);
    // This waits until the loop is over because "length" may come before or after the lists it
    // limits. A given length longer than last is kept as it is.
    if (!hasLength) {
        data->length = last;
    } else if (last > data->length) {
        // With length 50, an animation from 0 to 80 is cut to end at 50, one from 60 to 90 is
        // removed, and an event or keyframe at 51 goes while one at 50 stays.
        warn("beyond", "timeline: frames after the last frame " + std::to_string(data->length) +
                           " are dropped, animations cut to it");
        const int length = data->length;
        auto& anims = data->animations;
        // Removal comes before the cut: what remains starts at or before length, so no shortened
        // animation can end before its start.
        anims.erase(std::remove_if(anims.begin(), anims.end(),
                                   [length](const TimelineData::Animation& a) { return a.start > length; }),
                    anims.end());
        for (auto& a : anims) a.end = std::min(a.end, length);
        auto& events = data->events;
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [length](const TimelineData::Event& e) { return e.frame > length; }),
                     events.end());
        for (auto& t : data->tracks) {
            auto& keys = t.keyframes;
            keys.erase(std::remove_if(keys.begin(), keys.end(),
                                      [length](const TimelineData::Keyframe& k) { return k.frame > length; }),
                       keys.end());
        }
    }
    return data;
}

}  // namespace

std::shared_ptr<const LayoutFile> LayoutFile::parse(const std::string& text, const std::string& file) {
    rapidjson::Document doc;
    // Iterative: a hostile file nested a million levels deep must not use up the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        log("LayoutReader '%s': not a layout (JSON error at byte %zu: %s)", file.c_str(),
            static_cast<std::size_t>(doc.GetErrorOffset()), rapidjson::GetParseError_En(doc.GetParseError()));
        return nullptr;
    }
    // IsObject has to be tested first, since looking up members of anything else is an error in
    // RapidJSON. Past this point parse returns a layout however many keys are wrong.
    if (!doc.IsObject() || !doc.HasMember("root") || !doc["root"].IsObject()) {
        log("LayoutReader '%s': not a layout (no \"root\" node object)", file.c_str());
        return nullptr;
    }

    Parser parser(file);
    auto layout = std::make_shared<LayoutFile>();
    layout->file = file;
    // The result can be ignored: the root was just found to be an object and depth 0 is within the
    // limit, and those are the only two ways to fail.
    parser.parseNode(doc["root"], "", 0, &layout->root);
    const Json* timeline = nullptr;
    // Walks the members instead of looking "timeline" up so that unknown top-level keys are logged
    // as well. The pointer refers into doc, so it must be used before doc goes away on return.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::string key = it->name.GetString();
        if (key == "timeline") timeline = &it->value;
        else if (key != "root") parser.warn("top:" + key, "unknown top-level key '" + key + "' ignored");
    }
    // Called even when timeline is null, so layout->timeline is set for each layout returned.
    layout->timeline = parser.parseTimeline(timeline);
    return layout;
}

}  // namespace engine

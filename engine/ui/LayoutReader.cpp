/*
 * Turns a layout file into a live tree of scene nodes, and its timeline into an action. Both
 * requests go through one loader, which finds the file, parses it once and keeps the read-only
 * description in a cache shared by later calls. A builder then walks the description depth first:
 * it makes the node for each kind, applies the common keys, then the widget keys, and adds the
 * children. A nested layout sends the builder back to the loader for another file, while a stack
 * of open paths stops loops. Failures inside the tree become plain nodes; only a failure of the
 * outermost file gives the caller null.
 */
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TimelineAction.h"

namespace engine {

namespace {

// Layouts nested deeper than this are taken as a loop gone unnoticed and not built.
constexpr std::size_t kMaxNestedFiles = 16;

using Cache = std::unordered_map<std::string, std::shared_ptr<const LayoutFile>>;

// The map is built on first use and lives until the program ends. No lock guards it here, so
// callers must not load or purge from several threads at once.
Cache& cache() {
    static Cache files;
    return files;
}

// The file read and checked, from the cache when it was read before; `fullPath` receives where
// it was found. Null after a log line.
std::shared_ptr<const LayoutFile> load(const std::string& file, std::string* fullPath) {
    FileUtils* files = FileUtils::getInstance();
    *fullPath = files->fullPathForFilename(file);
    // An empty path is the sign of a missing file. It must be caught here, before it could serve
    // as a cache key.
    if (fullPath->empty()) {
        log("LayoutReader: layout file '%s' not found", file.c_str());
        return nullptr;
    }
    // The key is the full path, not the name asked for, so two spellings that resolve to the same
    // place share one entry.
    auto cached = cache().find(*fullPath);
    if (cached != cache().end()) return cached->second;
    std::shared_ptr<const LayoutFile> layout = LayoutFile::parse(files->getStringFromFile(*fullPath), file);
    // Only a good parse is kept. A broken file is read and logged again at each request, so it can
    // load once it has been mended.
    if (layout) cache()[*fullPath] = layout;
    return layout;
}

// --- typed reads of a node's checked keys ---

const Value* prop(const LayoutNodeDesc& desc, const char* key) {
    // Null means the file did not give the key, which keeps "absent" apart from a given false,
    // zero or empty value. The pointer leads into desc.props, so it is valid only while the
    // description lives unchanged.
    auto it = desc.props.find(key);
    return it == desc.props.end() ? nullptr : &it->second;
}

std::string text(const LayoutNodeDesc& desc, const char* key, const std::string& fallback = "") {
    const Value* v = prop(desc, key);
    return v ? v->asString() : fallback;
}

bool flag(const LayoutNodeDesc& desc, const char* key, bool fallback) {
    const Value* v = prop(desc, key);
    return v ? v->asBool() : fallback;
}

float number(const LayoutNodeDesc& desc, const char* key, float fallback) {
    const Value* v = prop(desc, key);
    return v ? v->asFloat() : fallback;
}

int whole(const LayoutNodeDesc& desc, const char* key, int fallback) {
    const Value* v = prop(desc, key);
    return v ? v->asInt() : fallback;
}

Color3B color3(const LayoutNodeDesc& desc, const char* key, const Color3B& fallback) {
    const Value* v = prop(desc, key);
    if (!v) return fallback;
    // The elements are indexed without a size check. This relies on the parser letting through
    // only colours with at least three parts, each within 0 to 255, since the cast to uint8_t
    // would wrap larger ones.
    const ValueVector& c = v->asValueVector();
    return Color3B(static_cast<uint8_t>(c[0].asInt()), static_cast<uint8_t>(c[1].asInt()),
                   static_cast<uint8_t>(c[2].asInt()));
}

Color4B color4(const LayoutNodeDesc& desc, const char* key, const Color4B& fallback) {
    const Value* v = prop(desc, key);
    if (!v) return fallback;
    const ValueVector& c = v->asValueVector();
    // Alpha is optional: {255, 0, 0} has size 3 and gets alpha 255, while {255, 0, 0, 128} gets
    // 128.
    return Color4B(static_cast<uint8_t>(c[0].asInt()), static_cast<uint8_t>(c[1].asInt()),
                   static_cast<uint8_t>(c[2].asInt()), static_cast<uint8_t>(c.size() > 3 ? c[3].asInt() : 255));
}

PictureSource pictureSource(const LayoutNodeDesc& desc) {
    // An absent key, or any word but "frame", means a picture file.
    return text(desc, "pictureSource") == "frame" ? PictureSource::Frame : PictureSource::File;
}

// --- building ---

class Builder {
public:
    // Full paths of the files being built, outermost first.
    std::vector<std::string> files;

    // Null when the file cannot be loaded or would nest too deep or in itself; the caller decides
    // what stands in for it.
    Node* buildFile(const std::string& file);

private:
    Node* buildNode(const LayoutNodeDesc& desc);
    Node* makeNode(const LayoutNodeDesc& desc);
    Node* makeNested(const LayoutNodeDesc& desc);
};

void applyWidget(Widget* widget, const LayoutNodeDesc& desc) {
    // The fallback here is the widget's current setting, because kinds differ in whether they take
    // touches. The three keys below fall back to true whatever the widget had.
    widget->setTouchEnabled(flag(desc, "touchEnabled", widget->isTouchEnabled()));
    widget->setSwallowTouches(flag(desc, "swallowTouches", true));
    widget->setEnabled(flag(desc, "enabled", true));
    widget->setBright(flag(desc, "bright", true));
}

void applyPanel(Layout* panel, const LayoutNodeDesc& desc) {
    panel->setBackGroundColorType(text(desc, "backgroundColorType") == "solid" ? Layout::BackGroundColorType::SOLID
                                                                              : Layout::BackGroundColorType::NONE);
    panel->setBackGroundColor(color3(desc, "backgroundColor", Color3B::WHITE));
    panel->setBackGroundColorOpacity(static_cast<uint8_t>(whole(desc, "backgroundOpacity", 255)));
    panel->setBackGroundImage(text(desc, "backgroundImage"), pictureSource(desc));
    // Shared by panels and scroll views, so an absent key keeps the clipping each of them starts
    // with.
    panel->setClippingEnabled(flag(desc, "clipping", panel->isClippingEnabled()));
}

// Position, size, anchor and the rest of the keys every node has.
void applyCommon(Node* node, const LayoutNodeDesc& desc) {
    node->setName(desc.name);
    node->setTag(desc.tag);
    // Size and anchor are set only when given, so otherwise the node keeps what its kind, or the
    // root of a nested file, already has. The keys below have no such flag, and their defaults
    // overwrite: a nested root scaled by 2 in its own file ends at scale 1 when the nesting node
    // gives no scale.
    if (desc.hasSize) node->setContentSize(desc.size);
    if (desc.hasAnchor) node->setAnchorPoint(desc.anchor);
    node->setPosition(desc.position);
    node->setScale(desc.scaleX, desc.scaleY);
    node->setRotation(desc.rotation);
    node->setVisible(desc.visible);
    node->setOpacity(desc.opacity);
    node->setColor(desc.color);
    // As the editor shows them: fading or tinting a group fades or tints what is in it.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
}

// A sprite whose picture cannot be found stays in the tree without one (the sprite logs it),
// so that look-ups by name still find it.
Node* makeSprite(const LayoutNodeDesc& desc) {
    const std::string frame = text(desc, "frame");
    const std::string file = text(desc, "file");
    Sprite* sprite = nullptr;
    // A frame name wins when both keys are given; the file is then not tried, even if the frame is
    // missing.
    if (!frame.empty()) sprite = Sprite::createWithSpriteFrameName(frame);
    else if (!file.empty()) sprite = Sprite::create(file);
    if (!sprite) sprite = Sprite::create();
    sprite->setFlippedX(flag(desc, "flipX", false));
    sprite->setFlippedY(flag(desc, "flipY", false));
    return sprite;
}

// A particle file that cannot be read leaves a plain node of that name (the system logs it).
Node* makeParticles(const LayoutNodeDesc& desc) {
    const std::string file = text(desc, "file");
    ParticleSystem* particles = file.empty() ? nullptr : ParticleSystem::create(file);
    if (!particles) log("LayoutReader: particle node '%s' has no readable file '%s'; left empty",
                        desc.name.c_str(), file.c_str());
    return particles ? static_cast<Node*>(particles) : Node::create();
}

Node* Builder::makeNode(const LayoutNodeDesc& desc) {
    switch (desc.kind) {
        case LayoutNodeKind::Node: return Node::create();
        case LayoutNodeKind::Sprite: return makeSprite(desc);
        case LayoutNodeKind::ParticleSystem: return makeParticles(desc);
        case LayoutNodeKind::Layer: return Layer::create();
        case LayoutNodeKind::Nested: return makeNested(desc);
        case LayoutNodeKind::Panel: {
            Layout* panel = Layout::create();
            applyPanel(panel, desc);
            return panel;
        }
        case LayoutNodeKind::Button: {
            Button* button = Button::create();
            button->loadTextures(text(desc, "normal"), text(desc, "pressed"), text(desc, "disabled"),
                                 pictureSource(desc));
            button->setTitleText(text(desc, "title"));
            // The button's own size is the fallback, so an absent key leaves it unchanged.
            button->setTitleFontSize(number(desc, "titleFontSize", button->getTitleFontSize()));
            button->setTitleFontName(text(desc, "titleFont"));
            button->setTitleColor(color3(desc, "titleColor", Color3B::WHITE));
            button->setPressedActionEnabled(flag(desc, "pressedZoom", true));
            button->setZoomScale(number(desc, "zoomScale", Button::kDefaultZoomScale));
            button->setScaleChildrenOnPress(flag(desc, "scaleChildrenOnPress", false));
            button->setHighlighted(flag(desc, "highlighted", false));
            return button;
        }
        case LayoutNodeKind::ImageView: {
            ImageView* image = ImageView::create();
            image->loadTexture(text(desc, "file"), pictureSource(desc));
            return image;
        }
        case LayoutNodeKind::Text: {
            Text* label = Text::create();
            label->setString(text(desc, "text"));
            label->setFontSize(number(desc, "fontSize", label->getFontSize()));
            label->setFontName(text(desc, "fontName"));
            label->setTextColor(color4(desc, "textColor", Color4B::WHITE));
            return label;
        }
        case LayoutNodeKind::TextAtlas: {
            TextAtlas* label = TextAtlas::create();
            // The character map needs both cell sizes. With only one of them, or neither, just the
            // text is set and the map is left alone.
            if (prop(desc, "itemWidth") && prop(desc, "itemHeight")) {
                const std::string start = text(desc, "startChar", "0");
                label->setProperty(text(desc, "text"), text(desc, "charMap"), whole(desc, "itemWidth", 0),
                                   whole(desc, "itemHeight", 0), start[0]);
            } else {
                label->setString(text(desc, "text"));
            }
            return label;
        }
        case LayoutNodeKind::TextBMFont: return TextBMFont::create(text(desc, "text"), text(desc, "fntFile"));
        case LayoutNodeKind::LoadingBar: {
            LoadingBar* bar = LoadingBar::create();
            bar->loadTexture(text(desc, "file"), pictureSource(desc));
            bar->setPercent(number(desc, "percent", 100.f));
            bar->setDirection(text(desc, "direction") == "right" ? LoadingBar::Direction::RIGHT
                                                                  : LoadingBar::Direction::LEFT);
            return bar;
        }
        case LayoutNodeKind::ScrollView: {
            ScrollView* scroll = ScrollView::create();
            applyPanel(scroll, desc);
            const std::string direction = text(desc, "direction", "vertical");
            scroll->setDirection(direction == "none"         ? ScrollView::Direction::NONE
                                 : direction == "horizontal" ? ScrollView::Direction::HORIZONTAL
                                 : direction == "both"       ? ScrollView::Direction::BOTH
                                                             : ScrollView::Direction::VERTICAL);
            return scroll;
        }
        case LayoutNodeKind::CheckBox: {
            CheckBox* box = CheckBox::create();
            box->loadTextures(text(desc, "background"), text(desc, "backgroundSelected"), text(desc, "cross"),
                              text(desc, "backgroundDisabled"), text(desc, "crossDisabled"), pictureSource(desc));
            box->setSelected(flag(desc, "selected", false));
            return box;
        }
        case LayoutNodeKind::TextField: {
            TextField* field = TextField::create();
            field->setPlaceHolder(text(desc, "placeholder"));
            field->setFontSize(number(desc, "fontSize", field->getFontSize()));
            field->setFontName(text(desc, "fontName"));
            field->setTextColor(color4(desc, "textColor", Color4B::WHITE));
            // Without the key the field's own limit settings stay untouched. With it, the limit is
            // already on when the text is set below.
            if (const Value* max = prop(desc, "maxLength")) {
                field->setMaxLength(max->asInt());
                field->setMaxLengthEnabled(true);
            }
            field->setString(text(desc, "text"));
            return field;
        }
    }
    // Every kind returns above, so only a value outside the enum gets here. Leaving out a default
    // case lets the compiler warn when a new kind is not handled.
    return Node::create();
}

Node* Builder::makeNested(const LayoutNodeDesc& desc) {
    const std::string file = text(desc, "file");
    // There is always an open file here, since nodes are made only after buildFile has pushed its
    // path. Don't use this reference after the buildFile call below: its push may move the
    // vector's storage.
    const std::string& outer = files.back();
    if (!FileUtils::isSafeRelativePath(file)) {
        log("LayoutReader '%s': nested layout '%s' is no relative path inside the resources; left empty",
            outer.c_str(), file.c_str());
        return Node::create();
    }
    Node* root = buildFile(file);
    return root ? root : Node::create();
}

Node* Builder::buildNode(const LayoutNodeDesc& desc) {
    // Pictures and texts are loaded in this step, before the common keys, so a size given in the
    // file is the last one set and wins over theirs.
    Node* node = makeNode(desc);
    applyCommon(node, desc);
    // A nested root keeps the widget settings of its own file.
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && desc.kind != LayoutNodeKind::Nested) applyWidget(widget, desc);
    if (desc.kind == LayoutNodeKind::ScrollView) {
        // After the view's own size, which the inner container may not be smaller than.
        auto* scroll = static_cast<ScrollView*>(node);
        if (const Value* inner = prop(desc, "innerSize")) {
            const ValueVector& size = inner->asValueVector();
            scroll->setInnerContainerSize(Size(size[0].asFloat(), size[1].asFloat()));
        }
    }
    // Children of a nested node are added to the root built from the other file, after that root's
    // own. The z-order is applied by the parent, so the one on a file's root is not used.
    for (const LayoutNodeDesc& child : desc.children) node->addChild(buildNode(child), child.zOrder);
    return node;
}

Node* Builder::buildFile(const std::string& file) {
    std::string fullPath;
    // This local pointer keeps the description alive through the whole recursion, whatever happens
    // to the cache meanwhile.
    std::shared_ptr<const LayoutFile> layout = load(file, &fullPath);
    if (!layout) return nullptr;
    // Compares full paths, so another spelling of an open file is caught too. If a nests b and b
    // nests a, the stack holds a and b when a comes up again, and the inner a is refused. The
    // outermost file counts towards the limit: with 16 open, a 17th is refused.
    if (std::find(files.begin(), files.end(), fullPath) != files.end() || files.size() >= kMaxNestedFiles) {
        log("LayoutReader '%s': nests '%s' inside itself; that node is left empty",
            files.empty() ? file.c_str() : files.back().c_str(), file.c_str());
        return nullptr;
    }
    files.push_back(fullPath);
    Node* root = buildNode(layout->root);
    // Only files still being built stay on the stack, so the same layout may appear several times
    // side by side.
    files.pop_back();
    return root;
}

}  // namespace

Node* LayoutReader::createNode(const std::string& file) {
    // Each call starts with an empty stack, so the loop check can refuse only nested files, not
    // the one asked for here.
    Builder builder;
    return builder.buildFile(file);
}

TimelineAction* LayoutReader::createTimeline(const std::string& file) {
    std::string fullPath;
    // After createNode for the same file this is normally a cache hit and parses nothing again.
    // Only this file's timeline is used; those of layouts nested in it need calls of their own.
    std::shared_ptr<const LayoutFile> layout = load(file, &fullPath);
    return layout ? TimelineAction::create(layout->timeline) : nullptr;
}

// Drops only the cache's share of each layout: descriptions still held elsewhere live on, and the
// next request reads the file afresh.
void LayoutReader::purgeCache() { cache().clear(); }

}  // namespace engine

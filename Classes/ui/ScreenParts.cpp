#include "ui/ScreenParts.h"

#include "MusicHelper.h"
#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/LayoutReader.h"

namespace ScreenParts {

namespace {

constexpr unsigned char kBackdropAlpha = 200;

std::string stemOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

engine::Node* addLayout(engine::Node* screen, const std::string& file) {
    engine::Node* root = engine::LayoutReader::createNode(file);
    if (!root) return nullptr;
    root->setName(stemOf(file));
    screen->addChild(root);
    return root;
}

void addModalBackdrop(engine::Layer* screen, bool swallow) {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    screen->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackdropAlpha), size.width, size.height));
    if (!swallow) return;
    engine::MenuItemImage* catcher = engine::MenuItemImage::create();
    catcher->setContentSize(size);
    screen->addChild(engine::Menu::createWithItem(catcher));
}

engine::Button* onButtonEnded(engine::Node* root, const std::string& path, std::function<void()> handler) {
    auto* button = engine::findChildAs<engine::Button>(root, path);
    if (!button) return nullptr;
    button->addTouchEventListener([handler = std::move(handler)](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) handler();
    });
    return button;
}

void closeOnButtons(engine::Node* screen, engine::Node* root, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        onButtonEnded(root, path, [screen] {
            playSound(kBackSound);
            screen->removeFromParent();  // may release the screen
        });
}

void setShown(engine::Node* root, const std::string& path, bool shown) {
    if (engine::Node* node = engine::findChildByPath(root, path)) node->setVisible(shown);
}

void playSound(const char* name) { MusicHelper::shared()->playEffect(name, false); }

}  // namespace ScreenParts

// Frame-animation ".dat" files: the input is written to "anim/fuzz.dat" and a KestSpriteNode
// is made from it (KestAnimationLoader::loadBin, then the node's clips), with the sheet of the
// animation test fixtures (tests/fixtures/game/ext/anim/parts.plist: body.png, leg.png,
// head.png). Each clip then plays for a few frames. Even-sized inputs build the batched form,
// odd-sized ones the plain one. The game's singletons, the animation cache among them, are
// reset before and after each input (GameScope).
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "GameScope.h"
#include "InputScope.h"
#include "extension/animation/KestSpriteNode.h"

namespace {

constexpr int kFramesPerClip = 6;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr float kLongFrameSeconds = 5.f;

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot& root) {
        root.copyFromSource("tests/fixtures/game/ext/anim", "anim");
    });
}

void play(KestSpriteNode* node) {
    for (int clip = 0; clip < node->getSpriteCount(); ++clip) {
        node->runAnimation(clip, 2, true);
        for (int frame = 0; frame < kFramesPerClip; ++frame) node->update(kFrameSeconds);
    }
    node->setFlipX(true);
    node->update(kLongFrameSeconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    contentRoot().write("anim/fuzz.dat", std::string(reinterpret_cast<const char*>(data), size));
    fuzzsupport::GameScope game;
    const bool batch = size % 2 == 0;
    KestSpriteNode* node = KestSpriteNode::create("fuzz.dat", "parts.plist", "anim/", batch, nullptr, 0.1f, nullptr);
    if (node) play(node);
    return 0;
}

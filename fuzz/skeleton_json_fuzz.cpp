// Skeleton JSON: SkeletonJsonReader::read on the input, then, for data that loads, a node that
// plays each animation for a few frames and is asked for each slot's box, since keys, curves
// and weights read from the file are only used there. The atlas holds the one region of the
// seed atlases; a region it lacks is a logged, skipped case of its own.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "InputScope.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

// Enough frames to cross a key or a loop end in the seed skeletons; a long frame then crosses
// many at once.
constexpr int kFrames = 8;
constexpr float kFrameSeconds = 1.f / 30.f;
constexpr float kLongFrameSeconds = 7.5f;

void play(engine::skel::SkeletonData* data) {
    engine::skel::SkeletonNode* node = engine::skel::SkeletonNode::createWithData(data);
    if (!node) return;
    node->setEventListener([](int, const engine::skel::SkeletonEvent&) {});
    node->setCompleteListener([](int, int) {});
    int track = 0;
    for (const auto& animation : data->getAnimations()) {
        node->setAnimation(track, animation->getName(), true);
        track = (track + 1) % engine::skel::SkeletonNode::kMaxTracks;
        for (int frame = 0; frame < kFrames; ++frame) node->update(kFrameSeconds);
    }
    node->update(kLongFrameSeconds);
    for (const engine::skel::SlotData& slot : data->getSlots()) {
        (void)node->getSlotBoundingBox(slot.name);
        (void)node->getSlotBoundingBox(slot.name, true);
    }
    node->setToSetupPose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    static const std::set<std::string> regions = {"body"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::skel::SkeletonData* skeleton =
            engine::skel::SkeletonJsonReader::read(text, "fuzz.json", "fuzz.atlas", regions, 1.f))
        play(skeleton);
    return 0;
}

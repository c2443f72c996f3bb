// Particle files: the input is written to "particles/fuzz.plist" and made into a system by
// ParticleSystem::create, which reads only files; the system then runs for two thirds of a
// second of frames and one long frame, since the values read are only used there. The content root
// holds "particles/spark.png", the seed files' texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ContentRoot.h"
#include "InputScope.h"
#include "engine/scene/ParticleSystem.h"

namespace {

constexpr int kFrames = 40;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr float kLongFrameSeconds = 10.f;

const fuzzsupport::ContentRoot& contentRoot() {
    return fuzzsupport::preparedContentRoot([](const fuzzsupport::ContentRoot& root) {
        root.writePicture("particles/spark.png", 8, 8);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::InputScope scope;
    contentRoot().write("particles/fuzz.plist", std::string(reinterpret_cast<const char*>(data), size));
    engine::ParticleSystem* system = engine::ParticleSystem::create("particles/fuzz.plist");
    if (!system) return 0;
    for (int frame = 0; frame < kFrames; ++frame) system->update(kFrameSeconds);
    system->update(kLongFrameSeconds);
    system->resetSystem();
    system->update(kFrameSeconds);
    return 0;
}

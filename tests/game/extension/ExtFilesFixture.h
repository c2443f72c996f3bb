#pragma once

#include "shell/GameSingletons.h"
#include "engine/scene/Scene.h"
#include "support/CopiedFilesFixture.h"

// A running scene over a resource root holding a copy of tests/fixtures/game/ext/: the sheets
// of anim/ (parts.plist with body.png 20 x 10, leg.png 6 x 12 and head.png 10 x 10; b.plist
// with extra.png; bare.plist, which names no texture), the character map digits_11x19.png
// (eleven 11 x 19 glyphs, '0' to ':') and light.png (8 x 8), with a writable folder. The animation,
// sprite-frame and texture caches start and end empty, before the leak check.
class ExtFilesFixture : public testsupport::CopiedFilesFixture {
protected:
    ExtFilesFixture() : CopiedFilesFixture("game/ext") {}

    void dropCaches() override {
        GameSingletons::resetAll();  // the animation cache among them
        CopiedFilesFixture::dropCaches();
    }
};

#pragma once

#include "support/CopiedFilesFixture.h"

// A running scene over a resource root that holds a copy of tests/fixtures/scene/, so a test
// can add broken files beside the good ones. The texture and sprite-frame caches start and end
// empty, before the leak check runs.
class SceneFilesFixture : public testsupport::CopiedFilesFixture {
protected:
    SceneFilesFixture() : CopiedFilesFixture("scene") {}
};

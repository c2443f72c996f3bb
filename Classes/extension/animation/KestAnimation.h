#pragma once

// The frame-animation player in one include: the node, its clips and frames, and the
// interface it reports through.
#include "extension/animation/KestFrame.h"
#include "extension/animation/KestSprite.h"
#include "extension/animation/KestSpriteNode.h"
#include "extension/animation/KeyFrameEventProtocol.h"

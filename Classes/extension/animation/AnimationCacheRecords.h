#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// A parsed animation file as the cache keeps it: plain records, one tree per file, from which
// each node builds its own clips, frames and sprites. Rects are stored y up with the
// animation's origin at (0, 0): a file rect (x, y, w, h) given y down is kept as
// (x, -y - h, w, h). Each `create` returns an autoreleased record.

// One picture of a frame: a sprite-frame name of the sheet, its top-left corner (y down),
// flip 1 horizontal / 2 vertical, rotate 90 / 180 / 270 degrees (other values: none).
class ModuleCache : public engine::Ref {
public:
    static ModuleCache* create();
    bool init() { return true; }

    std::string name;
    int x = 0;
    int y = 0;
    int flip = 0;
    int rotate = 0;
};

class FrameCache : public engine::Ref {
public:
    static FrameCache* create();
    bool init() { return true; }

    int flag = 0;
    int duration = 1;  // delay units, at least 1
    engine::Rect redRect;
    engine::Rect greenRect;
    std::vector<engine::RefPtr<ModuleCache>> modules;  // in drawing order
};

class SpriteCache : public engine::Ref {
public:
    static SpriteCache* create();
    bool init() { return true; }

    std::string name;
    std::vector<engine::RefPtr<FrameCache>> frames;
};

class AnimationCache2 : public engine::Ref {
public:
    static AnimationCache2* create();
    bool init() { return true; }

    std::string plistFile1;   // optional second sheet, as given to the loader ("" for none)
    std::string name;         // from the file
    std::string xmlName;      // the cache key: folder prefix + file name
    std::string plistName;    // folder prefix + sheet name
    std::string textureName;  // folder prefix + the texture the sheet names ("" when it names none)
    std::vector<engine::RefPtr<SpriteCache>> sprites;  // clips, in file order
};

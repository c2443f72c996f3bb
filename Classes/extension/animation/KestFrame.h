#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Sprite;
}  // namespace engine

// One frame of a clip: how many delay units it lasts, its key-frame flag, two rects for the
// users (y up, relative to the animation's origin; the player never reads them) and the
// ready-made module sprites it shows, in drawing order.
class KestFrame : public engine::Ref {
public:
    static KestFrame* create();
    KestFrame();
    ~KestFrame() override;
    virtual bool init();

    virtual int getDuration() const { return m_nDuration; }
    // Delay units, at least 1 (less is a programming error: the loader never passes it).
    virtual void setDuration(int units);
    virtual int getFlag() const { return m_nFlag; }
    virtual void setFlag(int flag) { m_nFlag = flag; }
    virtual const engine::Rect& getRectRed() const { return m_rRectRed; }
    virtual void setRectRed(const engine::Rect& rect) { m_rRectRed = rect; }
    virtual const engine::Rect& getRectGreen() const { return m_rRectGreen; }
    virtual void setRectGreen(const engine::Rect& rect) { m_rRectGreen = rect; }

    // The sprite must not be null.
    void addModuleSprite(engine::Sprite* sprite);
    // Weak: the frame owns the array and the sprites in it.
    engine::Array* getAllModuleSprite() const { return m_pModuleSprites; }

private:
    int m_nDuration = 1;
    int m_nFlag = 0;
    engine::Rect m_rRectRed;
    engine::Rect m_rRectGreen;
    engine::Array* m_pModuleSprites = nullptr;  // retained: released in the destructor
};

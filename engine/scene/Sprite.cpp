/*
 * Gives sprites their picture, at creation or later, from a file, a texture, a rect or a sprite
 * frame. Names are first resolved through the shared texture or frame cache, and the object found
 * goes on to the version that takes a pointer, which retains it. Paths that set a picture end in
 * the three-argument setTextureRect, so rect, rotation and content size change together. The
 * setters look a name up before they write any member, which is why an unknown name leaves the old
 * picture in place.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    safeRelease(m_frame);
    safeRelease(m_texture);
}

bool Sprite::init() { return Node::init(); }

namespace {
// The texture a sprite is made from; null after a log line naming the file.
Texture* pictureOf(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) log("Sprite: cannot create a sprite from [%s]", file.c_str());
    return texture;
}
}  // namespace

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = pictureOf(file);
    // pictureOf has already logged a failure; stopping at null here avoids a second log line from
    // initWithTexture.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = pictureOf(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture* texture) {
    // The null check cannot be left to the longer version, because the texture's size is read here
    // to build the rect: a 64 x 32 texture gives a rect at (0, 0) of 64 x 32.
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    if (!init()) return false;
    // The members are set directly, so a subclass's setTexture override does not run during this
    // init; initWithSpriteFrame, by contrast, does go through the virtual setSpriteFrame.
    assignRetained(m_texture, texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named [%s]", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::showTexture(Texture* texture) {
    // The new texture is retained before the frame is released: the caller may pass the texture of
    // the very frame on show, and that frame could hold one of its last references.
    assignRetained(m_texture, texture);
    safeRelease(m_frame);
    const Rect whole = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    setTextureRect(whole, false, whole.size);
}

void Sprite::setTexture(Texture* texture) { showTexture(texture); }

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: cannot set texture [%s]", file.c_str());
        return;
    }
    // Ends in the virtual pointer version, so a subclass that overrides it also sees textures set
    // by file name. setSpriteFrame by name works the same way.
    setTexture(texture);
}

std::string Sprite::getTextureFile() const { return m_texture ? m_texture->getPath() : std::string(); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rect and the content size may differ: a 50 x 50 picture trimmed to 30 x 40 keeps a 30 x 40
// rect but makes the node 50 x 50, so layout does not shift with the trimming.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame to show");
        return;
    }
    assignRetained(m_frame, frame);
    // The sprite takes its own reference to the texture besides the one the frame holds, so either
    // member can be released without regard to the other.
    assignRetained(m_texture, frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named [%s]", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

std::string Sprite::getSpriteFrameName() const { return m_frame ? m_frame->getName() : std::string(); }

}  // namespace engine

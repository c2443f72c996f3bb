#pragma once

// The create() body for objects whose init has another name than init() (initWithFile,
// initWithSprite...): construct, run `init(object)`, autorelease; null, the object deleted,
// when it fails. createAutoreleased (engine/base/Ref.h) covers the plain init(args) case.
namespace engine {

template <class T, class Init>
T* createWith(Init&& init) {
    T* object = new T();
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

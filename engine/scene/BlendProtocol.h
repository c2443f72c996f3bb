#pragma once

#include "engine/scene/BlendFunc.h"

namespace engine {

// A node that mixes its pixels with what lies under it by a blend function, so that a parent
// can hand one down without knowing the node's class. The engine's sprites and sprite batches
// carry a blend function of their own without this interface; parents reach those by class.
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blend) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

}  // namespace engine

#pragma once

#include "engine/scene/Layer.h"

// The in-level pause overlay, a plain layer (not a menu screen). So far only the layer that
// uiManager::do_Pause adds; its buttons and the pause itself come with the overlay's own work.
class LayerPause : public engine::Layer {
public:
    static LayerPause* create();
    LayerPause() = default;
    bool init() override;
};

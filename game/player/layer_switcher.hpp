#pragma once

#include "engine/core/singleton.hpp"

class CPlayer;

// What moves the player between depth levels: the play scene's layer-effect manager, which
// sits above the player with the terrain it tests. The player reaches it only through this.
class LayerSwitcher : public Karst::Interface::Singleton<LayerSwitcher> {
public:
    /// Starts a switch one level back (backward) or forward; false when it is refused or one is
    /// running.
    virtual bool RequestLayerMove(bool backward) = 0;

    /// The stage's player (not owned); set by the player's Init.
    CPlayer* player = nullptr;

protected:
    LayerSwitcher() = default;
    ~LayerSwitcher() override = default;
};

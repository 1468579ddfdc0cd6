#pragma once

#include "engine/core/singleton.hpp"
#include "game/player/layer_switcher.hpp"

#include <cstdint>

// Runs the play scene's layer switches and nurse calls: the 24-frame switch with its level
// change at the midpoint, the whirl, the player's silhouette squash, the darkening and the
// zoom blur, and the 98-frame nurse-call sequence with its footsteps and camera shakes. It owns
// the lifetime of the depth-of-field and silhouette shaders and of the effect manager, and
// ages the effects once per frame.
class LayerEffectManager final : public Karst::Interface::Singleton<LayerEffectManager>,
                                 public LayerSwitcher {
public:
    /// The running play scene's manager; LayerSwitcher::Instance() is the same object.
    using Karst::Interface::Singleton<LayerEffectManager>::Instance;

    /// Frames of a layer switch.
    static constexpr std::int32_t kSwitchFrames = 24;
    /// Frames of a nurse-call sequence.
    static constexpr std::int32_t kNurseCallFrames = 98;

    /// Creates and sets up the depth-of-field shader, then the silhouette shader.
    LayerEffectManager();
    /// Deletes the silhouette shader, then the effect manager, then the depth-of-field shader.
    ~LayerEffectManager() override;

    /// One frame: ages the effects, steps a running switch, starts a nurse call while N is held,
    /// keeps the focus on the player's depth and steps a running nurse call.
    void Update();
    /// Starts a switch one level back (backward) or forward; false while one is running or when
    /// terrain of the next level behind is at the player's feet (the refusal effect plays).
    bool RequestLayerMove(bool backward) override;
    /// Starts the nurse-call sequence unless one is running.
    void StartNurseCall();

    /// +24 at the start of a backward switch, -24 forward, one step towards 0 per frame.
    std::int32_t moveFrames = 0;
    /// Frames left of the nurse-call sequence.
    std::int32_t nurseCallFrames = 0;

    /// How much a switch darkens the scene at a value of moveFrames: 0 outside the half that
    /// dims, up to 1 at the midpoint of a backward switch.
    static float DarkeningAt(std::int32_t frames);
    /// The zoom blur in pixels at a value of moveFrames (signed; 30 at the midpoint).
    static float BlurAt(std::int32_t frames);

private:
    void StepSwitch();
    void ChangePlayerLevel();
    void StepNurseCall();
};

#pragma once

#include "engine/core/singleton.hpp"
#include "game/effect/effect_base.hpp"
#include "game/effect/effect_request.hpp"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

// Runs every short-lived effect of the play scene: any part of the game hands it a request, it
// makes the effect of the request's type (the animated ones from the effect list, each with its
// sound), ages every effect once a frame and deletes it when its life runs out. One per play
// scene, reached through Instance().
class EffectManager final : public Karst::Interface::Singleton<EffectManager> {
public:
    /// The list of animated effects, one row per type from 8 on, relative to the game's data root.
    static constexpr const char* kEffectListPath = "Resource/CSV/ResourceData/EffectList.csv";

    EffectManager() = default;
    /// Deletes every effect.
    ~EffectManager() override;

    /// Makes the effect of request.type, sets it up with the request and appends it to the list.
    /// A type with no effect makes nothing and says nothing.
    void Create(const EffectRequest& request);
    /// Makes the animated board of that row of the effect list (read afresh on every call) from
    /// the request and appends it, then plays the row's sound once, leaving it alone when it is
    /// already playing. A missing list or row makes and plays nothing; it is reported on stderr once.
    void CreateFromList(const EffectRequest& request, std::int32_t row);
    /// The life of the last effect in the list; read right after a Create that made one, the
    /// number of frames it will run. 0 when the list is empty.
    std::int32_t LatestLife() const;
    /// Ages every effect by one frame, in list order, deleting each one whose life has run out.
    void Update();
    /// Deletes every effect.
    void Clear();
    /// Draws every effect in list order.
    void Draw();

    /// Number of live effects.
    std::size_t Count() const { return effects.size(); }
    /// The live effects, oldest first.
    const std::list<std::unique_ptr<EffectBase>>& Effects() const { return effects; }

private:
    void Append(std::unique_ptr<EffectBase> effect, const EffectRequest& request);
    static void PlayRowSounds(std::int32_t row);
    void ReportOnce(const std::string& problem);

    // A list, so effects made while others age (an effect may request more) join safely.
    std::list<std::unique_ptr<EffectBase>> effects;
    std::set<std::string> reported;
};

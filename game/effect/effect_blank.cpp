/*
 * Starts a ten-frame life by default and leaves the ageing to the base class.
 */
#include "game/effect/effect_blank.hpp"

namespace {

constexpr std::int32_t kBlankLife = 10;

} // namespace

void EffectBlank::Init(const EffectRequest& requested) {
    BeginLife(requested, kBlankLife, {0.7f, 0.1f, 0.2f});
}

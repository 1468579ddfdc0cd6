#include "game/effect/effect_blank.hpp"

namespace {

constexpr std::int32_t kDefaultLife = 10;

} // namespace

void EffectBlank::Init(const EffectRequest& requested) {
    BeginLife(requested, kDefaultLife, {0.7f, 0.1f, 0.2f});
}

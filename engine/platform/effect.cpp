/*
 * Keeps an effect's parameters by name, reads them back by type, and tracks the number of the
 * active pass, -1 standing for none.
 */
#include "engine/platform/effect.hpp"

namespace Karst::Platform {

Effect::Effect(std::vector<int> passes) {
    for (const int pass : passes) {
        passNumbers[pass] = true;
    }
}

void Effect::SetMatrixArray(const std::string& name, const glm::mat4* matrices, int count) {
    // Copies the matrices; a zero or negative count stores an empty array, which GetMatrix then
    // reports as no value.
    Store(name, std::vector<glm::mat4>(matrices, matrices + (count > 0 ? count : 0)));
}

std::optional<glm::mat4> Effect::GetMatrix(const std::string& name) const {
    const auto matrices = Get<std::vector<glm::mat4>>(name);
    if (!matrices || matrices->empty()) {
        return std::nullopt;
    }
    return matrices->front();
}

std::optional<TextureId> Effect::GetTexture(const std::string& name) const {
    const auto texture = Get<TextureParameter>(name);
    return texture ? std::optional<TextureId>(texture->texture) : std::nullopt;
}

void Effect::BeginPass(int pass) { activePass = pass; }

void Effect::EndPass() { activePass = -1; }

} // namespace Karst::Platform

/*
 * Runs one pass of an effect file on behalf of derived shaders, which name the file and its
 * parameters. LoadEffect fills effect; while that is null, Begin, End and CommitChanges do
 * nothing, so a drawable can make the same calls whether or not its shader loaded.
 */
#include "engine/graphics/shader_base.hpp"

#include "engine/graphics/device_manager.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/effect_source.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"
#include "engine/platform/text_file.hpp"

#include <optional>

namespace Karst::DirectX::Shader {

Base::Base() : device(Manager::context.device) {}

Base::~Base() = default;

void Base::Begin() {
    if (effect != nullptr) {
        effect->BeginPass(pass);
    }
}

void Base::End() {
    if (effect != nullptr) {
        effect->EndPass();
    }
}

void Base::SetWorld(const glm::mat4& world) {
    if (device == nullptr) {
        return;
    }
    // Goes through the virtual SetMatrices, so a shader that overrides only that one gets its
    // world matrix too. The device's view and projection are read now, so they must be set before
    // this call.
    SetMatrices(world, device->GetTransform(Platform::TransformKind::View),
                device->GetTransform(Platform::TransformKind::Projection));
}

void Base::CommitChanges() {
    if (effect != nullptr) {
        effect->CommitChanges();
    }
}

bool Base::LoadEffect(const std::string& path, const std::string& caption) {
    std::string log;
    std::string problem;
    const std::optional<std::string> text = Platform::ReadTextFile(path, problem);
    if (!text) {
        log = path + ": the effect file " + problem;
    } else if (device == nullptr) {
        log = path + ": there is no device to compile it for";
    } else {
        if (const auto source = Platform::ParseEffectSource(*text, log)) {
            effect = device->CreateEffect(*source, log);
        } else {
            log = path + ":" + log;
        }
    }
    if (effect == nullptr) {
        Platform::ShowMessageBox(log, caption);
        return false;
    }
    return true;
}

} // namespace Karst::DirectX::Shader

#pragma once

#include "engine/platform/gpu_handles.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A loaded effect: named parameters and numbered passes. Parameters are remembered here,
// by name, whatever the device; a pass hands them to its program when it begins and at
// every CommitChanges. A draw made while a pass is active is shaded by that pass.
namespace Karst::Platform {

class Effect {
public:
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    void SetFloat(const std::string& name, float value) { Store(name, value); }
    void SetInt(const std::string& name, int value) { Store(name, value); }
    void SetVector(const std::string& name, const glm::vec4& value) { Store(name, value); }
    void SetMatrix(const std::string& name, const glm::mat4& value) { Store(name, std::vector{value}); }
    void SetMatrixArray(const std::string& name, const glm::mat4* matrices, int count);
    /// kNoTexture unbinds.
    void SetTexture(const std::string& name, TextureId texture) { Store(name, TextureParameter{texture}); }

    std::optional<float> GetFloat(const std::string& name) const { return Get<float>(name); }
    std::optional<int> GetInt(const std::string& name) const { return Get<int>(name); }
    std::optional<glm::vec4> GetVector(const std::string& name) const { return Get<glm::vec4>(name); }
    /// The first matrix of a matrix or matrix-array parameter.
    std::optional<glm::mat4> GetMatrix(const std::string& name) const;
    std::optional<TextureId> GetTexture(const std::string& name) const;

    bool HasPass(int pass) const { return passNumbers.count(pass) != 0; }
    /// The pass whose program shades draws, or -1.
    int ActivePass() const { return activePass; }

    /// Starts shading draws with pass n (a pass the effect lacks shades nothing and draws nothing).
    virtual void BeginPass(int pass);
    virtual void EndPass();
    /// Hands parameters changed since BeginPass to the active pass.
    virtual void CommitChanges() {}

protected:
    struct TextureParameter {
        TextureId texture = kNoTexture;
    };
    using Value = std::variant<float, int, glm::vec4, std::vector<glm::mat4>, TextureParameter>;
    /// A parameter's value and the count of Set calls on the effect when it was last set, so
    /// that a pass can hand over only what changed since it last looked.
    struct Parameter {
        Value value;
        std::uint64_t revision = 0;
    };

    explicit Effect(std::vector<int> passes);
    const std::map<std::string, Parameter>& Parameters() const { return parameters; }

private:
    template <typename T>
    std::optional<T> Get(const std::string& name) const {
        const auto found = parameters.find(name);
        if (found == parameters.end() || !std::holds_alternative<T>(found->second.value)) {
            return std::nullopt;
        }
        return std::get<T>(found->second.value);
    }
    void Store(const std::string& name, Value value) { parameters[name] = {std::move(value), ++revision}; }

    std::map<std::string, Parameter> parameters;
    std::uint64_t revision = 0;
    std::map<int, bool> passNumbers;
    int activePass = -1;
};

} // namespace Karst::Platform

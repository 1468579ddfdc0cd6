/*
 * Builds one GL program per numbered pass of an effect and keeps its uniforms in step with the
 * effect's parameters. Compile links the passes and hands the finished programs to the private
 * constructor, which makes the effect their owner. BeginPass selects a pass, tells the listener
 * that this effect shades from now on and uploads; CommitChanges repeats the upload for parameters
 * changed in mid-pass; EndPass reports null. GL keeps uniform values per program, so each pass
 * records for itself which parameter revisions it has received.
 */
#include "engine/platform/gl_effect.hpp"

#include "engine/platform/gl_program.hpp"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace Karst::Platform {
namespace {

// Unit 0 stays with the built-in shading; effect textures take the units after it.
constexpr GLint kFirstEffectTextureUnit = 1;

// Takes the keys of a map; std::map walks them in ascending order, so the pass numbers come out
// sorted.
template <typename Programs>
std::vector<int> PassNumbers(const Programs& programs) {
    std::vector<int> numbers;
    for (const auto& entry : programs) {
        numbers.push_back(entry.first);
    }
    return numbers;
}

void DeletePrograms(const std::map<int, GLuint>& programs) {
    for (const auto& entry : programs) {
        glDeleteProgram(entry.second);
    }
}

} // namespace

// All or nothing: the first pass that fails deletes the programs linked before it, and later
// passes are not tried.
std::unique_ptr<GlEffect> GlEffect::Compile(const EffectSource& source, TextureResolver resolver,
                                            ActivationListener listener, std::string& log) {
    std::map<int, GLuint> programs;
    for (const auto& [number, pass] : source.passes) {
        // The common source goes between prelude and body in both stages, so either body can use
        // what it declares. An empty vertex body selects the built-in one.
        const std::string vertex =
            std::string(kVertexPrelude) + source.common + (pass.vertex.empty() ? kBuiltInVertexBody : pass.vertex);
        const std::string fragment = std::string(kFragmentPrelude) + source.common + pass.fragment;
        std::string passLog;
        const GLuint program = LinkProgram(vertex, fragment, passLog);
        if (program == 0) {
            log += "pass " + std::to_string(number) + ": " + passLog;
            DeletePrograms(programs);
            return nullptr;
        }
        programs[number] = program;
    }
    return std::unique_ptr<GlEffect>(new GlEffect(std::move(programs), std::move(resolver), std::move(listener)));
}

GlEffect::GlEffect(std::map<int, GLuint> programs_, TextureResolver resolver, ActivationListener listener)
    : Effect(PassNumbers(programs_)), resolveTexture(std::move(resolver)), activate(std::move(listener)) {
    for (const auto& [number, program] : programs_) {
        programs[number].program = program;
    }
}

GlEffect::~GlEffect() {
    // The listener was given a raw pointer to this effect, so it must be told null before the
    // object goes.
    if (ActivePass() >= 0) {
        activate(nullptr);
    }
    for (const auto& entry : programs) {
        glDeleteProgram(entry.second.program);
    }
}

// The base call comes first because CommitChanges finds the program through ActivePass.
void GlEffect::BeginPass(int pass) {
    Effect::BeginPass(pass);
    activate(this);
    CommitChanges();
}

void GlEffect::EndPass() {
    Effect::EndPass();
    activate(nullptr);
}

void GlEffect::CommitChanges() {
    if (const auto found = programs.find(ActivePass()); found != programs.end()) {
        Upload(found->second);
    }
}

GLuint GlEffect::ActiveProgram() const {
    const auto found = programs.find(ActivePass());
    return found == programs.end() ? 0 : found->second.program;
}

// An answer of -1 is cached as well, so the driver is asked once per name and program.
GLint GlEffect::Location(ProgramState& state, const std::string& name) {
    const auto found = state.locations.find(name);
    if (found != state.locations.end()) {
        return found->second;
    }
    return state.locations[name] = glGetUniformLocation(state.program, name.c_str());
}

void GlEffect::Upload(ProgramState& state) {
    // glUniform calls write to the current program, so it has to be selected before the loop.
    glUseProgram(state.program);
    GLint textureUnit = kFirstEffectTextureUnit;
    for (const auto& [name, parameter] : Parameters()) {
        const GLint location = Location(state, name);
        // Skipped parameters take no texture unit: of three textures with the second unused, the
        // others get units 1 and 2.
        if (location < 0) {
            continue;
        }
        const Value& value = parameter.value;
        // Texture units are shared by every program, so textures are bound again each time.
        if (const auto* texture = std::get_if<TextureParameter>(&value)) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(textureUnit));
            glBindTexture(GL_TEXTURE_2D, resolveTexture(texture->texture));
            glUniform1i(location, textureUnit);
            ++textureUnit;
            continue;
        }
        std::uint64_t& uploaded = state.uploaded[name];
        if (uploaded == parameter.revision) {
            continue;
        }
        uploaded = parameter.revision;
        if (const auto* number = std::get_if<float>(&value)) {
            glUniform1f(location, *number);
        } else if (const auto* whole = std::get_if<int>(&value)) {
            glUniform1i(location, *whole);
        } else if (const auto* vector = std::get_if<glm::vec4>(&value)) {
            glUniform4fv(location, 1, glm::value_ptr(*vector));
        } else if (const auto* matrices = std::get_if<std::vector<glm::mat4>>(&value)) {
            if (!matrices->empty()) {
                glUniformMatrix4fv(location, static_cast<GLsizei>(matrices->size()), GL_FALSE,
                                   glm::value_ptr(matrices->front()));
            }
        }
    }
    // Leaves unit 0 selected, so that a later bind elsewhere does not replace an effect texture.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace Karst::Platform

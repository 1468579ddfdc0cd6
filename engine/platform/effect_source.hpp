#pragma once

#include <map>
#include <optional>
#include <string>

// An effect file: a technique of numbered passes, each a GLSL 330 program. Our own text
// format, read here so that a headless run loads and rejects exactly the files a windowed
// run does:
//
//     technique TShader
//     common <<<          GLSL that every stage of every pass starts with (uniforms, helpers)
//     >>>
//     pass 0
//     vertex <<<          optional: without it the pass uses the built-in vertex stage, which
//     >>>                 passes diffuse and texel0..texel3 on, as the fixed pipeline would
//     fragment <<<
//     >>>
//
// Lines outside blocks may be empty or start with "//". Vertex stages must write
// gl_Position through ToTarget(clip), which the loader provides.
namespace Karst::Platform {

struct EffectPassSource {
    std::string vertex;   ///< empty: the built-in vertex stage
    std::string fragment;
};

struct EffectSource {
    std::string technique;
    std::string common;
    std::map<int, EffectPassSource> passes;
};

/// Reads the text of an effect file; on failure returns nothing and sets log to "LINE: what is wrong".
std::optional<EffectSource> ParseEffectSource(const std::string& text, std::string& log);

} // namespace Karst::Platform

// Effect files: the technique, the common block and the numbered passes.
#include "dropped_messages.hpp"
#include "engine/platform/effect_source.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string log;
    static_cast<void>(Karst::Platform::ParseEffectSource(text, log));
    return 0;
}

// RIFF WAVE files as the sound manager reads them, from memory and through the file reader.
#include "dropped_messages.hpp"
#include "engine/sound/wave_file.hpp"
#include "fuzz_input_file.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Karst::DirectX::Sound;
    static const FuzzInputFile input("sound.wav");
    std::string error;
    static_cast<void>(ParseWaveFile(std::span<const std::uint8_t>(data, size), error));
    static_cast<void>(ReadWaveFile(input.Write(data, size), error));
    return 0;
}

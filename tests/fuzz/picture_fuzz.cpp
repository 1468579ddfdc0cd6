// Picture files as the texture loader reads them: the game's own header check, then the decoder.
#include "dropped_messages.hpp"
#include "engine/platform/png_file.hpp"
#include "fuzz_input_file.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("picture.png");
    Karst::Platform::Image image;
    static_cast<void>(Karst::Platform::LoadPng(input.Write(data, size).string(), image));
    return 0;
}

// Picture files as the texture loader reads them: the game's own header check, then the decoder,
// then the packing of a large, mostly transparent picture into tiles, which must give every
// showing texel back in its place.
#include "dropped_messages.hpp"
#include "engine/graphics/sparse_picture.hpp"
#include "engine/platform/png_file.hpp"
#include "fuzz_input_file.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckTilesGiveThePictureBack(const Karst::Platform::Image& picture) {
    const auto sparse = Karst::DirectX::Texture::PackSparse(picture);
    if (!sparse) {
        return;
    }
    const Karst::Platform::Image whole =
        Karst::DirectX::Texture::UnpackSparse(sparse->atlas, sparse->tiles, picture.width, picture.height);
    for (std::size_t texel = 0; texel < picture.rgba.size(); texel += 4) {
        if (picture.rgba[texel + 3] != 0 &&
            !std::equal(picture.rgba.begin() + texel, picture.rgba.begin() + texel + 4, whole.rgba.begin() + texel)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("picture.png");
    Karst::Platform::Image image;
    if (Karst::Platform::LoadPng(input.Write(data, size).string(), image)) {
        CheckTilesGiveThePictureBack(image);
    }
    return 0;
}

// X-file models through our reader: the importer's scene turned into static meshes and into
// character models with frames, skins and clips.
#include "dropped_messages.hpp"
#include "engine/graphics/x_file_reader.hpp"
#include "fuzz_input_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Karst::DirectX::XFile;
    static const FuzzInputFile input("model.x");
    const std::string path = input.Write(data, size).string();
    std::string reason;
    static_cast<void>(ReadStaticMesh(path, reason));
    static_cast<void>(ReadModel(path, reason));
    return 0;
}

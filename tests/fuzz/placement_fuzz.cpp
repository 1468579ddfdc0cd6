// A stage's placement files. The same bytes go to the three readers, so an input that grows
// into one kind of file (objects, characters, check points) is read as that kind too.
#include "dropped_messages.hpp"
#include "fuzz_input_file.hpp"
#include "game/element/placement_reader.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("stage1_object_placement.xml");
    const std::filesystem::path& path = input.Write(data, size);
    static_cast<void>(ReadObjectPlacementFile(path));
    static_cast<void>(ReadCharacterPlacementFile(path));
    static_cast<void>(ReadCheckPointPlacementFile(path));
    return 0;
}

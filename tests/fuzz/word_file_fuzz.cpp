// The assistant's remarks, one XML file per language.
#include "dropped_messages.hpp"
#include "fuzz_input_file.hpp"
#include "game/words/word_file.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("assessment_function_priority.xml");
    static_cast<void>(ReadWordFile(input.Write(data, size)));
    return 0;
}

// The player's position log, which a developer edits by hand between runs.
#include "dropped_messages.hpp"
#include "fuzz_input_file.hpp"
#include "game/player/player_position_log.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzInputFile input("PlayerPosLog.csv");
    static_cast<void>(ReadPlayerPositionLog(input.Write(data, size)));
    return 0;
}

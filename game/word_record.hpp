#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One remark of the assistant: what it says, the karma it carries and whether it is waiting to be
// said or has been said. Stage 1 hands its records to the boss stage through the game state.
struct WordRecord {
    std::int32_t id = 0;
    std::int32_t priority = 0;
    bool pending = false;
    bool used = false;
    std::int32_t karma = 0;
    std::vector<std::string> texts;

    friend bool operator==(const WordRecord&, const WordRecord&) = default;
};

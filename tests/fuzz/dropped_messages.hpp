#pragma once

#include <iostream>
#include <streambuf>

// The readers tell every fault of bad input on stderr, and a fuzzer feeds them little else: sent
// to the terminal, or even to /dev/null, a write per message part costs more than the reading.
// The messages are still composed, so that code is fuzzed too, into a buffer that drops them;
// libFuzzer's and the sanitizers' own reports do not go through std::cerr and still appear.
// Included by each fuzz target's one source file, which this gives libFuzzer's start-up hook.

class DroppedMessages final : public std::streambuf {
protected:
    int_type overflow(int_type character) override { return traits_type::not_eof(character); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

/// Called by libFuzzer once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static DroppedMessages dropped;
    std::cerr.rdbuf(&dropped);
    return 0;
}

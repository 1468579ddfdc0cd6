// Input scripts, as a tester writes them or a recording leaves them. A script that parses is
// also played: what it holds and presses in the frames around each of its lines, and each line
// written back out, which must parse to the same line.
#include "app/automation/input_script.hpp"
#include "dropped_messages.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

void PlayAround(const Automation::InputScript& script) {
    for (const Automation::InputScriptLine& line : script.Lines()) {
        for (const long long frame : {line.frame - 1LL, line.frame + 0LL, line.frame + 1LL}) {
            if (frame < std::numeric_limits<int>::min() || frame > std::numeric_limits<int>::max()) {
                continue;
            }
            static_cast<void>(script.HeldAt(static_cast<int>(frame)));
            static_cast<void>(script.KeysPressedAt(static_cast<int>(frame)));
        }
        std::string error;
        const std::string written = Automation::FormatInputScriptLine(line);
        const std::optional<Automation::InputScript> reread =
            Automation::ParseInputScriptText(written + "\n", "written", error);
        if (!reread || reread->Lines().size() != 1 || reread->Lines().front() != line) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const std::optional<Automation::InputScript> script =
            Automation::ParseInputScriptText(text, "script.txt", error)) {
        PlayAround(*script);
    }
    return 0;
}

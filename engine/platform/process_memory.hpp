#pragma once

#include <cstdint>
#include <optional>

// How much memory the running game holds, for the trace: a soak run compares it between the
// first minute and the end to find what grows without bound.
namespace Karst::Platform {

/// The process's resident memory in kibibytes; nothing when the system does not say.
std::optional<std::int64_t> ResidentKilobytes();

} // namespace Karst::Platform

#pragma once

// The C library's allocator, tuned for a game that decodes many full-screen pictures at start.

namespace Karst::Platform {

/// Keeps the multi-megabyte buffers of picture decoding inside the heap for reuse. By default
/// each such buffer is a fresh mapping whose pages the kernel clears and faults in one by one,
/// and returns to the system when freed: that work was most of the time to the first frame of
/// play. Call once, before any thread starts.
void KeepLargeBuffersForReuse();

/// Gives the memory freed since, which the heap kept for reuse, back to the system: after a
/// scene has loaded, its decoding buffers would otherwise stay resident for the whole scene.
void ReturnFreedMemory();

} // namespace Karst::Platform

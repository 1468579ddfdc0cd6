#include "engine/platform/allocator_tuning.hpp"

#include <malloc.h>

namespace Karst::Platform {
namespace {

/// Above the largest picture the game decodes (1024 × 768 RGBA is 3 MB, with room to grow).
constexpr int kMappedAllocationBytes = 64 * 1024 * 1024;
/// Free memory the heap may keep at its top: a few decoded pictures' worth.
constexpr int kKeptFreeBytes = 16 * 1024 * 1024;
/// One heap for every thread: a picture decoded on a worker and freed after its upload leaves
/// room the device thread's next texture can take, instead of a worker's heap keeping it.
constexpr int kHeaps = 1;

} // namespace

void KeepLargeBuffersForReuse() {
    mallopt(M_MMAP_THRESHOLD, kMappedAllocationBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_ARENA_MAX, kHeaps);
}

void ReturnFreedMemory() {
    malloc_trim(0);
}

} // namespace Karst::Platform

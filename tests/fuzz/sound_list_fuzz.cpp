// The sound list, scanned as the sound manager scans the first bytes of its file, with every
// volume it finds turned into a loudness.
#include "dropped_messages.hpp"
#include "engine/sound/sound_list.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Karst::DirectX::Sound;
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, kSoundListReadLimit));
    SoundList list;
    ScanSoundList(text, list);
    for (const auto& [name, entry] : list) {
        static_cast<void>(ParseVolume(entry.volume));
    }
    return 0;
}

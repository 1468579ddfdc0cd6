#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The sound list maps each logical sound name ("BGM_Stage", "SE_Item_Spawn") to its WAV file
// and volume. Its file is hand-written markup, read by a forgiving scanner: an entry is the
// markers "<name", "<file" and "<volume", each followed by a text in double quotes, and
// everything else in the file is skipped.
namespace Karst::DirectX::Sound {

struct SoundEntry {
    /// Path of the WAV file, relative to the game's data root.
    std::string file;
    /// The volume as written; it becomes a number only when the sound plays.
    std::string volume;

    bool operator==(const SoundEntry&) const = default;
};

/// Sound name to its entry.
using SoundList = std::map<std::string, SoundEntry>;

/// Only this many bytes of a sound list file are read; an entry cut there is lost.
inline constexpr std::size_t kSoundListReadLimit = 4000;
/// A name, file or volume text keeps at most this many characters; the rest is dropped.
inline constexpr std::size_t kSoundListTextLimit = 50;

/// Adds the entries of a sound list text to list. A name already in the list keeps its first
/// entry. A marker counts only as an unbroken run of its characters, and a character that breaks
/// a run is not tried as the start of a new one (so "<<name" is no marker).
void ScanSoundList(std::string_view text, SoundList& list);

/// The volume text as a loudness factor, read like a number from a stream (so "0.5 dB" is 0.5):
/// 1.0 is as recorded; text that does not start with a number, or gives a negative or endless
/// number, is 0.
float ParseVolume(const std::string& volumeText);

} // namespace Karst::DirectX::Sound

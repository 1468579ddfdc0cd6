#pragma once

#include "engine/core/singleton.hpp"
#include "engine/sound/sound_list.hpp"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace Karst::Platform {
class AudioDevice;
}

// Plays every sound of the game, music and effects alike, by its logical name from the sound
// list. Each name has at most one playing instance. A monitor thread wakes every 10 ms and
// releases one-shot sounds that have reached their end, so they can be played again; looping
// sounds play until they are stopped. Without an audio device, or when built muted, the manager
// stays silent: every call is accepted and nothing plays.
namespace Karst::DirectX::Sound {

struct PlayingSound;

/// How a playing sound was started, as the mixer holds it.
struct PlayingSoundState {
    bool loop = false;
    /// The loudness factor the voice plays at.
    float volume = 0.0f;
    /// Whether the voice is heard now; false once a one-shot sound has reached its end.
    bool sounding = false;
    std::string emitterName;
    /// Counts the sounds the manager has started, this one included; a restart gives a new number.
    std::uint64_t startNumber = 0;
};

class XAudioManager final : public Karst::Interface::Singleton<XAudioManager> {
public:
    /// Where sounds go: the default audio device, or nowhere (a muted run).
    enum class Output { Device, Muted };

    /// Opens the audio device and starts the monitor thread. Muted, or when no device opens, the
    /// manager is silent and says so once on stderr. Becomes Instance() if none is set.
    explicit XAudioManager(Output output = Output::Device);
    /// Stops the monitor thread, then stops and releases every playing sound.
    ~XAudioManager() override;

    /// Adds the entries of the sound list file at path (its first 4000 bytes); names already
    /// known keep their entry. A file that cannot be read adds nothing and is reported on stderr.
    void LoadSoundList(const std::string& path);

    /// Starts the sound of that name from the start of its WAV file, at the volume of its entry.
    /// When the name is already playing: keepIfPlaying leaves it alone, otherwise it starts over.
    /// An empty or unknown name plays nothing; a WAV file that is missing, damaged or not 8 or
    /// 16-bit PCM in one or two channels plays nothing and is reported on stderr once per name.
    /// emitterName is kept with the sound and not used.
    void Play(const std::string& name, bool loop, bool keepIfPlaying, const std::string& emitterName);

    /// Stops the sound of that name at once and releases it; nothing happens if it is not playing.
    void Stop(const std::string& name);

    /// Whether the manager plays nothing at all (muted, or no audio device).
    bool IsSilent() const { return device == nullptr; }
    /// Whether the name has a playing instance (a finished one-shot counts until the monitor
    /// releases it).
    bool IsPlaying(const std::string& name) const;
    /// Number of playing instances.
    std::size_t PlayingCount() const;
    /// The state of the name's playing instance; nothing when it has none.
    std::optional<PlayingSoundState> FindPlaying(const std::string& name) const;
    /// The entries read from sound lists so far.
    const SoundList& GetSoundList() const { return soundList; }

private:
    using PlayingMap = std::map<std::string, std::unique_ptr<PlayingSound>>;

    void OpenDevice(Output output);
    std::unique_ptr<PlayingSound> StartSound(const std::string& name, const SoundEntry& entry, bool loop,
                                             const std::string& emitterName);
    void ReportUnplayable(const std::string& name, const SoundEntry& entry, const std::string& reason);
    /// Caller holds lock.
    void ReleaseInstance(PlayingMap::iterator entry);
    void RunMonitor();
    void ReleaseFirstFinished();
    void StopMonitor();

    std::unique_ptr<Karst::Platform::AudioDevice> device;
    SoundList soundList;
    PlayingMap playing;
    std::set<std::string> reportedNames;
    std::uint64_t startCount = 0;

    // Guards playing, every PlayingSound, startCount and all use of the device after start-up.
    mutable std::recursive_mutex lock;

    std::mutex monitorLock;
    std::condition_variable monitorWake;
    bool running = false;
    std::thread monitorThread;
};

} // namespace Karst::DirectX::Sound

/*
 * Plays named sounds, at most one entry per name, and releases them when they end. Play drops or
 * keeps the sound already under that name, looks the name up in the sound list, and has StartSound
 * read the file and start a voice, which then goes into the playing map. A monitor thread, started
 * only when a device was opened, removes finished sounds that do not loop. Two mutexes divide the
 * work: lock guards the playing map, while monitorLock guards the running flag that ends the
 * thread.
 */
#include "engine/sound/xaudio_manager.hpp"

#include "engine/platform/audio_device.hpp"
#include "engine/platform/audio_voice.hpp"
#include "engine/sound/playing_sound.hpp"
#include "engine/sound/wave_file.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <limits>

namespace Karst::DirectX::Sound {
namespace {

constexpr auto kMonitorPeriod = std::chrono::milliseconds(10);

/// The layout the device is asked to play, or a reason why the file's format cannot be played.
std::optional<Karst::Platform::PcmFormat> PlayableLayout(const WaveFormat& format, std::string& reason) {
    if (format.formatTag != kWaveFormatPcm) {
        reason = "its samples are not PCM (format tag " + std::to_string(format.formatTag) + ")";
        return std::nullopt;
    }
    // Limited before the cast, since a rate above the largest int would turn negative; the message
    // below still names the rate from the file.
    const auto rate = std::min<std::uint32_t>(format.samplesPerSecond, std::numeric_limits<int>::max());
    const Karst::Platform::PcmFormat layout{format.channels, format.bitsPerSample, static_cast<int>(rate)};
    if (!Karst::Platform::AudioDevice::IsSupported(layout)) {
        reason = "it has " + std::to_string(format.channels) + " channels of " + std::to_string(format.bitsPerSample) +
                 " bits at " + std::to_string(format.samplesPerSecond) +
                 " Hz; sounds are 1 or 2 channels of 8 or 16 bits at 1000 to 200000 Hz";
        return std::nullopt;
    }
    return layout;
}

} // namespace

XAudioManager::XAudioManager(Output output) {
    OpenDevice(output);
    if (device) {
        // Set before the thread starts, because RunMonitor leaves as soon as it sees running as
        // false.
        running = true;
        monitorThread = std::thread(&XAudioManager::RunMonitor, this);
    }
}

XAudioManager::~XAudioManager() {
    // The monitor must be joined before lock is taken: its pass needs the same lock, so joining
    // while holding it could wait forever. The voices are then released before the device that
    // created them.
    StopMonitor();
    std::lock_guard guard(lock);
    while (!playing.empty()) {
        ReleaseInstance(playing.begin());
    }
    soundList.clear();
    device.reset();
}

void XAudioManager::OpenDevice(Output output) {
    if (output == Output::Muted) {
        std::cerr << "quillowby: sound is muted; the game runs silent\n";
        return;
    }
    auto opened = std::make_unique<Karst::Platform::AudioDevice>();
    if (!opened->IsOpen()) {
        std::cerr << "quillowby: " << opened->FailureReason() << "; the game runs silent\n";
        return;
    }
    device = std::move(opened);
}

void XAudioManager::LoadSoundList(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        std::cerr << "quillowby: the sound list " << path << " cannot be read; its sounds stay silent\n";
        return;
    }
    std::string text(kSoundListReadLimit, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the limit leaves the rest of text as zero bytes, so it is cut to what
    // was really read.
    text.resize(static_cast<std::size_t>(stream.gcount()));
    ScanSoundList(text, soundList);
}

// Without keepIfPlaying the name starts again from the beginning. The old sound is released before
// the new one is looked up and loaded, so if that fails the name ends up silent.
void XAudioManager::Play(const std::string& name, bool loop, bool keepIfPlaying, const std::string& emitterName) {
    if (IsSilent()) {
        return;
    }
    {
        // One holding for the look-up and the release, so the monitor cannot release the
        // instance in between.
        std::lock_guard guard(lock);
        const auto current = playing.find(name);
        if (current != playing.end()) {
            if (keepIfPlaying) {
                return;
            }
            ReleaseInstance(current);
        }
    }
    if (name.empty()) {
        return;
    }
    const auto entry = soundList.find(name);
    if (entry == soundList.end()) {
        return;
    }
    std::unique_ptr<PlayingSound> sound = StartSound(name, entry->second, loop, emitterName);
    if (!sound) {
        return;
    }
    std::lock_guard guard(lock);
    // Should another thread have started the name meanwhile, the sound already playing stays
    // and the new one is dropped without touching it.
    playing.try_emplace(name, std::move(sound));
}

std::unique_ptr<PlayingSound> XAudioManager::StartSound(const std::string& name, const SoundEntry& entry, bool loop,
                                                        const std::string& emitterName) {
    // The file is read without the lock: the monitor need not wait for the disk.
    std::string reason;
    const std::optional<WaveFile> wave = ReadWaveFile(entry.file, reason);
    if (!wave) {
        ReportUnplayable(name, entry, reason);
        return nullptr;
    }
    const std::optional<Karst::Platform::PcmFormat> layout = PlayableLayout(wave->format, reason);
    if (!layout) {
        ReportUnplayable(name, entry, reason);
        return nullptr;
    }
    // Less than one whole frame cannot be played; a frame of 16-bit stereo, for instance, is 4
    // bytes.
    if (wave->data.size() < static_cast<std::size_t>(layout->FrameSize())) {
        ReportUnplayable(name, entry, "it holds no samples");
        return nullptr;
    }

    // Play calls this without holding the lock, and it is taken only now that the slow file work
    // is done.
    std::lock_guard guard(lock);
    auto sound = std::make_unique<PlayingSound>();
    sound->voice = device->CreateVoice(*layout, wave->data);
    if (!sound->voice) {
        ReportUnplayable(name, entry, "the audio device refused it");
        return nullptr;
    }
    sound->loop = loop;
    sound->emitterName = emitterName;
    // Counted only after the voice exists, so a refused sound uses up no number.
    sound->startNumber = ++startCount;
    // Looping and gain are set before Start, so the sound has them from its first sample.
    sound->voice->SetLooping(loop);
    sound->voice->SetGain(ParseVolume(entry.volume));
    sound->voice->Start();
    return sound;
}

void XAudioManager::ReportUnplayable(const std::string& name, const SoundEntry& entry, const std::string& reason) {
    // Footsteps and the like are asked for every few frames: one line per name is enough.
    if (!reportedNames.insert(name).second) {
        return;
    }
    std::cerr << "quillowby: sound " << name << " (" << entry.file << ") stays silent: " << reason << '\n';
}

void XAudioManager::Stop(const std::string& name) {
    std::lock_guard guard(lock);
    const auto current = playing.find(name);
    if (current != playing.end()) {
        ReleaseInstance(current);
    }
}

// The caller must hold lock. The entry is erased, so neither the iterator nor a reference to its
// sound may be used afterwards.
void XAudioManager::ReleaseInstance(PlayingMap::iterator entry) {
    PlayingSound& sound = *entry->second;
    sound.loop = false;
    sound.voice->Stop();
    playing.erase(entry);
}

// Tells whether the name has an entry, not whether its voice is still sounding: a sound that has
// run out counts until a monitor pass releases it.
bool XAudioManager::IsPlaying(const std::string& name) const {
    std::lock_guard guard(lock);
    return playing.contains(name);
}

std::size_t XAudioManager::PlayingCount() const {
    std::lock_guard guard(lock);
    return playing.size();
}

std::optional<PlayingSoundState> XAudioManager::FindPlaying(const std::string& name) const {
    std::lock_guard guard(lock);
    const auto current = playing.find(name);
    if (current == playing.end()) {
        return std::nullopt;
    }
    // Everything is read under one holding of the lock, so the values belong to the same sound.
    const PlayingSound& sound = *current->second;
    return PlayingSoundState{sound.loop, sound.voice->Gain(), sound.voice->IsPlaying(), sound.emitterName,
                             sound.startNumber};
}

void XAudioManager::RunMonitor() {
    std::unique_lock wakeGuard(monitorLock);
    for (;;) {
        // Returns true once running is false, and false when 10 ms have passed, which means it is
        // time for another pass. monitorLock is free during the wait, so StopMonitor can get in.
        if (monitorWake.wait_for(wakeGuard, kMonitorPeriod, [this] { return !running; })) {
            return;
        }
        // The pass runs without monitorLock, so the two mutexes are never held together by this
        // thread.
        wakeGuard.unlock();
        ReleaseFirstFinished();
        wakeGuard.lock();
    }
}

void XAudioManager::ReleaseFirstFinished() {
    std::lock_guard guard(lock);
    for (auto entry = playing.begin(); entry != playing.end(); ++entry) {
        const PlayingSound& sound = *entry->second;
        // Looping sounds are passed over; they stay until Stop, a restarting Play or the
        // destructor releases them.
        if (!sound.loop && !sound.voice->IsPlaying()) {
            // Only one per pass; the others are looked at in the next pass, 10 ms later.
            ReleaseInstance(entry);
            // Leaving at once is required, because the release has invalidated entry and the loop
            // must not advance it.
            return;
        }
    }
}

void XAudioManager::StopMonitor() {
    {
        std::lock_guard wakeGuard(monitorLock);
        // Changed under monitorLock so that the monitor cannot test the flag, miss the
        // notification and then go to sleep.
        running = false;
    }
    monitorWake.notify_all();
    // When no device was opened there is no thread, and joining would throw.
    if (monitorThread.joinable()) {
        monitorThread.join();
    }
}

} // namespace Karst::DirectX::Sound

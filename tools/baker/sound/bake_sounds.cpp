#include "tools/baker/sound/bake_sounds.hpp"

#include "engine/sound/sound_list.hpp"
#include "tools/baker/sound/sound_catalogue.hpp"
#include "tools/baker/sound/wave_writer.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace Baker::Sound {
namespace {

namespace Engine = Karst::DirectX::Sound;

constexpr const char* kSoundListPath = "Resource/CSV/ResourceData/Sound.data";

/// The list as the game reads it: only its first bytes count.
std::optional<Engine::SoundList> ReadSoundList(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::cerr << "baker: cannot read the sound list " << file << '\n';
        return std::nullopt;
    }
    std::string text(Engine::kSoundListReadLimit, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    Engine::SoundList list;
    Engine::ScanSoundList(text, list);
    return list;
}

/// A file the game opens relative to its data root, and that stays inside it.
bool IsInsideDataRoot(const std::filesystem::path& file) {
    if (file.empty() || file.is_absolute() || file.has_root_name()) {
        return false;
    }
    return std::none_of(file.begin(), file.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

struct BakeJob {
    std::string name;
    std::filesystem::path file;
};

bool IsClaimed(const std::vector<BakeJob>& jobs, const std::filesystem::path& file) {
    return std::any_of(jobs.begin(), jobs.end(), [&](const BakeJob& job) { return job.file == file; });
}

/// Works out which files to write; names without a recipe, files outside the data root and a
/// second name for a file already taken (the two workers would write it at once) are reported
/// and left out.
std::vector<BakeJob> JobsOf(const Engine::SoundList& list, const std::filesystem::path& dataRoot) {
    const std::vector<std::string> known = NamedSounds();
    std::vector<BakeJob> jobs;
    for (const auto& [name, entry] : list) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            std::cerr << "baker: the sound list names \"" << name << "\", which no recipe makes; skipped\n";
        } else if (!IsInsideDataRoot(entry.file)) {
            std::cerr << "baker: the file of \"" << name << "\" (\"" << entry.file << "\") is not inside the data root; skipped\n";
        } else if (IsClaimed(jobs, (dataRoot / entry.file).lexically_normal())) {
            std::cerr << "baker: \"" << name << "\" names the file of an earlier sound (\"" << entry.file << "\"); skipped\n";
        } else {
            jobs.push_back({name, (dataRoot / entry.file).lexically_normal()});
        }
    }
    return jobs;
}

bool Bake(const BakeJob& job) {
    const std::optional<Signal> signal = RenderNamedSound(job.name);
    return signal && WriteWaveFile(job.file, *signal);
}

/// Two workers take the jobs in turn (the build machines have two cores); the long pieces of
/// music come first in the list, so neither worker is left with one alone at the end.
bool BakeAll(const std::vector<BakeJob>& jobs) {
    std::atomic<std::size_t> next{0};
    std::vector<char> written(jobs.size(), 0);
    const auto work = [&] {
        for (std::size_t job = next++; job < jobs.size(); job = next++) {
            written[job] = Bake(jobs[job]) ? 1 : 0;
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    return std::all_of(written.begin(), written.end(), [](char ok) { return ok != 0; });
}

bool BakeSounds(const std::filesystem::path& dataRoot) {
    const std::optional<Engine::SoundList> list = ReadSoundList(dataRoot / kSoundListPath);
    if (!list) {
        return false;
    }
    return BakeAll(JobsOf(*list, dataRoot));
}

} // namespace
} // namespace Baker::Sound

namespace Baker {

Category SoundCategory() {
    return {"sounds", Sound::BakeSounds};
}

} // namespace Baker

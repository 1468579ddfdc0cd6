#include "engine/sound/xaudio_manager.hpp"

#include "tests/engine/sound/wave_bytes.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

using Karst::DirectX::Sound::XAudioManager;
using namespace std::chrono_literals;

constexpr int kOperations = 10000;
constexpr std::array<const char*, 6> kNames = {"SE_A", "SE_B", "SE_C", "SE_D", "BGM_E", "BGM_F"};

// The game thread starts, restarts and stops sounds as fast as it can while the monitor thread
// releases the one-shots that end; both share the table of playing sounds. Run under
// ThreadSanitizer too, where a race between the two is reported.
TEST(SoundSoak, TenThousandPlaysRestartsAndStopsLeaveNothingBehind) {
    TempFolder folder;
    const auto previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    std::string list;
    for (std::size_t index = 0; index < kNames.size(); ++index) {
        const std::string file = std::string(kNames[index]) + ".wav";
        // A few milliseconds each, so many one-shots end while the game thread is still busy.
        folder.Write(file, WaveBytes::ShortWave(0.002 * static_cast<double>(index + 1)));
        list += "<name=\"" + std::string(kNames[index]) + "\"/><file=\"" + file + "\"/><volume=\"0.5\"/>\n";
    }
    folder.Write("Sound.data", list);

    {
        XAudioManager manager;
        ASSERT_FALSE(manager.IsSilent()) << "the tests play into OpenAL's null output (ALSOFT_DRIVERS=null)";
        manager.LoadSoundList("Sound.data");

        std::mt19937 random(20261213u);
        std::uniform_int_distribution<std::size_t> pickName(0, kNames.size() - 1);
        std::uniform_int_distribution<int> pickAction(0, 9);
        for (int operation = 0; operation < kOperations; ++operation) {
            const std::string name = kNames[pickName(random)];
            const int action = pickAction(random);
            if (action < 2) {
                manager.Stop(name);
            } else {
                // Mostly one-shots, now and then a loop; half of them restart a playing name.
                manager.Play(name, action == 9, action % 2 == 0, "soak");
            }
            if (operation % 500 == 0) {
                std::this_thread::sleep_for(1ms);
            }
        }
        for (const char* name : kNames) {
            if (const auto state = manager.FindPlaying(name); state && state->loop) {
                manager.Stop(name);
            }
        }
        // Every finished one-shot is released by the monitor, without another call from the game.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (manager.PlayingCount() != 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(manager.PlayingCount(), 0u);
    }
    std::filesystem::current_path(previousFolder);
}

} // namespace

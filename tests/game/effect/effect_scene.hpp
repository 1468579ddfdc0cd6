#pragma once

#include "engine/graphics/device_manager.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "game/effect/effect_base.hpp"
#include "game/effect/effect_manager.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tests/engine/sound/wave_bytes.hpp"
#include "tests/support/temp_folder.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The data root of a play scene for effect tests, in a temporary folder that becomes the working
// folder: animation folders of tiny pictures, an effect list whose rows use them, and the
// graphics services over a device that records every draw.
namespace EffectScene {

/// Folder of an animation of three pictures, c0.png to c2.png, in one sequence.
inline const std::string kBurst = "Resource/Texture/Effect/Burst";
/// Folder of an animation of two pictures.
inline const std::string kWhirl = "Resource/Texture/Effect/Whirl";
/// A single picture for the boards of lines and rings.
inline const std::string kSpark = "Resource/Texture/Effect/spark.png";
inline constexpr int kBurstCels = 3;
inline constexpr int kWhirlCels = 2;
/// Rows of the full effect list: one per type from 8 to 34.
inline constexpr std::int32_t kListRows = 27;

/// One row of an effect list.
struct ListRow {
    std::string folder;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float frameWait = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float alpha = 1.0f;
};

/// Row r of the full list: the burst, sized, timed and offset by its row number, so every row
/// can be told apart (its frame wait r + 1.9 is read as r + 1).
inline ListRow FullListRow(std::int32_t r) {
    const auto n = static_cast<float>(r);
    return {kBurst, 2.0f + n, 1.0f + n, n + 1.9f, n, -n, 0.5f};
}

/// The text of an effect list file of these rows.
inline std::string EffectListText(const std::vector<ListRow>& rows) {
    std::ostringstream text;
    text << "Folder,Width,Height,FrameWait,OffsetX,OffsetY,Alpha\n"
         << "string,float,float,float,float,float,float\n";
    for (const ListRow& row : rows) {
        text << row.folder << ',' << row.halfWidth << ',' << row.halfHeight << ',' << row.frameWait << ','
             << row.offsetX << ',' << row.offsetY << ',' << row.alpha << '\n';
    }
    return text.str();
}

/// Writes a texture-animation folder of one sequence of `cels` plain pictures at relative.
inline void WriteAnimationFolder(const TempFolder& folder, const std::string& relative, int cels) {
    const std::filesystem::path root = folder.path / relative;
    std::filesystem::create_directories(root / "Play");
    folder.Write(relative + "/TypeData.csv", "Name\nstring\nPlay\n");
    std::string pictures = "File\nstring\n";
    for (int cel = 0; cel < cels; ++cel) {
        const std::string name = "c" + std::to_string(cel) + ".png";
        pictures += name + "\n";
        WritePlainPicture(root / "Play" / name, 2, 2, {255, 255, 255, 255});
    }
    folder.Write(relative + "/Play/AnimeData.csv", pictures);
}

/// The path of picture `cel` of an animation folder written above.
inline std::string CelPath(const std::string& relative, int cel) {
    return relative + "/Play/c" + std::to_string(cel) + ".png";
}

/// The test's data root with graphics services, an effect manager and the full effect list.
class Fixture : public testing::Test {
protected:
    Fixture() {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        WriteAnimationFolder(folder, kBurst, kBurstCels);
        WriteAnimationFolder(folder, kWhirl, kWhirlCels);
        WritePlainPicture(folder.path / kSpark, 2, 2, {255, 255, 255, 255});
        std::vector<ListRow> rows;
        for (std::int32_t r = 0; r < kListRows; ++r) {
            rows.push_back(FullListRow(r));
        }
        WriteEffectList(EffectListText(rows));
    }
    ~Fixture() override { std::filesystem::current_path(previousFolder); }

    void WriteEffectList(const std::string& text) const {
        std::filesystem::create_directories(folder.path / "Resource/CSV/ResourceData");
        folder.Write(EffectManager::kEffectListPath, text);
    }

    /// A request of the type with the rest at its defaults.
    static EffectRequest Request(std::int32_t type) {
        EffectRequest request;
        request.type = type;
        return request;
    }

    /// The last effect made, as the class it should be; null when it is not.
    template <typename Effect>
    const Effect* Latest() const {
        return effects->Effects().empty() ? nullptr
                                          : dynamic_cast<const Effect*>(effects->Effects().back().get());
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    RecordingDevice* device = new RecordingDevice();
    GraphicsServices services{std::unique_ptr<RecordingDevice>(device)};
    std::unique_ptr<EffectManager> effects = std::make_unique<EffectManager>();
};

/// Every sound name the effect list plays.
inline const std::vector<std::string> kListSoundNames{
    "SE_Item_Bomb_Fire", "SE_Item_Spring_Fire",   "SE_Item_Bicycle_Fire",     "SE_Item_Spawn",
    "SE_Item_Bomb_Fuse", "SE_Item_NurseCall",     "SE_Player_Damaged",        "SE_Player_Walk1",
    "SE_Player_Walk2",   "SE_Player_Collision",   "SE_Player_Jump",           "SE_Player_Landing",
    "SE_Enemy_Damaged",  "SE_Enemy_Annihilation", "SE_Player_Layer_Move_Fail"};

/// As Fixture, with a sound manager on the audio device (the null device in the test suite)
/// whose list gives every effect sound a WAV file long enough to outlast the test.
class FixtureWithSounds : public Fixture {
protected:
    FixtureWithSounds() {
        constexpr double kLongerThanAnyTest = 5.0;
        folder.Write("effect.wav", WaveBytes::ShortWave(kLongerThanAnyTest));
        std::string list;
        for (const std::string& name : kListSoundNames) {
            list += "<name=\"" + name + "\"/><file=\"effect.wav\"/><volume=\"1.0\"/>\n";
        }
        folder.Write("Sound.data", list);
        sounds->LoadSoundList("Sound.data");
    }
    ~FixtureWithSounds() override {
        // Effects first: nothing they hold may outlive the services below them.
        effects.reset();
    }

    std::unique_ptr<Karst::DirectX::Sound::XAudioManager> sounds =
        std::make_unique<Karst::DirectX::Sound::XAudioManager>();
};

} // namespace EffectScene

/*
 * Checks the pictures the baker writes against its own catalogue and against lists of paths kept
 * here. Paths become files through InDataRoot and are decoded either straight from PNG or through
 * the texture cache on a headless device, so the data root must be baked first. Sizes are compared
 * with the catalogue; the other checks read the alpha channel, since overlays need clear corners,
 * backdrops must hide what is behind them and the life bar relies on an empty left half.
 */
#include "content_paths.hpp"
#include "engine/graphics/texture_resource_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/platform/png_file.hpp"
#include "tests/engine/graphics/graphics_test_support.hpp"
#include "tools/baker/textures/texture_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// Every single picture file the game loads by its full name.
const std::vector<std::string> kNamedPictures = {
    "Resource/Texture/fade_board.png",
    "Resource/Texture/CollisionTestCircle.png",
    "Resource/Texture/UI3/life_bar_frame.png",
    "Resource/Texture/UI3/life_bar.png",
    "Resource/Texture/UI3/patient_good_face.png",
    "Resource/Texture/UI3/patient_normal_face.png",
    "Resource/Texture/UI3/patient_bad_face.png",
    "Resource/Texture/UI3/frame.png",
    "Resource/Texture/UI3/good_font.png",
    "Resource/Texture/UI3/normal_font.png",
    "Resource/Texture/UI3/bad_font.png",
    "Resource/Texture/Material/OBJ_stick2.png",
    "Resource/Texture/Material/OBJ_tri3.png",
    "Resource/Texture/SilhouetteMaterial/bou1.png",
    "Resource/Texture/SilhouetteMaterial/sannkaku.png",
    "Resource/Texture/SilhouetteItem/SilhouetteItemAirHorn.png",
    "Resource/Texture/SilhouetteItem/SilhouetteItemJumpStool.png",
    "Resource/Texture/Effect/LayerMoveIn/circle.png",
    "Resource/Texture/BossStage/BOSS-Background.png",
    "Resource/Texture/BossStage/left_maku.png",
    "Resource/Texture/BossStage/right_maku.png",
    "Resource/Stage/Stage1/BG.png",
    "Resource/Stage/Boss1/BOSShaikei.png",
    "Resource/Texture/LoadScene/001.png",
    "Resource/Texture/LoadScene/002.png",
    "Resource/Texture/GameOver/001.png",
    "Resource/Texture/GameOver/002.png",
    "Resource/Texture/GameOver/003.png",
    "Resource/Texture/GameOver/004.png",
    "Resource/Texture/AssistantWords/Text2.png",
    "Resource/Model/Title/LOGO.png",
    "Resource/Model/Title/Chart.png",
    "Resource/Model/Title/Decision.png",
    "Resource/Model/Title/Patient.png",
    "Resource/Model/Title/StartGame.png",
    "Resource/Model/Title/ExitGame.png",
    "Resource/Model/Title/ReturnMenu.png",
    "Resource/Model/Title/Play.png",
    "Resource/Model/Title/PlateUp.png",
    "Resource/Model/Title/PlateDown.png",
    "Resource/Model/Title/PlateBack.png",
    "Resource/Model/Title/PlateStart.png",
    "Resource/Model/Title/Check/check0.png",
    "Resource/Model/Title/Check/check1.png",
    "Resource/Model/Title/Check/check2.png",
    "Resource/Model/Title/Check/check3.png",
    "Resource/Model/Title/Check/check9.png",
    "Resource/Model/Title/Building001.png",
    "Resource/Model/Title/Building002.png",
    "Resource/Model/Title/Building003.png",
    "Resource/Model/Title/Building004.png",
    "Resource/Model/Title/Building005.png",
    "Resource/Model/Title/Building006.png",
    "Resource/Model/Title/Building007.png",
    "Resource/Model/Title/Building008.png",
    "Resource/Model/Title/Cage1.png",
    "Resource/Model/Title/Cage2.png",
    "Resource/Model/Title/Cage3.png",
    "Resource/Model/Title/Cage4.png",
    "Resource/Model/Title/Cage5.png",
    "Resource/Model/Title/Cage6.png",
};

/// Pictures laid over the scene: their corners must let the scene show through.
const std::vector<std::string> kOverlays = {
    "Resource/Texture/UI3/life_bar_frame.png", "Resource/Texture/UI3/frame.png",
    "Resource/Texture/UI3/patient_good_face.png", "Resource/Model/Title/LOGO.png",
    "Resource/Model/Title/Decision.png", "Resource/Model/Title/Cage5.png",
    "Resource/Model/Title/Patient.png", "Resource/Texture/GameOver/002.png",
    "Resource/Texture/GameOver/004.png",
    "Resource/Texture/SilhouetteItem/SilhouetteItemAirHorn.png", "Resource/Texture/CollisionTestCircle.png",
};

// Gives the catalogue's entry with exactly this path, or null when there is none. A name from the
// game therefore has to be spelled as the catalogue spells it, folders and case included.
const Baker::Picture* CatalogueEntry(const std::string& path) {
    const auto& pictures = Baker::TexturePictures();
    const auto found =
        std::find_if(pictures.begin(), pictures.end(), [&](const Baker::Picture& p) { return p.path == path; });
    return found == pictures.end() ? nullptr : &*found;
}

// Pixels lie row by row from the top with four bytes each, alpha last. In a picture 8 wide, x 1
// and y 2 give (2 * 8 + 1) * 4 + 3, byte 71. Neither x nor y is checked, so callers must stay
// inside the picture.
std::uint8_t AlphaAt(const Karst::Platform::Image& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Both checks are needed: a file can be on disk from an earlier bake though no painter makes it
// now, and a catalogue entry alone doesn't show that the file was written. Neither check stops the
// loop, so one run reports each missing name.
TEST(BakedTextures, EveryPictureTheGameNamesIsBaked) {
    for (const std::string& path : kNamedPictures) {
        SCOPED_TRACE(path);
        EXPECT_NE(CatalogueEntry(path), nullptr) << "the baker has no painter for it";
        EXPECT_TRUE(std::filesystem::is_regular_file(InDataRoot(path)));
    }
}

TEST(BakedTextures, EveryBakedPictureDecodesAtItsIntendedSize) {
    for (const Baker::Picture& picture : Baker::TexturePictures()) {
        SCOPED_TRACE(picture.path);
        Karst::Platform::Image image;
        // A picture that didn't decode has no size worth comparing, so the test stops here.
        ASSERT_TRUE(Karst::Platform::LoadPng(InDataRoot(picture.path), image));
        EXPECT_EQ(image.width, picture.width);
        EXPECT_EQ(image.height, picture.height);
    }
}

// Goes through AcquireWithInfo instead of the decoder, so it also shows that the device made a
// texture and that the size reported with it is the picture's own.
TEST(BakedTextures, TheTextureCacheLoadsEachPictureWithItsSize) {
    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    for (const Baker::Picture& picture : Baker::TexturePictures()) {
        SCOPED_TRACE(picture.path);
        Karst::DirectX::Texture::ImageInfo info;
        const auto* resource = services.textures->AcquireWithInfo(InDataRoot(picture.path), info);
        ASSERT_NE(resource, nullptr);
        EXPECT_NE(resource->texture, Karst::Platform::kNoTexture);
        EXPECT_EQ(info.width, picture.width);
        EXPECT_EQ(info.height, picture.height);
    }
}

TEST(BakedTextures, PicturesLaidOverTheSceneHaveTransparentCorners) {
    for (const std::string& path : kOverlays) {
        SCOPED_TRACE(path);
        Karst::Platform::Image image;
        ASSERT_TRUE(Karst::Platform::LoadPng(InDataRoot(path), image));
        EXPECT_EQ(AlphaAt(image, 0, 0), 0);
        EXPECT_EQ(AlphaAt(image, image.width - 1, 0), 0);
        EXPECT_EQ(AlphaAt(image, 0, image.height - 1), 0);
        // Something is drawn.
        bool covered = false;
        // Starts at the first pixel's alpha byte and steps a pixel at a time, stopping at the
        // first that isn't fully clear. An empty picture would pass the corner checks, and this is
        // what catches it.
        for (std::size_t i = 3; i < image.rgba.size() && !covered; i += 4) {
            covered = image.rgba[i] > 0;
        }
        EXPECT_TRUE(covered);
    }
}

TEST(BakedTextures, CurtainsHangFromTheTopAndLeaveTheStageClearBelowTheirHems) {
    for (const std::string path :
         {"Resource/Texture/BossStage/left_maku.png", "Resource/Texture/BossStage/right_maku.png"}) {
        SCOPED_TRACE(path);
        Karst::Platform::Image image;
        ASSERT_TRUE(Karst::Platform::LoadPng(InDataRoot(path), image));
        // The top middle must be solid where the curtain hangs, while both bottom corners stay
        // clear; a hem painted down to the last row at either side would fail.
        EXPECT_EQ(AlphaAt(image, image.width / 2, 0), 255);
        EXPECT_EQ(AlphaAt(image, 0, image.height - 1), 0);
        EXPECT_EQ(AlphaAt(image, image.width - 1, image.height - 1), 0);
    }
}

TEST(BakedTextures, FullScreenBackdropsAreOpaque) {
    for (const std::string path : {"Resource/Texture/fade_board.png", "Resource/Stage/Stage1/BG.png",
                                   "Resource/Texture/GameOver/001.png", "Resource/Stage/Boss1/BOSShaikei.png"}) {
        SCOPED_TRACE(path);
        Karst::Platform::Image image;
        ASSERT_TRUE(Karst::Platform::LoadPng(InDataRoot(path), image));
        // Samples the alpha of one pixel in 97: i runs 3, 391, 779, which are texels 0, 97 and
        // 194. The first one that isn't fully opaque ends the test.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4 * 97) {
            ASSERT_EQ(image.rgba[i], 255) << "texel " << i / 4;
        }
    }
}

TEST(BakedTextures, TheLifeBarKeepsItsLeftEndAtThePictureCentre) {
    // The bar is scaled about its centre; painting only the right half anchors its left end.
    Karst::Platform::Image bar;
    ASSERT_TRUE(Karst::Platform::LoadPng(InDataRoot("Resource/Texture/UI3/life_bar.png"), bar));
    const int middleRow = bar.height / 2;
    // In a bar 200 wide the samples fall on columns 98, 104 and 194: just left of the centre must
    // be empty, just right of it and close to the right edge must be painted. The few pixels of
    // slack leave room for soft or rounded ends.
    EXPECT_EQ(AlphaAt(bar, bar.width / 2 - 2, middleRow), 0);
    EXPECT_GT(AlphaAt(bar, bar.width / 2 + 4, middleRow), 0);
    EXPECT_GT(AlphaAt(bar, bar.width - 6, middleRow), 0);
}

} // namespace

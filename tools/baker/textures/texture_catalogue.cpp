/*
 * Holds the table of textures and offers it to the baker as one category. The Add functions append
 * rows of output path, width and height in pixels and the Painter that draws the picture;
 * BuildTable runs them in a fixed order, and TexturePictures keeps the result for the life of the
 * program. TextureCategory wraps that same table in two callbacks, one that bakes the pictures
 * under a data root and one that lists them as sheet entries, so a new row reaches both without
 * further changes.
 */
#include "tools/baker/textures/texture_catalogue.hpp"

#include "tools/baker/core/painters/item_painters.hpp"
#include "tools/baker/core/painters/scene_painters.hpp"
#include "tools/baker/core/painters/title_painters.hpp"
#include "tools/baker/textures/hud_painters.hpp"
#include "tools/baker/textures/stage_painters.hpp"

#include <string>

namespace Baker {

namespace {

// Buildings are boards of 39.44 × 68.8 or 29.58 × 51.6 world units: the same shape.
constexpr int kBuildingWidth = 294;
// 39.44 / 68.8 is about 0.573, and 512 times that is 293.5, hence the width of 294. Change both
// numbers together or the buildings will look stretched on their boards.
constexpr int kBuildingHeight = 512;
// The cages' boards, half-sizes (3.21, 12.24) … (5.88, 34.74): pictures 128 wide, as tall as
// their shape asks.
constexpr int kCageWidth = 128;
// Indexed by cage number minus one. Each height is 128 times the board's height over its width:
// 128 × 12.24 / 3.21 gives 488 for the first and 128 × 34.74 / 5.88 gives 756 for the last.
constexpr int kCageHeights[6] = {488, 461, 560, 621, 821, 756};
// Materials are 6.8 world units across, about 100 pixels on screen at the play camera's distance.
constexpr int kMaterial = 128;
// Sticks are (s/3) × (1.5 s): 2 wide to 9 tall.
constexpr int kStickWidth = 64;
// The boards are 4.5 times as tall as wide, and 64 × 4.5 = 288.
constexpr int kStickHeight = 288;

// The using directive sits inside the function, as in the other Add functions, so one group's
// painter names do not spill into the next.
void AddHud(std::vector<Picture>& pictures) {
    using namespace Hud;
    pictures.push_back({"Resource/Texture/UI3/life_bar_frame.png", 640, 56, LifeBarFrame()});
    // Twice as wide as the bar looks, because only the right half is painted: 626 visible pixels,
    // a little less than the 640 of the frame.
    pictures.push_back({"Resource/Texture/UI3/life_bar.png", 1252, 24, LifeBar()});
    pictures.push_back({"Resource/Texture/UI3/patient_good_face.png", 104, 104, PatientFace(Mood::Good)});
    pictures.push_back({"Resource/Texture/UI3/patient_normal_face.png", 104, 104, PatientFace(Mood::Normal)});
    pictures.push_back({"Resource/Texture/UI3/patient_bad_face.png", 104, 104, PatientFace(Mood::Bad)});
    pictures.push_back({"Resource/Texture/UI3/frame.png", 150, 150, FaceFrame()});
    pictures.push_back({"Resource/Texture/UI3/good_font.png", 140, 48, MoodLabel("げんき", Palette::kMint)});
    pictures.push_back({"Resource/Texture/UI3/normal_font.png", 140, 48, MoodLabel("ふつう", Palette::kLemon)});
    pictures.push_back({"Resource/Texture/UI3/bad_font.png", 140, 48, MoodLabel("あぶない", Palette::kRose)});
}

void AddTitle(std::vector<Picture>& pictures) {
    using namespace Title;
    const std::string folder = "Resource/Model/Title/";
    pictures.push_back({folder + "LOGO.png", 720, 260, Logo()});
    // The number goes into the file name and to the painter. The two zeros are fixed text, so this
    // naming holds for single digits only: 10 would become Building0010.
    for (int index = 1; index <= 8; ++index) {
        pictures.push_back({folder + "Building00" + std::to_string(index) + ".png", kBuildingWidth, kBuildingHeight,
                            Building(index)});
    }
    // The loop's end has to match the length of kCageHeights, which is read at index - 1.
    for (int index = 1; index <= 6; ++index) {
        pictures.push_back({folder + "Cage" + std::to_string(index) + ".png", kCageWidth, kCageHeights[index - 1],
                            Cage(index)});
    }
    pictures.push_back({folder + "Patient.png", 152, 256, Patient()});
    pictures.push_back({folder + "Chart.png", 480, 440, Chart()});
    pictures.push_back({folder + "Decision.png", 200, 200, DecisionStamp()});
    pictures.push_back({folder + "PlateUp.png", 320, 68, Plate(Palette::kRose)});
    pictures.push_back({folder + "PlateDown.png", 320, 68, Plate(Palette::kPeach)});
    pictures.push_back({folder + "PlateBack.png", 300, 84, Plate(Palette::kSky)});
    pictures.push_back({folder + "PlateStart.png", 300, 84, Plate(Palette::kRose)});
    pictures.push_back({folder + "StartGame.png", 260, 56, MenuWord("はじめる")});
    pictures.push_back({folder + "ExitGame.png", 260, 56, MenuWord("おわる")});
    pictures.push_back({folder + "ReturnMenu.png", 240, 64, MenuWord("もどる")});
    pictures.push_back({folder + "Play.png", 240, 64, MenuWord("あそぶ")});
    // The piece numbers are not a plain run; each one names its file and also selects the stroke
    // that CheckStroke paints.
    for (const int piece : {0, 1, 2, 3, 9}) {
        pictures.push_back({folder + "Check/check" + std::to_string(piece) + ".png", 96, 96, CheckStroke(piece)});
    }
    pictures.push_back(
        {folder + "Notice.png", 880, 80, Notice("↑↓←→：えらぶ　　スペース：けってい　　B：もどる")});
}

void AddStages(std::vector<Picture>& pictures) {
    using namespace Stage;
    pictures.push_back({"Resource/Stage/Stage1/BG.png", 2048, 1056, DuskBackdrop()});
    pictures.push_back({"Resource/Stage/Boss1/BOSShaikei.png", 1024, 1008, BossBackdrop()});
    pictures.push_back({"Resource/Texture/BossStage/BOSS-Background.png", 1024, 768, BossScenery()});
    pictures.push_back({"Resource/Texture/BossStage/left_maku.png", 660, 1024, Curtain(true)});
    pictures.push_back({"Resource/Texture/BossStage/right_maku.png", 660, 1024, Curtain(false)});
    const std::string stage1 = "Resource/Texture/Layer/Stage1/";
    // For terrain the size is more than resolution, because TerrainPiece derives trim, specks and
    // windows from it. A Ground of 2048 × 256 would keep its 28 pixel trim but get 87 specks
    // instead of 21, so it would not be the same picture enlarged.
    pictures.push_back({stage1 + "Ground.png", 1024, 128, TerrainPiece(Terrain::Ground)});
    pictures.push_back({stage1 + "Hill.png", 512, 256, TerrainPiece(Terrain::Hill)});
    pictures.push_back({stage1 + "Block.png", 256, 256, TerrainPiece(Terrain::Block)});
    pictures.push_back({stage1 + "Shelf.png", 512, 64, TerrainPiece(Terrain::Shelf)});
    pictures.push_back({stage1 + "Bed.png", 512, 256, TerrainPiece(Terrain::Bed)});
    pictures.push_back({stage1 + "Wall.png", 256, 512, TerrainPiece(Terrain::Wall)});
    const std::string boss = "Resource/Texture/Layer/Boss1/";
    pictures.push_back({boss + "Floor.png", 1024, 128, TerrainPiece(Terrain::StageFloor)});
    pictures.push_back({boss + "Step.png", 512, 128, TerrainPiece(Terrain::StageStep)});
}

void AddMaterialsAndItems(std::vector<Picture>& pictures) {
    using namespace Items;
    pictures.push_back({"Resource/Texture/CollisionTestCircle.png", kMaterial, kMaterial, CircleMaterial(Palette::kPeach)});
    pictures.push_back({"Resource/Texture/Material/OBJ_tri3.png", kMaterial, kMaterial, TriangleMaterial(Palette::kMint)});
    // The lighter tint sets this stick apart from bou1.png below, which has the same size and
    // painter but the plain colour.
    pictures.push_back({"Resource/Texture/Material/OBJ_stick2.png", kStickWidth, kStickHeight,
                        StickMaterial(Lighter(Palette::kSky, 0.3))});
    pictures.push_back({"Resource/Texture/SilhouetteMaterial/maru1.png", kMaterial, kMaterial,
                        CircleMaterial(Palette::kRose)});
    pictures.push_back({"Resource/Texture/SilhouetteMaterial/sannkaku1.png", kMaterial, kMaterial,
                        TriangleMaterial(Palette::kLemon)});
    pictures.push_back({"Resource/Texture/SilhouetteMaterial/bou1.png", kStickWidth, kStickHeight,
                        StickMaterial(Palette::kSky)});
    pictures.push_back({"Resource/Texture/SilhouetteMaterial/sannkaku.png", 96, 288, Shard()});
    pictures.push_back({"Resource/Texture/SilhouetteItem/SilhouetteItemAirHorn.png", 128, 128, AirHorn()});
    pictures.push_back({"Resource/Texture/SilhouetteItem/SilhouetteItemJumpStool.png", 128, 128, JumpStool()});
    pictures.push_back({"Resource/Texture/SilhouetteObject/Pendulum.png", 120, 518, Pendulum()});
    pictures.push_back({"Resource/Texture/SilhouetteObject/FlaskBody.png", kMaterial, kMaterial, FlaskBody()});
    pictures.push_back({"Resource/Texture/Effect/LayerMoveIn/circle.png", 128, 128,
                        CircleMaterial(Lighter(Palette::kLemon, 0.3))});
}

void AddScenes(std::vector<Picture>& pictures) {
    using namespace Scenes;
    pictures.push_back({"Resource/Texture/fade_board.png", 1024, 768, FadeBoard()});
    pictures.push_back({"Resource/Texture/LoadScene/001.png", 640, 120, LoadingBanner()});
    pictures.push_back({"Resource/Texture/LoadScene/002.png", 640, 120, LoadingWords()});
    pictures.push_back({"Resource/Texture/GameOver/001.png", 1024, 768, GameOverBackground()});
    pictures.push_back({"Resource/Texture/GameOver/002.png", 1024, 768, GameOverChoice(true)});
    pictures.push_back({"Resource/Texture/GameOver/003.png", 1024, 768, GameOverChoice(false)});
    pictures.push_back({"Resource/Texture/GameOver/004.png", 320, 110, GameOverCursor()});
    pictures.push_back({"Resource/Texture/AssistantWords/Text2.png", 600, 200, AssistantPanel()});
}

// The order of these calls is the order of the table, and so of both the baking and the sheet.
std::vector<Picture> BuildTable() {
    std::vector<Picture> pictures;
    AddHud(pictures);
    AddTitle(pictures);
    AddStages(pictures);
    AddMaterialsAndItems(pictures);
    AddScenes(pictures);
    return pictures;
}

} // namespace

const std::vector<Picture>& TexturePictures() {
    // Built on the first call and never changed afterwards, so references to its elements stay
    // valid until the program ends. The sheet entries below depend on that.
    static const std::vector<Picture> pictures = BuildTable();
    return pictures;
}

// Only fills in the name and the callbacks; the table is not built and nothing is painted until
// one of them runs.
Category TextureCategory() {
    Category category;
    category.name = "textures";
    category.bake = [](const std::filesystem::path& dataRoot) {
        bool baked = true;
        for (const Picture& picture : TexturePictures()) {
            // Bake stands on the left of && so that it runs for every picture even after a
            // failure. If the second of three fails, the third is still baked and the result is
            // false; with the operands swapped, the first failure would skip all the rest.
            baked = Bake(picture, dataRoot) && baked;
        }
        return baked;
    };
    category.sheetEntries = [] {
        std::vector<SheetEntry> entries;
        for (const Picture& picture : TexturePictures()) {
            // Drops the first folder: Resource/Texture/UI3/frame.png becomes
            // Texture/UI3/frame.png. A path without a slash would be kept whole, since npos + 1
            // wraps round to 0.
            std::string label = picture.path.substr(picture.path.find('/') + 1);
            // Rendering waits until the entry is called, long after this loop, so the captured
            // reference must point into the static table. Looping over copies instead would leave
            // it dangling.
            entries.push_back({label, [&picture] { return Render(picture); }});
        }
        return entries;
    };
    return category;
}

} // namespace Baker

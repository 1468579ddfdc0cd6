#include "tools/baker/animations/animation_catalogue.hpp"

#include "tools/baker/animations/effect_painters.hpp"
#include "tools/baker/textures/item_painters.hpp"

namespace Baker {

namespace {

// Full-screen animations are sprites drawn at their own size over the 1024 × 768 screen.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

FlipBook Single(std::string folder, int cels, int size, CelPainter paint) {
    return {std::move(folder), {{"Main", size, size, cels, std::move(paint)}}};
}

std::vector<FlipBook> BuildEffectList() {
    using namespace Effects;
    const std::string effect = "Resource/Texture/Effect/";
    return {
        Single(effect + "ItemActivate/BombExplosion", 12, 512, Explosion()),
        Single(effect + "ItemActivate/Spring", 8, 256, Spring()),
        Single(effect + "ItemActivate/BicycleBell", 8, 192, BellRing()),
        Single(effect + "ItemCreate/Flask", 16, 256, FlaskAppear()),
        Single(effect + "ItemActivate/BombFuse", 12, 256, BombFuse()),
        Single(effect + "ItemCreate/AirHorn", 12, 256, AirHornBlast()),
        Single(effect + "ItemCreate/JumpStool", 10, 256, ItemPop(Items::JumpStool())),
        Single(effect + "ItemCreate/Bike", 10, 256, BikePop()),
        Single(effect + "ItemCreate/NurseCall", 12, 256, NurseCallAppear()),
        Single(effect + "Player/Damage", 8, 256, HitStar(Palette::kRose, 0.0)),
        Single(effect + "Player/Walk", 6, 128, Dust(1.0, 0.3)),
        Single(effect + "Player/GetUp", 10, 192, DizzyStars()),
        Single(effect + "Player/Jump", 6, 128, Dust(0.6, 1.0)),
        Single(effect + "Player/Landing", 6, 128, Dust(1.4, 0.1)),
        Single(effect + "Player/Respawn", 12, 256, Respawn()),
        Single(effect + "Enemy/Hit", 8, 256, HitStar(Palette::kLemon, 0.4)),
        Single(effect + "Enemy/HeavyHit", 8, 256, HitStar(Palette::kStampRed, 0.8)),
        Single(effect + "Enemy/Defeat", 12, 256, Defeat()),
        Single(effect + "Player/Footsteps", 8, 128, Footprints()),
        Single(effect + "Material/CircleGlow", 8, 128, Glow(0)),
        Single(effect + "Material/TriangleGlow", 8, 128, Glow(1)),
        Single(effect + "Material/StickGlow", 8, 128, Glow(2)),
        Single(effect + "Misc/Sparkles", 8, 128, Sparkles(Palette::kLemon)),
        Single(effect + "Misc/Ring", 8, 128, Ring(Palette::kPeach)),
        Single(effect + "Misc/Puff", 6, 128, Dust(0.5, 0.5)),
        Single(effect + "Stage/CurtainCall", 20, 512, CurtainCall()),
        Single(effect + "Player/Refusal", 8, 128, Refusal()),
    };
}

std::vector<FlipBook> BuildNamed() {
    using namespace Effects;
    return {
        {"Resource/Texture/Effect/LayerMoveIn", {{"Whirl", kScreenWidth, kScreenHeight, 16, LayerWhirl(true)}}},
        {"Resource/Texture/Effect/LayerMoveOut", {{"Whirl", kScreenWidth, kScreenHeight, 16, LayerWhirl(false)}}},
        {"Resource/Texture/Effect/ItemActivate/NurseCall", {{"Stride", kScreenWidth, kScreenHeight, 32, NurseStride()}}},
        {"Resource/Texture/SilhouetteItem/Bike", {{"Turn", 128, 128, 4, BikeTurning()}}},
        // The bubble rests at x 940 on the screen's right edge: 168 pixels wide fits it.
        {"Resource/Texture/AssistantWords", {{"Talk", 168, 220, 4, AssistantTalking()}}},
    };
}

void AddSheetEntries(const std::vector<FlipBook>& books, std::vector<SheetEntry>& entries) {
    for (const FlipBook& book : books) {
        const Sequence& first = book.sequences.front();
        // The first cel of a one-cel-in-action effect is often a dot; the sheet shows the cel where
        // the action peaks as well, to judge the look.
        const int peak = first.cels / 4;
        const std::string label = book.folder.substr(book.folder.find("Texture/") + 8);
        entries.push_back({label, [&first] { return RenderCel(first, 0); }});
        if (peak > 0) {
            entries.push_back({label + " #" + std::to_string(peak), [&first, peak] { return RenderCel(first, peak); }});
        }
    }
}

} // namespace

const std::vector<FlipBook>& EffectListFlipBooks() {
    static const std::vector<FlipBook> books = BuildEffectList();
    return books;
}

const std::vector<FlipBook>& NamedFlipBooks() {
    static const std::vector<FlipBook> books = BuildNamed();
    return books;
}

Category AnimationCategory() {
    Category category;
    category.name = "animations";
    category.bake = [](const std::filesystem::path& dataRoot) {
        bool baked = true;
        for (const auto* books : {&EffectListFlipBooks(), &NamedFlipBooks()}) {
            for (const FlipBook& book : *books) {
                baked = WriteFlipBook(book, dataRoot) && baked;
            }
        }
        return baked;
    };
    category.sheetEntries = [] {
        std::vector<SheetEntry> entries;
        AddSheetEntries(EffectListFlipBooks(), entries);
        AddSheetEntries(NamedFlipBooks(), entries);
        return entries;
    };
    return category;
}

} // namespace Baker

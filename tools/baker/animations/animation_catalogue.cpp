/*
 * Keeps two tables of texture animations and wraps them in the category that bakes them and
 * previews them. The square effects are keyed by folder, so the effect list picks which of them
 * are baked, while the named books are written on every bake. Both tables are built at first use
 * and then shared by the bake step and the preview sheet. The sheet reads the tables directly and
 * so needs no data root.
 */
#include "tools/baker/animations/animation_catalogue.hpp"

#include "tools/baker/animations/effect_list.hpp"
#include "tools/baker/animations/effect_painters.hpp"
#include "tools/baker/core/painters/item_painters.hpp"

namespace Baker {

namespace {

// Full-screen animations are sprites drawn at their own size over the 1024 × 768 screen.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Each entry gives the cel count, the side in pixels and the painter. The key is the whole folder
// path and must equal the effect list's folder cell letter for letter, because the lookup is
// exact.
std::map<std::string, EffectCels> BuildEffectCatalogue() {
    using namespace Effects;
    const std::string effect = "Resource/Texture/Effect/";
    return {
        {effect + "Enemy/Defeat", {12, 256, Defeat()}},
        {effect + "Enemy/HeavyHit", {8, 256, HitStar(Palette::kStampRed, 0.8)}},
        {effect + "Enemy/Hit", {8, 256, HitStar(Palette::kLemon, 0.4)}},
        {effect + "ItemActivate/BicycleBell", {8, 192, BellRing()}},
        {effect + "ItemActivate/BombExplosion", {12, 512, Explosion()}},
        {effect + "ItemActivate/BombFuse", {12, 256, BombFuse()}},
        {effect + "ItemActivate/Spring", {8, 256, Spring()}},
        {effect + "ItemCreate/AirHorn", {12, 256, AirHornBlast()}},
        {effect + "ItemCreate/Bike", {10, 256, BikePop()}},
        {effect + "ItemCreate/Flask", {16, 256, FlaskAppear()}},
        {effect + "ItemCreate/JumpStool", {10, 256, ItemPop(Items::JumpStool())}},
        {effect + "ItemCreate/NurseCall", {12, 256, NurseCallAppear()}},
        {effect + "Material/CircleGlow", {8, 128, Glow(0)}},
        {effect + "Material/StickGlow", {8, 128, Glow(2)}},
        {effect + "Material/TriangleGlow", {8, 128, Glow(1)}},
        {effect + "Misc/Puff", {6, 128, Dust(0.5, 0.5)}},
        {effect + "Misc/Ring", {8, 128, Ring(Palette::kPeach)}},
        {effect + "Misc/Sparkles", {8, 128, Sparkles(Palette::kLemon)}},
        {effect + "Player/Damage", {8, 256, HitStar(Palette::kRose, 0.0)}},
        {effect + "Player/Footsteps", {8, 128, Footprints()}},
        {effect + "Player/GetUp", {10, 192, DizzyStars()}},
        {effect + "Player/Jump", {6, 128, Dust(0.6, 1.0)}},
        {effect + "Player/Landing", {6, 128, Dust(1.4, 0.1)}},
        {effect + "Player/Refusal", {8, 128, Refusal()}},
        {effect + "Player/Respawn", {12, 256, Respawn()}},
        {effect + "Player/Walk", {6, 128, Dust(1.0, 0.3)}},
        {effect + "Stage/CurtainCall", {20, 512, CurtainCall()}},
    };
}

// Each book has one sequence, given as name, width, height, cel count and painter. Unlike the
// effects, these need not be square.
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

void AddSheetEntries(const FlipBook& book, std::vector<SheetEntry>& entries) {
    // The book must have at least one sequence, and only the first one gets onto the sheet.
    const Sequence& first = book.sequences.front();
    // The first cel of a one-cel-in-action effect is often a dot; the sheet shows the cel where
    // the action peaks as well, to judge the look.
    const int peak = first.cels / 4;
    // Every folder in both tables contains "Texture/", which is 8 characters long. The label is
    // what follows it: Resource/Texture/Effect/Enemy/Hit becomes Effect/Enemy/Hit.
    const std::string label = book.folder.substr(book.folder.find("Texture/") + 8);
    // The lambda holds its own copy of the sequence, because the entry outlives this call and the
    // book may be a temporary.
    entries.push_back({label, [first] { return RenderCel(first, 0); }});
    // A 12-cel effect adds cel 3. Fewer than four cels give a peak of 0, which would only repeat
    // the entry above.
    if (peak > 0) {
        entries.push_back({label + " #" + std::to_string(peak), [first, peak] { return RenderCel(first, peak); }});
    }
}

bool WriteFlipBooks(const std::vector<FlipBook>& books, const std::filesystem::path& dataRoot) {
    bool baked = true;
    for (const FlipBook& book : books) {
        // The write stands left of the && so that one failed book does not stop the later ones
        // from being written.
        baked = WriteFlipBook(book, dataRoot) && baked;
    }
    return baked;
}

} // namespace

const std::map<std::string, EffectCels>& EffectCatalogue() {
    // Built on the first call and kept until the program ends. Callers compare iterators from
    // separate calls, which works only because each call returns the same map.
    static const std::map<std::string, EffectCels> catalogue = BuildEffectCatalogue();
    return catalogue;
}

FlipBook EffectFlipBook(const std::string& folder, const EffectCels& effect) {
    return {folder, {{"Main", effect.size, effect.size, effect.cels, effect.paint}}};
}

const std::vector<FlipBook>& NamedFlipBooks() {
    static const std::vector<FlipBook> books = BuildNamed();
    return books;
}

Category AnimationCategory() {
    Category category;
    category.name = "animations";
    category.bake = [](const std::filesystem::path& dataRoot) {
        // Null when the list is unusable. No effect is written then, but the named books still
        // are, and the category reports failure.
        const auto effects = EffectListFlipBooks(dataRoot);
        const bool effectsBaked = effects && WriteFlipBooks(*effects, dataRoot);
        // The named books come first in the && so that they are written even when the effects
        // failed.
        return WriteFlipBooks(NamedFlipBooks(), dataRoot) && effectsBaked;
    };
    // The sheet shows every effect the baker can paint, listed or not, by folder.
    category.sheetEntries = [] {
        std::vector<SheetEntry> entries;
        for (const auto& [folder, effect] : EffectCatalogue()) {
            AddSheetEntries(EffectFlipBook(folder, effect), entries);
        }
        for (const FlipBook& book : NamedFlipBooks()) {
            AddSheetEntries(book, entries);
        }
        return entries;
    };
    return category;
}

} // namespace Baker

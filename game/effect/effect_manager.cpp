/*
 * Turns requests into live effects and runs them until their life ends. Create sends list types to
 * CreateFromList, which fills a copy of the request from a CSV row, and takes the other known
 * types from a table of maker functions. Both paths end in Append, which initialises the effect
 * and then moves it into the owning list. Update, Draw and LatestLife work on that list. Because
 * an effect's Init may call Create again, one request can add several effects, with the requested
 * one last.
 */
#include "game/effect/effect_manager.hpp"

#include "engine/data/csv_table.hpp"
#include "engine/sound/xaudio_manager.hpp"
#include "game/effect/animation_effect.hpp"
#include "game/effect/effect_blank.hpp"
#include "game/effect/extend_circle.hpp"
#include "game/effect/extend_line.hpp"
#include "game/effect/layer_move_effect.hpp"
#include "game/effect/screen_animation.hpp"
#include "game/effect/silhouetting.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <string_view>

namespace {

using EffectMaker = std::unique_ptr<EffectBase> (*)();

// Gives every effect class a maker with the same signature, so that plain function pointers to
// them fit in one table indexed by type.
template <typename Effect>
std::unique_ptr<EffectBase> Make() {
    return std::make_unique<Effect>();
}

// The effect each type below the list's makes, by type.
constexpr std::array<EffectMaker, kFirstListEffect> kEffectMakers{
    &Make<EffectBlank>,     // kEffectBlank
    &Make<LayerMoveEffect>, // kEffectLayerMoveIn
    &Make<LayerMoveEffect>, // kEffectLayerMoveOut
    &Make<ExtendLine>,      // kEffectExtendLine
    &Make<ExtendCircle>,    // kEffectExtendCircle
    &Make<AnimationEffect>, // kEffectAnimation
    &Make<ScreenAnimation>, // kEffectScreenAnimation
    &Make<Silhouetting>,    // kEffectSilhouetting
};

// Both ends belong to the range: with the two ranges below, 26 and 33 are list types while 27 to
// 32 are not.
struct TypeRange {
    std::int32_t first;
    std::int32_t last;
};
// The types that make an animated board from the effect list; every other type makes nothing.
constexpr std::array<TypeRange, 2> kListTypes{
    {{kFirstListEffect, kEffectPlayerFootsteps}, {kEffectCurtainCall, kEffectLayerMoveRefused}}};

// An empty name means no sound, so a row can have none, one or two.
struct RowSounds {
    std::string_view first;
    std::string_view second;
};
// The sounds of the effect list's rows, by row; footsteps (row 18) are a pair played in order.
constexpr std::array<RowSounds, 27> kRowSounds{{
    {"SE_Item_Bomb_Fire", ""},              // 0
    {"SE_Item_Spring_Fire", ""},            // 1
    {"SE_Item_Bicycle_Fire", ""},           // 2
    {"SE_Item_Spawn", ""},                  // 3
    {"SE_Item_Bomb_Fuse", ""},              // 4
    {"SE_Item_Spawn", ""},                  // 5
    {"SE_Item_Spawn", ""},                  // 6
    {"SE_Item_Spawn", ""},                  // 7
    {"SE_Item_NurseCall", ""},              // 8
    {"SE_Player_Damaged", ""},              // 9
    {"SE_Player_Walk1", ""},                // 10
    {"SE_Player_Collision", ""},            // 11
    {"SE_Player_Jump", ""},                 // 12
    {"SE_Player_Landing", ""},              // 13
    {"SE_Item_Spawn", ""},                  // 14
    {"SE_Enemy_Damaged", ""},               // 15
    {"SE_Enemy_Damaged", ""},               // 16
    {"SE_Enemy_Annihilation", ""},          // 17
    {"SE_Player_Walk1", "SE_Player_Walk2"}, // 18
    {"", ""},                               // 19
    {"", ""},                               // 20
    {"", ""},                               // 21
    {"", ""},                               // 22
    {"", ""},                               // 23
    {"", ""},                               // 24
    {"SE_Item_Spawn", ""},                  // 25
    {"SE_Player_Layer_Move_Fail", ""},      // 26
}};

// Columns of an effect list row.
enum ListColumn : std::int32_t {
    // The order must match the cells of a row, since each value is added to the index of the row's
    // first cell. kColumns stays last so that it equals the number of columns needed, 7.
    kFolder,
    kBoardWidth,
    kBoardHeight,
    kFrameWait,
    kOffsetX,
    kOffsetY,
    kAlpha,
    kColumns
};

// The list's pictures are drawn at this share of the requested scale (3 × 0.1 × 0.5).
constexpr float kListScale = 0.15f;

bool IsListType(std::int32_t type) {
    return std::ranges::any_of(kListTypes,
                               [type](TypeRange range) { return type >= range.first && type <= range.last; });
}

// Returns null for a type outside the table, which Create takes as nothing to make. The negative
// test comes first because a cast to size_t would turn -1 into a huge index.
EffectMaker MakerOf(std::int32_t type) {
    if (type < 0 || static_cast<std::size_t>(type) >= kEffectMakers.size()) {
        return nullptr;
    }
    return kEffectMakers[static_cast<std::size_t>(type)];
}

/// The whole frames of a frame-wait cell; not a number counts as 0, huge ones are capped.
std::int32_t TruncatedFrames(float value) {
    // NaN needs its own test: it passes through std::clamp unchanged, and converting it to an
    // integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int32 has no exact float and would round up to 2147483648, which no longer fits.
    // Taking off 127 gives 2147483520, the largest float below that limit, so the cast stays in
    // range. Ordinary values lose their fraction: 2.9 becomes 2.
    constexpr auto kLargest = static_cast<float>(std::numeric_limits<std::int32_t>::max() - 127);
    constexpr auto kSmallest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    return static_cast<std::int32_t>(std::clamp(value, kSmallest, kLargest));
}

} // namespace

EffectManager::~EffectManager() {
    Clear();
}

void EffectManager::Create(const EffectRequest& request) {
    if (IsListType(request.type)) {
        // Rows count from the first list type, so type 10 reads row 2 and type 33 reads row 25.
        CreateFromList(request, request.type - kFirstListEffect);
        return;
    }
    if (const EffectMaker make = MakerOf(request.type)) {
        Append(make(), request);
    }
}

void EffectManager::CreateFromList(const EffectRequest& request, std::int32_t row) {
    const CsvTable list(kEffectListPath);
    if (list.cells.empty()) {
        ReportOnce(std::string("the effect list ") + kEffectListPath +
                   " cannot be read or is empty; its effects are not shown");
        return;
    }
    // With fewer columns than the enum names, the later cells of a row would be read from the row
    // after it.
    if (list.columnCount < kColumns) {
        ReportOnce(std::string("the effect list ") + kEffectListPath + " has fewer than " +
                   std::to_string(kColumns) + " columns; its effects are not shown");
        return;
    }
    // Worked out in 64 bits so that a large row number cannot overflow. In a table 7 columns wide,
    // row 2 starts at cell 14 and needs at least 21 cells. Wider tables work too, as the stride is
    // the table's own column count.
    const auto first = static_cast<std::int64_t>(row) * list.columnCount;
    // A negative row has to be refused separately, because its negative start would pass the size
    // test.
    if (row < 0 || first + kColumns > static_cast<std::int64_t>(list.cells.size())) {
        ReportOnce(std::string("the effect list ") + kEffectListPath + " has no row " + std::to_string(row) +
                   "; its effect is not shown");
        return;
    }
    const auto cell = [&list, first](ListColumn column) -> const CsvCell& {
        return list.CellAt(static_cast<std::size_t>(first + column));
    };
    // Type, angle, duration and followed drawable stay as the caller set them. The row replaces
    // name, board size, frame wait and alpha, while its offsets are added to the requested
    // position.
    EffectRequest derived = request;
    derived.name = cell(kFolder).text;
    derived.boardSize.halfWidth = cell(kBoardWidth).value;
    derived.boardSize.halfHeight = cell(kBoardHeight).value;
    derived.frameWait = TruncatedFrames(cell(kFrameWait).value);
    derived.position.x += cell(kOffsetX).value;
    derived.position.y += cell(kOffsetY).value;
    derived.alpha = cell(kAlpha).value;
    // The caller's scale still counts: a request at scale 2 is drawn at 0.3.
    derived.scale = request.scale * kListScale;
    Append(std::make_unique<AnimationEffect>(), derived);
    PlayRowSounds(row);
}

// Append puts an effect behind those its own Init requested, so after a layer move request this
// gives the layer move's life, not that of the squash or the whirl.
std::int32_t EffectManager::LatestLife() const {
    return effects.empty() ? 0 : effects.back()->Life();
}

void EffectManager::Update() {
    // Effects appended during an Update go to the end and get their first Update in this same
    // pass. The iterator stays valid, since adding to a std::list moves no element.
    for (auto effect = effects.begin(); effect != effects.end();) {
        if ((*effect)->Update()) {
            ++effect;
        } else {
            // erase deletes the effect and returns the one after it, so the loop must not advance
            // as well.
            effect = effects.erase(effect);
        }
    }
}

void EffectManager::Clear() {
    effects.clear();
}

void EffectManager::Draw() {
    for (const std::unique_ptr<EffectBase>& effect : effects) {
        effect->Draw();
    }
}

void EffectManager::Append(std::unique_ptr<EffectBase> effect, const EffectRequest& request) {
    // Set up before it joins the list: an effect may request others while it starts, and those
    // come before it.
    effect->Init(request);
    // From here the list owns the effect, and erasing its entry destroys it.
    effects.push_back(std::move(effect));
}

void EffectManager::PlayRowSounds(std::int32_t row) {
    auto* sounds = Karst::DirectX::Sound::XAudioManager::Instance();
    // Rows beyond the sound table are silent even if the CSV file has them, so a new row with a
    // sound needs an entry in kRowSounds too.
    if (sounds == nullptr || row < 0 || static_cast<std::size_t>(row) >= kRowSounds.size()) {
        return;
    }
    constexpr bool kLoop = false;
    constexpr bool kKeepIfPlaying = true;
    for (const std::string_view name : {kRowSounds[static_cast<std::size_t>(row)].first,
                                        kRowSounds[static_cast<std::size_t>(row)].second}) {
        if (!name.empty()) {
            sounds->Play(std::string(name), kLoop, kKeepIfPlaying, "");
        }
    }
}

void EffectManager::ReportOnce(const std::string& problem) {
    // insert tells whether the text is new. The whole message is the key, so two different missing
    // rows are each reported, and the memory lasts as long as this manager.
    if (reported.insert(problem).second) {
        std::cerr << "quillowby: " << problem << '\n';
    }
}

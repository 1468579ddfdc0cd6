/*
 * Fades in two plates, moves the choice between them and makes the chosen word wobble. The held
 * direction is read only once the plates are in, and a latch allows one move per push. Choose does
 * every change of selection, keeping the items' selected flags, the index and the tick in step.
 */
#include "app/scenes/title/title_menu.hpp"

#include "app/scenes/title/title_controls.hpp"
#include "app/stages/hud_sprite.hpp"

namespace {
/// Plates and words draw in the order they were given: the word after its plate, on top.
constexpr std::int32_t kMenuListOrder = 0;
constexpr float kMenuFadeStep = 0.01f;
constexpr float kJellyStep = 0.008f;
/// The wobble turns once the word is this much wider (or, turning back, taller) than itself.
constexpr float kJellyTurn = 1.02f;
constexpr std::int32_t kJellyWidening = 0;
constexpr std::int32_t kJellyNarrowing = 1;
} // namespace

void TitleMenuItem::SetUp(const TitleMenuEntry& entry) {
    PlaceHudSprite(plate, entry.plate, entry.position, kMenuListOrder);
    PlaceHudSprite(label, entry.label, entry.position, kMenuListOrder);
    plate.alpha = alpha;
    label.alpha = alpha;
}

void TitleMenuItem::SetSelected(bool chosen) {
    selected = chosen;
    if (!chosen) {
        // Phase and scale go back together, so the next time the word is chosen its wobble starts
        // by widening from its own size.
        jellyPhase = kJellyWidening;
        jellyX = 1.0f;
        jellyY = 1.0f;
        label.SetScale(1.0f, 1.0f, 1.0f);
    }
}

void TitleMenuItem::Update() {
    label.alpha = alpha;
    plate.alpha = alpha;
    if (selected) {
        Wobble();
    }
}

void TitleMenuItem::Wobble() {
    // From 1.0 the width goes 1.008, 1.016, 1.024 and turns in the third frame; the height then
    // needs six frames to climb from 0.976 to 1.024 and turn it back.
    if (jellyPhase == kJellyWidening) {
        jellyX += kJellyStep;
        jellyY -= kJellyStep;
        if (jellyX > kJellyTurn) {
            jellyPhase = kJellyNarrowing;
        }
    } else {
        jellyX -= kJellyStep;
        jellyY += kJellyStep;
        if (jellyY > kJellyTurn) {
            jellyPhase = kJellyWidening;
        }
    }
    label.SetScale(jellyX, jellyY, 1.0f);
}

void TitleMenu::SetUp(const Entries& entries) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        items[index].SetUp(entries[index]);
        checkPositions[index] = entries[index].checkPosition;
    }
    check.SetUp();
    // Has to follow the loop, because Choose reads the check positions filled there.
    Choose(0);
}

void TitleMenu::Update() {
    for (TitleMenuItem& item : items) {
        // The items run before the fade step, so the sprites show the opacity reached in the
        // previous frame.
        item.Update();
    }
    if (fadingIn) {
        for (TitleMenuItem& item : items) {
            item.alpha += kMenuFadeStep;
            if (item.alpha >= 1.0f) {
                item.alpha = 1.0f;
                item.ready = true;
            }
        }
    }
    if (IsShown()) {
        FollowHeldDirection();
    }
    check.Update(IsShown());
}

void TitleMenu::FollowHeldDirection() {
    const std::int32_t step = TitleControls::HeldMenuStep(vertical);
    if (step == 0) {
        // Only a frame with no direction held sets the latch, so a direction already held when the
        // menu appears moves nothing until it is let go.
        moveLatch = true;
        return;
    }
    if (!moveLatch) {
        return;
    }
    // Adding kItemCount keeps the sum from going negative: from plate 0 a step of -1 gives (0 - 1
    // + 2) % 2 = 1.
    Choose((selection + step + kItemCount) % kItemCount);
    moveLatch = false;
    TitleControls::PlayTitleSound(TitleControls::kSelectDrawSound);
}

void TitleMenu::Reset() {
    for (TitleMenuItem& item : items) {
        item.alpha = 0.0f;
        item.ready = false;
    }
    fadingIn = false;
    moveLatch = false;
    Choose(0);
    // The tick comes back drawn anew with the plates, even on the plate it left.
    check.Redraw(checkPositions[0]);
}

void TitleMenu::Choose(std::int32_t index) {
    // The old index is still in place here. Unchoosing before choosing also lets the same plate be
    // chosen again: it ends up selected, its wobble restarted.
    items[static_cast<std::size_t>(selection)].SetSelected(false);
    selection = index;
    items[static_cast<std::size_t>(selection)].SetSelected(true);
    check.MoveTo(checkPositions[static_cast<std::size_t>(selection)]);
}

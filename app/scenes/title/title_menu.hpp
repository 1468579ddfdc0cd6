#pragma once

#include "app/scenes/title/check_mark.hpp"
#include "engine/graphics/sprite_instance.hpp"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

/// One plate of a title menu as the scene lays it out.
struct TitleMenuEntry {
    const char* label;
    const char* plate;
    /// Where the plate and its word sit on the screen.
    glm::vec3 position;
    /// Where the tick goes while the plate is chosen.
    glm::vec3 checkPosition;
};

// One plate of a title menu: a paper plate with its word on it. The chosen plate's word
// wobbles like jelly, wider then taller.
class TitleMenuItem {
public:
    /// Gives plate and word their pictures at the entry's position (the word over the plate).
    void SetUp(const TitleMenuEntry& entry);
    /// Chooses or unchooses the plate; an unchosen word stands still at its own size.
    void SetSelected(bool chosen);
    /// Shows the plate at its opacity and wobbles the chosen word.
    void Update();

    Karst::DirectX::Sprite::Instance label;
    Karst::DirectX::Sprite::Instance plate;
    float alpha = 0.0f;
    /// Fully faded in.
    bool ready = false;
    std::int32_t jellyPhase = 0;
    float jellyX = 1.0f;
    float jellyY = 1.0f;
    bool selected = false;

private:
    void Wobble();
};

// A two-plate title menu: the plates fade in together, and once they are in, a held direction
// chooses the other plate, after which the direction has to be let go before the next move.
// The tick follows the chosen plate. The title asks it whether a press may count: only while
// no direction is held.
class TitleMenu {
public:
    static constexpr std::int32_t kItemCount = 2;
    using Entries = std::array<TitleMenuEntry, kItemCount>;

    /// A vertical menu is moved through with up and down, a horizontal one with left and right.
    enum class Layout { Vertical, Horizontal };

    explicit TitleMenu(Layout layout) : vertical(layout == Layout::Vertical) {}

    /// Gives the plates and the tick their pictures and chooses the first plate.
    void SetUp(const Entries& entries);
    /// One frame: plates shown, fading in, a held direction moves the choice, the tick is drawn.
    void Update();
    /// Starts (or keeps) the plates fading in.
    void StartFadingIn() { fadingIn = true; }
    /// Hides the menu again: plates transparent and not in, no fading, the first plate chosen,
    /// no press counting until a frame without a held direction, the tick to be drawn anew.
    void Reset();

    /// Whether a press may count: the plates are in and no direction has been held since the last move.
    bool IsMoveLatched() const { return moveLatch; }
    /// The chosen plate, 0 or 1.
    std::int32_t Selection() const { return selection; }
    /// Whether the plates are fully in.
    bool IsShown() const { return items[0].ready; }

    std::array<TitleMenuItem, kItemCount> items;
    CheckMark check;

private:
    void Choose(std::int32_t index);
    void FollowHeldDirection();

    std::array<glm::vec3, kItemCount> checkPositions{};
    bool fadingIn = false;
    const bool vertical;
    bool moveLatch = false;
    std::int32_t selection = 0;
};

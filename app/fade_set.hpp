#pragma once

#include "app/fade_base.hpp"

#include <map>
#include <memory>

// The fades of one scene or stage: a fade-in and a fade-out, and which of them the owner is
// running. The owner updates, tests and draws `current`.
class FadeSet {
public:
    /// Makes a DimFadeIn and a DimFadeOut at key 0 and selects the fade-in.
    FadeSet();
    FadeSet(const FadeSet&) = delete;
    FadeSet& operator=(const FadeSet&) = delete;

    /// Makes the fade stored under key in the fade-out table (fadeOut) or the fade-in table current;
    /// current becomes null when that table has no such entry.
    void Select(bool fadeOut, int key);
    /// Deletes every fade of both tables (every owner's Uninit); current becomes null.
    void Release();

    /// Selects the fade-out (fadeOut) or the fade-in at key 0 and arms it for `frames` (a fade
    /// already armed keeps running).
    void Arm(bool fadeOut, int frames);
    /// Whether the current fade has finished; true without one, as there is nothing to wait for.
    bool CurrentFinished();
    /// Moves the current fade one frame.
    void UpdateCurrent();
    /// Draws the current fade's board.
    void DrawCurrent();

    FadeBase* current = nullptr;
    bool direction = false;
    int key = 0;
    std::map<int, std::unique_ptr<FadeBase>> fadeInTable;
    std::map<int, std::unique_ptr<FadeBase>> fadeOutTable;
};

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

    FadeBase* current = nullptr;
    bool direction = false;
    int key = 0;
    std::map<int, std::unique_ptr<FadeBase>> fadeInTable;
    std::map<int, std::unique_ptr<FadeBase>> fadeOutTable;
};

/*
 * Keeps a fade-in and a fade-out in two tables and forwards calls to the selected one, doing
 * nothing when none is selected.
 */
#include "app/fade_set.hpp"

#include "app/dim_fade.hpp"

FadeSet::FadeSet() {
    fadeInTable[key] = std::make_unique<DimFadeIn>();
    fadeOutTable[key] = std::make_unique<DimFadeOut>();
    // The tables must be filled first, or the lookup would leave current null.
    Select(false, key);
}

void FadeSet::Select(bool fadeOut, int selectedKey) {
    direction = fadeOut;
    key = selectedKey;
    const auto& table = direction ? fadeOutTable : fadeInTable;
    const auto found = table.find(key);
    current = found != table.end() ? found->second.get() : nullptr;
}

void FadeSet::Release() {
    // Nothing may keep pointing at a deleted fade.
    current = nullptr;
    fadeInTable.clear();
    fadeOutTable.clear();
}

void FadeSet::Arm(bool fadeOut, int frames) {
    // Key 0 is where the constructor put both fades; after Release the lookup finds nothing and
    // arming is skipped.
    Select(fadeOut, 0);
    if (current != nullptr) {
        current->Init(frames);
    }
}

bool FadeSet::CurrentFinished() {
    return current == nullptr || current->IsFinished();
}

void FadeSet::UpdateCurrent() {
    if (current != nullptr) {
        current->Update();
    }
}

void FadeSet::DrawCurrent() {
    if (current != nullptr) {
        current->board.Draw();
    }
}

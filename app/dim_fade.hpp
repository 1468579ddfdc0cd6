#pragma once

#include "app/fade_base.hpp"

// The two fades every scene uses: the screen comes out of black, or goes into it.

/// Starts opaque and clears: the scene appears.
class DimFadeIn final : public FadeBase {
public:
    /// Arms the fade with the board opaque.
    void Init(int length) override;
    /// Lowers the board's opacity by one step.
    void Update() override;
    /// True once the board is fully transparent.
    bool IsFinished() override;
};

/// Starts transparent and darkens: the scene disappears.
class DimFadeOut final : public FadeBase {
public:
    /// Arms the fade with the board transparent.
    void Init(int length) override;
    /// Raises the board's opacity by one step.
    void Update() override;
    /// True once the board is fully opaque.
    bool IsFinished() override;
};

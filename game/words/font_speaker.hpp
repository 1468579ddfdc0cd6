#pragma once

#include "engine/media/font_base.hpp"

#include <cstddef>
#include <string>
#include <vector>

// The assistant's voice: types a remark's texts one after another into the speech panel, a
// character every few frames, holds each text a moment once it is whole, and reports when the
// last one has been read. The texts are UTF-8 and a step always shows a whole character. The
// typing runs in the device manager's font pass, which draws the speaker once a frame.
class FontSpeaker final : public Karst::DirectX::Font::Base {
public:
    /// Frames between two characters (a character shows on the fifth frame).
    static constexpr int kStepInterval = 4;
    /// Frames a whole text stays before the next one starts.
    static constexpr int kHoldFrames = 40;
    /// Frames after the last text's hold before the speaker reports finished.
    static constexpr int kAfterDoneFrames = 20;
    /// Where the texts are typed, on the 1024 x 768 screen: from the panel's left edge.
    static constexpr Karst::DirectX::Font::Rectangle kTextArea{530, 690, 1024, 1000};

    FontSpeaker() = default;
    /// Leaves the font pass.
    ~FontSpeaker() override;

    /// Stops typing and forgets the texts; the speaker draws nothing until given new ones.
    void Reset();
    /// Starts typing texts from the first: makes the speaker's font the first time and enters
    /// the font pass (once). No texts at all are finished at once. Without a device the speaker stays as it
    /// was, and never finishes.
    void SetTexts(const std::vector<std::string>& texts);
    /// One frame of typing, then the current text as typed so far.
    void DrawFont() override;

    /// The texts being typed.
    std::vector<std::string> sourceTexts;
    /// What of each text is shown so far: always whole characters.
    std::vector<std::string> shownTexts;
    int stepCounter = 0;
    int holdCounter = 0;
    int afterDoneCounter = 0;
    std::size_t currentIndex = 0;
    /// The last text is whole and its hold has begun.
    bool allRevealed = false;
    /// The last text has been read: set once, until the next texts.
    bool finished = false;
    /// Texts are being typed.
    bool active = false;
    /// Whether the typed text is drawn; typing goes on while it is hidden.
    bool visible = true;

private:
    /// One step of the typing: a character, a frame of hold, or the move to the next text.
    void Advance();
    bool CurrentTextWhole() const;
};

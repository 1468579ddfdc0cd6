#pragma once

#include "engine/graphics/sprite_instance.hpp"
#include "game/word_record.hpp"
#include "game/words/font_speaker.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The assistant on the HUD: when the game's progress calls for one of its remarks, its bubble
// slides in from the right edge of the screen, the remark is typed into the speech panel text by
// text, and the bubble slides out again. Choosing a remark moves the patient's mood by its karma.
// Every remark is said at most once a game: the first stage hands its records on to the boss
// stage through the game state.
class AssistantWords final {
public:
    /// Becomes the running stage's assistant (see WordBeingSpoken).
    AssistantWords();
    /// Stops being the running stage's assistant.
    ~AssistantWords();
    AssistantWords(const AssistantWords&) = delete;
    AssistantWords& operator=(const AssistantWords&) = delete;

    /// The first stage's set-up: the remarks fresh from the file of the game's language, the
    /// bubble and the panel in place.
    void SetUpFirstStage();
    /// The boss stage's set-up: the remarks the first stage left (from the file when there are
    /// none, as when the game starts on this stage), the bubble and the panel in place.
    void SetUpBossStage();
    /// One frame: marks the remarks the game state calls for, hands them on at the stage's goal,
    /// and runs the current remark (choice, slide in, typing, slide out).
    void Update();
    /// Hides the bubble, the panel and the typed text for good (the end of the boss stage hides
    /// the HUD); a remark under way runs on unseen.
    void Hide();
    /// Draws the bubble and the panel.
    void Draw();

    /// The speaker has been given the current remark's texts.
    bool speaking = false;
    /// A remark is being shown.
    bool active = false;
    /// The bubble has slid in.
    bool arrived = false;
    /// The speaker has finished; the bubble slides out.
    bool leaving = false;
    std::int32_t currentId = 0;
    std::vector<std::string> currentTexts;
    /// The assistant, talking: a texture animation.
    Karst::DirectX::Sprite::Instance bubble;
    /// The panel the texts are typed on.
    Karst::DirectX::Sprite::Instance textPanel;
    FontSpeaker speaker;
    /// Every remark of the game, by id.
    std::vector<WordRecord> records;

private:
    void SetUpSprites();
    void ChooseNextWord();
    void HandOnToNextStage() const;
    void SlideIn();
    void SlideOut();
};

/// The id of the remark the running stage's assistant is showing; nothing while none is.
std::optional<std::int32_t> WordBeingSpoken();

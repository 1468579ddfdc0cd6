#include "app/stages/assistant_words.hpp"

#include "app/stages/hud_sprite.hpp"
#include "game/game_state.hpp"
#include "game/words/word_events.hpp"
#include "game/words/word_file.hpp"
#include "game/words/word_language.hpp"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kBubbleFolder = "Resource/Texture/AssistantWords";
constexpr const char* kPanelTexture = "Resource/Texture/AssistantWords/Text2.png";
/// The bubble's pictures change slowly: the assistant talks, it does not flap.
constexpr std::uint32_t kDrawsPerBubblePicture = 30;
/// Off the right edge of the screen, where the bubble waits between remarks.
constexpr float kBubbleHomeX = 1350.0f;
/// Where the bubble stops, its left side beside the panel.
constexpr float kBubbleShownX = 940.0f;
constexpr float kBubbleY = 648.0f;
/// Pixels a frame, in and out: the way takes 17 frames.
constexpr float kBubbleSlideStep = 25.0f;
constexpr glm::vec3 kPanelPosition{700.0f, 700.0f, 0.0f};
constexpr glm::vec3 kPanelScale{0.6f, 0.3f, 0.0f};
constexpr std::int32_t kWordsPriority = 5;

/// The running stage's assistant, for the trace.
const AssistantWords* runningWords = nullptr;

} // namespace

AssistantWords::AssistantWords() {
    runningWords = this;
}

AssistantWords::~AssistantWords() {
    // The next stage is made before the last one goes, and has taken the place already.
    if (runningWords == this) {
        runningWords = nullptr;
    }
}

void AssistantWords::SetUpFirstStage() {
    records = LoadWordRecords(wordLanguage);
    SetUpSprites();
}

void AssistantWords::SetUpBossStage() {
    records = gameState.savedWords.empty() ? LoadWordRecords(wordLanguage) : gameState.savedWords;
    SetUpSprites();
}

void AssistantWords::SetUpSprites() {
    bubble.LoadFolder(kBubbleFolder);
    bubble.SetPosition({kBubbleHomeX, kBubbleY, 0.0f});
    bubble.priority2D = kWordsPriority;
    if (!bubble.animations.empty() && !bubble.animations.front()->imagePaths.empty()) {
        bubble.animations.front()->framesPerImage = kDrawsPerBubblePicture;
        // The first picture gives the bubble its size and its place in the 2-D pass before it
        // first draws; the animation takes over from there.
        bubble.Load(bubble.animations.front()->imagePaths.front());
    }
    PlaceHudSprite(textPanel, kPanelTexture, kPanelPosition, kWordsPriority);
    textPanel.SetScale(kPanelScale.x, kPanelScale.y, kPanelScale.z);
    textPanel.visible = false;
}

void AssistantWords::Update() {
    MarkCalledForWords(records, gameState);
    if (gameState.stageGoalReached) {
        HandOnToNextStage();
    }
    if (!active) {
        ChooseNextWord();
        return;
    }
    if (!speaking && textPanel.visible) {
        speaker.Reset();
        speaker.SetTexts(currentTexts);
        speaking = true;
    }
    if (!arrived) {
        SlideIn();
        return;
    }
    if (speaker.finished && speaking) {
        leaving = true;
        textPanel.visible = false;
    } else {
        textPanel.visible = true;
    }
    if (leaving) {
        SlideOut();
    }
}

void AssistantWords::ChooseNextWord() {
    const WordRecord* next = NextPendingWord(records);
    if (next == nullptr) {
        return;
    }
    currentId = next->id;
    currentTexts = next->texts;
    active = true;
    // Held to the 32-bit range, whatever karma a file gives.
    const std::int64_t karma = std::int64_t{gameState.karma} + next->karma;
    gameState.karma = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        karma, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void AssistantWords::HandOnToNextStage() const {
    gameState.savedWords = records;
    if (!active) {
        return;
    }
    // The remark being shown is said again in the next stage, its karma already counted here.
    const auto current = std::find_if(gameState.savedWords.begin(), gameState.savedWords.end(),
                                      [this](const WordRecord& record) { return record.id == currentId; });
    if (current != gameState.savedWords.end()) {
        current->karma = 0;
    }
}

void AssistantWords::SlideIn() {
    glm::vec3 position = bubble.Position();
    if (position.x > kBubbleShownX) {
        position.x -= kBubbleSlideStep;
    }
    if (position.x <= kBubbleShownX) {
        position.x = kBubbleShownX;
        arrived = true;
        leaving = false;
    }
    bubble.SetPosition(position);
}

void AssistantWords::SlideOut() {
    glm::vec3 position = bubble.Position();
    position.x += kBubbleSlideStep;
    if (position.x >= kBubbleHomeX) {
        position.x = kBubbleHomeX;
        active = false;
        arrived = false;
        speaking = false;
        for (WordRecord& record : records) {
            if (record.id == currentId) {
                record.pending = false;
                record.used = true;
            }
        }
    }
    bubble.SetPosition(position);
}

void AssistantWords::Hide() {
    // Made transparent rather than invisible: the panel's visibility is the remark's own state
    // (open while the speaker types), and a remark under way has to run to its end.
    bubble.alpha = 0.0f;
    textPanel.alpha = 0.0f;
    speaker.visible = false;
}

void AssistantWords::Draw() {
    bubble.Draw();
    textPanel.Draw();
}

std::optional<std::int32_t> WordBeingSpoken() {
    if (runningWords == nullptr || !runningWords->active) {
        return std::nullopt;
    }
    return runningWords->currentId;
}

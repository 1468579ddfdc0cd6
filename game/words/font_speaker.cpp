#include "game/words/font_speaker.hpp"

#include "engine/graphics/device_manager.hpp"

namespace {

constexpr const char* kSpeakerFontFile = "Data/Font/mofuji.ttf";
constexpr const char* kSpeakerFace = "モフ字";
constexpr int kSpeakerFontHeight = 12;
constexpr int kSpeakerFontWidth = 10;
constexpr int kSpeakerFontWeight = 500;
constexpr std::uint32_t kSpeakerInk = 0xFF000000u;

/// Bytes of the UTF-8 character that starts at `at`. A byte that starts no well-formed character
/// counts as one, so broken text still types through to its end.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
    }
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) {
            return 1;
        }
    }
    return length;
}

} // namespace

FontSpeaker::~FontSpeaker() {
    if (auto* devices = Karst::DirectX::Manager::Instance()) {
        devices->UnregisterFont(this);
    }
}

void FontSpeaker::Reset() {
    sourceTexts.clear();
    shownTexts.clear();
    stepCounter = 0;
    holdCounter = 0;
    afterDoneCounter = 0;
    currentIndex = 0;
    allRevealed = false;
    finished = false;
    active = false;
}

void FontSpeaker::SetTexts(const std::vector<std::string>& texts) {
    if (Karst::DirectX::Manager::context.device == nullptr) {
        return;
    }
    Reset();
    if (texts.empty()) {
        // Nothing to say is said at once; waiting for it would keep the bubble out for good.
        finished = true;
        return;
    }
    if (!HasFont()) {
        Karst::DirectX::Font::Description description;
        description.height = kSpeakerFontHeight;
        description.width = kSpeakerFontWidth;
        description.weight = kSpeakerFontWeight;
        description.faceName = kSpeakerFace;
        description.fontFile = kSpeakerFontFile;
        // Without its font the speaker still types and finishes, unseen, so the remark ends.
        CreateFont(description);
    }
    colour = kSpeakerInk;
    rectangle = kTextArea;

    active = true;
    sourceTexts = texts;
    shownTexts.assign(texts.size(), std::string());
    if (auto* devices = Karst::DirectX::Manager::Instance()) {
        // Taken out first, so the speaker is listed once however often it is given texts.
        devices->UnregisterFont(this);
        devices->RegisterFont(this);
    }
}

void FontSpeaker::DrawFont() {
    if (!active || sourceTexts.empty()) {
        return;
    }
    Advance();
    if (visible) {
        DrawText(shownTexts[currentIndex], rectangle, colour);
    }
    if (allRevealed) {
        ++afterDoneCounter;
    }
    if (currentIndex + 1 == sourceTexts.size() && CurrentTextWhole() &&
        afterDoneCounter >= kAfterDoneFrames) {
        Reset();
        finished = true;
    }
}

void FontSpeaker::Advance() {
    const std::string& source = sourceTexts[currentIndex];
    std::string& shown = shownTexts[currentIndex];
    if (stepCounter >= kStepInterval && !CurrentTextWhole()) {
        shown.append(source, shown.size(), CharacterLength(source, shown.size()));
        stepCounter = 0;
    } else if (CurrentTextWhole() && holdCounter < kHoldFrames) {
        ++holdCounter;
    } else if (holdCounter < kHoldFrames) {
        ++stepCounter;
    } else if (currentIndex + 1 == sourceTexts.size()) {
        allRevealed = true;
        holdCounter = 0;
    } else {
        ++currentIndex;
        holdCounter = 0;
    }
}

bool FontSpeaker::CurrentTextWhole() const {
    return shownTexts[currentIndex].size() >= sourceTexts[currentIndex].size();
}

/*
 * Shows the patient's mood by testing three rules on life and karma in a fixed order, where the
 * last one that holds wins. MoodFor only answers which mood that is, while Update applies the same
 * rules straight to the sprites and wobbles the faces as it goes. The three faces share one
 * position, as do the three labels, so visibility decides which of them is seen.
 */
#include "app/stages/patient_face.hpp"

#include "app/stages/hud_sprite.hpp"
#include "game/game_state.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr glm::vec3 kFacePosition{73.0f, 77.0f, 0.0f};
constexpr glm::vec3 kFrameOfFacePosition{63.0f, 70.0f, 0.0f};
constexpr glm::vec3 kLabelPosition{200.0f, 115.0f, 0.0f};
constexpr std::int32_t kFacePriority = 2;
constexpr std::int32_t kFrameOfFacePriority = 1;

constexpr float kLabelPulseStep = 0.2f;
constexpr float kLabelPulseDepth = 0.15f;
constexpr float kLabelRestScale = 0.8f;
constexpr float kWobbleStep = 0.5f;
constexpr float kWobblePixels = 0.7f;

// Life and karma bounds of the three moods.
constexpr float kGoodAboveLife = 12000.0f;
constexpr float kBadAtOrBelowLife = 3800.0f;
constexpr std::int32_t kKarmaBound = 40;

// Both phases run for the whole process: a new stage's face carries on where the last one was.
float labelPulsePhase = 0.0f;
float faceWobblePhase = 0.0f;

// Life and karma are joined by "or", so several rules can hold at once. With life 13000 and karma
// 0, Normal holds by karma and Good by life, and Good wins as the later rule. With life 3000 and
// karma 50, Good and Bad both hold and Bad wins.
bool RuleHolds(PatientFace::Mood mood, float life, std::int32_t karma) {
    switch (mood) {
    case PatientFace::Mood::Normal:
        return (-kKarmaBound < karma && karma < kKarmaBound) ||
               (kBadAtOrBelowLife < life && life <= kGoodAboveLife);
    case PatientFace::Mood::Good:
        return karma >= kKarmaBound || life > kGoodAboveLife;
    case PatientFace::Mood::Bad:
        return karma <= -kKarmaBound || life <= kBadAtOrBelowLife;
    case PatientFace::Mood::None:
        break;
    }
    return false;
}

// The rules in the order they are applied; a later rule that holds overrides an earlier one.
constexpr std::array<PatientFace::Mood, 3> kRuleOrder{PatientFace::Mood::Normal, PatientFace::Mood::Good,
                                                      PatientFace::Mood::Bad};

} // namespace

void PatientFace::SetUp() {
    PlaceHudSprite(*this, "Resource/Texture/UI3/patient_good_face.png", kFacePosition, kFacePriority);
    PlaceHudSprite(normalFace, "Resource/Texture/UI3/patient_normal_face.png", kFacePosition, kFacePriority);
    PlaceHudSprite(badFace, "Resource/Texture/UI3/patient_bad_face.png", kFacePosition, kFacePriority);
    PlaceHudSprite(faceFrame, "Resource/Texture/UI3/frame.png", kFrameOfFacePosition, kFrameOfFacePriority);
    PlaceHudSprite(goodLabel, "Resource/Texture/UI3/good_font.png", kLabelPosition, kFacePriority);
    PlaceHudSprite(normalLabel, "Resource/Texture/UI3/normal_font.png", kLabelPosition, kFacePriority);
    PlaceHudSprite(badLabel, "Resource/Texture/UI3/bad_font.png", kLabelPosition, kFacePriority);
}

PatientFace::Mood PatientFace::MoodFor(float patientLife, std::int32_t karma) {
    // The result is never None, because karma alone satisfies one rule: Normal strictly between
    // -40 and 40, Good from 40 up, Bad from -40 down.
    Mood shown = Mood::None;
    for (const Mood mood : kRuleOrder) {
        if (RuleHolds(mood, patientLife, karma)) {
            shown = mood;
        }
    }
    return shown;
}

void PatientFace::Update() {
    ShowMood(Mood::None);
    labelPulsePhase += kLabelPulseStep;
    // The negative half of the sine is cut to zero, so a label swells from 0.8 to at most 0.95 and
    // then rests at 0.8 for the other half of a cycle of about 31 frames.
    const float pulse = kLabelRestScale + std::max(std::sin(labelPulsePhase) * kLabelPulseDepth, 0.0f);
    for (auto* label : {&goodLabel, &normalLabel, &badLabel}) {
        label->SetScale(pulse, pulse, pulse);
    }
    for (const Mood mood : kRuleOrder) {
        if (!RuleHolds(mood, gameState.patientLife, gameState.karma)) {
            continue;
        }
        // Each call hides what the rule before it showed, which leaves the last mood that holds on
        // screen.
        ShowMood(mood);
        faceWobblePhase += kWobbleStep;
        Karst::DirectX::Sprite::Instance& face = FaceOf(mood);
        // The offset is added to the face's current position, so the face swings because the
        // sine's steps cancel out over a cycle. The phase advances once for each rule that holds,
        // twice a frame when two do.
        face.SetPosition(face.Position() + glm::vec3(std::sin(faceWobblePhase) * kWobblePixels, 0.0f, 0.0f));
    }
}

void PatientFace::SetVisible(bool shown) {
    // The cast gives the list a single pointer type; without it the loop could not deduce one from
    // PatientFace and Instance pointers.
    for (auto* sprite : {static_cast<Karst::DirectX::Sprite::Instance*>(this), &normalFace, &badFace,
                         &faceFrame, &goodLabel, &normalLabel, &badLabel}) {
        sprite->visible = shown;
    }
}

void PatientFace::ShowMood(Mood mood) {
    // None is not in the rule order, so passing it matches nothing and hides every face and label.
    for (const Mood each : kRuleOrder) {
        FaceOf(each).visible = each == mood;
        LabelOf(each).visible = each == mood;
    }
}

// Any mood but Good and Bad gives the normal face; the callers pass only moods from kRuleOrder, so
// None does not get here.
Karst::DirectX::Sprite::Instance& PatientFace::FaceOf(Mood mood) {
    return mood == Mood::Good  ? static_cast<Karst::DirectX::Sprite::Instance&>(*this)
           : mood == Mood::Bad ? badFace
                               : normalFace;
}

Karst::DirectX::Sprite::Instance& PatientFace::LabelOf(Mood mood) {
    return mood == Mood::Good ? goodLabel : mood == Mood::Bad ? badLabel : normalLabel;
}

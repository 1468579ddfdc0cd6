#pragma once

#include "engine/graphics/sprite_instance.hpp"

#include <array>

// The HUD's patient: a good, normal or bad face with its label, chosen from the patient's life
// and the karma of the assistant's remarks. The face wobbles and the label pulses. The object is
// itself the good face's sprite.
class PatientFace final : public Karst::DirectX::Sprite::Instance {
public:
    PatientFace() = default;

    /// Gives the seven sprites their pictures, places and draw priorities.
    void SetUp();
    /// Pulses the labels and shows the face and label the life and karma call for.
    void Update();
    /// Shows or hides every sprite (the end of the boss stage hides the HUD).
    void SetVisible(bool shown);

    /// Which face a patient's life and karma call for: the last rule that holds wins.
    enum class Mood { Good, Normal, Bad, None };
    static Mood MoodFor(float patientLife, std::int32_t karma);

    Karst::DirectX::Sprite::Instance normalFace;
    Karst::DirectX::Sprite::Instance badFace;
    Karst::DirectX::Sprite::Instance faceFrame;
    Karst::DirectX::Sprite::Instance goodLabel;
    Karst::DirectX::Sprite::Instance normalLabel;
    Karst::DirectX::Sprite::Instance badLabel;

private:
    void ShowMood(Mood mood);
    Karst::DirectX::Sprite::Instance& FaceOf(Mood mood);
    Karst::DirectX::Sprite::Instance& LabelOf(Mood mood);
};

/*
 * Picks sound entries out of loosely written markup one character at a time, and turns volume
 * texts into numbers. The scanner cycles through three phases (marker, opening quote, text) for
 * each of the three fields, and adds an entry once the third text is closed. Input that ends
 * earlier adds nothing for the unfinished entry.
 */
#include "engine/sound/sound_list.hpp"

#include <array>
#include <cmath>
#include <locale>
#include <sstream>

namespace Karst::DirectX::Sound {
namespace {

constexpr char kQuote = '"';

/// The three quoted texts of an entry, in the order the scanner wants them.
constexpr std::array<std::string_view, 3> kMarkers{"<name", "<file", "<volume"};
constexpr std::size_t kNameField = 0;
constexpr std::size_t kFileField = 1;
constexpr std::size_t kVolumeField = 2;

class SoundListScanner {
public:
    explicit SoundListScanner(SoundList& list_) : list(list_) {}

    void Take(char c) {
        switch (phase) {
        case Phase::Marker:
            TakeMarkerCharacter(c);
            break;
        case Phase::OpeningQuote:
            if (c == kQuote) {
                texts[field].clear();
                phase = Phase::Text;
            }
            break;
        case Phase::Text:
            TakeTextCharacter(c);
            break;
        }
    }

private:
    enum class Phase { Marker, OpeningQuote, Text };

    void TakeMarkerCharacter(char c) {
        // Only the marker of the awaited field is compared; the other two pass by as ordinary
        // text, so the fields must come in the order of kMarkers.
        const std::string_view marker = kMarkers[field];
        if (c != marker[matched]) {
            matched = 0;
            return;
        }
        if (++matched == marker.size()) {
            matched = 0;
            phase = Phase::OpeningQuote;
        }
    }

    void TakeTextCharacter(char c) {
        if (c != kQuote) {
            // Past the limit characters are dropped, but the phase stays Text until the closing
            // quote, so the tail of a long text is never searched for markers.
            if (texts[field].size() < kSoundListTextLimit) {
                texts[field] += c;
            }
            return;
        }
        phase = Phase::Marker;
        if (++field == kMarkers.size()) {
            list.try_emplace(texts[kNameField], SoundEntry{texts[kFileField], texts[kVolumeField]});
            field = kNameField;
        }
    }

    SoundList& list;
    Phase phase = Phase::Marker;
    std::size_t field = kNameField;
    std::size_t matched = 0;
    std::array<std::string, kMarkers.size()> texts;
};

} // namespace

void ScanSoundList(std::string_view text, SoundList& list) {
    SoundListScanner scanner(list);
    for (const char c : text) {
        scanner.Take(c);
    }
}

float ParseVolume(const std::string& volumeText) {
    std::istringstream stream(volumeText);
    // A decimal point is a point, whatever the player's locale says.
    stream.imbue(std::locale::classic());
    float volume = 0.0f;
    // Text such as "loud" fails to parse, and "-0.5" parses but is negative; both give silence.
    if (!(stream >> volume) || !std::isfinite(volume) || volume < 0.0f) {
        return 0.0f;
    }
    return volume;
}

} // namespace Karst::DirectX::Sound

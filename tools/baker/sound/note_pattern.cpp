/*
 * Reads the two text notations into lists of timed notes. A melody is cut into tokens, and a
 * reader carries the current position and length from one token to the next; a rhythm is read
 * character by character. Unreadable input adds a problem line and reading goes on, so one pass
 * reports every mistake it meets.
 */
#include "tools/baker/sound/note_pattern.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Baker::Sound {
namespace {

constexpr double kConcertPitch = 440.0;
constexpr int kConcertPitchNumber = 69;
constexpr int kSemitonesPerOctave = 12;
constexpr float kSoftVelocity = 0.6f;
constexpr int kLongestNote = 256;

/// Semitones above C of the natural notes c d e f g a b.
int SemitoneOfLetter(char letter) {
    // Indexed from a, while octaves begin at c, which is why a and b hold the highest values.
    constexpr std::array<int, 7> fromA{9, 11, 0, 2, 4, 5, 7};
    return fromA[static_cast<std::size_t>(letter - 'a')];
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a trailing separator yields an empty last
    // part: "c4+" gives "c4" and "", and the empty name is then reported as a problem.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '|')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '|') {
            ++at;
        }
        if (at > start) {
            tokens.push_back(text.substr(start, at - start));
        }
    }
    return tokens;
}

// Holds the state that passes between tokens: the position reached, kept in pattern.steps, and the
// length in force.
class MelodyReader final {
public:
    void Read(std::string_view token) {
        float velocity = 1.0f;
        // The soft mark comes after the length, so it is removed first; "a5:4'" would otherwise
        // fail as the length "4'".
        if (token.ends_with('\'')) {
            velocity = kSoftVelocity;
            token.remove_suffix(1);
        }
        const std::size_t colon = token.find(':');
        if (colon != std::string_view::npos && !ReadLength(token.substr(colon + 1))) {
            Problem(token, "its length is not a whole number from 1 to 256");
            return;
        }
        // The position moves only after the whole chord is added, so its notes start together. It
        // also moves for rests and unreadable names, which keeps later notes in place; a bad
        // length returns above and takes no time.
        AddNotes(token.substr(0, colon), velocity);
        pattern.steps += length;
    }

    NotePattern Finish() { return std::move(pattern); }

private:
    bool ReadLength(std::string_view text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed, so "4x" is refused, as are an empty length and one too
        // large for an int. The previous length stays in force after a failure.
        if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLongestNote) {
            return false;
        }
        length = value;
        return true;
    }

    void AddNotes(std::string_view names, float velocity) {
        if (names == "r") {
            return;
        }
        for (const std::string_view name : SplitOn(names, '+')) {
            const double pitch = PitchOfNote(name);
            if (pitch <= 0.0) {
                Problem(name, "is not a note name");
                continue;
            }
            pattern.notes.push_back({pattern.steps, length, pitch, velocity});
        }
    }

    void Problem(std::string_view token, std::string_view what) {
        pattern.problems.push_back("\"" + std::string(token) + "\" " + std::string(what));
    }

    NotePattern pattern;
    // Applies until the first written length: "f5 a5:4 c5" gives lengths 1, 4 and 4.
    int length = 1;
};

} // namespace

double PitchOfNote(std::string_view name) {
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') {
        return 0.0;
    }
    int semitone = SemitoneOfLetter(name[0]);
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one character must remain, and it must be a digit. The size is tested first, so "c#"
    // is refused before reading past its end.
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) {
        return 0.0;
    }
    const int octave = name[at] - '0';
    // For "bb3" the semitone is 11 - 1 = 10 and the number 4 * 12 + 10 = 58, eleven semitones
    // below a4, about 233 Hz.
    const int number = (octave + 1) * kSemitonesPerOctave + semitone;
    return kConcertPitch * std::pow(2.0, (number - kConcertPitchNumber) / static_cast<double>(kSemitonesPerOctave));
}

NotePattern ParseMelody(std::string_view text) {
    MelodyReader reader;
    for (const std::string_view token : Tokens(text)) {
        reader.Read(token);
    }
    return reader.Finish();
}

NotePattern ParseRhythm(std::string_view text, double pitch) {
    NotePattern pattern;
    for (const char c : text) {
        if (c == 'x' || c == 'o') {
            pattern.notes.push_back({pattern.steps, 1, pitch, c == 'x' ? 1.0f : kSoftVelocity});
        } else if (c != '.') {
            if (c != '|' && !std::isspace(static_cast<unsigned char>(c))) {
                pattern.problems.push_back("\"" + std::string(1, c) + "\" is no rhythm mark");
            }
            // Bar lines, spaces and unknown marks skip the step count below, so they take no time:
            // "x.|.o" has four steps, with hits at steps 0 and 3.
            continue;
        }
        ++pattern.steps;
    }
    return pattern;
}

} // namespace Baker::Sound

/*
 * Builds melody text from chord and bass shorthands by splitting the input into chords or roots
 * and writing each note with an explicit length. Every helper ends what it writes with a space, so
 * results can be joined directly. Nothing here checks note names; they pass through as written.
 */
#include "tools/baker/sound/score_writing.hpp"

#include <cctype>
#include <vector>

namespace Baker::Sound::Score {
namespace {

// Keeps empty parts, unlike Words; an empty chord then has no words and adds nothing to the line.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string Note(const std::string& name, int steps) { return name + ":" + std::to_string(steps) + " "; }

/// The same note an octave higher: its octave digit plus one ("bb1" becomes "bb2").
std::string OctaveUp(std::string name) {
    // A name without a final digit, such as "r", comes back unchanged, and so does octave 9, since
    // the notation has room for one digit only.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) && name.back() < '9') {
        ++name.back();
    }
    return name;
}

} // namespace

std::string Repeat(std::string_view text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += text;
        result += ' ';
    }
    return result;
}

std::string HeldChords(std::string_view chords, int stepsEach) {
    std::string result;
    for (const std::string& chord : Split(chords, '|')) {
        for (const std::string& word : Words(chord)) {
            result += Note(word, stepsEach);
        }
    }
    return result;
}

std::string BrokenChords(std::string_view chords, int noteSteps, int stepsEach) {
    std::string result;
    for (const std::string& chord : Split(chords, '|')) {
        const std::vector<std::string> notes = Words(chord);
        // An empty chord would make the remainder below divide by zero, and a note length of 0
        // would never fill the chord's time.
        if (notes.empty() || noteSteps < 1) {
            continue;
        }
        // Notes are not shortened to fit. Three notes at 2 steps over 8 steps play 1, 2, 3, 1; at
        // 3 steps each the chord takes 9 steps instead of 8.
        for (int played = 0; played * noteSteps < stepsEach; ++played) {
            result += Note(notes[static_cast<std::size_t>(played) % notes.size()], noteSteps);
        }
    }
    return result;
}

std::string BassLine(std::string_view roots, std::string_view figure, int noteSteps) {
    std::string result;
    for (const std::string& root : Words(roots)) {
        // The figure restarts for each root: root "d2" with "L-H" at 2 steps gives "d2:2 r:2
        // d3:2". Other characters are skipped and take no time.
        for (const char mark : figure) {
            if (mark == 'L') {
                result += Note(root, noteSteps);
            } else if (mark == 'H') {
                result += Note(OctaveUp(root), noteSteps);
            } else if (mark == '-') {
                result += Note("r", noteSteps);
            }
        }
    }
    return result;
}

} // namespace Baker::Sound::Score

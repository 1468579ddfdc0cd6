// The baker's sound toolkit: the WAV writer against the game's own reader, the written music,
// the synthesiser's building blocks and the bake step's handling of its list.
#include "engine/sound/wave_file.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/baker/sound/bake_sounds.hpp"
#include "tools/baker/sound/envelope.hpp"
#include "tools/baker/sound/instrument_kit.hpp"
#include "tools/baker/sound/mastering.hpp"
#include "tools/baker/sound/music_pieces.hpp"
#include "tools/baker/sound/note_pattern.hpp"
#include "tools/baker/sound/signal.hpp"
#include "tools/baker/sound/sound_catalogue.hpp"
#include "tools/baker/sound/sound_effects.hpp"
#include "tools/baker/sound/tone.hpp"
#include "tools/baker/sound/wave_writer.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Baker::Sound;
namespace Engine = Karst::DirectX::Sound;

// The index counts samples, not frames or bytes, so in stereo the left sample of frame 2 is index
// 4. The copy goes through memcpy because two bytes inside a byte vector need not be aligned for a
// direct 16-bit read. Nothing checks the index, so the caller has to know the data's size first.
std::int16_t SampleAt(const std::vector<std::uint8_t>& data, std::size_t index) {
    std::int16_t value = 0;
    std::memcpy(&value, &data[index * 2], sizeof value);
    return value;
}

// Name and file go in unescaped, so neither may hold a quote. The closing newline lets entries be
// joined with + into a whole list.
std::string ListEntry(const std::string& name, const std::string& file) {
    return "<sound><name=\"" + name + "\"> <file=\"" + file + "\"> <volume=\"1.0\"></sound>\n";
}

// The list lies at a fixed place below the data root, and the bake is then given that root, not
// the list's own path.
void WriteSoundList(const TempFolder& folder, const std::string& text) {
    std::filesystem::create_directories(folder.path / "Resource/CSV/ResourceData");
    folder.Write("Resource/CSV/ResourceData/Sound.data", text);
}

/// Upward zero crossings per second: the pitch of a plain tone.
double CrossingsPerSecond(const Signal& signal) {
    const std::vector<float>& samples = signal.Channel(0);
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Strictly below zero, then at or above it, counts each cycle once even when a sample
        // lands exactly on zero. A signal that starts at zero does not get its first rise counted,
        // so the result can be about one crossing short.
        crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
    }
    return crossings / signal.Seconds();
}

struct WaveShape {
    int channels;
    int sampleRate;
};

class WaveWriterShapes : public ::testing::TestWithParam<WaveShape> {};

TEST_P(WaveWriterShapes, RoundTripsThroughTheGamesReader) {
    const WaveShape shape = GetParam();
    Signal signal(shape.sampleRate, shape.channels, 5);
    for (int channel = 0; channel < shape.channels; ++channel) {
        for (std::size_t frame = 0; frame < 5; ++frame) {
            // Frames 0 to 4 become -0.5, -0.25, 0, 0.25 and 0.5. The second channel is the
            // negative of the first, so swapped channels or a wrong interleave would change the
            // values read back.
            signal.Channel(channel)[frame] = (static_cast<float>(frame) - 2.0f) * 0.25f * (channel == 0 ? 1.0f : -1.0f);
        }
    }
    std::string reason;
    const auto wave = Engine::ParseWaveFile(EncodeWave(signal), reason);
    ASSERT_TRUE(wave) << reason;
    EXPECT_EQ(wave->format.formatTag, Engine::kWaveFormatPcm);
    EXPECT_EQ(wave->format.channels, shape.channels);
    EXPECT_EQ(wave->format.samplesPerSecond, static_cast<std::uint32_t>(shape.sampleRate));
    EXPECT_EQ(wave->format.blockAlign, 2 * shape.channels);
    EXPECT_EQ(wave->format.averageBytesPerSecond, static_cast<std::uint32_t>(shape.sampleRate * 2 * shape.channels));
    EXPECT_EQ(wave->format.bitsPerSample, 16);
    EXPECT_TRUE(wave->format.extra.empty());
    ASSERT_EQ(wave->data.size(), 5u * 2u * static_cast<std::size_t>(shape.channels));
    // Frames interleave the channels: left, right, left, right...
    EXPECT_EQ(SampleAt(wave->data, 0), -16384);
    // The last of the five frames begins at sample 4 in mono and at sample 8 in stereo. Its first
    // channel holds 0.5, which has to come back as 16384.
    EXPECT_EQ(SampleAt(wave->data, static_cast<std::size_t>(shape.channels) * 4), 16384);
    if (shape.channels == 2) {
        // Samples 1 and 9 are the right-hand halves of frames 0 and 4 (4 * 2 + 1 = 9). In mono,
        // sample 1 would be the next frame and sample 9 would lie past the end, hence the
        // condition.
        EXPECT_EQ(SampleAt(wave->data, 1), 16384);
        EXPECT_EQ(SampleAt(wave->data, 9), -16384);
    }
}

INSTANTIATE_TEST_SUITE_P(MonoAndStereoAtBothRates, WaveWriterShapes,
                         ::testing::Values(WaveShape{1, kFullSampleRate}, WaveShape{2, kFullSampleRate},
                                           WaveShape{1, kHalfSampleRate}, WaveShape{2, kHalfSampleRate}));

TEST(WaveWriter, RiffAndChunkSizesMatchTheFile) {
    const std::vector<std::uint8_t> bytes = EncodeWave(Signal(kFullSampleRate, 2, 3));
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 to open the
    // data chunk. Three frames of two 16-bit channels add 12.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own eight-byte chunk header, so 56 bytes give 48. Reading the
    // two low bytes of the little-endian field is enough for a file this small.
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), static_cast<int>(bytes.size()) - 8);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "fmt ");
    EXPECT_EQ(bytes[16], 16);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(bytes[40], 12);
}

TEST(WaveWriter, SamplesBeyondFullScaleAreClippedNotWrappedAround) {
    Signal signal(kFullSampleRate, 1, 2);
    // Scaled without a clip, 1.7 would be about 55704, which wraps to a negative 16-bit number.
    // The lower limit is -32767 and not -32768, so both directions clip at the same size.
    signal.Channel(0) = {1.7f, -3.0f};
    std::string reason;
    const auto wave = Engine::ParseWaveFile(EncodeWave(signal), reason);
    ASSERT_TRUE(wave) << reason;
    EXPECT_EQ(SampleAt(wave->data, 0), 32767);
    EXPECT_EQ(SampleAt(wave->data, 1), -32767);
}

TEST(WaveWriter, AFileThatCannotBeWrittenIsReportedNotThrown) {
    const TempFolder folder;
    // A plain file stands where the parent folder would have to be, so the path can be neither
    // created nor opened, whatever rights the user running the test has.
    folder.Write("taken", "a file where a folder should be");
    EXPECT_FALSE(WriteWaveFile(folder.path / "taken" / "sound.wav", Signal(kFullSampleRate, 1, 10)));
}

TEST(NotePattern, NoteNamesGiveEqualTemperedPitches) {
    EXPECT_DOUBLE_EQ(PitchOfNote("a4"), 440.0);
    // c4 lies nine semitones below a4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(PitchOfNote("c4"), 261.626, 0.001);
    EXPECT_NEAR(PitchOfNote("c#5"), 554.365, 0.001);
    EXPECT_DOUBLE_EQ(PitchOfNote("bb3"), PitchOfNote("a#3"));
    EXPECT_NEAR(PitchOfNote("b3"), 246.942, 0.001);
    // A pitch of 0.0 is the answer for text that is no note: a missing octave, a second digit, a
    // capital letter. "r" is among them because a rest has no pitch; ParseMelody has to deal with
    // it itself.
    for (const char* notANote : {"", "h4", "c", "c#", "cb", "a44", "A4", "r"}) {
        EXPECT_EQ(PitchOfNote(notANote), 0.0) << notANote;
    }
}

TEST(NotePattern, LengthsCarryOverChordsShareAStartAndRestsTakeTime) {
    // d4 takes over the length 4 from c4, the rest fills steps 8 and 9, and the chord takes over
    // the rest's length 2 and starts at 10. That leaves a4 at step 12 for one step. The bar marks
    // take no time and need not fall on whole bars.
    const NotePattern pattern = ParseMelody("c4:4 d4 | r:2 e4+g4 a4:1' |");
    EXPECT_TRUE(pattern.problems.empty());
    // The chord's 2 is counted once although it yields two notes, so five notes come from five
    // terms that include the rest.
    EXPECT_EQ(pattern.steps, 4 + 4 + 2 + 2 + 1);
    ASSERT_EQ(pattern.notes.size(), 5u);
    EXPECT_EQ(pattern.notes[1], (NoteEvent{4, 4, PitchOfNote("d4"), 1.0f}));
    EXPECT_EQ(pattern.notes[2].step, 10);
    EXPECT_EQ(pattern.notes[3].step, 10);
    EXPECT_EQ(pattern.notes[3].length, 2);
    EXPECT_EQ(pattern.notes[4].step, 12);
    EXPECT_LT(pattern.notes[4].velocity, 1.0f);
}

TEST(NotePattern, UnreadableTokensAreReportedAndSkipped) {
    // The three bad tokens fail in different ways: an unknown note, a length of zero and a length
    // that is no number.
    const NotePattern pattern = ParseMelody("c4:4 x9 d4:0 e4:z f4");
    EXPECT_EQ(pattern.problems.size(), 3u);
    ASSERT_EQ(pattern.notes.size(), 2u);
    // c4 ends at step 4, yet f4 starts at 8, so the skipped tokens together still take up four
    // steps.
    EXPECT_EQ(pattern.notes[1].step, 8);
}

TEST(NotePattern, RhythmGridsHitOnTheMarkedSixteenths) {
    // Each x, o or dot is one step, while spaces and the bar mark are none, so the hits fall on 0,
    // 3 and 4. An o is a softer hit than an x.
    const NotePattern pattern = ParseRhythm("x..o | x...", 100.0);
    EXPECT_EQ(pattern.steps, 8);
    ASSERT_EQ(pattern.notes.size(), 3u);
    EXPECT_EQ(pattern.notes[1].step, 3);
    EXPECT_LT(pattern.notes[1].velocity, 1.0f);
    EXPECT_EQ(pattern.notes[2].step, 4);
    EXPECT_EQ(ParseRhythm("x?x", 1.0).problems.size(), 1u);
}

TEST(MusicPieces, EveryTrackIsReadableAndEveryPieceIsWholeBarsOfEqualTracks) {
    for (const NamedMusic& music : MusicCatalogue()) {
        // Comparing the whole list with an empty one, not just its size, makes a failure print the
        // problems themselves.
        EXPECT_EQ(ProblemsOf(music.compose()), std::vector<std::string>{}) << music.name;
    }
}

TEST(MusicPieces, TheGameLoopsExactlyTheTitleAndTheTwoStages) {
    std::set<std::string> looping;
    for (const NamedMusic& music : MusicCatalogue()) {
        if (music.compose().loops) {
            looping.emplace(music.name);
        }
    }
    // Comparing complete sets catches a piece that loops by mistake as well as one that has
    // stopped looping, and the order of the catalogue does not matter.
    EXPECT_EQ(looping, (std::set<std::string>{"BGM_TitleAndMenu", "BGM_Stage", "BGM_BossStage"}));
}

TEST(MusicPieces, ATrackOfTheWrongLengthIsReported) {
    MusicPiece piece;
    // Sixteen steps make one bar. The second track is shorter than the first and is no whole bar
    // either, yet a single problem is expected for the piece.
    piece.tracks = {{.instrument = &InstrumentKit::Keys(), .notes = "c4:16"}, {.instrument = &InstrumentKit::Keys(), .notes = "c4:12"}};
    EXPECT_EQ(ProblemsOf(piece).size(), 1u);
    // Both tracks change to eight steps, so they agree again and the half bar is the one thing
    // left to report.
    piece.tracks[1].notes = "c4:8";
    piece.tracks[0].notes = "c4:8";
    EXPECT_EQ(ProblemsOf(piece).size(), 1u) << "half a bar is no whole bar";
}

TEST(MusicRender, ALoopIsExactlyItsBarsAndWhatRingsPastTheEndSoundsAtTheStart) {
    MusicPiece piece;
    piece.beatsPerMinute = 120.0;
    piece.loops = true;
    // One bar: silence, then a long note in the last sixteenth that rings on past the bar.
    piece.tracks = {{.instrument = &InstrumentKit::Keys(), .notes = "r:15 a4:1", .gate = 8.0f}};
    const Signal loop = RenderMusicPiece(piece, kHalfSampleRate);
    // At 120 beats a minute a beat lasts half a second and the bar of four lasts two, so a loop
    // has exactly two seconds of frames and no tail.
    EXPECT_EQ(loop.Frames(), static_cast<std::size_t>(kHalfSampleRate * 2));
    float startPeak = 0.0f;
    // The first quarter is the first half second, where the track has nothing but its rest. Sound
    // there can only be the end of the last note, folded back to the start.
    for (std::size_t frame = 0; frame < loop.Frames() / 4; ++frame) {
        startPeak = std::max(startPeak, std::abs(loop.Channel(0)[frame]));
    }
    EXPECT_GT(startPeak, 0.1f);

    // Without looping, the tail is added behind the bar: two seconds plus one make three.
    piece.loops = false;
    piece.tailSeconds = 1.0;
    EXPECT_EQ(RenderMusicPiece(piece, kHalfSampleRate).Frames(), static_cast<std::size_t>(kHalfSampleRate * 3));
}

TEST(Synthesiser, AToneSoundsAtItsWrittenPitch) {
    for (const Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        Signal signal(kFullSampleRate, 1, kFullSampleRate);
        // startPitch is a factor on the note's pitch: 2 * 220.5 gives the 441 crossings expected
        // below. With no attack and full sustain the level stays even, and the two-second note
        // outlasts the one-second signal, so no release falls inside it.
        const Tone tone{.waveform = waveform, .startPitch = 2.0f, .envelope = {.attack = 0.0f, .sustain = 1.0f}};
        RenderTone(tone, {.pitch = 220.5, .noteSeconds = 2.0}, signal);
        EXPECT_NEAR(CrossingsPerSecond(signal), 441.0, 2.0) << static_cast<int>(waveform);
    }
}

TEST(Synthesiser, EveryEnvelopeRisesToFullAndEndsInSilence) {
    const Envelope envelope{.attack = 0.01f, .decay = 0.05f, .sustain = 0.5f, .release = 0.02f};
    // At 1000 frames a second the note takes 200 frames and the release adds 20, which makes the
    // 220 expected below. Attack and decay are over after 60 frames, so frame 199, the last before
    // the release, is still at the sustain level.
    EnvelopeRun run(envelope, 0.2, 1000.0);
    std::vector<float> levels;
    for (std::size_t i = 0; i < run.Frames(); ++i) {
        levels.push_back(run.Next());
    }
    ASSERT_EQ(levels.size(), 220u);
    EXPECT_EQ(levels.front(), 0.0f);
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), 1.0f, 0.01f);
    EXPECT_NEAR(levels[199], 0.5f, 0.02f) << "held at the sustain level";
    EXPECT_NEAR(levels.back(), 0.0f, 1e-6f);
}

TEST(Mastering, NormaliseMeetsTheLoudnessTargetUnlessThePeakWouldPassItsLimit) {
    Signal steady(kHalfSampleRate, 1, kHalfSampleRate);
    RenderTone({.envelope = {.attack = 0.0f, .sustain = 1.0f}}, {.pitch = 300.0, .noteSeconds = 2.0}, steady);
    // The pair is the loudness target and the peak limit. A steady tone with an RMS of 0.1 peaks
    // far below 0.9, so here the target decides the gain.
    Normalise(steady, {0.1f, 0.9f});
    EXPECT_NEAR(LoudestRms(steady), 0.1f, 0.002f);

    Signal click(kHalfSampleRate, 1, kHalfSampleRate);
    // One sample in a second of silence has a tiny RMS, and reaching 0.5 would push its peak far
    // past the limit. The limit wins, so 0.3 is raised to just 0.9.
    click.Channel(0)[100] = 0.3f;
    Normalise(click, {0.5f, 0.9f});
    EXPECT_FLOAT_EQ(click.Peak(), 0.9f);

    // Silence has no level to scale from, and a gain found by dividing by zero would spoil the
    // samples. It has to stay exactly zero.
    Signal silence(kHalfSampleRate, 2, 100);
    Normalise(silence, kEffectLoudness);
    EXPECT_EQ(silence.Peak(), 0.0f);
}

TEST(SoundCatalogue, EverySoundHasItsOwnName) {
    const std::vector<std::string> names = NamedSounds();
    // A set drops repeats, so the sizes differ as soon as two sounds share a name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_FALSE(RenderNamedSound("SE_No_Such_Sound").has_value());
}

TEST(SoundBake, TwoBakesWriteTheSameBytes) {
    const std::string list = ListEntry("SE_Item_Spawn", "Resource/Sound/SE/Spawn.wav") +
                             ListEntry("SE_Item_Bomb_Fire", "Resource/Sound/SE/Bomb.wav") +
                             ListEntry("BGM_GameOver", "Resource/Sound/BGM/GameOver.wav");
    // Each bake gets a folder of its own, so the second cannot pass by finding the first one's
    // files.
    const TempFolder first;
    const TempFolder second;
    WriteSoundList(first, list);
    WriteSoundList(second, list);
    ASSERT_TRUE(Baker::SoundCategory().bake(first.path));
    ASSERT_TRUE(Baker::SoundCategory().bake(second.path));
    for (const char* file : {"Resource/Sound/SE/Spawn.wav", "Resource/Sound/SE/Bomb.wav", "Resource/Sound/BGM/GameOver.wav"}) {
        const std::string bytes = FileText(first.path / file);
        // Two empty texts would be equal too, so each file must first hold more than its 44-byte
        // header.
        EXPECT_GT(bytes.size(), 44u) << file;
        EXPECT_TRUE(bytes == FileText(second.path / file)) << file;
    }
}

TEST(SoundBake, NamesWithoutARecipeFilesOutsideTheDataRootAndSharedFilesAreSkipped) {
    const TempFolder folder;
    // The entries are, in order, a name nothing can render, a path that climbs out of the root, an
    // absolute path, and two spellings of one file that match once "./" is resolved.
    WriteSoundList(folder, ListEntry("SE_Unknown", "Resource/Sound/unknown.wav") +
                               ListEntry("SE_UI_Select", "../escaped.wav") +
                               ListEntry("SE_UI_Decide", "/tmp/absolute.wav") +
                               ListEntry("SE_UI_Return", "Resource/Sound/return.wav") +
                               ListEntry("SE_UI_Select_Draw", "Resource/Sound/./return.wav"));
    // Skipped entries do not fail the bake: it still returns true and goes on to the entries it
    // can write.
    EXPECT_TRUE(Baker::SoundCategory().bake(folder.path));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "Resource/Sound/unknown.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder.path.parent_path() / "escaped.wav"));
    std::string reason;
    EXPECT_TRUE(Engine::ReadWaveFile(folder.path / "Resource/Sound/return.wav", reason)) << reason;
}

TEST(SoundBake, AMissingListOrAnUnwritableFileIsAnError) {
    const TempFolder folder;
    // This has to run before the list is written, as it checks the bake with no list at all.
    EXPECT_FALSE(Baker::SoundCategory().bake(folder.path));
    WriteSoundList(folder, ListEntry("SE_UI_Select", "Resource/taken/select.wav"));
    // With a plain file at Resource/taken, the folder for select.wav cannot be made. Unlike a
    // skipped entry, a failed write makes the whole bake return false.
    folder.Write("Resource/taken", "a file where a folder should be");
    EXPECT_FALSE(Baker::SoundCategory().bake(folder.path));
}

} // namespace

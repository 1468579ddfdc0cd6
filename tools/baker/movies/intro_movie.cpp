// The prologue: a dream hospital at dusk, the patient asleep while the glass heart empties,
// cages swaying in the dream's sky, and the nurse setting out with her assistant.
#include "tools/baker/core/lettering.hpp"
#include "tools/baker/core/painters/scene_painters.hpp"
#include "tools/baker/core/painters/title_painters.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"
#include "tools/baker/movies/easing.hpp"
#include "tools/baker/movies/movie_storyboards.hpp"
#include "tools/baker/movies/nurse_figure.hpp"
#include "tools/baker/movies/placement.hpp"
#include "tools/baker/movies/scenery_props.hpp"
#include "tools/baker/movies/ward_props.hpp"
#include "tools/baker/movies/ward_room.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Baker::Movies {

namespace {

// Full turns in radians, used here only to shape the fading of the light motes in the draining
// card.
constexpr double kPi = std::numbers::pi;
/// Six seconds a card: time to read a line and watch the picture move.
constexpr int kCardFrames = 180;
// Shared by the hospital card, the nurse's arrival and the setting out, so a change here shifts
// the evening sky in those three together.
constexpr Rgb kDuskTop{0.45, 0.30, 0.45};
// The sleeping ward takes this as the top of its sky; the cage card mixes a darker shade of it
// with plum, which keeps the two nights related.
constexpr Rgb kNightTop{0.20, 0.22, 0.34};
/// The patient's slow heartbeat in the prologue, in seconds.
constexpr double kWeakBeat = 1.3;

// Works out brightness from the seconds since the card was revealed and keeps nothing between
// frames. A star takes one second to come up after its own start time, with the twinkle multiplied
// on top.
void PaintStarsAppearing(cairo_t* context, double width, double seconds, std::string_view seed) {
    Scatter scatter(seed);
    for (int star = 0; star < 14; ++star) {
        // The margin of 10 leaves room for the largest radius of 7, so a star is not cut by the
        // card's sides or top.
        const double x = scatter.Between(10, width - 10);
        const double y = scatter.Between(10, 120);
        const double appears = scatter.Between(0.3, 4.0);
        // Swings between 0.6 and 1.0, so a star that is fully up dims but doesn't go out. Adding
        // the star's index in radians keeps neighbours from twinkling in step.
        const double twinkle = 0.8 + 0.2 * std::sin(seconds * 2.0 + star);
        // A star due at 2.0 s has alpha 0 until then, half its twinkle value at 2.5 s and the full
        // value from 3.0 s on.
        const double alpha = std::clamp(seconds - appears, 0.0, 1.0) * twinkle;
        if (alpha > 0.0) {
            PaintStar(context, x, y, scatter.Between(4, 7), alpha);
        }
    }
}

// The land and buildings go into the backdrop, which the theatre paints once, while the stars and
// the cloud are actors painted again for each frame. Anything that moves has to be in the second
// function.
Card HospitalAtDusk() {
    return {.caption = "ゆめの なかの ちいさな びょういん",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    PaintSky(context, width, height, kDuskTop, Palette::kDuskPink);
                    PaintMoon(context, 430, 62, 26);
                    PaintHills(context, width, height, 250, Mix(Palette::kPlum, Palette::kDuskPink, 0.5), "far hills");
                    // Building pictures are drawn at 294 by 512 and shrunk, so this one covers
                    // about 88 by 154 pixels of the 520 by 350 card.
                    PaintAt(context, Title::Building(6), 40, 150, 294, 512, 0.3);
                    PaintAt(context, Title::Building(4), 360, 140, 294, 512, 0.32);
                    // Painted after the two smaller buildings so that it stands in front of them.
                    // Its picture ends at 70 + 512 * 0.52, about 336.
                    PaintAt(context, Title::Building(1), 170, 70, 294, 512, 0.52);
                    // Must come after the buildings. This ridge runs between 300 and 326, so it
                    // covers the foot of the front building, whose picture reaches down to 336.
                    PaintHills(context, width, height, 300, Mix(Palette::kRose, Palette::kPlum, 0.4), "near hills");
                },
            .actors =
                [](cairo_t* context, double width, double, const Moment& moment) {
                    PaintStarsAppearing(context, width, moment.seconds, "dusk stars");
                    // Drifts right at 9 pixels a second, from 80 to about 134 by the card's last
                    // frame. The fixed seed gives the same puffs each time, so the cloud glides
                    // without changing shape.
                    PaintCloud(context, 80 + moment.seconds * 9.0, 110, 0.8, Lighter(Palette::kDuskPink, 0.3), "cloud a");
                }};
}

// The patient is part of the backdrop and so lies perfectly still; the drip and the monitor are
// the only things that move on this card.
Card PatientAsleep() {
    return {.caption = "ベッドで ねむりつづける かんじゃさん",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    using namespace WardRoom;
                    // Sky and moon go down first because the wall is then painted around the
                    // window, over whatever lies outside the opening. The moon is placed from the
                    // window's corner and follows if the window moves.
                    PaintSky(context, width, height, kNightTop, Palette::kPlum);
                    PaintMoon(context, kWindowX + 110, kWindowY + 40, 18);
                    PaintWallAroundWindow(context, width, height, Palette::kPeach);
                    PaintWindow(context);
                    PaintChart(context);
                    PaintBedsideTable(context);
                    PaintPatientInBed(context, kBedX, kFloorY, 1.0, {.sitUp = 0.0, .eyesOpen = false, .health = 0.0});
                },
            .actors =
                [](cairo_t* context, double, double, const Moment& moment) {
                    using namespace WardRoom;
                    // The level sinks from 0.7 to 0.6 over the card. The last argument is the
                    // place within a 1.6 second drip cycle, from 0 up to 1: at 2.0 s it is 1.25
                    // less the whole part, or 0.25.
                    PaintDrip(context, 98, kFloorY + 2, 0.95, 0.7 - 0.1 * moment.progress,
                              std::fmod(moment.seconds / 1.6, 1.0));
                    PaintMonitor(context, 398, 160, 0.8, moment.seconds, kWeakBeat);
                }};
}

// The heart's fill follows the card's progress, while its sway and the rising motes follow the
// seconds. The motes and the heart therefore keep moving even when progress has reached its end.
Card LifeDraining() {
    return {.caption = "いのちの ひかりが すこしずつ へっていく",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    PaintSky(context, width, height, Darker(Palette::kPlum, 0.3), Palette::kPlum);
                    // A pool of light the heart floats in.
                    PaintGlow(context, width * 0.5, height * 0.5, height * 0.55, Rgb{1.0, 0.8, 0.7}, 0.55);
                    // The label is in the backdrop, so it stays put while the heart above it
                    // sways.
                    DrawCentredText(context, "いのち", width * 0.5, height - 30,
                                    {.size = 24, .fill = Palette::kPaperWhite, .outline = Palette::kPlum,
                                     .outlineWidth = 2});
                },
            .actors =
                [](cairo_t* context, double width, double height, const Moment& moment) {
                    // The fill goes from 0.9 down to 0.35. The factor 1.1 brings the argument to 1
                    // at progress 0.91, so the heart rests at its lowest level for the last
                    // moments; this needs EaseInOut to hold its end value for arguments above 1.
                    const double fill = 0.9 - 0.55 * EaseInOut(moment.progress * 1.1);
                    // Four pixels up and down, one full sway in about 4.8 seconds.
                    const double sway = std::sin(moment.seconds * 1.3) * 4.0;
                    PaintLifeHeart(context, width * 0.5, height * 0.46 + sway, 210, fill, moment.seconds);
                    // Drops of light float up and fade as the life drains.
                    Scatter scatter("life motes");
                    // The scatter is seeded afresh for each frame and three numbers are drawn per
                    // mote in a fixed order. That gives a mote the same speed, column and head
                    // start each time; a draw added or skipped in between would make the later
                    // motes jump.
                    for (int mote = 0; mote < 8; ++mote) {
                        const double speed = scatter.Between(14, 26);
                        const double x = width * 0.5 + scatter.Between(-120, 120);
                        // The climb wraps every 200 pixels. With speed 20 and a head start of 150,
                        // a mote has risen 10 pixels at 3 s, since 60 + 150 passes 200 once.
                        const double rise = std::fmod(moment.seconds * speed + scatter.Between(0, 200), 200.0);
                        // Zero at both ends of the climb and 0.6 halfway, so the jump from the top
                        // back to the bottom can't be seen.
                        const double alpha = 0.6 * std::sin(rise / 200.0 * kPi);
                        Ellipse(context, x, height * 0.75 - rise, 3.5, 3.5);
                        SetColour(context, Palette::kLemon, alpha);
                        cairo_fill(context);
                    }
                }};
}

// Cages hang from points above the card, and pages cross from left to right in front of them.
// Positions come from the elapsed seconds and the loop index, so no scatter is needed.
Card CagesInTheDream() {
    return {.caption = "ゆめの そらに くらい かごが ゆれる",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    PaintSky(context, width, height, Darker(kNightTop, 0.2), Mix(Palette::kPlum, kNightTop, 0.5));
                    PaintHills(context, width, height, 290, Darker(Palette::kPlum, 0.35), "dream floor");
                    PaintAt(context, Title::Building(7), 20, 170, 294, 512, 0.25);
                    PaintAt(context, Title::Building(8), 400, 180, 294, 512, 0.24);
                },
            .actors =
                [](cairo_t* context, double, double, const Moment& moment) {
                    // The three tables are read with the same index, so an entry belongs to one
                    // cage across all of them. These heights are the unscaled picture heights
                    // handed to the cage painters.
                    static constexpr double kCageHeights[3] = {488, 461, 560};
                    static constexpr double kCageX[3] = {110, 260, 410};
                    static constexpr double kCageScale[3] = {0.5, 0.42, 0.48};
                    for (int cage = 0; cage < 3; ++cage) {
                        // At most 0.07 radians, about 4 degrees, to either side. The step of 2.1
                        // radians is close to a third of a cycle, which keeps the three cages out
                        // of step.
                        const double swing = 0.07 * std::sin(moment.seconds * 1.1 + cage * 2.1);
                        cairo_save(context);
                        // Moving the origin before rotating makes this the pivot. It lies 40
                        // pixels above the card's top edge, so the cages swing from somewhere out
                        // of sight.
                        cairo_translate(context, kCageX[cage], -40);
                        cairo_rotate(context, swing);
                        // Half the 128 pixel picture width, scaled, centres the cage under its
                        // pivot: at scale 0.5 it runs from -32 to 32. The offset is outside
                        // PaintAt's own scaling and so has to be scaled here.
                        PaintAt(context, Title::Cage(cage + 1), -64 * kCageScale[cage], 0, 128, kCageHeights[cage],
                                kCageScale[cage]);
                        cairo_restore(context);
                    }
                    // Loose chart pages drift through the dream.
                    for (int page = 0; page < 3; ++page) {
                        // Pages start at 0, 170 and 340, less 40, and move at 18, 25 and 32 pixels
                        // a second. Both ends of the run, -40 and 560, are further outside the 520
                        // wide card than a page's half diagonal of about 26, so a wrap happens out
                        // of view.
                        const double x = std::fmod(moment.seconds * (18 + page * 7) + page * 170, 600.0) - 40;
                        const double y = 180 + page * 40 + 12 * std::sin(moment.seconds + page);
                        cairo_save(context);
                        cairo_translate(context, x, y);
                        // Rocks the page by up to 0.3 radians, about 17 degrees, around its own
                        // middle, since the page is drawn around the origin.
                        cairo_rotate(context, 0.3 * std::sin(moment.seconds * 0.8 + page));
                        RoundedRect(context, -16, -20, 32, 40, 3);
                        FillPaper(context, Palette::kPaperWhite, {.edgeWidth = 1.5, .grain = 0.2, .alpha = 0.85});
                        SetColour(context, Palette::kSteel, 0.8);
                        // Gathers four bars into one path for the single fill below. They start at
                        // -12, -4, 4 and 12, inside the page's 40 pixel height.
                        for (int line = 0; line < 4; ++line) {
                            cairo_rectangle(context, -10, -12 + line * 8, 20, 2);
                        }
                        cairo_fill(context);
                        cairo_restore(context);
                    }
                }};
}

// Timed by progress: she walks until 0.6, the assistant comes down from 0.55 to 0.85, and her arm
// goes up from 0.7 to 0.85. These marks overlap on purpose-built values, so moving one means
// looking at the others.
Card NurseArrives() {
    return {.caption = "そこへ ひとりの ナースが やってきた",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    PaintSky(context, width, height, kDuskTop, Palette::kPeach);
                    PaintHills(context, width, height, 230, Mix(Palette::kDuskPink, Palette::kPlum, 0.3), "arrival far");
                    PaintHills(context, width, height, 280, Mix(Palette::kRose, Palette::kPeach, 0.3), "arrival near");
                    PaintCloud(context, 120, 70, 0.9, Lighter(Palette::kDuskPink, 0.4), "arrival cloud");
                    PaintCloud(context, 410, 110, 0.7, Lighter(Palette::kPeach, 0.4), "arrival cloud 2");
                },
            .actors =
                [](cairo_t* context, double width, double, const Moment& moment) {
                    // Takes her from x = -40, left of the card, to its middle at 260.
                    const double walk = EaseInOut(moment.progress / 0.6);
                    // Uses the same 0.6 as the walk above. If the two differed, her legs would
                    // swing on the spot or she would slide along with still legs.
                    const bool walking = moment.progress < 0.6;
                    // The arm's argument is negative before progress 0.7 and above 1 after 0.85,
                    // so EaseInOut has to hold 0 and 1 outside its range.
                    PaintNurse(context, -40 + walk * (width * 0.5 + 40), 318, 1.15,
                               {.stride = moment.seconds * 1.4, .still = !walking,
                                .armRaised = EaseInOut((moment.progress - 0.7) / 0.15)});
                    // The assistant flutters down beside her once she stops.
                    const double landing = EaseInOut((moment.progress - 0.55) / 0.3);
                    const double flap = std::sin(moment.seconds * 6.0) * 3.0;
                    cairo_save(context);
                    // At the start the 80 pixel picture spans -90 to -10, above the card even with
                    // the flap of 3. It comes to rest with its top at 140, still fluttering.
                    cairo_translate(context, width * 0.5 + 70, -90 + landing * 230 + flap);
                    // The first flag turns true only past 0.85, the point where the descent is
                    // complete.
                    Scenes::PaintAssistant(context, 80, 80, moment.progress > 0.85, false);
                    cairo_restore(context);
                }};
}

// Only the sky and the sun stand still, so the hills are left to the actors here, unlike on the
// other cards.
Card SettingOut() {
    return {.caption = "いのちが つきる まえに、たすけに いこう！",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    PaintSky(context, width, height, kDuskTop, Palette::kDuskPink);
                    PaintSun(context, 430, 240, 34, 0.0);
                },
            .actors =
                [](cairo_t* context, double width, double height, const Moment& moment) {
                    // She walks on the spot while the land rolls past, the far land slower.
                    const double far = std::fmod(moment.seconds * 12.0, width);
                    // Over three times the far speed, which gives the depth. Keeping both offsets
                    // below one width is what lets the hill bands cover the card at any time.
                    const double near = std::fmod(moment.seconds * 40.0, width);
                    cairo_save(context);
                    cairo_translate(context, -far, 0);
                    PaintHills(context, width, height, 236, Mix(Palette::kPlum, Palette::kDuskPink, 0.45), "road far");
                    // Two copies one width apart match the repeat of the hills: when the far
                    // offset wraps to 0, the second copy stands where the first is drawn again.
                    // Inside the shifted block, the building travels with the far land.
                    for (const double copy : {0.0, width}) {
                        PaintAt(context, Title::Building(1), 300 + copy, 150, 294, 512, 0.22);
                    }
                    cairo_restore(context);
                    cairo_save(context);
                    cairo_translate(context, -near, 0);
                    PaintHills(context, width, height, 282, Mix(Palette::kRose, Palette::kPeach, 0.25), "road near");
                    cairo_restore(context);
                    // Her x stays at 0.42 of the width, about 218, and the stride alone suggests
                    // walking. She is painted after both bands so that she stands in front of
                    // them.
                    PaintNurse(context, width * 0.42, 318, 1.1, {.stride = moment.seconds * 1.6, .still = false});
                    const double bob = std::sin(moment.seconds * 3.0) * 6.0;
                    cairo_save(context);
                    cairo_translate(context, width * 0.42 + 60, 130 + bob);
                    // The flag flips every half second, true in the first half of each second.
                    Scenes::PaintAssistant(context, 70, 70, std::fmod(moment.seconds, 1.0) < 0.5, false);
                    cairo_restore(context);
                    // The bubble and its tip use the same bob as the assistant, so the tail stays
                    // just above her picture, whose top is at 130 + bob.
                    PaintSpeechBubble(context, width * 0.42 + 60, 64 + bob, 120, 40, width * 0.42 + 112, 128 + bob,
                                      "いそごう！");
                }};
}

} // namespace

// Cards play in the order of this list. Six of 180 frames make 1080 frames, or 36 seconds at the
// theatre's 30 a second. The theatre keeps a reference to the storyboard, so the caller has to
// hold the returned value for as long as it plays.
Storyboard IntroStoryboard() {
    return {.file = "Resource/Movie/intro.avi",
            .wall = Palette::kPlum,
            .cards = {HospitalAtDusk(), PatientAsleep(), LifeDraining(), CagesInTheDream(), NurseArrives(),
                      SettingOut()}};
}

} // namespace Baker::Movies

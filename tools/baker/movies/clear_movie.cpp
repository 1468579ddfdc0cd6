// The clear movie: the glass heart fills again, the patient wakes and sits up, the sun rises
// over the hills, flowers open by the bed, and patient and nurse meet.
#include "tools/baker/core/painters/scene_painters.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/core/shapes.hpp"
#include "tools/baker/movies/easing.hpp"
#include "tools/baker/movies/movie_storyboards.hpp"
#include "tools/baker/movies/nurse_figure.hpp"
#include "tools/baker/movies/scenery_props.hpp"
#include "tools/baker/movies/ward_props.hpp"
#include "tools/baker/movies/ward_room.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Baker::Movies {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kCardFrames = 180;
constexpr Rgb kMorningWall{1.0, 0.90, 0.80};
constexpr Rgb kDawnTop{0.55, 0.45, 0.65};
constexpr Rgb kMorningTop{0.62, 0.80, 0.95};
/// A calm, healthy heartbeat, in seconds.
constexpr double kSteadyBeat = 0.85;

// Rings a point with ten twinkling stars, at 0.6 to 1.0 of reach from the centre. Scatter is
// rebuilt from the same name on each call, and the stars hold their angles between frames only if
// it then repeats its sequence. Keep the number and order of draws fixed, since an extra one would
// shift the stars after it.
void PaintSparkles(cairo_t* context, double centreX, double centreY, double reach, double seconds) {
    Scatter scatter("sparkles");
    for (int sparkle = 0; sparkle < 10; ++sparkle) {
        const double angle = scatter.Between(0, 2 * kPi);
        const double distance = reach * scatter.Between(0.6, 1.0);
        // The pulse swings between 0 and 1, so the star's last two arguments run from 5 to 9 and
        // from 0.4 to 1.0. The offset of 1.7 per star keeps them from twinkling in step.
        const double pulse = 0.5 + 0.5 * std::sin(seconds * 3.0 + sparkle * 1.7);
        PaintStar(context, centreX + std::cos(angle) * distance, centreY + std::sin(angle) * distance,
                  5 + 4 * pulse, 0.4 + 0.6 * pulse);
    }
}

/// Paper petals that drift down over the whole card.
void PaintFallingPetals(cairo_t* context, double width, double height, double seconds) {
    Scatter scatter("petals");
    for (int petal = 0; petal < 16; ++petal) {
        const double speed = scatter.Between(18, 32);
        const double startX = scatter.Between(0, width);
        // The fall wraps over height + 40 and is then moved up by 20, so a petal runs from 20
        // above the card to 20 below it and jumps back while out of sight. For a height of 300
        // that is -20 up to 320.
        const double fall = std::fmod(seconds * speed + scatter.Between(0, height + 40), height + 40) - 20;
        const double x = startX + 18 * std::sin(seconds * 1.2 + petal);
        cairo_save(context);
        // Moving the origin to the petal before rotating makes it spin about its own middle
        // instead of the card's corner.
        cairo_translate(context, x, fall);
        cairo_rotate(context, seconds * 0.9 + petal);
        Ellipse(context, 0, 0, 6, 3.5);
        FillPaper(context, petal % 2 == 0 ? Palette::kDuskPink : Palette::kLemon, {.edgeWidth = 1, .grain = 0.0});
        cairo_restore(context);
    }
}

// The backdrop callback receives no Moment, so whatever moves or changes has to be painted by the
// actors callback. The other cards follow the same split.
Card LifeReturns() {
    return {.caption = "いのちの ひかりが もどってきた！",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    PaintSky(context, width, height, Palette::kPlum, Palette::kDuskPink);
                    PaintGlow(context, width * 0.5, height * 0.5, height * 0.6, Rgb{1.0, 0.95, 0.75}, 0.7);
                },
            .actors =
                [](cairo_t* context, double width, double height, const Moment& moment) {
                    // The heart starts a quarter full and is full at three quarters of the card,
                    // then stays so because EaseInOut clamps. At progress 0.375 the eased value is
                    // 0.5 and the fill 0.25 + 0.375 = 0.625.
                    const double fill = 0.25 + 0.75 * EaseInOut(moment.progress / 0.75);
                    // The ring of stars opens from nothing to its full reach of 150 by the middle
                    // of the card. It is painted before the heart, which therefore covers any star
                    // it overlaps.
                    PaintSparkles(context, width * 0.5, height * 0.46, 150 * EaseInOut(moment.progress / 0.5), moment.seconds);
                    PaintLifeHeart(context, width * 0.5, height * 0.46 + std::sin(moment.seconds * 1.3) * 4.0, 210,
                                   fill, moment.seconds);
                }};
}

Card PatientWakes() {
    return {.caption = "かんじゃさんが めを さました",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    using namespace WardRoom;
                    // Order matters from here on: the sky goes down first, the wall is laid around
                    // the window, and the frame and furniture come on top.
                    PaintSky(context, width, height, kDawnTop, Palette::kPeach);
                    PaintWallAroundWindow(context, width, height, kMorningWall);
                    PaintWindow(context);
                    PaintChart(context);
                    PaintBedsideTable(context);
                },
            .actors =
                [](cairo_t* context, double, double, const Moment& moment) {
                    using namespace WardRoom;
                    // The waking is staggered: the eyes open just after 0.15, the body rises from
                    // 0.3 to 0.65, and health climbs from 0.3 to 1.0 by 0.7. Before 0.3 the sitUp
                    // argument is negative, which EaseInOut clamps to 0, so the patient stays
                    // lying down.
                    const PatientLook look{.sitUp = EaseInOut((moment.progress - 0.3) / 0.35),
                                           .eyesOpen = moment.progress > 0.15,
                                           .health = 0.3 + 0.7 * EaseInOut(moment.progress / 0.7)};
                    PaintPatientInBed(context, kBedX, kFloorY, 1.0, look);
                    // The last argument is a phase that runs from 0 towards 1 and restarts every
                    // 1.2 seconds.
                    PaintDrip(context, 98, kFloorY + 2, 0.95, 0.35, std::fmod(moment.seconds / 1.2, 1.0));
                    PaintMonitor(context, 398, 160, 0.8, moment.seconds, kSteadyBeat);
                }};
}

// The sky itself changes colour here, so the backdrop is left empty and the actors repaint the
// full scene, from the sky forward to the wall.
Card Sunrise() {
    return {.caption = "まどの そとに あさひが のぼる",
            .frames = kCardFrames,
            .backdrop = {},
            .actors =
                [](cairo_t* context, double width, double height, const Moment& moment) {
                    // Sun and sky share this one value, so they move together and settle at 0.8 of
                    // the card. The sun's height goes from 250 to 250 - 170 = 80, and the lower
                    // sky colour stops 60 percent of the way to lemon.
                    const double morning = EaseInOut(moment.progress / 0.8);
                    PaintSky(context, width, height, Mix(kDawnTop, kMorningTop, morning),
                             Mix(Palette::kPeach, Palette::kLemon, morning * 0.6));
                    PaintSun(context, width * 0.55, 250 - 170 * morning, 44, moment.seconds * 0.15);
                    PaintCloud(context, 90 + moment.seconds * 6, 90, 1.0, Palette::kPaperWhite, "morning cloud");
                    // The hills are painted after the sun, so it comes up from behind them.
                    PaintHills(context, width, height, 230, Mix(Palette::kRose, Palette::kMint, 0.5), "morning far");
                    PaintHills(context, width, height, 270, Palette::kMint, "morning near");
                    // The ward's frame seen from inside: the sill and the open curtains.
                    PaintWindowFrame(context, 40, 24, width - 80, 270);
                    // The two passes place equal curtains, 52 wide, against the left and right
                    // edges of the card.
                    for (const double side : {0.0, 1.0}) {
                        const double x = side == 0.0 ? 0 : width - 52;
                        RoundedRect(context, x, 0, 52, 300, 10);
                        FillPaper(context, Palette::kRose, {.edgeWidth = 2, .shadowOffset = 3});
                    }
                    // The wall below the window starts at 300, exactly where the curtains end, and
                    // covers the shadow they cast past that edge.
                    cairo_rectangle(context, 0, 300, width, height - 300);
                    FillPaper(context, kMorningWall, {.edgeWidth = 2});
                }};
}

Card FlowersBloom() {
    return {.caption = "ベッドの そばに はなが さいた",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    using namespace WardRoom;
                    PaintSky(context, width, height, kMorningTop, Palette::kLemon);
                    PaintSun(context, kWindowX + 40, kWindowY + 36, 20, 0.2);
                    PaintWallAroundWindow(context, width, height, kMorningWall);
                    PaintWindow(context);
                    PaintChart(context);
                    PaintBedsideTable(context);
                    // The patient no longer moves in this card, so the figure belongs to the
                    // backdrop, in front of the table.
                    PaintPatientInBed(context, kBedX, kFloorY, 1.0, {.sitUp = 1.0, .eyesOpen = true, .health = 1.0});
                },
            .actors =
                [](cairo_t* context, double, double, const Moment& moment) {
                    using namespace WardRoom;
                    // One colour per flower: the loop below indexes this array directly, so its
                    // size and the loop's bound must change together.
                    static constexpr Rgb kPetals[5] = {Palette::kRose, Palette::kLemon, Palette::kDuskPink,
                                                       Palette::kSky, Palette::kPeach};
                    const double tableTop = 232.0;
                    for (int flower = 0; flower < 5; ++flower) {
                        // Each flower starts 0.12 of the card after the one before and takes 0.25
                        // to open. The first runs from 0.1 to 0.35 and the fifth from 0.58 to
                        // 0.83, so all are open before the card ends.
                        const double bloom = EaseInOut((moment.progress - 0.1 - flower * 0.12) / 0.25);
                        const double sway = 0.05 * std::sin(moment.seconds * 1.5 + flower);
                        cairo_save(context);
                        cairo_translate(context, 418 + flower * 11, tableTop - 22);
                        // The stems fan out from -0.36 to 0.36 radians around the middle flower,
                        // and the sway adds at most 0.05 either way.
                        cairo_rotate(context, sway + (flower - 2) * 0.18);
                        PaintFlower(context, 0, 0, 0.75 + 0.1 * (flower % 2), bloom, kPetals[flower]);
                        cairo_restore(context);
                    }
                    // The vase in front of the stems.
                    cairo_move_to(context, 424, tableTop);
                    // The two sides mirror each other about x = 444, so a change to one curve
                    // needs its counterpart in the other.
                    cairo_curve_to(context, 414, tableTop - 14, 418, tableTop - 30, 428, tableTop - 34);
                    cairo_line_to(context, 460, tableTop - 34);
                    cairo_curve_to(context, 470, tableTop - 30, 474, tableTop - 14, 464, tableTop);
                    cairo_close_path(context);
                    FillPaper(context, Palette::kSky, {.edgeWidth = 2, .shadowOffset = 3});
                }};
}

Card Thanks() {
    return {.caption = "ありがとう、ナースさん！",
            .frames = kCardFrames,
            .backdrop =
                [](cairo_t* context, double width, double height) {
                    using namespace WardRoom;
                    PaintSky(context, width, height, kMorningTop, Palette::kLemon);
                    PaintCloud(context, kWindowX + 60, kWindowY + 50, 0.6, Palette::kPaperWhite, "thanks cloud");
                    PaintWallAroundWindow(context, width, height, kMorningWall);
                    PaintWindow(context);
                    PaintChart(context);
                },
            .actors =
                [](cairo_t* context, double width, double height, const Moment& moment) {
                    using namespace WardRoom;
                    // The bed stands 30 further left than in the other ward cards, with the nurse
                    // at 430 facing it.
                    PaintPatientInBed(context, kBedX - 30, kFloorY, 1.0, {.sitUp = 1.0, .eyesOpen = true, .health = 1.0});
                    // The wave runs between 0 and 1, which keeps the raised arm between 0.6 and
                    // 1.0 so that it never drops during the greeting.
                    const double wave = 0.5 + 0.5 * std::sin(moment.seconds * 4.0);
                    PaintNurse(context, 430, kFloorY + 4, 1.1,
                               {.still = true, .facing = -1.0, .armRaised = 0.6 + 0.4 * wave});
                    const double hover = std::sin(moment.seconds * 2.5) * 6.0;
                    cairo_save(context);
                    cairo_translate(context, 330, 70 + hover);
                    // The first flag is true for the first 0.4 seconds of each 1.2 second cycle.
                    Scenes::PaintAssistant(context, 70, 70, std::fmod(moment.seconds, 1.2) < 0.4, false);
                    cairo_restore(context);
                    // Painted last, so the petals fall in front of both figures and the assistant.
                    PaintFallingPetals(context, width, height, moment.seconds);
                }};
}

} // namespace

// The cards are listed in story order. Each lasts kCardFrames, so together they hold 5 * 180 = 900
// frames.
Storyboard ClearStoryboard() {
    return {.file = "Resource/Movie/clear.avi",
            .wall = Palette::kRose,
            .cards = {LifeReturns(), PatientWakes(), Sunrise(), FlowersBloom(), Thanks()}};
}

} // namespace Baker::Movies

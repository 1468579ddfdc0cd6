// The ending: a calm night on the hill above the dream hospital, the nurse and her assistant
// watching the sky, while the staff credits roll up and the logo comes to rest.
#include "tools/baker/core/painters/scene_painters.hpp"
#include "tools/baker/core/painters/title_painters.hpp"
#include "tools/baker/core/scatter.hpp"
#include "tools/baker/movies/credits_roll.hpp"
#include "tools/baker/movies/kamishibai_theatre.hpp"
#include "tools/baker/movies/movie_storyboards.hpp"
#include "tools/baker/movies/nurse_figure.hpp"
#include "tools/baker/movies/placement.hpp"
#include "tools/baker/movies/scenery_props.hpp"

#include <cmath>
#include <memory>

namespace Baker::Movies {

namespace {

/// 38 seconds: the credits need about 30 to pass at a reading pace, then the logo rests.
constexpr int kEndingFrames = 1140;
/// The credits roll in the band above the hill.
constexpr double kCreditsBottom = 236.0;
constexpr double kCreditsStartSeconds = 1.0;
// The roll takes 30 seconds, and at 30 pictures a second the 1140 frames leave the logo about 7
// seconds at rest.
constexpr double kCreditsStopSeconds = 31.0;
constexpr Rgb kNightTop{0.14, 0.17, 0.30};
constexpr Rgb kNightHorizon{0.46, 0.34, 0.52};

// The order here is the order on screen. Each entry adds its height to the strip, and since the
// rolling time is fixed, a longer list scrolls faster.
std::vector<Credit> Staff() {
    return {
        {"ディレクター", "Director", {"Mina Aoki"}},
        {"ゲームデザイン", "Game Design", {"Ren Takeda", "Mina Aoki"}},
        {"シナリオ", "Story", {"Ren Takeda"}},
        {"プログラム", "Programming", {"Sora Ishikawa", "Daichi Mori"}},
        {"キャラクター", "Characters", {"Hana Kiriyama"}},
        {"はいけい・エフェクト", "Backgrounds & Effects", {"Yui Nakano"}},
        {"サウンド・おんがく", "Sound & Music", {"Kaito Fujimura"}},
        {"ムービー", "Movies", {"Yui Nakano", "Hana Kiriyama"}},
        {"テストプレイ", "Playtesting", {"The whole studio"}},
        {"スペシャルサンクス", "Special Thanks", {"あそんでくれた あなた", "You, for playing"}},
    };
}

// Paints the still part of the scene from back to front. The near hills come after the two
// buildings and cover whatever of them reaches below the ridge, and the figures stand in front of
// it all.
void PaintNightHill(cairo_t* context, double width, double height) {
    PaintSky(context, width, height, kNightTop, kNightHorizon);
    PaintMoon(context, 448, 56, 24);
    PaintHills(context, width, height, 262, Mix(kNightHorizon, kNightTop, 0.4), "ending far");
    // The 294 by 512 picture is scaled by 0.2 to about 59 by 102, so it spans from 196 to about
    // 298.
    PaintAt(context, Title::Building(1), 60, 196, 294, 512, 0.2);
    PaintAt(context, Title::Building(3), 118, 214, 294, 512, 0.15);
    PaintHills(context, width, height, 300, Mix(Palette::kPlum, kNightTop, 0.3), "ending near");
    PaintNurse(context, 360, 318, 0.8, {.still = true, .facing = -1.0});
    cairo_save(context);
    cairo_translate(context, 392, 270);
    Scenes::PaintAssistant(context, 48, 48, false, true);
    cairo_restore(context);
}

void PaintNightSky(cairo_t* context, double width, double seconds) {
    // Four values are drawn per star, always in the same order. Rebuilding Scatter from one name
    // has to repeat them, or the stars would jump from frame to frame.
    Scatter scatter("ending stars");
    for (int star = 0; star < 18; ++star) {
        const double x = scatter.Between(8, width - 8);
        const double y = scatter.Between(8, 250);
        // The brightness stays between 0.1 and 1.0, and each star has its own rate and offset.
        const double twinkle = 0.55 + 0.45 * std::sin(seconds * scatter.Between(0.8, 1.6) + star);
        PaintStar(context, x, y, scatter.Between(3, 5.5), twinkle);
    }
    const double drift = seconds * 5.0;
    // The cloud's position wraps over width + 160 and is shifted by 80, so it leaves 80 past the
    // right edge and returns 80 before the left. The second cloud drifts at 3 units a second
    // against 5 here.
    PaintCloud(context, std::fmod(60 + drift, width + 160) - 80, 150, 0.8, Mix(kNightHorizon, Palette::kPaperWhite, 0.25),
               "ending cloud a");
    PaintCloud(context, std::fmod(330 + drift * 0.6, width + 160) - 80, 200, 0.6,
               Mix(kNightHorizon, Palette::kPaperWhite, 0.15), "ending cloud b");
}

} // namespace

Storyboard EndingStoryboard() {
    // The strip is set once, then shared by the lambda, which keeps it alive after this function
    // returns. CreditsRoll holds a unique_ptr and cannot be copied, so capturing it by value would
    // make the lambda uncopyable.
    const auto credits = std::make_shared<CreditsRoll>(Staff(), KamishibaiTheatre::kCardWidth);
    return {.file = "Resource/Movie/Ending.avi",
            .wall = Palette::kNightBlue,
            .cards = {{.caption = "キロウビー　スタッフ　／　Quillowby Staff",
                       .frames = kEndingFrames,
                       .backdrop = PaintNightHill,
                       .actors = [credits](cairo_t* context, double width, double, const Moment& moment) {
                           // The stars and clouds go first so that the credits pass in front of
                           // them.
                           PaintNightSky(context, width, moment.seconds);
                           credits->Paint(context, kCreditsBottom, moment.seconds, kCreditsStartSeconds,
                                          kCreditsStopSeconds);
                       }}}};
}

} // namespace Baker::Movies

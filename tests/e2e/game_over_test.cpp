#include "scripted_run.hpp"
#include "trace_fields.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// Beside the enemy that stands beyond the lower meadow's gap: it hurts the player again and
/// again until the patient's life is out.
constexpr Spawn kBesideTheEnemy{300.0f, 0.0f, 1};
/// B does nothing there, and on the game-over screen it confirms the choice, which starts at
/// continue.
constexpr const char* kHoldB = "0 B\n";
constexpr int kLoseFrames = 2200;

TEST(GameOver, ALostGameContinuesOnTheSameStageWithAFreshPatient) {
    const std::vector<std::string> lines = PlayScript("play", kHoldB, kLoseFrames, kBesideTheEnemy);

    EXPECT_EQ(ScenesInOrder(lines),
              (std::vector<std::string>{"PlayScene", "GameoverScene", "LoadScene", "PlayScene"}));
    std::size_t again = lines.size();
    for (std::size_t frame = 1; frame < lines.size(); ++frame) {
        if (Has(lines[frame], "\"scene\":\"PlayScene\"") &&
            Has(lines[frame - 1], "\"scene\":\"LoadScene\"")) {
            again = frame;
        }
    }
    ASSERT_LT(again, lines.size());
    EXPECT_EQ(IntOf(lines[again], "stageNumber"), 1);
    // The patient whose life ran out is a fresh one again.
    std::size_t over = 0;
    while (over < lines.size() && !Has(lines[over], "\"scene\":\"GameoverScene\"")) {
        ++over;
    }
    ASSERT_LT(over, lines.size());
    EXPECT_LE(FloatOf(lines[over], "patientLife"), 0.0f);
    EXPECT_GT(FloatOf(lines[again], "patientLife"), 0.9f * FloatOf(lines.front(), "patientLife"));
}

} // namespace

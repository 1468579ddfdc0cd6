/*
 * Changes the player into states by index and checks what it shows and does one frame later. A
 * table of built states drives one parameterised test; a second one requests indices that have no
 * state and expects the player to carry on as before. The remaining tests cover building the
 * storage twice and the values that the shared state logic clears every frame. Except for the
 * storage test, they work on a PlayerStage, whose constructor resets the game state, so counters
 * and life start afresh.
 */
#include "engine/platform/key_codes.hpp"
#include "game/element/element_state_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/player/player_state_storage.hpp"
#include "player_stage.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Storage = CPlayerStateStorage;
namespace Key = Karst::Input::Key;

// The test using this fixture builds the process-wide storage without a stage. Deleting it
// afterwards keeps its states from reaching the next test.
class PlayerStateStorageTest : public testing::Test {
protected:
    void TearDown() override { ProcessWide<CPlayerStateStorage>::Delete(); }
};

/// Where the player is when it is told to change state.
enum class Situation { Standing, InTheAir };

/// What a state shows of itself: the index the rest of the game sees, the model and whether its
/// clip loops, the model's pace and the effect it asks for on entering (none when empty).
struct Look {
    // Can differ from the index requested: DamageFall and GetUp both show themselves as Damage.
    std::int32_t shownIndex;
    std::string model;
    bool loops;
    float pace;
    std::optional<std::int32_t> effect;
};

/// A built index, what the player is doing when it is changed into it, and what the player
/// shows once the state has run for one frame: its look, and what it does with the player.
struct BuiltState {
    std::string name;
    std::int32_t index;
    Situation situation;
    // Held before the change, so the state finds the key down in its first frame.
    std::optional<int> heldKey;
    Look look;
    std::function<void(const CPlayer&)> expectMotion;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BuiltState. Failures then print the name instead of the raw bytes of the struct.
void PrintTo(const BuiltState& state, std::ostream* out) { *out << state.name; }

constexpr float kFullLife = 18000.0f;
// One hit costs 1200, leaving 16800 of the full 18000. States that follow a hit must leave the
// life at 18000 here, since they are entered without one.
constexpr float kLifeAfterAHit = kFullLife - 1200.0f;
constexpr float kNormalPace = Karst::DirectX::Animation::Instance::kDefaultTimeStep;
constexpr float kDamagePace = 0.02f;
constexpr float kGettingUpPace = 0.022f;
constexpr std::int32_t kHitEffect = 17;
constexpr std::int32_t kGettingUpEffect = 19;
constexpr std::int32_t kJumpEffect = 20;
constexpr std::int32_t kLandingEffect = 21;

// Runs when the tests are registered, before any stage exists. Only the lambdas may therefore look
// at the player or at gameState, as they are called after the frame. A new state needs one row
// here and no other test code.
std::vector<BuiltState> BuiltStates() {
    return {
        {"IdleStandsStill", Storage::kIdle, Situation::Standing, std::nullopt,
         Look{Storage::kIdle, "Player1", true, kNormalPace, std::nullopt},
         [](const CPlayer& player) { EXPECT_EQ(player.GetVelocity(), glm::vec2(0.0f)); }},
        {"RunMovesTheWayTheStickPoints", Storage::kRun, Situation::Standing, Key::Left,
         Look{Storage::kRun, "Player1", true, kNormalPace, std::nullopt},
         [](const CPlayer& player) {
             EXPECT_LT(player.GetVelocity().x, 0.0f);
             // Facing is checked along with the velocity, because the model has to turn the way
             // the player moves.
             EXPECT_EQ(player.parameter.facingLeft, 1);
         }},
        {"JumpRisesAndCountsTheJump", Storage::kJump, Situation::Standing, std::nullopt,
         Look{Storage::kJump, "Player1", false, kNormalPace, kJumpEffect},
         [](const CPlayer& player) {
             EXPECT_GT(player.GetVelocity().y, 0.0f);
             // The count starts at 0 with each new stage, so exactly 1 means that entering the
             // state counted the jump once.
             EXPECT_EQ(gameState.jumpCount, 1);
         }},
        {"HighJumpRisesAndCountsTheJump", Storage::kHighJump, Situation::Standing, std::nullopt,
         Look{Storage::kHighJump, "Player1", false, kNormalPace, std::nullopt},
         [](const CPlayer& player) {
             EXPECT_GT(player.GetVelocity().y, 0.0f);
             // A high jump counts like an ordinary one but asks for no effect, as its empty look
             // entry says.
             EXPECT_EQ(gameState.jumpCount, 1);
         }},
        {"FallSpeedsUpDownwards", Storage::kFall, Situation::InTheAir, std::nullopt,
         Look{Storage::kFall, "Player1", true, kNormalPace, std::nullopt},
         [](const CPlayer& player) { EXPECT_LT(player.GetVelocity().y, 0.0f); }},
        {"LandKeepsThePlayerOnTheGround", Storage::kLand, Situation::Standing, std::nullopt,
         Look{Storage::kLand, "Player1", false, kNormalPace, kLandingEffect},
         [](const CPlayer& player) { EXPECT_TRUE(player.IsOnGround()); }},
        {"DamageHurtsThePatient", Storage::kDamage, Situation::Standing, std::nullopt,
         Look{Storage::kDamage, "Player2", true, kDamagePace, kHitEffect},
         [](const CPlayer&) {
             EXPECT_FLOAT_EQ(gameState.patientLife, kLifeAfterAHit);
             EXPECT_TRUE(gameState.patientHurt);
         }},
        {"DamageFallFallsHurtWithoutAnotherHit", Storage::kDamageFall, Situation::InTheAir, std::nullopt,
         Look{Storage::kDamage, "Player2", true, kDamagePace, std::nullopt},
         [](const CPlayer& player) {
             EXPECT_LT(player.GetVelocity().y, 0.0f);
             // A full life tells this state from Damage, which shows the same index, model and
             // pace.
             EXPECT_FLOAT_EQ(gameState.patientLife, kFullLife);
         }},
        {"GetUpRisesAtItsOwnPaceWithoutAnotherHit", Storage::kGetUp, Situation::Standing, std::nullopt,
         Look{Storage::kDamage, "Player2", true, kGettingUpPace, kGettingUpEffect},
         [](const CPlayer& player) {
             EXPECT_TRUE(player.IsOnGround());
             EXPECT_FLOAT_EQ(gameState.patientLife, kFullLife);
         }},
    };
}

void ExpectLook(const PlayerStage& stage, const Look& look) {
    const CPlayer& player = stage.Player();
    EXPECT_EQ(player.parameter.stateIndex, look.shownIndex);
    EXPECT_EQ(player.body.resourceName, look.model);
    EXPECT_EQ(player.body.controllerRecord->loop, look.loops);
    EXPECT_FLOAT_EQ(player.body.timeStep, look.pace);
    if (look.effect) {
        // Passes as soon as the wanted effect is among the requests; others beside it are not
        // ruled out. A look without an effect is stricter and needs the list to be empty.
        EXPECT_TRUE(stage.HasEffect(*look.effect)) << "effect " << *look.effect;
    } else {
        // The message is evaluated only when the check fails, and then the list has at least one
        // entry, so front() is never called on an empty list.
        EXPECT_TRUE(stage.Effects().empty()) << "effect " << stage.Effects().front().first;
    }
}

class PlayerChangedIntoABuiltState : public testing::TestWithParam<BuiltState> {};

TEST_P(PlayerChangedIntoABuiltState, RunsThatStateFromTheNextFrame) {
    const BuiltState& state = GetParam();
    // A new stage's player hangs at the start point, high above the ground, until frames run.
    PlayerStage stage;
    // Situations in the air need no setup, but no frame may run before the change, or the player
    // would already have begun to fall.
    if (state.situation == Situation::Standing) {
        ASSERT_TRUE(stage.Settle());
    }
    if (state.heldKey) {
        stage.devices.Hold(*state.heldKey);
    }
    // Only what the new state does may show.
    EffectManager::Instance()->Clear();

    // The return value tells that the index has a state. The look is checked only after a frame,
    // once the state has run.
    ASSERT_TRUE(stage.Player().ChangeState(state.index));
    stage.Frame();

    ExpectLook(stage, state.look);
    state.expectMotion(stage.Player());
}

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(EveryBuiltIndex, PlayerChangedIntoABuiltState, testing::ValuesIn(BuiltStates()),
                         [](const testing::TestParamInfo<BuiltState>& built) { return built.param.name; });

TEST_F(PlayerStateStorageTest, SecondBuildKeepsEveryStateAndSlot) {
    CPlayerStateStorage& storage = EnsureStateStorage<CPlayerStateStorage>();
    const CElementStateBase<CPlayer>* idle = storage.GetState(Storage::kIdle);
    const CElementStateBase<CPlayer>* getUp = storage.GetState(Storage::kGetUp);
    // Building again must not replace any state: the running machine and other code may hold
    // pointers to them. The addresses taken before are therefore compared with those found
    // afterwards.
    storage.Build();
    EXPECT_EQ(storage.StateCount(), 15u);
    EXPECT_EQ(storage.GetState(Storage::kIdle), idle);
    EXPECT_EQ(storage.GetState(Storage::kGetUp), getUp);
    // A reserved slot counts among the fifteen although no state fills it.
    EXPECT_TRUE(storage.IsReserved(Storage::kHold));
}

constexpr float kStandingJitter = 0.01f;

/// The carrying indices are kept for states still to come; -1 and 15 lie outside the fifteen.
class PlayerChangedIntoAnIndexWithoutAState : public testing::TestWithParam<std::int32_t> {};

TEST_P(PlayerChangedIntoAnIndexWithoutAState, RequestLeavesThePlayerWhereItIs) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    // A copy, since the frames below go on updating the player's own position.
    const glm::vec3 standing = player.parameter.position;

    // A refused request returns false and must leave the running state untouched, which the three
    // frames that follow make visible.
    EXPECT_FALSE(player.ChangeState(GetParam()));
    stage.RunFrames(3);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kIdle);
    // Standing still, give or take the physics settling the body.
    EXPECT_NEAR(player.parameter.position.x, standing.x, kStandingJitter);
    EXPECT_NEAR(player.parameter.position.y, standing.y, kStandingJitter);
    EXPECT_EQ(player.body.resourceName, "Player1");

    // The standing logic still runs: the player can walk off.
    stage.devices.Hold(Key::Right);
    stage.Frame();
    EXPECT_EQ(player.parameter.stateIndex, Storage::kRun);
}

// The valid indices run from 0 to 14, so -1 and 15 are the nearest values outside on either side.
INSTANTIATE_TEST_SUITE_P(ReservedAndOutOfRange, PlayerChangedIntoAnIndexWithoutAState,
                         testing::Values(-1, Storage::kHold, Storage::kHoldRun, Storage::kHoldJump,
                                         Storage::kHoldFall, Storage::kHoldLand, 15));

TEST(PlayerStateChange, SharedExecuteClearsTheLayerRequestAndHandledEveryFrame) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    CPlayer& player = stage.Player();
    // Set by hand to stand for a request left over from an earlier frame. A single frame has to
    // clear it, or it would still be pending in the next.
    player.parameter.layerMoveRequested = 1;
    stage.Frame();
    EXPECT_EQ(player.parameter.layerMoveRequested, 0);
    // The flag sits on the state object and not on the player, so it is read from whichever state
    // is current after the frame.
    EXPECT_EQ(dynamic_cast<CPlayerStateBase*>(stage.CurrentState())->handled, 0);
}

} // namespace

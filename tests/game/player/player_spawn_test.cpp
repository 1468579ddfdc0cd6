#include "engine/platform/key_codes.hpp"
#include "game/player/player_position_log.hpp"
#include "game/player/player_state_base.hpp"
#include "player_stage.hpp"

#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace Key = Karst::Input::Key;
using Storage = CPlayerStateStorage;

// Both paths are relative. They resolve inside the stage's own data folder because PlayerStage
// makes that the working folder for as long as it lives.
constexpr const char* kLogPath = "Resource/CSV/ParamData/PlayerPosLog.csv";
constexpr const char* kParamPath = "Resource/CSV/ParamData/PlayerParam.csv";

// Builds a complete log with one value row. The level is a float so that tests can pass fractions
// such as 3.7 or values too large for an integer. std::to_string writes six decimals, so 3.7 is
// stored as 3.700000.
std::string LogFile(float x, float y, float z, float level, float logSpawn) {
    return "PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n" + std::to_string(x) + "," +
           std::to_string(y) + "," + std::to_string(z) + "," + std::to_string(level) + "," +
           std::to_string(logSpawn) + "\n";
}

// The file goes in through the options because it has to exist before the constructor creates the
// player. Writing it to a finished stage would be too late for anything read at creation.
PlayerStage::Options WithFile(const std::string& path, const std::string& contents) {
    PlayerStage::Options options;
    options.files.emplace_back(path, contents);
    return options;
}

TEST(PlayerSpawn, EachStageHasItsStartPoint) {
    for (const auto& [stageNumber, start] :
         {std::pair{1, glm::vec3(-64.0f, 50.0f, 0.0f)}, std::pair{3, glm::vec3(14.0f, 10.0f, 0.0f)}}) {
        PlayerStage::Options options;
        options.stageNumber = stageNumber;
        // No frame runs in this test, so the player is seen exactly where it was created and needs
        // nothing to stand on.
        options.groundUnderStart = false;
        PlayerStage stage(options);
        CPlayer& player = stage.Player();
        EXPECT_EQ(player.parameter.position, start) << "stage " << stageNumber;
        EXPECT_EQ(player.parameter.stateIndex, Storage::kIdle);
        // The position is held twice, in the parameters and in the physics body. Both must start
        // at the same point, or the first physics step would begin somewhere else.
        const b2Vec2 body = player.body.GetBody()->GetPosition();
        EXPECT_EQ(glm::vec2(body.x, body.y), glm::vec2(start));
    }
}

TEST(PlayerSpawn, InitBuildsTheSevenFixturesWithTheirFiltersAndRegistersWithTheLayerEffects) {
    PlayerStage stage;
    CPlayer& player = stage.Player();
    const auto& fixtures = player.body.GetFixtures();
    ASSERT_EQ(fixtures.size(), 7u);
    // Both lists go by fixture index, so the order in which the fixtures are built is part of what
    // is checked. Only fixtures 1 and 2 are solid; the other five are sensors.
    const std::vector<bool> sensors{true, false, false, true, true, true, true};
    const std::vector<std::uint16_t> categories{0x1, 0x1, 0x1, 0x1, 0x1, 0x2, 0x4};
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        EXPECT_EQ(fixtures[i]->fixture->IsSensor(), sensors[i]) << "fixture " << i;
        EXPECT_EQ(fixtures[i]->fixture->GetFilterData().categoryBits, categories[i]) << "fixture " << i;
        EXPECT_EQ(fixtures[i]->record.kind, Tumble::Physics::ContactKind::kPlayer) << "fixture " << i;
    }
    // 0x2800 sets bits 11 and 13, so the last fixture can meet only bodies whose category holds
    // one of those two bits.
    EXPECT_EQ(fixtures[6]->fixture->GetFilterData().maskBits, 0x2800);
    EXPECT_TRUE(player.body.GetBody()->IsFixedRotation());
    EXPECT_EQ(player.body.GetBody()->GetType(), b2_dynamicBody);
    EXPECT_FALSE(player.body.syncRotation);
    EXPECT_EQ(player.body.drawPass, 5);
    EXPECT_EQ(stage.layerEffects->player, &player);
    EXPECT_TRUE(ProcessWide<CElementDrawer>::Instance()->Contains(&player));
}

TEST(PlayerSpawn, CharaScaleSetsTheModelScaleInTenths) {
    // The file holds tenths: the 5 becomes a scale of 0.5 on all three axes.
    PlayerStage stage(WithFile("Resource/CSV/ParamData/CharaScale.csv", "Scale\nfloat\n5\n"));
    EXPECT_EQ(stage.Player().body.scale, glm::vec3(0.5f));
}

TEST(PlayerSpawn, FallingBelowTheStageRespawnsAtTheLastRespawnPoint) {
    PlayerStage::Options options;
    options.groundUnderStart = false;
    PlayerStage stage(options);
    CPlayer& player = stage.Player();
    // Set after the stage is built, because its constructor calls ResetGameState and would undo
    // values assigned earlier.
    gameState.respawnPosition = glm::vec3(200.0f, 30.0f, 2.0f);
    gameState.respawnLayer = 2;

    // With no ground the player keeps falling until the respawn happens. The test recognises that
    // moment by moveDirection becoming 2, and a frame count above 0 means it was reached.
    ASSERT_GT(stage.RunUntil([&] { return player.parameter.moveDirection == 2; }), 0);

    EXPECT_TRUE(stage.HasEffect(kEffectPlayerRespawn));
    const auto effects = stage.Effects();
    // The effect must be the latest request and must lie at the respawn point, not where the fall
    // ended. Its z is compared too.
    EXPECT_EQ(effects.back(), std::make_pair(std::int32_t{kEffectPlayerRespawn}, glm::vec3(200.0f, 30.0f, 2.0f)));
    const b2Vec2 body = player.body.GetBody()->GetPosition();
    EXPECT_EQ(glm::vec2(body.x, body.y), glm::vec2(200.0f, 30.0f));
    EXPECT_EQ(player.body.drawZ, 2.0f);
    EXPECT_EQ(player.parameter.depthLevel, 2);
    // Still seven: moving the player to another layer must neither lose fixtures nor add a second
    // set.
    EXPECT_EQ(player.body.GetFixtures().size(), 7u);
    EXPECT_EQ(player.parameter.stateIndex, Storage::kFall) << "the running state keeps its index";

    // One more frame shows that the new place lasts through a physics step and an update. The x
    // gets a small tolerance for the physics, while z has to match exactly.
    stage.Frame();
    EXPECT_NEAR(player.body.Position().x, 200.0f, 0.01f);
    EXPECT_EQ(player.body.Position().z, 2.0f);
}

TEST(PlayerPositionLog, StageEndLogsTheModelTenAboveItsFeetWithLogSpawnOff) {
    float x = 0.0f;
    float y = 0.0f;
    {
        PlayerStage stage;
        ASSERT_TRUE(stage.Settle());
        x = stage.Player().body.Position().x;
        y = stage.Player().body.Position().y;
        // Called by hand so that the log can be read while the data folder still exists. The
        // stage's destructor calls it again, so a second call has to be harmless. The position is
        // copied beforehand, while the player is still there.
        CElementStorage::TearDown();
        const auto logged = ReadPlayerPositionLog(kLogPath);
        ASSERT_TRUE(logged.has_value());
        // The file keeps a few decimals.
        EXPECT_NEAR(logged->position.x, x, 1e-3f);
        // The body's y is at the feet and the log stores a point 10 higher, so a body at y 0 is
        // logged as 10.
        EXPECT_NEAR(logged->position.y, y + 10.0f, 1e-3f);
        EXPECT_FLOAT_EQ(logged->position.z, 0.0f);
        EXPECT_EQ(logged->depthLevel, 0);
        EXPECT_EQ(logged->logSpawn, 0.0f);
        // The names take 34 characters and the line break one more, which makes the 35 compared
        // here.
        EXPECT_EQ(stage.ReadFile(kLogPath).substr(0, 35), "PosX,PosY,PosZ,DepthLevel,LogSpawn\n");
    }
}

TEST(PlayerPositionLog, LogWithLogSpawnOffChangesNothing) {
    // The logged place and level both differ from the stage's own start, so using the row by
    // mistake would show in either check.
    PlayerStage stage(WithFile(kLogPath, LogFile(5.0f, 20.0f, 3.0f, 3.0f, 0.0f)));
    EXPECT_EQ(stage.Player().parameter.position, glm::vec3(-64.0f, 50.0f, 0.0f));
    EXPECT_EQ(stage.Player().parameter.depthLevel, 0);
}

TEST(PlayerPositionLog, LogWithLogSpawnOnStartsAtTheLoggedPlaceAndLevel) {
    // The x of -60 lies over the stage's ground, which spans -104 to -24, so the player can land
    // and Settle can succeed further down. The level 3.7 is cut to 3, not rounded to 4.
    PlayerStage stage(WithFile(kLogPath, LogFile(-60.0f, 20.0f, 3.0f, 3.7f, 1.0f)));
    CPlayer& player = stage.Player();
    EXPECT_EQ(player.parameter.position, glm::vec3(-60.0f, 20.0f, 3.0f));
    EXPECT_EQ(player.parameter.depthLevel, 3) << "truncated";
    EXPECT_EQ(player.logSpawn, 1.0f);
    const b2Vec2 body = player.body.GetBody()->GetPosition();
    EXPECT_EQ(glm::vec2(body.x, body.y), glm::vec2(-60.0f, 20.0f));
    EXPECT_EQ(player.body.drawZ, 3.0f);

    // The next stage end logs again with LogSpawn still on, so a developer keeps restarting there.
    ASSERT_TRUE(stage.Settle());
    const glm::vec3 feet = player.body.Position();
    CElementStorage::TearDown();
    const auto logged = ReadPlayerPositionLog(kLogPath);
    ASSERT_TRUE(logged.has_value());
    EXPECT_NEAR(logged->position.y, feet.y + 10.0f, 1e-3f);
    EXPECT_EQ(logged->depthLevel, 3);
    EXPECT_EQ(logged->logSpawn, 1.0f);
}

// Covers missing columns, a column of the wrong type, levels and positions out of range, text in a
// number cell and an empty file. Wherever a LogSpawn value is given it is 1, so a row accepted by
// mistake would move the player away from the start point.
TEST(PlayerPositionLog, UnusableLogIsIgnored) {
    for (const std::string& contents :
         {std::string("PosX,PosY\nfloat,float\n1,2\n"),
          std::string("PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,string,float,float\n1,2,z,0,1\n"),
          LogFile(1.0f, 2.0f, 3.0f, 1e20f, 1.0f), LogFile(3e38f, 3e38f, 0.0f, 0.0f, 1.0f),
          LogFile(1.0f, 2.0f, 3.0f, 1e9f, 1.0f),
          std::string("PosX,PosY,PosZ,DepthLevel,LogSpawn\nfloat,float,float,float,float\n1,abc,3,0,1\n"),
          std::string("")}) {
        PlayerStage stage(WithFile(kLogPath, contents));
        EXPECT_EQ(stage.Player().parameter.position, glm::vec3(-64.0f, 50.0f, 0.0f)) << contents;
        EXPECT_EQ(stage.Player().logSpawn, 0.0f);
    }
}

struct LoggedRow {
    const char* what;
    std::string row;
    // Whether the reader should return a value for this row.
    bool used;
};

TEST(PlayerPositionLog, LogOutsideTheStageBoundsIsRefusedInOneLine) {
    const LoggedRow rows[] = {
        {"at the bounds", "-100000,100000,-100000,20,1", true},
        {"level just under the next", "1,2,3,20.9,1", true},
        {"slightly negative level truncates to 0", "1,2,3,-0.5,1", true},
        {"x beyond the bound", "100001,2,3,0,1", false},
        {"y beyond the bound", "1,-100001,3,0,1", false},
        {"z beyond the bound", "1,2,1e6,0,1", false},
        {"huge position", "3e38,3e38,0,0,1", false},
        {"level deeper than any stage", "1,2,3,21,1", false},
        {"level far out", "1,2,3,1e9,1", false},
        {"negative level", "1,2,3,-1,1", false},
        {"text in a position", "1,nan,3,0,1", false},
        {"infinity", "inf,2,3,0,1", false},
    };
    for (const LoggedRow& row : rows) {
        const TempFolder folder;
        const auto path = folder.Write("PlayerPosLog.csv", "PosX,PosY,PosZ,DepthLevel,LogSpawn\n"
                                                           "float,float,float,float,float\n" +
                                                               row.row + "\n");
        // The capture surrounds just the read and ends before the next row, so each row is judged
        // by its own message.
        testing::internal::CaptureStderr();
        const auto logged = ReadPlayerPositionLog(path);
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_EQ(logged.has_value(), row.used) << row.what;
        if (!row.used) {
            EXPECT_THAT(message, testing::HasSubstr("the stage's start point is used")) << row.what;
            // A refusal takes one line. When the table reader reports the bad cell as well, its
            // "CSV table" line raises the expected count to two.
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1 + (message.find("CSV table") != std::string::npos))
                << row.what << ": " << message;
        }
    }
}

// A gravity far beyond any float the body can hold drives the player's y to infinity and then
// NaN; the stage end must not replace a good log with one that the next start refuses.
TEST(PlayerPositionLog, StageEndWithAPositionThatIsNotANumberKeepsThePreviousLog) {
    PlayerStage::Options options = WithFile(kParamPath, "Run,Gravity,Jump\nfloat,float,float\n150,1e37,900\n");
    const std::string previous = LogFile(-60.0f, 20.0f, 0.0f, 0.0f, 0.0f);
    options.files.emplace_back(kLogPath, previous);
    PlayerStage stage(options);
    stage.RunFrames(30);
    // Guards the premise: if the player stayed finite, the checks below would pass without testing
    // anything.
    ASSERT_FALSE(std::isfinite(stage.Player().body.Position().y)) << "the fixture no longer breaks the player";

    testing::internal::CaptureStderr();
    CElementStorage::TearDown();
    const std::string message = testing::internal::GetCapturedStderr();

    // The whole text is compared, so even rewriting the same values in another format would fail.
    EXPECT_EQ(stage.ReadFile(kLogPath), previous);
    EXPECT_THAT(message, testing::HasSubstr("not finite"));
}

TEST(PlayerTuning, MissingParamFileKeepsTheDefaults) {
    PlayerStage stage;
    // The tuning belongs to CPlayerStateBase while StateAt returns the more general element state,
    // hence the cast. The states live in a process-wide storage, so the stage has to exist when
    // they are asked for.
    const PlayerTuning tuning = dynamic_cast<CPlayerStateBase*>(PlayerStage::StateAt(Storage::kRun))->tuning;
    EXPECT_EQ(tuning.runSpeed, 15.0f);
    EXPECT_FLOAT_EQ(tuning.gravity, -0.7f);
    EXPECT_EQ(tuning.jumpSpeed, 90.0f);
}

TEST(PlayerTuning, ParamFileReplacesTheThreeDefaultsInTenthsInEveryState) {
    // File values are tenths: 200 gives a run speed of 20, -10 a gravity of -1 and 1000 a jump
    // speed of 100.
    PlayerStage stage(WithFile(kParamPath, "Run,Gravity,Jump\nfloat,float,float\n200,-10,1000\n"));
    for (const std::int32_t index :
         {Storage::kIdle, Storage::kRun, Storage::kJump, Storage::kFall, Storage::kLand, Storage::kDamage,
          Storage::kDamageFall, Storage::kGetUp}) {
        const PlayerTuning tuning = dynamic_cast<CPlayerStateBase*>(PlayerStage::StateAt(index))->tuning;
        EXPECT_FLOAT_EQ(tuning.runSpeed, 20.0f) << index;
        EXPECT_FLOAT_EQ(tuning.gravity, -1.0f) << index;
        EXPECT_FLOAT_EQ(tuning.jumpSpeed, 100.0f) << index;
    }
    ASSERT_TRUE(stage.Settle());
    stage.devices.Hold(Key::Right);
    // One frame is enough to go from Idle to Run; the second gives Run an update of its own. The
    // velocity then equals the tuned speed, which shows that the value is used and not just
    // stored.
    stage.RunFrames(2);
    EXPECT_FLOAT_EQ(stage.Player().GetVelocity().x, 20.0f);
}

TEST(PlayerTuning, ShortParamFileKeepsTheDefaultsOfTheMissingCells) {
    // The Jump column is absent, so the default of 90 stays while the two cells present still
    // apply. The fallback works cell by cell, not for the file as a whole.
    PlayerStage stage(WithFile(kParamPath, "Run,Gravity\nfloat,float\n200,-10\n"));
    const PlayerTuning tuning = dynamic_cast<CPlayerStateBase*>(PlayerStage::StateAt(Storage::kIdle))->tuning;
    EXPECT_FLOAT_EQ(tuning.runSpeed, 20.0f);
    EXPECT_FLOAT_EQ(tuning.gravity, -1.0f);
    EXPECT_EQ(tuning.jumpSpeed, 90.0f);
}

TEST(PlayerTuning, ParamFileWithoutNumbersKeepsTheDefaultsAndThePlayerStillRuns) {
    // Capturing starts before the stage is built, because the file is read and reported during
    // construction.
    testing::internal::CaptureStderr();
    // Three ways for a cell to be unusable: text, nan, and 1e39, which is above the largest float
    // of about 3.4e38.
    PlayerStage stage(WithFile(kParamPath, "Run,Gravity,Jump\nfloat,float,float\nabc,nan,1e39\n"));
    const std::string message = testing::internal::GetCapturedStderr();
    const PlayerTuning tuning = dynamic_cast<CPlayerStateBase*>(PlayerStage::StateAt(Storage::kIdle))->tuning;
    EXPECT_EQ(tuning.runSpeed, 15.0f);
    EXPECT_FLOAT_EQ(tuning.gravity, -0.7f);
    EXPECT_EQ(tuning.jumpSpeed, 90.0f);
    EXPECT_THAT(message, testing::HasSubstr("PlayerParam.csv\": line 3, column 1: \"abc\" is not a number"));

    ASSERT_TRUE(stage.Settle());
    stage.devices.Hold(Key::Right);
    stage.RunFrames(2);
    EXPECT_FLOAT_EQ(stage.Player().GetVelocity().x, 15.0f);
}

TEST(PlayerTuning, DeveloperKeyRReloadsTheRunningStateOnly) {
    PlayerStage stage;
    ASSERT_TRUE(stage.Settle());
    // Written after the stage has started, so the states first load without a file and hold the
    // defaults. Only a reload can bring in the 300.
    stage.WriteFile(kParamPath, "Run,Gravity,Jump\nfloat,float,float\n300,-7,900\n");
    stage.devices.Hold(Key::R);
    stage.Frame();
    const auto tuningOf = [](std::int32_t index) {
        return dynamic_cast<CPlayerStateBase*>(PlayerStage::StateAt(index))->tuning;
    };
    EXPECT_FLOAT_EQ(tuningOf(Storage::kIdle).runSpeed, 30.0f);
    // Run was not the current state when the key was held, so it keeps the default of 15 while
    // Idle takes 30.
    EXPECT_FLOAT_EQ(tuningOf(Storage::kRun).runSpeed, 15.0f);
}

} // namespace

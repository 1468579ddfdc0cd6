#include "app/automation/trace_writer.hpp"

#include "app/automation/json_line.hpp"
#include "app/stages/game_state.hpp"

namespace Automation {
namespace {

void WriteGameState(JsonLine& line, const GameState& state) {
    line.BeginObject("state");
    line.Field("patientLife", state.patientLife);
    line.Field("gameOver", state.gameOver);
    line.Field("checkpointFrames", state.checkpointFrames);
    line.Field("stageGoalReached", state.stageGoalReached);
    line.Field("finalLayerMoveArmed", state.finalLayerMoveArmed);
    line.Field("bossTriggered", state.bossTriggered);
    line.Field("bossBroken", state.bossBroken);
    line.Field("hariboteTriggered", state.hariboteTriggered);
    line.Field("stageCleared", state.stageCleared);
    line.Field("respawnRank", state.respawnRank);
    line.Field("respawnPosition", state.respawnPosition);
    line.Field("respawnLayer", state.respawnLayer);
    line.Field("stageNumber", state.stageNumber);
    line.Field("stageFrames", state.stageFrames);
    line.Field("playerPosition", state.playerPosition);
    line.Field("wordCounterA", state.wordCounterA);
    line.Field("idlePeriods", state.idlePeriods);
    line.Field("jumpCount", state.jumpCount);
    line.Field("enemiesDefeated", state.enemiesDefeated);
    line.Field("flasksMade", state.flasksMade);
    line.Field("bikesMade", state.bikesMade);
    line.Field("bombsMade", state.bombsMade);
    line.Field("stoolsMade", state.stoolsMade);
    line.Field("airHornsMade", state.airHornsMade);
    line.Field("wordCounterB", state.wordCounterB);
    line.Field("playerFrozen", state.playerFrozen);
    line.Field("patientHurt", state.patientHurt);
    line.Field("karma", state.karma);
    line.Field("savedWords", static_cast<std::int32_t>(state.savedWords.size()));
    line.Field("curtainsOpening", state.curtainsOpening);
    line.Field("backdropRaised", state.backdropRaised);
    line.Field("finalLayerMoveDone", state.finalLayerMoveDone);
    line.Field("stageOneStarted", state.stageOneStarted);
    line.Field("checkpoint12Touched", state.checkpoint12Touched);
    line.Field("checkpoint13Touched", state.checkpoint13Touched);
    line.Field("checkpoint14Touched", state.checkpoint14Touched);
    line.Field("layerMoveBlocked", state.layerMoveBlocked);
    line.Field("bossStageStarted", state.bossStageStarted);
    line.Field("backdropRising", state.backdropRising);
    line.Field("hariboteWaiting", state.hariboteWaiting);
    line.Field("drawStageObjects", drawStageObjects);
    line.EndObject();
}

} // namespace

TraceWriter::TraceWriter(const std::filesystem::path& path) : file(path, std::ios::out | std::ios::trunc) {}

void TraceWriter::WriteFrame(int frame, const std::string& sceneName, double frameMilliseconds) {
    JsonLine line;
    line.Field("frame", static_cast<std::int32_t>(frame));
    line.Field("scene", std::string_view(sceneName));
    WriteGameState(line, gameState);
    line.Field("ms", frameMilliseconds);
    file << line.Finish() << '\n' << std::flush;
}

} // namespace Automation

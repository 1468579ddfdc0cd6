/*
 * Turns the running game into one JSON object per frame and appends it to the trace file.
 * WriteFrame builds a single JsonLine and hands it to the helpers in a fixed order, each adding
 * its own fields or nested object. The helpers only read: they take the global game state, the
 * running player, the element storage and the effect manager as the frame left them. What does not
 * exist at that moment is either written as null or left out, depending on the field.
 */
#include "app/automation/trace_writer.hpp"

#include "app/automation/json_line.hpp"
#include "app/stages/assistant_words.hpp"
#include "engine/platform/process_memory.hpp"
#include "game/adversary/boss.hpp"
#include "game/effect/effect_manager.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/game_state.hpp"
#include "game/player/player.hpp"

#include <optional>
#include <string>

namespace Automation {
namespace {

// The fields come from the state passed in, apart from the last one. The names are the keys a
// trace reader looks up, so renaming one changes the trace's format.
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
    // Only the number of saved words is traced, not the words themselves.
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
    // This flag lives outside GameState but is reported in the same object.
    line.Field("drawStageObjects", drawStageObjects);
    line.EndObject();
}

// The common end of the overloads below: whatever the element type, the base class gives the size,
// written as an unsigned 64-bit number.
void WriteCount(JsonLine& line, std::string_view name, const ElementListBase& list) {
    line.Field(name, static_cast<std::uint64_t>(list.Size()));
}

template <typename T>
void WriteListCount(JsonLine& line, std::string_view name, const std::optional<ElementList<T>>& list) {
    // A list the stage never made leaves its field out, while one that is made but empty writes 0,
    // so a reader can tell the two apart.
    if (list) {
        WriteCount(line, name, *list);
    }
}

template <typename T>
void WriteListCount(JsonLine& line, std::string_view name,
                    const std::optional<FlaggedElementList<T>>& flagged) {
    // The counted elements sit in the wrapper's inner list; its flag is not traced.
    if (flagged) {
        WriteCount(line, name, flagged->list);
    }
}

// Elements made during a pass wait in `pending` only until the pass ends, so a waiting count
// shows up only in the rare frame that ends with one.
template <typename T>
void WriteListCount(JsonLine& line, std::string_view name, const std::optional<ElementListPair<T>>& pair) {
    // With 5 live and 2 waiting enemies this would write "enemies" as 5 and "enemiesPending" as 2;
    // with none waiting, only the first.
    if (!pair) {
        return;
    }
    WriteCount(line, name, pair->live);
    if (!pair->pending.IsEmpty()) {
        WriteCount(line, std::string(name) + "Pending", pair->pending);
    }
}

// The live elements of every list the running stage made, under the list's name; null outside
// play, where there is no element storage.
void WriteElementCounts(JsonLine& line) {
    // The storage is looked up anew for each line, since it comes and goes with play.
    const CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr) {
        line.NullField("counts");
        return;
    }
    line.BeginObject("counts");
    WriteListCount(line, "layers", storage->layers);
    WriteListCount(line, "materials", storage->materials);
    WriteListCount(line, "items", storage->items);
    WriteListCount(line, "silhouetteObjects", storage->silhouetteObjects);
    WriteListCount(line, "enemies", storage->enemies);
    WriteListCount(line, "bosses", storage->bosses);
    // The hits are reported only beside a boss list, so a stage without one has neither field.
    if (storage->bosses) {
        line.Field("bossHits", BossHitsSoFar());
    }
    WriteListCount(line, "haribote", storage->haribote);
    WriteListCount(line, "checkPoints", storage->checkPoints);
    WriteListCount(line, "breakObjects", storage->breakObjects);
    // Effects are counted by their own manager rather than the storage, and the field is missing
    // while there is no manager.
    if (const EffectManager* effects = EffectManager::Instance()) {
        line.Field("effects", static_cast<std::int32_t>(effects->Count()));
    }
    line.EndObject();
}

// Where the player stands and what it does; null outside play.
void WritePlayer(JsonLine& line) {
    // With no running player the key stays and holds null, so each line has a "player" entry.
    const CPlayer* player = RunningPlayer();
    if (player == nullptr) {
        line.NullField("player");
        return;
    }
    line.BeginObject("player");
    line.Field("x", player->parameter.position.x);
    line.Field("y", player->parameter.position.y);
    line.Field("z", player->parameter.position.z);
    line.Field("depthLevel", player->parameter.depthLevel);
    line.Field("stateIndex", player->parameter.stateIndex);
    // The null test comes first, so a player without hands counts as holding nothing.
    line.Field("holding", player->hands != nullptr && player->hands->IsCarrying());
    line.EndObject();
}

// The remark the assistant is showing; null while it shows none.
void WriteWord(JsonLine& line) {
    // The test is whether a word is present, not whether its number is non-zero, so word 0 would
    // still be written as 0.
    if (const std::optional<std::int32_t> word = WordBeingSpoken()) {
        line.Field("word", *word);
    } else {
        line.NullField("word");
    }
}

// Reading the process's memory costs a file read: once a second of play is enough to see growth.
constexpr int kMemorySampleFrames = 30;

// The resident memory on every kMemorySampleFrames-th frame, last so the other fields keep
// their places; a system that does not say leaves it out.
void WriteMemory(JsonLine& line, int frame) {
    // Frames 0, 30, 60 and so on pass; the first frame therefore gives a starting value to compare
    // later ones with.
    if (frame % kMemorySampleFrames != 0) {
        return;
    }
    if (const std::optional<std::int64_t> kilobytes = Karst::Platform::ResidentKilobytes()) {
        line.Field("rssKb", static_cast<std::uint64_t>(*kilobytes));
    }
}

} // namespace

// A file that cannot be opened throws nothing here: the stream goes into its failed state, which
// IsGood reports.
TraceWriter::TraceWriter(const std::filesystem::path& path) : file(path, std::ios::out | std::ios::trunc) {}

// The order of the calls is the order of the fields in the line. The cost was measured before this
// call, so the time spent writing the trace is not part of the figures on the same line.
void TraceWriter::WriteFrame(int frame, const std::string& sceneName, const FrameCost& cost) {
    JsonLine line;
    line.Field("frame", static_cast<std::int32_t>(frame));
    line.Field("scene", std::string_view(sceneName));
    WriteGameState(line, gameState);
    WritePlayer(line);
    WriteElementCounts(line);
    line.Field("ms", cost.frameMilliseconds);
    line.Field("updateMs", cost.updateMilliseconds);
    WriteWord(line);
    WriteMemory(line, frame);
    // The object is closed once, after the last helper. The newline makes each record complete by
    // itself, so the file can be read line by line while the run goes on.
    file << line.Finish() << '\n' << std::flush;
}

} // namespace Automation

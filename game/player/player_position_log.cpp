/*
 * Reads and writes a one-row CSV that holds a place for the player to start from. Reading checks
 * that the file exists, has enough cells, holds finite numbers and stays within the limits, and
 * gives up at the first failure, so a caller gets a complete log or none. Writing puts out the
 * same five columns and checks no limits.
 */
#include "game/player/player_position_log.hpp"

#include "engine/data/csv_table.hpp"

#include <array>
#include <cmath>
#include <iostream>
#include <system_error>

namespace {

// This is the column order in the file and the index into kColumnNames; kLogColumns, being last,
// is the count. WritePlayerPositionLog must add its cells in the same order.
enum LogColumn : std::size_t { kPosX, kPosY, kPosZ, kDepthLevel, kLogSpawn, kLogColumns };

constexpr std::array<const char*, kLogColumns> kColumnNames{"PosX", "PosY", "PosZ", "DepthLevel", "LogSpawn"};

bool IsFiniteNumber(const CsvCell& cell) {
    return cell.type == kCsvTypeFloat && std::isfinite(cell.value);
}

bool IsDepthLevelInRange(float value) {
    // Truncated toward zero, as the level is read; -0.5 is level 0.
    return value > -1.0f && value < static_cast<float>(kMaxLoggedDepthLevel + 1);
}

bool IsPositionInRange(const glm::vec3& position) {
    return std::abs(position.x) <= kMaxLoggedCoordinate && std::abs(position.y) <= kMaxLoggedCoordinate &&
           std::abs(position.z) <= kMaxLoggedCoordinate;
}

void Refuse(const std::filesystem::path& path, const char* reason) {
    std::cerr << "quillowby: " << path.string() << ": " << reason << "; the stage's start point is used\n";
}

CsvCell Number(float value) {
    return CsvCell{"", value, kCsvTypeFloat};
}

} // namespace

std::optional<PlayerPositionLog> ReadPlayerPositionLog(const std::filesystem::path& path) {
    // With an error code passed in, exists reports failure without throwing. A path that cannot be
    // examined then counts as missing and gives no message.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    const CsvTable table(path);
    if (table.cells.size() < kLogColumns) {
        Refuse(path, "the position log holds fewer than five cells");
        return std::nullopt;
    }
    for (std::size_t column = 0; column < kLogColumns; ++column) {
        if (!IsFiniteNumber(table.CellAt(column))) {
            Refuse(path, "a cell of the position log is not a number");
            return std::nullopt;
        }
    }
    const float level = table.CellAt(kDepthLevel).value;
    if (!IsDepthLevelInRange(level)) {
        Refuse(path, "the logged depth level is out of range");
        return std::nullopt;
    }
    PlayerPositionLog log;
    log.position = glm::vec3(table.CellAt(kPosX).value, table.CellAt(kPosY).value, table.CellAt(kPosZ).value);
    if (!IsPositionInRange(log.position)) {
        Refuse(path, "the logged position lies far outside any stage");
        return std::nullopt;
    }
    // The range test above keeps this cast defined, since converting a float that does not fit the
    // integer type is undefined behaviour. A level of 20.9 passes and becomes 20, while 21 is
    // refused.
    log.depthLevel = static_cast<std::int32_t>(level);
    log.logSpawn = table.CellAt(kLogSpawn).value;
    return log;
}

bool WritePlayerPositionLog(const PlayerPositionLog& log, const std::filesystem::path& path) {
    CsvWriter writer;
    for (const char* name : kColumnNames) {
        writer.AddColumn(CsvColumn{kCsvTypeFloat, name});
    }
    writer.AddCell(Number(log.position.x));
    writer.AddCell(Number(log.position.y));
    writer.AddCell(Number(log.position.z));
    writer.AddCell(Number(static_cast<float>(log.depthLevel)));
    writer.AddCell(Number(log.logSpawn));
    writer.CommitRow();
    return writer.Save(path);
}

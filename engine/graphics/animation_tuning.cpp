/*
 * Retimes a model's clips from a table: TuningFilePath derives the table's name from the model's,
 * and ApplyTuning writes its rows into the record's entries by position. The entries must
 * therefore already be built, in clip order.
 */
#include "engine/graphics/animation_tuning.hpp"

#include "engine/data/csv_table.hpp"
#include "engine/graphics/animation_controller_record.hpp"

#include <algorithm>
#include <iostream>

namespace Karst::DirectX::Animation {
namespace {
constexpr std::int32_t kPlayLengthColumn = 1;
constexpr std::int32_t kExtraTimeColumn = 2;
constexpr const char* kTuningEnding = ".csv";
} // namespace

std::string TuningFilePath(const std::string& modelPath) {
    // A path without a dot is kept whole, since substr accepts npos as a length.
    return modelPath.substr(0, modelPath.find('.')) + kTuningEnding;
}

void ApplyTuning(AnimationControllerRecord& record, const std::string& tuningPath) {
    const CsvTable table(tuningPath);
    const std::int32_t tunedRows = std::min(table.rowCount, record.EntryCount());
    for (std::int32_t row = 0; row < tunedRows; ++row) {
        AnimationSetEntry& entry = record.entries[static_cast<std::size_t>(row)];
        const float playLength = table.Cell(row, kPlayLengthColumn).value;
        entry.playLength = playLength;
        entry.extraTime = table.Cell(row, kExtraTimeColumn).value;
        if (playLength > 0.0f && entry.animationSet != nullptr) {
            // A clip of 2 seconds with a play length of 0.5 gets speed 4.
            entry.speed = static_cast<float>(entry.animationSet->Period()) / playLength;
        } else {
            // Only the speed is kept here; the play length and extra time from the row are already
            // stored.
            std::cerr << "quillowby: " << tuningPath << ", row " << row + 1
                      << ": a play length must be above 0; the clip keeps its speed\n";
        }
    }
    if (table.rowCount > record.EntryCount()) {
        std::cerr << "quillowby: " << tuningPath << ": " << table.rowCount << " rows for "
                  << record.EntryCount() << " clips; the rows beyond are ignored\n";
    }
}

} // namespace Karst::DirectX::Animation

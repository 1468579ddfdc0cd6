/*
 * Finds the file for a model's resource name. Both public functions go through Lookup, which tries
 * the CSV list under the data root first, then a built-in table of usual places, and last a path
 * made from the name itself. The result is relative to the data root in the built-in cases.
 */
#include "tools/baker/models/model_paths.hpp"

#include "engine/data/csv_table.hpp"

#include <map>

namespace Baker::Models {
namespace {

constexpr std::int32_t kNameColumn = 0;
constexpr std::int32_t kFileColumn = 1;

const std::map<std::string, std::string>& UsualAnimationPaths() {
    static const std::map<std::string, std::string> paths{{"Player1", "Resource/Model/Player/Player1.x"},
                                                          {"Player2", "Resource/Model/Player/Player2.x"},
                                                          {"Enemy", "Resource/Model/Enemy/Enemy.x"},
                                                          {"Boss", "Resource/Model/Boss/Boss.x"}};
    return paths;
}

const std::map<std::string, std::string>& UsualMeshPaths() {
    static const std::map<std::string, std::string> paths{{"Player", "Resource/Model/Player/PlayerMesh.x"}};
    return paths;
}

std::string Lookup(const std::filesystem::path& list, const std::string& name,
                   const std::map<std::string, std::string>& usual) {
    const CsvTable table(list);
    // The first row with this name and a file wins. A row whose file cell is empty is passed over,
    // so the search goes on and may end at the usual path.
    for (std::int32_t row = 0; row < table.rowCount; ++row) {
        if (table.Cell(row, kNameColumn).text == name && !table.Cell(row, kFileColumn).text.empty()) {
            return table.Cell(row, kFileColumn).text;
        }
    }
    const auto found = usual.find(name);
    // A name found nowhere still gets a path: "Ghost" would give Resource/Model/Ghost.x.
    return found != usual.end() ? found->second : "Resource/Model/" + name + ".x";
}

} // namespace

std::string AnimationModelPath(const std::filesystem::path& dataRoot, const std::string& name) {
    return Lookup(dataRoot / kAnimationListPath, name, UsualAnimationPaths());
}

std::string MeshModelPath(const std::filesystem::path& dataRoot, const std::string& name) {
    return Lookup(dataRoot / kMeshListPath, name, UsualMeshPaths());
}

} // namespace Baker::Models

/*
 * Turns the characters described in code into files under the data root. ModelCategory hands
 * BakeModels to the command line; it passes each character to BakeCharacter, which writes an
 * animated model, a tuning table and a palette for each animation resource, and a static mesh
 * where one is named. A single set of palette paths is shared by the whole run, so models in the
 * same folder do not write the same picture twice. Failures are collected instead of ending the
 * bake.
 */
#include "tools/baker/models/bake_models.hpp"

#include "engine/data/csv_writer.hpp"
#include "engine/graphics/animation_tuning.hpp"
#include "tools/baker/core/output_file.hpp"
#include "tools/baker/models/character.hpp"
#include "tools/baker/models/model_paths.hpp"
#include "tools/baker/models/x_file_writer.hpp"

#include <set>
#include <system_error>

namespace Baker::Models {
namespace {

/// One row per clip, in clip order: its name (not read by the game), play length, cross-fade time.
bool WriteTuningTable(const std::filesystem::path& file, const std::vector<Clip>& clips) {
    CsvWriter writer;
    writer.AddColumn({kCsvTypeString, "Clip"});
    writer.AddColumn({kCsvTypeFloat, "PlayLength"});
    writer.AddColumn({kCsvTypeFloat, "ExtraTime"});
    // Row order is clip order, so reordering a resource's clips also moves their timings. Cells
    // are added in the order of the columns declared above.
    for (const Clip& clip : clips) {
        writer.AddCell({clip.name, 0.0f, kCsvTypeString});
        writer.AddCell({"", clip.playLength, kCsvTypeFloat});
        writer.AddCell({"", clip.extraTime, kCsvTypeFloat});
        writer.CommitRow();
    }
    return writer.Save(file);
}

/// The palette goes beside every file that names it; a folder shared by two models gets it once.
bool WritePalette(const std::filesystem::path& dataRoot, const std::string& modelPath,
                  const Character& character, std::set<std::filesystem::path>& written) {
    // The texture name is taken relative to the model's folder: Resource/Model/Enemy/Enemy.x with
    // Enemy.png gives Resource/Model/Enemy/Enemy.png.
    const std::filesystem::path file = (dataRoot / modelPath).parent_path() / character.mesh.textureFile;
    // The path is recorded before the picture is written, so a failed write is not tried again for
    // a later model; the first call has already reported it.
    if (!written.insert(file).second) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return character.palette.WritePng(file);
}

bool BakeCharacter(const std::filesystem::path& dataRoot, const Character& character,
                   std::set<std::filesystem::path>& palettes) {
    bool ok = true;
    for (const AnimationResource& resource : character.resources) {
        const std::string path = AnimationModelPath(dataRoot, resource.name);
        // The write stands to the left of "&& ok" so that it runs even after an earlier failure.
        // With the operands swapped, the first failure would skip all later files.
        ok = WriteOutputFile(dataRoot / path,
                             WriteAnimatedModel(character.skeleton, character.mesh, resource.clips)) &&
             ok;
        ok = WriteTuningTable(dataRoot / Karst::DirectX::Animation::TuningFilePath(path), resource.clips) &&
             ok;
        ok = WritePalette(dataRoot, path, character, palettes) && ok;
    }
    if (!character.staticMeshName.empty()) {
        const std::string path = MeshModelPath(dataRoot, character.staticMeshName);
        ok = WriteOutputFile(dataRoot / path, WriteStaticMesh(character.mesh)) && ok;
        ok = WritePalette(dataRoot, path, character, palettes) && ok;
    }
    return ok;
}

bool BakeModels(const std::filesystem::path& dataRoot) {
    std::set<std::filesystem::path> palettes;
    bool ok = true;
    for (const Character& character : {Nurse(), Germ(), PapierMacheBoss()}) {
        ok = BakeCharacter(dataRoot, character, palettes) && ok;
    }
    return ok;
}

} // namespace
} // namespace Baker::Models

namespace Baker {

Category ModelCategory() {
    return {"models", Models::BakeModels};
}

} // namespace Baker

/*
 * Vets the text of an X file before it is imported and gives the first reason to refuse it, or
 * nothing. FaultInXText tests the header, then the depth of the braces, then walks the words and
 * hands each Mesh to ReadMesh. That function reads corners and faces first, since their counts are
 * the limits the later parts are held to. The helpers share one reader by reference, each taking
 * up where the last stopped, so they must be called in the order the file is written.
 */
#include "engine/graphics/x_text_check.hpp"

#include "engine/graphics/x_text_reading.hpp"

#include <cstddef>
#include <cstdint>

namespace Karst::DirectX::XFile {
namespace {

/// "xof 0303txt 0032": the magic word, the version, the format, the size of a float.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::string_view kMagic = "xof ";
// Four bytes of magic and four of version come first: 4 + 4 = 8.
constexpr std::size_t kFormatAt = 8;
constexpr std::string_view kTextFormat = "txt ";
constexpr std::string_view kMesh = "Mesh";
constexpr int kVectorReals = 3;
constexpr int kTexelReals = 2;
constexpr int kColourReals = 4;
constexpr int kShadeReals = 3;
constexpr int kSkinHeaderNumbers = 3;
constexpr int kMatrixReals = 16;

// The reasons start with a verb and leave the subject to whoever shows them.
constexpr const char* kUnreadableMesh = "has a mesh written in a form the game does not read";
constexpr const char* kEmptyMaterialList = "has a mesh whose material list holds no material";
constexpr const char* kCornerOutside = "has a mesh whose faces name corners it does not have";
constexpr const char* kNormalOutside = "has a mesh whose faces name normals it does not have";
constexpr const char* kWeightOutside = "has a mesh whose skin weighs corners it does not have";
constexpr const char* kSecondMaterialList = "has a mesh with more than one material list";

/// What reading one part of a mesh found: nothing wrong, or why the file is refused.
using Finding = std::optional<std::string>;

/// A run of numbers that must each lie below `limit`; `outside` when one does not.
Finding ReadIndices(XTextReading& reading, std::uint32_t count, std::uint32_t limit, const char* outside) {
    // A count of zero passes even when the limit is zero; with a limit of 4, numbers 0 to 3 pass
    // and 4 is refused.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::optional<std::uint32_t> index = reading.NextNumber();
        if (!index) {
            return kUnreadableMesh;
        }
        if (*index >= limit) {
            return outside;
        }
    }
    return std::nullopt;
}

// Checks only that the numbers are there, not their values: 24 corners of 3 reals need 72 in a
// row.
Finding ReadReals(XTextReading& reading, std::uint32_t count, int realsEach) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!reading.SkipReals(realsEach)) {
            return kUnreadableMesh;
        }
    }
    return std::nullopt;
}

// At the end of the text the word is empty, so a part cut short is refused here too.
Finding ExpectClosingBrace(XTextReading& reading) {
    return reading.NextWord() == "}" ? std::nullopt : Finding(kUnreadableMesh);
}

/// Faces as corner counts with corner numbers, each below `corners`.
Finding ReadFaces(XTextReading& reading, std::uint32_t faces, std::uint32_t corners, const char* outside) {
    for (std::uint32_t face = 0; face < faces; ++face) {
        const std::optional<std::uint32_t> count = reading.NextNumber();
        if (!count) {
            return kUnreadableMesh;
        }
        if (Finding finding = ReadIndices(reading, *count, corners, outside)) {
            return finding;
        }
        // The separator between faces may be missing, so its absence is no reason to refuse the
        // mesh.
        reading.SkipOptionalSeparator();
    }
    return std::nullopt;
}

Finding ReadMaterial(XTextReading& reading) {
    // Eleven reals in a fixed order: a colour of four, the power, then two colours of three.
    if (!reading.SkipHead() || !reading.SkipReals(kColourReals) || !reading.SkipReal() ||
        !reading.SkipReals(kShadeReals) || !reading.SkipReals(kShadeReals)) {
        return kUnreadableMesh;
    }
    for (std::string_view word = reading.NextWord(); word != "}"; word = reading.NextWord()) {
        const bool picture = word == "TextureFilename" || word == "TextureFileName" ||
                             word == "NormalmapFilename" || word == "NormalmapFileName";
        // A picture entry must hold exactly one quoted name. Other objects are passed over whole,
        // and an empty word, the end of the text, counts as a failure, which also keeps this loop
        // from running on forever.
        const bool read = picture
                              ? reading.SkipHead() && reading.SkipQuotedName() && reading.NextWord() == "}"
                              : !word.empty() && reading.SkipUnknownObject();
        if (!read) {
            return kUnreadableMesh;
        }
    }
    return std::nullopt;
}

Finding ReadMaterialList(XTextReading& reading) {
    // The first number, the list's own count of materials, must be present but its value is not
    // used; the materials are counted below as they are met. Only the second number, the count of
    // faces, is kept.
    const bool headRead = reading.SkipHead() && reading.NextNumber();
    const std::optional<std::uint32_t> faceCount = headRead ? reading.NextNumber() : std::nullopt;
    if (!faceCount) {
        return kUnreadableMesh;
    }
    for (std::uint32_t face = 0; face < *faceCount; ++face) {
        if (!reading.NextNumber()) {
            return kUnreadableMesh;
        }
    }
    reading.SkipSemicolonHere();
    int materials = 0;
    for (std::string_view word = reading.NextWord(); word != "}"; word = reading.NextWord()) {
        Finding finding;
        // A bare brace holds a reference to a material by name: one word, then the closing brace.
        // It counts as a material just as one written in place does, though the name is not looked
        // up.
        if (word == "{") {
            reading.NextWord();
            finding = ExpectClosingBrace(reading);
            ++materials;
        } else if (word == "Material") {
            finding = ReadMaterial(reading);
            ++materials;
        } else if (word != ";" && (word.empty() || !reading.SkipUnknownObject())) {
            finding = kUnreadableMesh;
        }
        if (finding) {
            return finding;
        }
    }
    // A list without materials passes only if it covers no faces, as then no face needs one.
    return materials == 0 && *faceCount > 0 ? Finding(kEmptyMaterialList) : std::nullopt;
}

// Normals have a count of their own, so the faces here are held to that and not to the number of
// corners: with 8 corners and 6 normals, a face naming normal 6 is refused.
Finding ReadNormals(XTextReading& reading, std::uint32_t faces) {
    const std::optional<std::uint32_t> normals = reading.SkipHead() ? reading.NextNumber() : std::nullopt;
    if (!normals) {
        return kUnreadableMesh;
    }
    if (Finding finding = ReadReals(reading, *normals, kVectorReals)) {
        return finding;
    }
    // A missing number compares unequal as well, so this refuses both an absent count and one that
    // differs from the mesh's faces.
    if (reading.NextNumber() != faces) {
        return kUnreadableMesh;
    }
    if (Finding finding = ReadFaces(reading, faces, *normals, kNormalOutside)) {
        return finding;
    }
    return ExpectClosingBrace(reading);
}

Finding ReadTexels(XTextReading& reading, std::uint32_t corners) {
    // There must be one texel for each corner, no more and no fewer.
    if (!reading.SkipHead() || reading.NextNumber() != corners) {
        return kUnreadableMesh;
    }
    if (Finding finding = ReadReals(reading, corners, kTexelReals)) {
        return finding;
    }
    return ExpectClosingBrace(reading);
}

Finding ReadCornerColours(XTextReading& reading, std::uint32_t corners) {
    if (!reading.SkipHead() || reading.NextNumber() != corners) {
        return kUnreadableMesh;
    }
    // Each entry names its corner before its colour. Entries may come in any order, and a corner
    // named twice is not noticed; only the range is tested.
    for (std::uint32_t i = 0; i < corners; ++i) {
        const std::optional<std::uint32_t> corner = reading.NextNumber();
        if (!corner || *corner >= corners || !reading.SkipReals(kColourReals)) {
            return kUnreadableMesh;
        }
        reading.SkipOptionalSeparator();
    }
    return ExpectClosingBrace(reading);
}

Finding ReadSkinHeader(XTextReading& reading) {
    if (!reading.SkipHead()) {
        return kUnreadableMesh;
    }
    for (int i = 0; i < kSkinHeaderNumbers; ++i) {
        if (!reading.NextNumber()) {
            return kUnreadableMesh;
        }
    }
    return ExpectClosingBrace(reading);
}

// The part runs: bone name, count, that many corner numbers, that many weights, then the bone's
// matrix.
Finding ReadSkinWeights(XTextReading& reading, std::uint32_t corners) {
    const std::optional<std::uint32_t> weights =
        reading.SkipHead() && reading.SkipQuotedName() ? reading.NextNumber() : std::nullopt;
    if (!weights) {
        return kUnreadableMesh;
    }
    if (Finding finding = ReadIndices(reading, *weights, corners, kWeightOutside)) {
        return finding;
    }
    // Weights and matrix are read as one run: 3 weights and 16 matrix numbers make 19 reals.
    for (std::uint32_t i = 0; i < *weights + kMatrixReals; ++i) {
        if (!reading.SkipReal()) {
            return kUnreadableMesh;
        }
    }
    return reading.NextWord() == ";" ? ExpectClosingBrace(reading) : Finding(kUnreadableMesh);
}

/// The mesh whose word ends at `from`, read part by part as the importer reads it. The importer
/// looks up corners, normals and skin weights by the numbers the file gives without checking
/// them, so each must name something the mesh has.
Finding ReadMesh(std::string_view text, std::size_t from) {
    // A reader of its own leaves the caller's place in the text untouched.
    XTextReading reading(text, from);
    const std::optional<std::uint32_t> corners = reading.SkipHead() ? reading.NextNumber() : std::nullopt;
    if (!corners) {
        return kUnreadableMesh;
    }
    if (Finding finding = ReadReals(reading, *corners, kVectorReals)) {
        return finding;
    }
    const std::optional<std::uint32_t> faces = reading.NextNumber();
    if (!faces) {
        return kUnreadableMesh;
    }
    if (Finding finding = ReadFaces(reading, *faces, *corners, kCornerOutside)) {
        return finding;
    }
    // A second list would add its faces' materials to the first one's, more than there are faces.
    bool materialListRead = false;
    // The optional parts may follow in any order up to the mesh's closing brace. The end of the
    // text gives an empty word, which is refused below, so a mesh without that brace cannot keep
    // the loop going.
    for (std::string_view word = reading.NextWord(); word != "}"; word = reading.NextWord()) {
        Finding finding;
        if (word == "MeshNormals") {
            finding = ReadNormals(reading, *faces);
        } else if (word == "MeshTextureCoords") {
            finding = ReadTexels(reading, *corners);
        } else if (word == "MeshVertexColors") {
            finding = ReadCornerColours(reading, *corners);
        } else if (word == "MeshMaterialList") {
            // The second list is refused unread.
            finding = materialListRead ? Finding(kSecondMaterialList) : ReadMaterialList(reading);
            materialListRead = true;
        } else if (word == "XSkinMeshHeader") {
            finding = ReadSkinHeader(reading);
        } else if (word == "SkinWeights") {
            finding = ReadSkinWeights(reading, *corners);
        } else if (word.empty() || !reading.SkipUnknownObject()) {
            finding = kUnreadableMesh;
        }
        if (finding) {
            return finding;
        }
    }
    return std::nullopt;
}

/// The deepest the braces of the text nest, counting every brace, even in comments and names.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    for (const char c : text) {
        // A stray closing brace at depth 0 is ignored. If it counted as -1, it would hide a later
        // opening one: "}{{" reaches depth 2 here, not 1.
        depth += c == '{' ? 1 : c == '}' && depth > 0 ? -1 : 0;
        if (depth > maxDepth) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> FaultInXText(std::string_view text, int maxDepth) {
    // The size is tested first, so the fixed places read from the header below lie within the
    // text.
    if (text.size() < kHeaderBytes || text.substr(0, kMagic.size()) != kMagic) {
        return "is not an X file";
    }
    if (text.substr(kFormatAt, kTextFormat.size()) != kTextFormat) {
        return "is not a text X file";
    }
    // This comes before any mesh is read, so text nested too deeply is turned away before the
    // readers below meet it.
    if (NestsDeeperThan(text, maxDepth)) {
        return "nests its objects deeper than " + std::to_string(maxDepth);
    }
    // Every word is visited, inside comments and quoted names too: wherever the importer may
    // meet a mesh, this scan meets it as well.
    XTextReading words(text, kHeaderBytes);
    // The scan goes on from just after the word Mesh, not from the end of that mesh, so a mesh
    // written inside another object or another mesh is checked in its turn.
    for (std::string_view word = words.NextWordEvenInComments(); !word.empty();
         word = words.NextWordEvenInComments()) {
        if (word == kMesh) {
            if (Finding finding = ReadMesh(text, words.Place())) {
                return finding;
            }
        }
    }
    return std::nullopt;
}

} // namespace Karst::DirectX::XFile

/*
 * Feeds small X files, written out as strings, to FaultInXText and compares the fault it names
 * with the expected one. MeshFile and MeshWithMaterials wrap the fragment under test in an
 * otherwise sound file, so that a case differs from a good file in one place. A single
 * parameterised test runs the whole table, in which an empty optional stands for a file that
 * passes. Several cases fix how the check must read numbers, comments and stray text: as the
 * importer does, even where that reading is surprising.
 */
#include "engine/graphics/x_text_check.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Karst::DirectX::XFile::FaultInXText;

// The third group of characters gives the file's form, here text; the binary and compressed cases
// change just that group, and the one cut short ends inside it.
constexpr const char* kHeader = "xof 0303txt 0032\n";
// Written with decimal points: to the importer a comma between two digits is one.
constexpr const char* kIdentity = "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0";
// Has no commas at all, so the decimal point rule cannot change its numbers.
constexpr const char* kRed = "Material Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }";

/// A file with one three-cornered mesh: its corners, its faces, then `parts`.
std::string MeshFile(const std::string& faces, const std::string& parts) {
    // The corners are fixed at three, so faces may name 0 to 2 and a 3 is already one too many.
    // The commas between corners follow a semicolon, not a digit, and so remain separators. What
    // is given as parts lands inside the mesh, after its faces.
    return std::string(kHeader) + "Frame F {\n Mesh M {\n  3; 0;0;0;, 0;1;0;, 1;0;0;;\n  " + faces + "\n  " +
           parts + "\n }\n}\n";
}

/// A file whose one-triangle mesh has a material list ending with `materials`.
std::string MeshWithMaterials(const std::string& materials) {
    // The list always announces one material for one face and gives that face material 0. With an
    // empty argument the announced material is therefore missing, which is the empty list fault.
    return MeshFile("1; 3;0,1,2;;", "MeshMaterialList { 1; 1; 0;; " + materials + " }");
}

// One file and the verdict expected for it; an empty fault means that the file must pass.
struct Case {
    const char* what;
    std::string text;
    std::optional<std::string> fault;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter; otherwise
// a failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Holds no state of its own and only ties the table to the test.
class XTextCheck : public ::testing::TestWithParam<Case> {};

// The whole optional is compared, so a sound file must give no fault at all, and a faulty one must
// give this exact wording.
TEST_P(XTextCheck, PassesWhatTheImporterReadsSafelyAndNamesTheTrapOtherwise) {
    EXPECT_EQ(FaultInXText(GetParam().text), GetParam().fault) << GetParam().what;
}

// Judged by the materials really found, not by the number the list announces: each list that gets
// this verdict announces one.
const std::string kEmptyList = "has a mesh whose material list holds no material";
// Expected where reading breaks off: at a list whose face count is the letter x, and at a comment
// whose word Mesh is taken for a mesh with no data after it.
const std::string kUnreadable = "has a mesh written in a form the game does not read";

// In the comma case the mesh announces two corners and "0,5" is read as 0.5, so the corners are
// (0.5, 0, 0) and (1, 1, 1), and the face's third number, 2, names a corner that is not there. In
// the stray number case the extra 0 after the face list makes the material that follows count as
// part of an unknown object, which leaves the list empty. The nesting limit includes its own
// value: 256 open braces pass and 300 do not. Surplus closing braces pass as well, since refusing
// them is left to the importer.
INSTANTIATE_TEST_SUITE_P(
    Files, XTextCheck,
    ::testing::Values(
        Case{"a material given inside the list", MeshWithMaterials(kRed), std::nullopt},
        Case{"a material named by reference", MeshWithMaterials("{ Red }"), std::nullopt},
        Case{"a mesh with normals, texels, colours and a skin",
             MeshFile("1; 3;0,1,2;;", "MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }\n"
                                      "MeshTextureCoords { 3; 0;0;, 0;1;, 1;0;; }\n"
                                      "MeshVertexColors { 3; 0;1;1;1;1;;, 1;1;1;1;1;;, 2;1;1;1;1;;; }\n"
                                      "XSkinMeshHeader { 1; 1; 1; }\n"
                                      "SkinWeights { \"F\"; 2; 0,2; 0.5,1.0e0; " +
                                          std::string(kIdentity) +
                                          ";; }\n"
                                          "VertexDuplicationIndices { 3; 3; 0,1,2; }"),
             std::nullopt},
        Case{"a list with no material", MeshWithMaterials(""), kEmptyList},
        Case{"a list holding only an object that is no material", MeshWithMaterials("Extra { 1; }"),
             kEmptyList},
        Case{"comments and an unknown object inside the list are no material",
             MeshWithMaterials("// {Red}\n # {Red}\n TextureFilename { \"{Red}\"; }"), kEmptyList},
        Case{"a material taken for part of an unknown object after a stray face number",
             MeshFile("1; 3;0,1,2;;", std::string("MeshMaterialList { 1; 1; 0, 0;; ") + kRed + " }"),
             kEmptyList},
        Case{"a second material list, whose faces' materials the importer would pile onto the first's",
             MeshFile("1; 3;0,1,2;;",
                      "MeshMaterialList { 1; 1; 0;; {Red} }\n  MeshMaterialList { 1; 1; 0;; {Red} }"),
             std::string("has a mesh with more than one material list")},
        Case{"a face naming the corner just past the last one", MeshFile("1; 3;0,1,3;;", ""),
             std::string("has a mesh whose faces name corners it does not have")},
        Case{"a face naming a normal the mesh lacks",
             MeshFile("1; 3;0,1,2;;", "MeshNormals { 1; 0;0;-1;; 1; 3;0,0,1;; }"),
             std::string("has a mesh whose faces name normals it does not have")},
        Case{"a skin weighing a corner the mesh lacks",
             MeshFile("1; 3;0,1,2;;", "SkinWeights { \"F\"; 1; 7; 1.0; " + std::string(kIdentity) + ";; }"),
             std::string("has a mesh whose skin weighs corners it does not have")},
        Case{"a material list the importer gives up on early",
             MeshFile("1; 3;0,1,2;;", "MeshMaterialList { 1; x; 0;; }"), kUnreadable},
        Case{"reals written in the importer's looser forms are read as it reads them",
             std::string(kHeader) + "Mesh M { 3; +0;0;0;, nan;1,5;0;, -1.#IND00;-INF;1e2;; 1; 3;0,1,2;; }",
             std::nullopt},
        Case{"a comma between digits is a decimal point, so the corner count comes out as the importer's",
             std::string(kHeader) + "Mesh M { 2; 0,5;0;0;, 1;1;1;; 1; 3;0,1,2;; }",
             std::string("has a mesh whose faces name corners it does not have")},
        Case{"a comment naming a mesh is read as one, as every word is",
             std::string(kHeader) + "// Mesh of the prop\n", kUnreadable},
        Case{"a mesh without a material list", MeshFile("1; 3;0,1,2;;", ""), std::nullopt},
        Case{"a binary X file", "xof 0303bin 0032\x01\x02\x03", std::string("is not a text X file")},
        Case{"a compressed X file", "xof 0303tzip0032\x01\x02\x03", std::string("is not a text X file")},
        Case{"no X file at all", "this is no model", std::string("is not an X file")},
        Case{"a header cut short", "xof 0303t", std::string("is not an X file")},
        Case{"frames nested deeper than the limit",
             std::string(kHeader) + std::string(300, '{') + std::string(300, '}'),
             std::string("nests its objects deeper than 256")},
        Case{"frames nested to the limit",
             std::string(kHeader) + std::string(256, '{') + std::string(256, '}'), std::nullopt},
        Case{"more closing braces than opening ones are the importer's to refuse",
             std::string(kHeader) + "}}} Frame F { }", std::nullopt}));

} // namespace

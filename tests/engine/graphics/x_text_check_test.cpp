#include "engine/graphics/x_text_check.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Karst::DirectX::XFile::FaultInXText;

constexpr const char* kHeader = "xof 0303txt 0032\n";

/// A one-triangle mesh whose material list ends with `materials`.
std::string MeshWithMaterials(const std::string& materials) {
    return std::string(kHeader) + R"(Frame F {
 Mesh M {
  3; 0;0;0;, 0;1;0;, 1;0;0;;
  1; 3;0,1,2;;
  MeshMaterialList { 1; 1; 0;; )" +
           materials + R"( }
 }
}
)";
}

struct Case {
    const char* what;
    std::string text;
    std::optional<std::string> fault;
};

class XTextCheck : public ::testing::TestWithParam<Case> {};

TEST_P(XTextCheck, PassesWhatTheImporterReadsSafelyAndNamesTheTrapOtherwise) {
    EXPECT_EQ(FaultInXText(GetParam().text), GetParam().fault) << GetParam().what;
}

const std::string kEmptyList = "has a mesh whose material list holds no material";

INSTANTIATE_TEST_SUITE_P(
    Files, XTextCheck,
    ::testing::Values(
        Case{"a material given inside the list",
             MeshWithMaterials("Material Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }"), std::nullopt},
        Case{"a material named by reference",
             std::string(kHeader) + "Material Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }\n" +
                 MeshWithMaterials("{ Red }").substr(17),
             std::nullopt},
        Case{"a list with no material", MeshWithMaterials(""), kEmptyList},
        Case{"a list holding only an object that is no material", MeshWithMaterials("Extra { 1; }"),
             kEmptyList},
        Case{"comments and an unknown object inside the list are no material",
             MeshWithMaterials("// {Red}\n # {Red}\n TextureFilename { \"{Red}\"; }"), kEmptyList},
        Case{"a material taken for part of an unknown object after a stray face number",
             std::string(kHeader) +
                 "Mesh M { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;\n"
                 " MeshMaterialList { 1; 1; 0, 0;; Material Cloth { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; } } }",
             kEmptyList},
        Case{"a material list the importer gives up on early",
             MeshWithMaterials("").replace(MeshWithMaterials("").find("1; 1;"), 5, "1; x;"), std::nullopt},
        Case{"an empty material list is refused even inside a comment, as every word is read",
             std::string(kHeader) + "// MeshMaterialList { 1; 1; 0;; }\nFrame F { }", kEmptyList},
        Case{"a mesh without a material list",
             std::string(kHeader) + "Mesh M { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }", std::nullopt},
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

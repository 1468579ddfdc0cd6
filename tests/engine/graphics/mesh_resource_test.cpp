/*
 * Checks how X model files become cached meshes and how mesh instances draw and share them. Models
 * are written as text into a temporary folder and loaded through the mesh cache. The loading tests
 * run on a headless device and look at the resulting vertices, subsets, materials and error
 * reports. The drawing tests run on a recording device and look at the draws, shader calls and
 * destroyed handles. A picture has to be on disk before its model is acquired, because acquiring
 * the model also loads its pictures.
 */
#include "engine/graphics/mesh_instance.hpp"
#include "engine/graphics/mesh_resource.hpp"
#include "engine/graphics/mesh_resource_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "graphics_test_support.hpp"
#include "tests/support/float_expectations.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using Karst::DirectX::MeshVertex;
using Karst::Platform::kNoTexture;

// A prop of two triangles in a frame moved to (0, 2, 5): the left one red with a picture, the
// right one half-transparent blue without. The file is left-handed with v = 0 at the top.
std::string PropFile(const std::string& redTexture) {
    // The raw string is closed and reopened around the picture name, which lands between the
    // quotes of TextureFilename. The last four matrix numbers move the frame, so corner (-1, -1,
    // 3) ends up at (-1, 1, 8). The material list gives face 0 to Red, referred to by name, and
    // face 1 to Blue, defined in place; these become subsets 0 and 1.
    return R"(xof 0303txt 0032
Material Red {
 1.0;0.0;0.0;1.0;;
 8.0;
 0.2;0.2;0.2;;
 0.0;0.0;0.0;;
 TextureFilename { ")" +
           redTexture + R"("; }
}
Frame Prop {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,2.0,5.0,1.0;; }
 Mesh PropMesh {
  4;
  -1.0;-1.0;3.0;,
  -1.0;1.0;3.0;,
  1.0;1.0;3.0;,
  1.0;-1.0;3.0;;
  2;
  3;0,1,2;,
  3;0,2,3;;
  MeshTextureCoords { 4; 0.0;1.0;, 0.0;0.0;, 1.0;0.0;, 1.0;1.0;; }
  MeshMaterialList {
   2;
   2;
   0,
   1;;
   {Red}
   Material Blue {
    0.0;0.0;1.0;0.5;;
    1.0;
    0.0;0.0;0.0;;
    0.0;0.0;0.0;;
   }
  }
 }
}
)";
}

class StaticMeshes : public ::testing::Test {
protected:
    // Four backslashes in the C++ literal are two in the file, which the X format reads as one
    // escaped backslash. The tests that call this without an argument thus also cover the
    // conversion of the path separator.
    std::string WriteProp(const std::string& redTexture = "tex\\\\red.png") {
        std::filesystem::create_directories(folder.path / "models");
        return folder.Write("models/prop.x", PropFile(redTexture)).string();
    }

    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    TempFolder folder;
};

TEST_F(StaticMeshes, EachMaterialMakesASubsetWithItsColourAndThePictureBesideTheModel) {
    WritePlainPicture(folder.path / "models" / "tex" / "red.png", 4, 4, {255, 0, 0, 255});
    const std::string path = WriteProp();
    const auto* mesh = services.meshes->Acquire(path);
    ASSERT_NE(mesh->mesh, Karst::Platform::kNoMesh);
    // The counts are asserted, not merely expected, because the lines below index into these
    // arrays and would read past the end if a subset were missing.
    ASSERT_EQ(mesh->materialCount, 2);
    ASSERT_EQ(mesh->subsets.size(), 2u);
    // The subsets lie one after the other in the shared index buffer: indices 0 to 2 are the red
    // triangle and 3 to 5 the blue one.
    EXPECT_EQ(mesh->subsets[0].firstIndex, 0);
    EXPECT_EQ(mesh->subsets[0].indexCount, 3);
    EXPECT_EQ(mesh->subsets[1].firstIndex, 3);
    EXPECT_EQ(mesh->subsets[1].indexCount, 3);

    EXPECT_EQ(mesh->materials[0].diffuse, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh->materials[1].diffuse, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(mesh->materials[1].ambient, mesh->materials[1].diffuse) << "ambient follows diffuse";
    EXPECT_FLOAT_EQ(mesh->materials[0].power, 8.0f);

    // The file's backslash becomes a slash, joined with the model's folder.
    EXPECT_EQ(mesh->texturePaths[0], folder.path.string() + "/models/tex/red.png");
    EXPECT_EQ(mesh->texturePaths[1], "");
    EXPECT_NE(mesh->textures[0], kNoTexture);
    EXPECT_EQ(mesh->textures[1], kNoTexture);
}

TEST_F(StaticMeshes, TheFilesLeftHandedNumbersArriveUnchangedWithTheFramePlacementApplied) {
    const auto* mesh = services.meshes->Acquire(WriteProp());
    ASSERT_EQ(mesh->indices.size(), 6u);
    // The red triangle in the file's order: corners 0, 1, 2 at z = 3, moved by (0, 2, 5).
    const MeshVertex& a = mesh->vertices[mesh->indices[0]];
    // Corners are looked up through the index buffer, so the test depends on the order in which a
    // triangle names its corners and not on how the importer arranges the vertices.
    const MeshVertex& b = mesh->vertices[mesh->indices[1]];
    const MeshVertex& c = mesh->vertices[mesh->indices[2]];
    // The file has no normals, so the one tested below is computed from these corners. The edges b
    // - a = (0, 2, 0) and c - a = (2, 2, 0) have the cross product (0, 0, -4), which points to -z.
    // Mirroring an axis or reversing the corners would turn it round.
    ExpectNear(a.position, {-1, 1, 8});
    ExpectNear(b.position, {-1, 3, 8});
    ExpectNear(c.position, {1, 3, 8});
    EXPECT_EQ(a.texCoord, glm::vec2(0, 1)) << "v = 1 at the bottom corner, as in the file";
    EXPECT_EQ(b.texCoord, glm::vec2(0, 0));
    EXPECT_EQ(c.texCoord, glm::vec2(1, 0));
    // Clockwise seen from -z, the left-handed front; the normal faces the viewer at -z.
    EXPECT_LT(a.normal.z, -0.99f);
}

// The given normal (0, 0.6, -0.8) has length 1 but leans away from the face's own direction, (0,
// 0, -1). A loader that recomputed normals would therefore be caught.
TEST_F(StaticMeshes, AFilesOwnNormalsAreKeptAsTheFileGivesThem) {
    const std::string path = folder
                                 .Write("tilted.x", R"(xof 0303txt 0032
Mesh Tilted {
 3;
 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;;
 1;
 3;0,1,2;;
 MeshNormals { 1; 0.0;0.6;-0.8;; 1; 3;0,0,0;; }
}
)")
                                 .string();
    const auto* mesh = services.meshes->Acquire(path);
    ASSERT_EQ(mesh->vertices.size(), 3u);
    ExpectNear(mesh->vertices[0].normal, {0.0f, 0.6f, -0.8f});
    EXPECT_EQ(mesh->materialCount, 1) << "a mesh without materials gets the default one";
    EXPECT_EQ(mesh->materials[0].diffuse, Karst::DirectX::kDefaultMaterialDiffuse);
}

TEST_F(StaticMeshes, AMissingPictureIsReportedWithTheModelPathAndLeftOut) {
    const std::string path = WriteProp("tex\\\\absent.png");
    ::testing::internal::CaptureStderr();
    // Capturing has to start before this call, since the report is written while the model loads.
    const auto* mesh = services.meshes->Acquire(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("テクスチャの読み込みに失敗しました"), std::string::npos) << said;
    EXPECT_NE(said.find(path), std::string::npos) << "captioned with the model's path: " << said;
    EXPECT_EQ(mesh->textures[0], kNoTexture);
    EXPECT_NE(mesh->mesh, Karst::Platform::kNoMesh) << "the mesh itself still loads";
}

// Even for a failed load Acquire returns an object, without mesh or subsets, and keeps it under
// its path. Callers can therefore draw the result without checking for null.
TEST_F(StaticMeshes, AnUnreadableModelIsReportedAndCachedEmpty) {
    // Not an X file at all: Assimp 5.2 leaks a little on a truncated one, which ASan would report.
    const std::string path = folder.Write("broken.x", "this is no model").string();
    ::testing::internal::CaptureStderr();
    auto* mesh = services.meshes->Acquire(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Xファイルの読み込みに失敗しました"), std::string::npos) << said;
    EXPECT_EQ(mesh->mesh, Karst::Platform::kNoMesh);
    EXPECT_TRUE(mesh->subsets.empty());
    EXPECT_EQ(services.meshes->Find(path), mesh);
    mesh->Draw(); // nothing to draw, and no harm
}

// Damaged models on which the importer itself crashes or aborts, and what the player is told.
struct DamagedModel {
    const char* what;
    // Placed after the three corners and before the closing brace of the mesh, so it has to supply
    // the face list itself.
    const char* meshBody;
    // A part of the expected report; it is searched for in the text, so the words around it may
    // change freely.
    const char* reason;
};

// Takes the services and the folder from StaticMeshes and adds the parameter, so each damaged
// model gets a fresh cache.
class DamagedModels : public StaticMeshes, public ::testing::WithParamInterface<DamagedModel> {};

TEST_P(DamagedModels, AreRefusedWithAReasonInsteadOfEndingTheGame) {
    const std::string path =
        folder
            .Write("damaged.x", std::string("xof 0303txt 0032\nMesh M {\n 3; 0;0;0;, 0;1;0;, 1;0;0;;\n") +
                                    GetParam().meshBody + "\n}\n")
            .string();
    ::testing::internal::CaptureStderr();
    auto* mesh = services.meshes->Acquire(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The path with a colon after it shows that the report names the file and then gives a reason,
    // which the next check looks for.
    EXPECT_NE(said.find(path + ": "), std::string::npos) << GetParam().what << ": " << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << GetParam().what << ": " << said;
    EXPECT_EQ(mesh->mesh, Karst::Platform::kNoMesh);
}

// The mesh has three corners, numbered 0 to 2. The first case announces one material but supplies
// none, the second has a second face with zero corners, and the third names corner 3, one past the
// end.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedModels,
    ::testing::Values(DamagedModel{"a material list without a material",
                                   " 1; 3;0,1,2;;\n MeshMaterialList { 1; 1; 0;; }",
                                   "has a mesh whose material list holds no material"},
                      DamagedModel{"a face without corners", " 2; 3;0,1,2;, 0;;", "mNumIndices is 0"},
                      DamagedModel{"a face naming the corner past the last", " 1; 3;0,1,3;;",
                                   "has a mesh whose faces name corners it does not have"}));

class MeshDrawing : public ::testing::Test {
protected:
    MeshDrawing() {
        auto owned = std::make_unique<RecordingDevice>();
        // The pointer is taken before ownership moves into the services, and stays valid just as
        // long as they live.
        device = owned.get();
        services = std::make_unique<GraphicsServices>(std::move(owned));
        WritePlainPicture(folder.path / "models" / "tex" / "red.png", 4, 4, {255, 0, 0, 255});
        path = folder.Write("models/prop.x", PropFile("tex\\\\red.png")).string();
    }

    TempFolder folder;
    RecordingDevice* device = nullptr;
    // Declared after the folder and so destroyed before it. Instances made inside a test are local
    // to its body and go earlier still, while the cache they release their mesh to exists.
    std::unique_ptr<GraphicsServices> services;
    std::string path;
};

TEST_F(MeshDrawing, WithoutAShaderEachSubsetIsDrawnAtTheWorldMatrixWithItsPicture) {
    Karst::DirectX::Mesh::Instance prop;
    prop.Load(path);
    prop.SetPosition({4, 5, 6});
    prop.Draw();
    const auto* mesh = services->meshes->Find(path);
    ASSERT_EQ(device->draws.size(), 2u);
    // Compared with the instance's own matrix, so the test shows that the placement reached the
    // device without repeating how it is computed.
    EXPECT_EQ(device->draws[0].world, prop.world);
    EXPECT_EQ(device->draws[0].texture, mesh->textures[0]);
    EXPECT_EQ(device->draws[0].meshIndexCount, 3);
    EXPECT_EQ(device->draws[1].texture, kNoTexture);
    EXPECT_EQ(device->draws[1].meshFirstIndex, 3);
    EXPECT_EQ(device->GetTexture(), kNoTexture) << "stage 0 is left empty";
}

TEST_F(MeshDrawing, WithAShaderTheSubsetsAreDrawnInsideOnePassWithTheirColours) {
    LoggingShader shader;
    Karst::DirectX::Mesh::Instance prop;
    prop.Load(path);
    prop.shader = &shader;
    prop.drawPass = 2;
    prop.Draw();
    const auto* mesh = services->meshes->Find(path);
    const std::string redTexture = std::to_string(mesh->textures[0]);
    // The order matters: the world matrix is set before the pass begins, and each subset sets its
    // colour and then its texture within it. The blue subset still sets texture 0, since otherwise
    // the red picture would stay bound for it.
    EXPECT_EQ(shader.calls,
              (std::vector<std::string>{"SetWorld", "Begin 2", "SetDiffuse 1.000000 1.000000",
                                        "SetTexture " + redTexture, "SetDiffuse 0.000000 0.500000",
                                        "SetTexture 0", "End"}));
    // The shader only sets state; the geometry still goes to the device, one draw per subset.
    EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(MeshDrawing, ADrawableWithoutAShaderIsNotDrawnThroughTheShaderAnotherOneLeftOnTheMesh) {
    LoggingShader shader;
    Karst::DirectX::Mesh::Instance shaded;
    Karst::DirectX::Mesh::Instance plain;
    shaded.Load(path);
    plain.Load(path);
    shaded.shader = &shader;
    shaded.Draw();
    // Clears what the shaded instance logged, so whatever appears afterwards must come from the
    // plain one, which shares its mesh.
    shader.calls.clear();
    plain.SetPosition({7, 0, 0});
    plain.Draw();
    EXPECT_TRUE(shader.calls.empty()) << "the plain mesh goes to the device, at its own place";
    ASSERT_EQ(device->draws.size(), 4u);
    // Draws 0 and 1 belong to the shaded instance and 2 and 3 to the plain one, whose different
    // position makes its matrix recognisable.
    EXPECT_EQ(device->draws[2].world, plain.world);
}

TEST_F(MeshDrawing, InstancesShareOneMeshAndTheLastToGoDeletesIt) {
    auto first = std::make_unique<Karst::DirectX::Mesh::Instance>();
    auto second = std::make_unique<Karst::DirectX::Mesh::Instance>();
    first->Load(path);
    second->Load(path);
    EXPECT_EQ(first->resource, second->resource);
    EXPECT_EQ(first->resource->useCount, 2);
    // The handle is noted now because the cache entry is gone once the second instance lets go.
    const auto meshHandle = services->meshes->Find(path)->mesh;
    first.reset();
    EXPECT_TRUE(device->destroyedMeshes.empty());
    second.reset();
    EXPECT_EQ(services->meshes->Find(path), nullptr);
    EXPECT_EQ(device->destroyedMeshes, (std::vector<Karst::Platform::MeshId>{meshHandle}));
}

TEST_F(MeshDrawing, ReloadingTheSameNameKeepsTheLoadedMesh) {
    Karst::DirectX::Mesh::Instance prop;
    prop.Load(path);
    const auto* loaded = prop.resource;
    prop.Load(path);
    EXPECT_EQ(prop.resource, loaded);
    // The count stays at 1, so the second Load added no user. Nothing was destroyed either, which
    // rules out releasing first: that would have brought the count to 0 and deleted the mesh.
    EXPECT_EQ(prop.resource->useCount, 1);
    EXPECT_TRUE(device->destroyedMeshes.empty());
}

TEST_F(MeshDrawing, AnInvisibleOrEmptyDrawableDrawsNothing) {
    // Has no resource at all, whereas the hidden one below has a mesh and is held back by its flag
    // alone.
    Karst::DirectX::Mesh::Instance empty;
    empty.Draw();
    Karst::DirectX::Mesh::Instance hidden;
    hidden.Load(path);
    hidden.visible = false;
    hidden.Draw();
    EXPECT_TRUE(device->draws.empty());
}

} // namespace

// The cost of a stage-sized frame: 200 textured boards in 10 depth levels drawn through the
// depth-of-field shader (silhouettes in front, plain at the player's level, faded behind) and
// three skinned characters, with the scene capture, the half-size blur chain and the
// composite, at 1024 x 768. Compare
// with EmptyFrame of frame_bench.cpp, measured in the same run.

#include "bench_support.hpp"
#include "engine/graphics/animation_instance.hpp"
#include "engine/graphics/animation_playback.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/board_polygon.hpp"
#include "engine/graphics/camera_manager.hpp"
#include "engine/graphics/depth_of_field.hpp"
#include "engine/graphics/device_manager.hpp"
#include "engine/platform/effect.hpp"
#include "engine/platform/game_window.hpp"
#include "engine/platform/gl_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <glm/ext/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// With 10 levels this gives 20 boards to a level.
constexpr int kBoards = 200;
constexpr int kLevels = 10;
constexpr int kCharacters = 3;

using Karst::DirectX::Primitive::BoardVertex;

// A character stand-in: a strip of 40 quads up a chain of four bones, each bone turning back
// and forth, so skinning and two-track sampling cost what a character's would.
std::string CharacterModel() {
    // The parts of the text .x file are gathered separately and joined at the end, because the
    // format wants each count ahead of its list and the bone counts are known only after the loop
    // over the rows.
    std::string vertices;
    std::string faces;
    std::string faceMaterials;
    std::string weights[4];
    std::string indices[4];
    int counts[4] = {};
    // 41 rows of two vertices bound 40 quads: 82 vertices and 80 triangles, from y = 0 up to y =
    // 8.
    constexpr int kRows = 41;
    for (int row = 0; row < kRows; ++row) {
        const float y = static_cast<float>(row) * 0.2f;
        // Each vertex closes with its own semicolon; then a comma leads to the next one, or a
        // second semicolon ends the list.
        vertices += std::to_string(-0.5f) + ";" + std::to_string(y) + ";0.0;, " + std::to_string(0.5f) + ";" +
                    std::to_string(y) + ";0.0;" + (row + 1 < kRows ? ", " : ";\n");
        // Ten rows to a bone. The min gives row 40 to the last bone too, which therefore holds 22
        // vertices while the others hold 20.
        const int bone = std::min(row / 10, 3);
        for (int side = 0; side < 2; ++side) {
            // Row r owns vertices 2r (left) and 2r + 1 (right), in the order written above. Each
            // is bound to a single bone at full weight.
            indices[bone] += (counts[bone] > 0 ? "," : "") + std::to_string(row * 2 + side);
            weights[bone] += (counts[bone] > 0 ? "," : "") + std::string("1.0");
            ++counts[bone];
        }
        if (row + 1 < kRows) {
            faceMaterials += row > 0 ? ",0,0" : "0,0";
            const int a = row * 2;
            // Both triangles of a quad wind the same way: row 0 gives 0,2,1 and 1,2,3. The last
            // quad starts at row 39, hence row + 2 in the test for the separator.
            faces += "3;" + std::to_string(a) + "," + std::to_string(a + 2) + "," + std::to_string(a + 1) +
                     ";, 3;" + std::to_string(a + 1) + "," + std::to_string(a + 2) + "," +
                     std::to_string(a + 3) + ";" + (row + 2 < kRows ? ", " : ";\n");
        }
    }
    const char* names[4] = {"B0", "B1", "B2", "B3"};
    std::string frames;
    std::string closing;
    for (int bone = 0; bone < 4; ++bone) {
        // Each frame is left open so that the next one nests inside it, and the braces in
        // `closing` shut all four. Every bone after the first sits 2.0 above its parent, the
        // height of ten rows.
        frames += std::string("Frame ") + names[bone] +
                  " { FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0," +
                  (bone == 0 ? "0.0" : "2.0") + ",0.0,1.0;; }\n";
        closing += "}\n";
    }
    std::string skin;
    for (int bone = 0; bone < 4; ++bone) {
        // The offset matrix brings the mesh into the bone's own space. B3 rests at y = 6 and so
        // gets -6; the two cancel, and the strip keeps its shape while no bone is turned. A change
        // to the bone spacing has to be made in both places.
        skin += std::string("SkinWeights { \"") + names[bone] + "\"; " + std::to_string(counts[bone]) + "; " +
                indices[bone] + "; " + weights[bone] +
                "; 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0," +
                std::to_string(-2.0f * static_cast<float>(bone)) + ",0.0,1.0;; }\n";
    }
    std::string clips = "AnimTicksPerSecond { 30; }\nAnimationSet Sway {\n";
    for (int bone = 0; bone < 4; ++bone) {
        // Rotation keys, as quaternions with w first: cos 15 and sin 15 degrees make a turn of 30
        // degrees about z at tick 15, undone by tick 30, so one sway lasts a second. Because the
        // bones are nested the turns add up, reaching 120 degrees at B3.
        clips += std::string("Animation { {") + names[bone] +
                 "} AnimationKey { 0; 3; 0;4;1.0,0.0,0.0,0.0;;, 15;4;0.9659258,0.0,0.0,0.2588190;;, "
                 "30;4;1.0,0.0,0.0,0.0;;; } }\n";
    }
    clips += "}\n";
    // Root holds both the bone chain and the Skin frame with the mesh. The three braces after the
    // skin weights close Mesh, Skin and Root, which leaves the animation at the top level.
    return "xof 0303txt 0032\nFrame Root { FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, "
           "0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n" +
           frames + closing +
           "Frame Skin { FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, "
           "0.0,0.0,0.0,1.0;; }\nMesh Strip {\n" +
           std::to_string(kRows * 2) + ";\n" + vertices + std::to_string((kRows - 1) * 2) + ";\n" + faces +
           "MeshMaterialList { 1; " + std::to_string((kRows - 1) * 2) + "; " + faceMaterials +
           ";; Material Ink { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }\n" +
           "XSkinMeshHeader { 1; 1; 4; }\n" + skin + "}\n}\n}\n" + clips;
}

/// A 64 x 64 picture with a soft checker, standing in for a stage piece.
Karst::Platform::Image BoardPicture() {
    Karst::Platform::Image image{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            // Appended row by row as RGBA in squares of 8 x 8 pixels, fully opaque, for 64 * 64 *
            // 4 = 16,384 bytes in all.
            image.rgba.insert(image.rgba.end(),
                              {std::uint8_t(light ? 230 : 120), std::uint8_t(light ? 180 : 90),
                               std::uint8_t(light ? 160 : 70), 255});
        }
    }
    return image;
}

void StageFrame(benchmark::State& state) {
    Karst::Platform::SetMessageBoxesEnabled(false);
    std::filesystem::current_path(QUILLOWBY_DATA_ROOT);
    // Locals are destroyed in reverse order, so the window declared here outlives the manager, the
    // shader and the characters. Keep the shader declared before the characters, which hold a
    // plain pointer to it.
    auto window = Karst::Platform::GameWindow::Open("bench", kWidth, kHeight, false);
    if (window == nullptr) {
        state.SkipWithError("no display (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Karst::DirectX::Manager manager;
    Karst::Platform::GlRenderDeviceFactory factory(window.get(), kWidth, kHeight, false);
    if (!manager.CreateDevice(false, factory, kWidth, kHeight)) {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }
    Karst::Platform::RenderDevice& device = *Karst::DirectX::Manager::context.device;
    Karst::DirectX::Camera::Manager camera;
    camera.Init();
    camera.eye = {0, 5, -40};
    camera.lookAt = {0, 5, 0};
    camera.Update();
    Karst::DirectX::Shader::DepthOfField shader;
    if (!shader.Load()) {
        state.SkipWithError("the depth-of-field effect does not load");
        return;
    }
    Karst::Platform::Effect& effect = *shader.GetEffect();
    // These values are set once for the whole run; the board loop changes only g_fDepthZ. The
    // active depth equals the z = 2 at which the characters are placed.
    effect.SetFloat("g_fActiveDepthZ", 2.0f);
    effect.SetFloat("g_fLayerDistance", 1.0f);
    effect.SetVector("g_v4BGColor", {1.0f, 0.7f, 0.7f, 1.0f});
    effect.SetInt("DRAW_BG_LAYER_NUM", kLevels);
    const auto texture = device.CreateTexture(BoardPicture());
    Karst::DirectX::Animation::ResourceManager models;
    const std::filesystem::path modelPath =
        std::filesystem::temp_directory_path() / "quillowby-bench-character.x";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first Load reads it.
    std::ofstream(modelPath) << CharacterModel();
    std::vector<std::unique_ptr<Karst::DirectX::Animation::Instance>> characters;
    for (int i = 0; i < kCharacters; ++i) {
        auto character = std::make_unique<Karst::DirectX::Animation::Instance>();
        character->Load(modelPath.string());
        character->autoDraw = false;
        character->shader = &shader;
        character->drawPass = Karst::DirectX::Shader::DepthOfField::kSkinnedPass;
        character->SetPosition({static_cast<float>(i) * 6 - 6, 0, 2});
        characters.push_back(std::move(character));
    }
    // Load's outcome is judged here, before any timing. Looking at the first character is enough
    // to stand for all three, as they load the same file.
    if (characters.front()->controllerRecord == nullptr ||
        characters.front()->controllerRecord->EntryCount() == 0) {
        state.SkipWithError("the character model does not load");
        return;
    }

    const auto drawStage = [&] {
        for (int board = 0; board < kBoards; ++board) {
            const int level = board % kLevels;
            // Board 37, for example, is on level 7: pass 2, z = 9 - 7 = 2, column 17 and row 1, so
            // it stands at x = 21, y = 2. As 20 columns are twice the 10 levels, each level fills
            // two columns, ten apart.
            const int pass = level < 2 ? 1 : (level == 2 ? 0 : 2);
            const float z = static_cast<float>(kLevels - 1 - level);
            const BoardVertex fan[4] = {{-2, -2, 0, 0xFFFFFFFFu, 0, 1},
                                        {-2, 2, 0, 0xFFFFFFFFu, 0, 0},
                                        {2, 2, 0, 0xFFFFFFFFu, 1, 0},
                                        {2, -2, 0, 0xFFFFFFFFu, 1, 1}};
            effect.SetFloat("g_fDepthZ", z + 0.1f);
            shader.SetWorld(glm::translate(glm::mat4(1.0f), {static_cast<float>(board % 20) * 3 - 30,
                                                             static_cast<float>(board / 20) * 2, z}));
            shader.SetTexture(texture);
            // Texture, world and pass are chosen before Begin, and each board has its own Begin
            // and End, so a frame pays for 200 separate draw calls with their state changes.
            shader.SetPass(pass);
            shader.Begin();
            device.DrawUserPrimitives(Karst::Platform::PrimitiveType::TriangleFan,
                                      Karst::DirectX::Primitive::BoardVertexLayout(), fan, 4);
            shader.End();
        }
    };

    Karst::Platform::Image lastFrame;
    // Started after all the setup, so loading the shader and the models stays out of the share of
    // the frame budget.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        device.Clear(0xFF4080FFu, 1.0f);
        if (device.BeginScene()) {
            // Boards and characters are both drawn between BeginCapture and EndCapture, and the
            // capture lies wholly within the scene.
            shader.BeginCapture();
            drawStage();
            for (const auto& character : characters) {
                character->Draw();
            }
            shader.EndCapture();
            device.EndScene();
        }
        device.Present();
    }
    // Reading the pixels back waits for the drawing still queued, so the wall time below covers
    // finished frames. This wait falls outside the benchmark's own timing, which ends with the
    // loop.
    device.ReadBackBuffer(lastFrame);
    const double wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["share_of_frame_budget"] = ShareOfFrameBudget(wallMilliseconds, state.iterations());
    device.DestroyTexture(texture);
}
// Real time counts here because drawing may run on other threads or on the GPU, which this
// thread's CPU time would miss. The summary table prints the figure as milliseconds, so the unit
// must stay.
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

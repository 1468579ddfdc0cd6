/*
 * Bakes the models into a temporary data root and checks what the engine's caches read back from
 * it. The fixture bakes once for its whole suite, then gives each test new caches and moves the
 * working folder to the baked root. Geometry checks go through PosedVertices, which poses a model
 * and skins its vertices on the CPU, and usually on to BoundsOf. The table kModelUses drives the
 * tests that loop over the characters. The ModelBake tests stand apart from the fixture and bake
 * into folders of their own to check repeatable output and failure reporting.
 */
#include "engine/data/csv_table.hpp"
#include "engine/graphics/animation_instance.hpp"
#include "engine/graphics/animation_pose.hpp"
#include "engine/graphics/animation_resource.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/animation_tuning.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/graphics/mesh_resource_manager.hpp"
#include "engine/platform/message_box.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/baker/models/bake_models.hpp"
#include "tools/baker/models/model_paths.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Animation::AnimationSet;
using Karst::DirectX::Animation::Instance;
using Karst::DirectX::Animation::MeshContainer;
using Karst::DirectX::Animation::Resource;

// The models as the game loads them: baked once into a fresh data root, read back through the
// engine's own caches with the working folder at that root, as in the game.
class BakedModels : public ::testing::Test {
protected:
    // Runs once before the first test of the fixture, since all of them only read the same baked
    // files. Message boxes go off before the bake, so an error raised from here on cannot stop an
    // unattended run to wait for a click.
    static void SetUpTestSuite() {
        Karst::Platform::SetMessageBoxesEnabled(false);
        folder = std::make_unique<TempFolder>();
        // The result is only stored here. SetUp asserts it, so a failed bake fails each test by
        // name.
        baked = Baker::ModelCategory().bake(folder->path);
    }
    // Runs after the last TearDown, when the working folder has already been moved back out of
    // this one.
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running against files that were not
        // baked.
        ASSERT_TRUE(baked);
        // The working folder belongs to the whole process, so the old one must be noted before the
        // change for TearDown to restore.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder->path);
        // New caches for each test: a pose that one test leaves in a model's frames does not reach
        // the next test.
        animations = std::make_unique<Karst::DirectX::Animation::ResourceManager>();
        meshes = std::make_unique<Karst::DirectX::Mesh::ResourceManager>();
    }
    // Drops both caches while the working folder is still the baked root, then restores the folder
    // for whatever runs next in this process.
    void TearDown() override {
        meshes.reset();
        animations.reset();
        std::filesystem::current_path(previousFolder);
    }

    /// The model of an animation resource name, loaded from the file the resource list names.
    Resource& Model(const std::string& name) {
        // Needs the cache made in SetUp, and the reference is meant for use within the same test,
        // before TearDown drops that cache.
        return *animations->Acquire(Baker::Models::AnimationModelPath(folder->path, name));
    }

    /// Every skinned vertex of the model, posed at the given time of clip number, in model space.
    std::vector<glm::vec3> PosedVertices(Resource& model, int clip, double seconds) {
        // Posing writes into the model's own frames, so each call overwrites the pose of the call
        // before. The running test makes use of this: it calls here for the pose alone and then
        // reads the frames.
        auto& hierarchy = *model.hierarchy;
        // A new controller for each call, so the result depends only on the clip and the time
        // given, not on earlier calls.
        Karst::DirectX::Animation::Controller controller(model.animationSets);
        controller.SetTrackAnimationSet(0, clip);
        // The track is put straight at the wanted time instead of being advanced to it, so calls
        // may ask for times in any order.
        controller.SetTrackPosition(0, seconds);
        // ApplyPose must come first: it gives the frames their sampled pose, and UpdateFrames then
        // works out the combined matrices from frame 0 down. The identity as the parent matrix
        // keeps the result in model space.
        Karst::DirectX::Animation::ApplyPose(controller, hierarchy);
        model.UpdateFrames(0, glm::mat4(1.0f));
        std::vector<glm::vec3> placed;
        for (const MeshContainer& container : hierarchy.meshContainers) {
            for (std::size_t v = 0; v < container.vertices.size(); ++v) {
                // Only the first influence is read, and its weight is not applied: the vertex
                // follows that one bone fully. This equals the full blend when a single bone holds
                // the vertex. The slot must name a real bone, because its number is used as an
                // index.
                const auto& hold = container.influences[v][0];
                const auto& bone = container.bones[hold.bone];
                // Read the product from right to left: the offset takes the vertex from the mesh's
                // rest position into the bone's space, and the combined matrix carries it to where
                // the posed bone now is.
                const glm::mat4 skin =
                    hierarchy.frames[static_cast<std::size_t>(bone.frame)].combined * bone.offset;
                placed.push_back(glm::vec3(skin * glm::vec4(container.vertices[v].position, 1.0f)));
            }
        }
        return placed;
    }

    static std::unique_ptr<TempFolder> folder;
    // Stays false until a bake succeeds, so SetUp cannot pass without one.
    static bool baked;
    std::filesystem::path previousFolder;
    std::unique_ptr<Karst::DirectX::Animation::ResourceManager> animations;
    std::unique_ptr<Karst::DirectX::Mesh::ResourceManager> meshes;
};

std::unique_ptr<TempFolder> BakedModels::folder;
bool BakedModels::baked = false;

// Starts inside out, with low far above high, so the first point replaces both corners. With no
// points it stays that way, and the checks on size and position fail instead of passing by chance.
struct Bounds {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
};

// Works on each axis by itself, so a corner need not be one of the points: (1, 5, 0) and (-2, 3,
// 4) give low (-2, 3, 0) and high (1, 5, 4).
Bounds BoundsOf(const std::vector<glm::vec3>& points) {
    Bounds bounds;
    for (const glm::vec3& point : points) {
        bounds.low = glm::min(bounds.low, point);
        bounds.high = glm::max(bounds.high, point);
    }
    return bounds;
}

// What the tests expect of one model. Clips are known by their position in the model's animation
// sets, so reordering the clips in a model changes what these numbers mean.
struct ModelUse {
    std::string name;
    // Clips count from 0, so 7 stands for clips 0 to 6. The model may hold more clips than this,
    // but its tuning table must have exactly this many rows.
    int clipsSelected;
    // Each number is used as an index into the animation sets without a further check, so it must
    // be below their count.
    std::vector<int> loopingClips;
    std::vector<std::string> bones;
};

// Has to be defined before kModelUses, which copies it: objects in one source file are initialised
// in the order they are written.
const std::vector<std::string> kBipedBones{"Bip01_Head",       "Bip01_R_Clavicle", "Bip01_R_UpperArm",
                                           "Bip01_R_Forearm",  "Bip01_R_Thigh",    "Bip01_R_Calf",
                                           "Bip01_L_Clavicle", "Bip01_L_UpperArm", "Bip01_L_Forearm",
                                           "Bip01_L_Thigh",    "Bip01_L_Calf"};

// Which clips the characters' states select, and which of them they loop.
const std::vector<ModelUse> kModelUses{
    {"Player1", 7, {0, 1, 2, 3, 5}, kBipedBones},
    {"Player2", 7, {0, 1, 2, 3, 5}, kBipedBones},
    {"Enemy", 2, {0, 1}, {"Bip01_Spine"}},
    {"Boss", 4, {0, 1, 2, 3}, {"Bip01_Head", "Bip01_R_UpperArm", "Bip01_L_UpperArm"}},
};

// ASSERT guards what the following lines dereference or index and ends the whole test, later
// characters included. EXPECT is used where the remaining checks still make sense after a failure.
TEST_F(BakedModels, EveryCharacterLoadsWithItsBonesAndTheClipsItsStatesSelect) {
    for (const ModelUse& use : kModelUses) {
        SCOPED_TRACE(use.name);
        Resource& model = Model(use.name);
        ASSERT_NE(model.hierarchy, nullptr);
        ASSERT_FALSE(model.hierarchy->frames.empty());
        ASSERT_NE(model.animationSets, nullptr);
        EXPECT_GE(static_cast<int>(model.animationSets->size()), use.clipsSelected);
        for (const std::string& bone : use.bones) {
            EXPECT_NE(model.hierarchy->FindFrame(bone), Karst::DirectX::Animation::kNoFrame) << bone;
        }
        // The other tests take the front container as the whole character, which holds only while
        // there is exactly one.
        ASSERT_EQ(model.hierarchy->meshContainers.size(), 1u);
        const MeshContainer& skin = model.hierarchy->meshContainers.front();
        EXPECT_TRUE(skin.HasSkin());
        // PosedVertices uses this frame number as an index, so a bone left without a frame would
        // read outside the frame list.
        for (const auto& bone : skin.bones) {
            EXPECT_NE(bone.frame, Karst::DirectX::Animation::kNoFrame) << "bone " << bone.name << " is bound";
        }
        ASSERT_EQ(skin.textures.size(), 1u);
        EXPECT_FALSE(skin.texturePaths.front().empty()) << "the palette picture gives the colours";
        // A relative path is looked up from the working folder, which SetUp has set to the baked
        // root.
        EXPECT_TRUE(std::filesystem::exists(skin.texturePaths.front()));
    }
}

TEST_F(BakedModels, EverySkinnedVertexIsHeldWithWeightsAddingUpToOne) {
    for (const ModelUse& use : kModelUses) {
        SCOPED_TRACE(use.name);
        const MeshContainer& skin = Model(use.name).hierarchy->meshContainers.front();
        // Influences and vertices are matched by position in their lists, so the two must have the
        // same length.
        ASSERT_EQ(skin.influences.size(), skin.vertices.size());
        for (const auto& holds : skin.influences) {
            float sum = 0.0f;
            for (const auto& hold : holds) {
                // A slot marked kNoBone counts as nothing, whatever weight it holds. Weights of
                // 0.75 and 0.25 with the other slots empty add up to 1.
                sum += hold.bone == Karst::DirectX::Animation::kNoBone ? 0.0f : hold.weight;
            }
            ASSERT_NEAR(sum, 1.0f, 1e-5f);
        }
    }
}

TEST_F(BakedModels, TuningTablesGiveEveryClipALengthItPlaysAtItsOwnPace) {
    for (const ModelUse& use : kModelUses) {
        SCOPED_TRACE(use.name);
        Karst::DirectX::Animation::AnimationControllerRecord record;
        animations->AcquireInstance(Baker::Models::AnimationModelPath(folder->path, use.name), record);
        // One entry for each selected clip, no more and no fewer; the row count of the table
        // itself is then checked against the same number.
        ASSERT_EQ(record.EntryCount(), use.clipsSelected);
        const std::string path = Baker::Models::AnimationModelPath(folder->path, use.name);
        const CsvTable table(Karst::DirectX::Animation::TuningFilePath(path));
        EXPECT_EQ(table.rowCount, use.clipsSelected);
        for (const auto& entry : record.entries) {
            EXPECT_GT(entry.playLength, 0.0f);
            // The extra time must lie strictly inside the clip: above zero and below the play
            // length.
            EXPECT_GT(entry.extraTime, 0.0f);
            EXPECT_LT(entry.extraTime, entry.playLength);
            // The clip's own length is its play length, so a clip the game never sets the speed of
            // (the first one of a fresh controller) keeps the same pace.
            EXPECT_NEAR(entry.speed, 1.0f, 1e-4f);
        }
    }
}

TEST_F(BakedModels, LoopingClipsEndOnThePoseTheyStartWith) {
    for (const ModelUse& use : kModelUses) {
        Resource& model = Model(use.name);
        for (const int clip : use.loopingClips) {
            SCOPED_TRACE(use.name + " clip " + std::to_string(clip));
            const AnimationSet& set = (*model.animationSets)[static_cast<std::size_t>(clip)];
            // Without this, a clip with no channels would pass, as the loop below would compare
            // nothing.
            ASSERT_FALSE(set.channels.empty());
            for (const auto& channel : set.channels) {
                // Channels are compared one at a time, each at time 0 and at the set's full
                // duration. If each frame's own matrix matches, the whole skeleton matches, so no
                // pose has to be built.
                const glm::mat4 first = Karst::DirectX::Animation::SampleChannel(channel, 0.0);
                const glm::mat4 last = Karst::DirectX::Animation::SampleChannel(channel, set.duration);
                for (int c = 0; c < 4; ++c) {
                    for (int r = 0; r < 4; ++r) {
                        ASSERT_NEAR(first[c][r], last[c][r], 1e-5f) << channel.frameName;
                    }
                }
            }
        }
    }
}

TEST_F(BakedModels, EveryClipMovesTheCharacter) {
    for (const ModelUse& use : kModelUses) {
        Resource& model = Model(use.name);
        for (int clip = 0; clip < use.clipsSelected; ++clip) {
            SCOPED_TRACE(use.name + " clip " + std::to_string(clip));
            const double period = (*model.animationSets)[static_cast<std::size_t>(clip)].Period();
            const auto start = PosedVertices(model, clip, 0.0);
            float moved = 0.0f;
            // The end of the period is left out because a looping clip is back at its first pose
            // there. Three times are tried because a swinging motion can also pass through its
            // first pose halfway.
            for (const double share : {0.25, 0.5, 0.75}) {
                const auto later = PosedVertices(model, clip, period * share);
                for (std::size_t v = 0; v < start.size(); ++v) {
                    // Keeps the largest distance over all vertices and all three times, so one
                    // moving limb is enough for the clip to pass.
                    moved = std::max(moved, glm::distance(start[v], later[v]));
                }
            }
            EXPECT_GT(moved, 0.1f);
        }
    }
}

TEST_F(BakedModels, TheNurseStandsOnTheGroundAboutEightUnitsTallAndFitsHerBody) {
    // The first pose of clip 0 serves as the standing pose.
    const Bounds bounds = BoundsOf(PosedVertices(Model("Player1"), 0, 0.0));
    EXPECT_NEAR(bounds.low.y, 0.0f, 0.05f) << "feet at the origin";
    EXPECT_NEAR(bounds.high.y, 8.0f, 0.3f);
    // The body boxes are 4 units wide.
    EXPECT_GT(bounds.low.x, -2.0f);
    // A box 4 units wide around the origin reaches from -2 to 2, and both sides must stay strictly
    // inside it.
    EXPECT_LT(bounds.high.x, 2.0f);
}

TEST_F(BakedModels, RunningStepsTheNursesFeetForwardInTurn) {
    Resource& model = Model("Player1");
    const int run = 1;
    const double period = (*model.animationSets)[run].Period();
    const int rightFoot = model.hierarchy->FindFrame("Bip01_R_Foot");
    const int leftFoot = model.hierarchy->FindFrame("Bip01_L_Foot");
    const auto footZ = [&](double seconds, int foot) {
        // Called only to pose the frames; the vertices it returns are dropped.
        PosedVertices(model, run, seconds);
        // The fourth column of a glm matrix holds the translation, so this is the foot's place
        // along z in model space.
        return model.hierarchy->frames[static_cast<std::size_t>(foot)].combined[3].z;
    };
    // She faces -z: the foot ahead has the smaller z.
    EXPECT_LT(footZ(0.0, rightFoot), footZ(0.0, leftFoot) - 1.0f);
    // Half a period later the feet must have changed places. The margin of 1 asks for a real
    // stride: a right foot at -1.2 and a left foot at 0.3 pass the first check, since -1.2 is
    // below -0.7.
    EXPECT_GT(footZ(period * 0.5, rightFoot), footZ(period * 0.5, leftFoot) + 1.0f);
}

TEST_F(BakedModels, TheGameTurnsTheNurseToFaceLeftAndRight) {
    // The shoes point where she looks. The states turn her by a quarter for left and by three
    // quarters for right, about the vertical axis.
    const auto toesX = [&](float yaw) {
        const auto vertices = PosedVertices(Model("Player1"), 0, 0.0);
        const glm::mat4 turn = Karst::DirectX::Math::RotationYawPitchRoll(yaw, 0.0f, 0.0f);
        float front = 0.0f;
        float back = 0.0f;
        for (const glm::vec3& vertex : vertices) {
            // Only vertices close to the ground are taken, so that the body and arms do not affect
            // the result.
            if (vertex.y < 0.3f) {
                const float x = glm::vec3(turn * glm::vec4(vertex, 1.0f)).x;
                // Both values start at 0, so front ends at or left of the origin and back at or
                // right of it. A front of -1.0 and a back of 0.4 give -0.6: the shoes reach
                // further to the left.
                front = std::min(front, x);
                back = std::max(back, x);
            }
        }
        return front + back; // negative when the shoes reach further to the left
    };
    EXPECT_LT(toesX(glm::half_pi<float>()), -0.2f);
    // Both turns are tested because each must give its own sign; a yaw that was ignored or turned
    // the other way would fail.
    EXPECT_GT(toesX(3.0f * glm::half_pi<float>()), 0.2f);
}

TEST_F(BakedModels, TheGermSitsInItsTouchBox) {
    // The enemy's touch box is 4 units square, its middle 3 units above the enemy's origin.
    const Bounds bounds = BoundsOf(PosedVertices(Model("Enemy"), 0, 0.0));
    // The average of the lowest and highest point is the middle height, accepted from 2.6 to 3.4.
    EXPECT_NEAR(0.5f * (bounds.low.y + bounds.high.y), 3.0f, 0.4f);
    EXPECT_NEAR(bounds.high.x - bounds.low.x, 4.0f, 0.6f);
    EXPECT_NEAR(bounds.high.y - bounds.low.y, 4.0f, 0.8f);
}

TEST_F(BakedModels, TheBossFillsItsBodyBoxAtItsScale) {
    // Drawn 2.5 times its size, over a box 30 wide and 40 tall centred on its origin.
    const Bounds bounds = BoundsOf(PosedVertices(Model("Boss"), 0, 0.0));
    // The tolerance applies after scaling, so 2.5 here is one unit of the model itself. An
    // unscaled edge at -6 lands exactly on -15.
    EXPECT_NEAR(bounds.low.x * 2.5f, -15.0f, 2.5f);
    EXPECT_NEAR(bounds.high.x * 2.5f, 15.0f, 2.5f);
    EXPECT_NEAR(bounds.low.y * 2.5f, -20.0f, 2.5f);
    EXPECT_NEAR(bounds.high.y * 2.5f, 20.0f, 2.5f);
}

TEST_F(BakedModels, TheSquashMeshLoadsAsAStaticMeshShapedLikeTheNurse) {
    const std::string path = Baker::Models::MeshModelPath(folder->path, "Player");
    const auto* mesh = meshes->Acquire(path);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->subsets.empty());
    // Textures and subsets go in pairs, one texture for each subset.
    ASSERT_EQ(mesh->textures.size(), mesh->subsets.size());
    const auto* model = Model("Player1").hierarchy.get();
    // Likeness is judged by the number of indices, and so of triangles, in the first subset;
    // positions are not compared.
    EXPECT_EQ(static_cast<std::size_t>(mesh->subsets.front().indexCount),
              model->meshContainers.front().indices.size());
}

TEST(ModelBake, TwoBakesWriteTheSameBytes) {
    TempFolder first;
    TempFolder second;
    ASSERT_TRUE(Baker::ModelCategory().bake(first.path));
    ASSERT_TRUE(Baker::ModelCategory().bake(second.path));
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first.path)) {
        if (entry.is_regular_file()) {
            // The path below the first root is also used to find the matching file below the
            // second.
            const auto relative = std::filesystem::relative(entry.path(), first.path);
            files.insert(relative.string());
            EXPECT_EQ(ReadWholeFile(entry.path()), ReadWholeFile(second.path / relative)) << relative;
        }
    }
    // Keeps an empty bake from passing, since with no files the loop above compares nothing.
    EXPECT_TRUE(files.count("Resource/Model/Player/Player1.x") == 1 || files.size() > 8);
}

TEST(ModelBake, AnUnwritableDataRootIsReportedNotThrown) {
    TempFolder folder;
    // A plain file already holds the name of the folder that the bake needs, so nothing can be
    // created below it. The bake must answer with false; an exception would fail the test too.
    const auto blocker = folder.Write("Resource", "a file where a folder should be");
    EXPECT_FALSE(Baker::ModelCategory().bake(folder.path));
}

} // namespace

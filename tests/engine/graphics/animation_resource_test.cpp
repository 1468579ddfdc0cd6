/*
 * Loads small X-format text models through the animation manager on a headless device and checks
 * what comes out: the frame tree, the skin, the clips and the controllers handed to characters.
 * Acquire loads a model and applies the tuning CSV found beside it; AcquireInstance does the same
 * and also fills a character's record with a controller and entries. The loaded resource is shared
 * and counted by its users, while playback position belongs to a single record. The last test
 * drives a bare controller without any file.
 */
#include "engine/graphics/animation_controller.hpp"
#include "engine/graphics/animation_resource.hpp"
#include "engine/graphics/animation_resource_manager.hpp"
#include "engine/graphics/animation_tuning.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "graphics_test_support.hpp"
#include "tests/support/float_expectations.hpp"
#include "tests/support/temp_folder.hpp"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Karst::DirectX::Animation::AnimationControllerRecord;
using Karst::DirectX::Animation::kNoBone;
using Karst::DirectX::Animation::kNoFrame;
using Karst::DirectX::Animation::Resource;

// A hip and a leg under the root, and a skinned strip in its own frame: the top pair of corners
// follows the hip, the bottom pair the leg, the middle pair both. Clips in file order: "Walk"
// moves the hip over 30 ticks; "Jump" turns the leg a quarter about x (a matrix key) and the hip
// (a quaternion key) over 15 ticks.
const char* const kHeroHeader = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Hip {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,1.0,0.0,1.0;; }
  Frame Leg {
   FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-0.5,0.0,1.0;; }
  }
 }
 Frame Skin {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  Mesh Strip {
   6;
   -0.5;1.0;0.0;, 0.5;1.0;0.0;, -0.5;0.75;0.0;, 0.5;0.75;0.0;, -0.5;0.5;0.0;, 0.5;0.5;0.0;;
   4;
   3;0,1,2;, 3;1,3,2;, 3;2,3,4;, 3;3,5,4;;
   MeshMaterialList { 1; 4; 0,0,0,0;; Material Cloth { 0.8;0.6;0.4;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }
   XSkinMeshHeader { 2; 4; 2; }
   SkinWeights { "Hip"; 4; 0,1,2,3; 1.0,1.0,0.5,0.5;
    1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-1.0,0.0,1.0;; }
   SkinWeights { "Leg"; 4; 2,3,4,5; 0.5,0.5,1.0,1.0;
    1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-0.5,0.0,1.0;; }
  }
 }
}
)";

// Kept apart from the header so that HeroFile can put the tick rate between the two, and so that
// the header alone can serve as a model without clips. The first number in an AnimationKey is its
// type: 2 for position, 4 for a matrix, 0 for a quaternion. The name in braces ties the keys to a
// frame.
const char* const kHeroClips = R"(
AnimationSet Walk {
 Animation { {Hip}
  AnimationKey { 2; 2; 0;3;0.0,1.0,0.0;;, 30;3;0.0,1.0,2.0;;; }
 }
}
AnimationSet Jump {
 Animation { {Leg}
  AnimationKey { 4; 2;
   0;16;1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-0.5,0.0,1.0;;,
   15;16;1.0,0.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,-1.0,0.0,0.0, 0.0,-0.5,0.0,1.0;;; }
 }
 Animation { {Hip}
  AnimationKey { 0; 1; 0;4;0.7071068,0.7071068,0.0,0.0;;; }
 }
}
)";

std::string HeroFile(bool withTicksPerSecond = true) {
    return std::string(kHeroHeader) + (withTicksPerSecond ? "AnimTicksPerSecond { 30; }\n" : "") + kHeroClips;
}

// Compares rotations as matrices and not as quaternions, because q and -q stand for the same turn
// and would differ element by element. The tolerance absorbs the rounding of the conversion.
void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[column][row], expected[column][row], kTolerance)
                << "element " << column << ", " << row;
        }
    }
}

// The test framework builds a new fixture for each test, so loaded models, use counts and files do
// not carry over from one test to the next.
class AnimatedModels : public ::testing::Test {
protected:
    // Returns the full path, which tests use as the model's name. The tuning file is found by
    // cutting that path at its first dot, so hero.x pairs with the hero.csv beside it as long as
    // the temporary folder's own path has no dot.
    std::string WriteHero(const std::string& name = "models/hero.x", bool withTicksPerSecond = true) {
        std::filesystem::create_directories((folder.path / name).parent_path());
        return folder.Write(name, HeroFile(withTicksPerSecond)).string();
    }

    GraphicsServices services{std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768)};
    TempFolder folder;
};

TEST_F(AnimatedModels, TheFrameTreeKeepsItsNamesOrderAndLocalMatrices) {
    const Resource* hero = services.animations->Acquire(WriteHero());
    const auto& frames = hero->hierarchy->frames;
    // Frames sit in one flat list, depth first in file order, and refer to each other by index.
    // Leg takes index 2 as Hip's child, which is why Root's children are 1 and 3.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].name, "Root");
    EXPECT_EQ(frames[1].name, "Hip");
    EXPECT_EQ(frames[2].name, "Leg");
    EXPECT_EQ(frames[3].name, "Skin");
    EXPECT_EQ(frames[0].parent, kNoFrame);
    EXPECT_EQ(frames[0].children, (std::vector<int>{1, 3}));
    EXPECT_EQ(frames[1].children, (std::vector<int>{2}));
    EXPECT_EQ(frames[2].parent, 1);
    // The translation row of a row-vector matrix is element [3].
    EXPECT_EQ(frames[1].transformation[3], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(frames[2].transformation[3], glm::vec4(0, -0.5f, 0, 1));
    // These are indices into the hierarchy's own list of mesh containers, not the containers
    // themselves.
    EXPECT_EQ(frames[3].meshContainers, (std::vector<int>{0}));
    EXPECT_EQ(hero->hierarchy->FindFrame("Leg"), 2);
    EXPECT_EQ(hero->hierarchy->FindFrame("Tail"), kNoFrame);
}

TEST_F(AnimatedModels, TheSkinKnowsItsBonesTheirFramesOffsetsAndWeights) {
    const Resource* hero = services.animations->Acquire(WriteHero());
    ASSERT_EQ(hero->hierarchy->meshContainers.size(), 1u);
    const auto& skin = hero->hierarchy->meshContainers[0];
    // The container carries the name of the frame that holds the mesh, not the mesh's own name,
    // Strip.
    EXPECT_EQ(skin.name, "Skin");
    ASSERT_TRUE(skin.HasSkin());
    ASSERT_EQ(skin.bones.size(), 2u);
    EXPECT_EQ(skin.bones[0].name, "Hip");
    // The bone's name is resolved to a frame index at load, so Hip points to frame 1 and Leg,
    // below, to frame 2.
    EXPECT_EQ(skin.bones[0].frame, 1);
    EXPECT_EQ(skin.bones[0].offset[3], glm::vec4(0, -1, 0, 1));
    EXPECT_EQ(skin.bones[1].name, "Leg");
    EXPECT_EQ(skin.bones[1].frame, 2);
    EXPECT_EQ(skin.bones[1].offset[3], glm::vec4(0, -0.5f, 0, 1));
    EXPECT_EQ(skin.materials[0].diffuse, glm::vec4(0.8f, 0.6f, 0.4f, 1.0f));

    // Every vertex's holds: the top pair on the hip, the middle pair shared, the bottom on the leg.
    ASSERT_EQ(skin.influences.size(), skin.vertices.size());
    // Vertices are told apart by height, not by index, so the check does not depend on their
    // order. The strip has rows at y = 1.0, 0.75 and 0.5, and the limits 0.9 and 0.6 fall between
    // them: 1.0 expects hip 1, 0.75 expects 0.5, and 0.5 expects 0.
    for (std::size_t i = 0; i < skin.vertices.size(); ++i) {
        const float y = skin.vertices[i].position.y;
        float hip = 0.0f;
        float leg = 0.0f;
        // Adding up the holds makes their order irrelevant; a slot that is not in use must add no
        // weight to either bone.
        for (const auto& hold : skin.influences[i]) {
            hip += hold.bone == 0 ? hold.weight : 0.0f;
            leg += hold.bone == 1 ? hold.weight : 0.0f;
        }
        const float expectedHip = y > 0.9f ? 1.0f : (y > 0.6f ? 0.5f : 0.0f);
        EXPECT_NEAR(hip, expectedHip, kTolerance) << "vertex at y " << y;
        EXPECT_NEAR(leg, 1.0f - expectedHip, kTolerance) << "vertex at y " << y;
    }

    // Two bones fit one combination: the whole strip is one draw.
    ASSERT_EQ(skin.boneCombinations.size(), 1u);
    EXPECT_EQ(skin.boneCombinations[0].bones, (std::array<std::uint32_t, 4>{0, 1, kNoBone, kNoBone}));
    // The strip's 4 triangles of 3 corners give 12 indices, so this one combination covers the
    // whole mesh. Bone slots left over in a combination hold kNoBone.
    EXPECT_EQ(skin.boneCombinations[0].indexCount, 12);
    EXPECT_EQ(skin.maxFaceInfluences, 2);
    EXPECT_NE(skin.mesh, Karst::Platform::kNoMesh);
}

TEST_F(AnimatedModels, ClipsComeInFileOrderWithTheirTicksAndKeys) {
    const Resource* hero = services.animations->Acquire(WriteHero());
    ASSERT_NE(hero->animationSets, nullptr);
    const auto& sets = *hero->animationSets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "Walk");
    EXPECT_EQ(sets[1].name, "Jump");
    EXPECT_DOUBLE_EQ(sets[0].ticksPerSecond, 30.0);
    EXPECT_DOUBLE_EQ(sets[0].duration, 30.0);
    // The period in seconds is the duration over the tick rate: 30 / 30 = 1 for Walk and 15 / 30 =
    // 0.5 for Jump.
    EXPECT_DOUBLE_EQ(sets[0].Period(), 1.0);
    EXPECT_DOUBLE_EQ(sets[1].Period(), 0.5);

    ASSERT_EQ(sets[0].channels.size(), 1u);
    const auto& walk = sets[0].channels[0];
    EXPECT_EQ(walk.frameName, "Hip");
    EXPECT_EQ(walk.frame, 1);
    ASSERT_EQ(walk.positionKeys.size(), 2u);
    EXPECT_DOUBLE_EQ(walk.positionKeys[1].time, 30.0);
    EXPECT_EQ(walk.positionKeys[1].value, glm::vec3(0, 1, 2)) << "z as the file gives it";
    ASSERT_FALSE(walk.rotationKeys.empty()) << "a channel without rotation keys gets the frame's own";
    // Hip's own matrix moves it up by 1 without turning it, so the rotation key filled in from the
    // frame is the identity.
    ExpectMatrixNear(glm::mat4_cast(walk.rotationKeys[0].value), glm::mat4(1.0f));
}

TEST_F(AnimatedModels, RotationKeysTurnTheWayTheFileMeansInTheLeftHandedWorld) {
    const Resource* hero = services.animations->Acquire(WriteHero());
    const auto& jump = (*hero->animationSets)[1];
    ASSERT_EQ(jump.channels.size(), 2u);
    const auto& leg = jump.channels[0];
    ASSERT_EQ(leg.rotationKeys.size(), 2u);
    // The matrix key's rows are the file's own: x stays, y goes to +z, z goes to -y, a quarter
    // pitch about x in the engine's yaw-pitch-roll rotation.
    const glm::mat4 quarterPitch = Karst::DirectX::Math::RotationYawPitchRoll(0.0f, kPi / 2, 0.0f);
    ExpectMatrixNear(glm::mat4_cast(leg.rotationKeys[1].value), quarterPitch);
    // A matrix key is split on loading: its turn goes to the rotation keys and its last row, (0,
    // -0.5, 0), to the position keys.
    EXPECT_NEAR(leg.positionKeys[1].value.y, -0.5f, kTolerance);
    // X files keep quaternion keys conjugated: (cos 45°, sin 45°, 0, 0) turns by -90° about x.
    const auto& hip = jump.channels[1];
    ASSERT_EQ(hip.rotationKeys.size(), 1u);
    ExpectMatrixNear(glm::mat4_cast(hip.rotationKeys[0].value),
                     Karst::DirectX::Math::RotationYawPitchRoll(0.0f, -kPi / 2, 0.0f));
}

TEST_F(AnimatedModels, AFileWithoutTicksPerSecondCountsFourThousandEightHundred) {
    const Resource* hero = services.animations->Acquire(WriteHero("models/slow.x", false));
    EXPECT_DOUBLE_EQ((*hero->animationSets)[0].ticksPerSecond, 4800.0);
    // The keys still span 30 ticks, but at the fallback rate the clip lasts 30 / 4800 = 0.00625 s
    // instead of one second.
    EXPECT_DOUBLE_EQ((*hero->animationSets)[0].Period(), 30.0 / 4800.0);
}

TEST_F(AnimatedModels, UpdateFramesCombinesEachFrameWithItsParentsFromTheGivenMatrix) {
    Resource* hero = services.animations->Acquire(WriteHero());
    glm::mat4 world(1.0f);
    world[3] = glm::vec4(10, 0, 0, 1);
    hero->UpdateFrames(0, world);
    const auto& frames = hero->hierarchy->frames;
    // The given matrix stands in as the root's parent, and translations add up down the tree: Hip
    // is at y = 0 + 1 = 1, Leg at 1 - 0.5 = 0.5, and Skin, directly under Root, stays at 0. The x
    // of 10 reaches them all.
    EXPECT_EQ(frames[1].combined[3], glm::vec4(10, 1, 0, 1));
    EXPECT_EQ(frames[2].combined[3], glm::vec4(10, 0.5f, 0, 1));
    EXPECT_EQ(frames[3].combined[3], glm::vec4(10, 0, 0, 1));
    // A bone's offset undoes its frame's rest place: offset × combined is the world alone.
    const auto& hipBone = hero->hierarchy->meshContainers[0].bones[0];
    // With glm's column vectors the factor applied first stands on the right, so this is the
    // row-vector product offset × combined. Hip's offset of -1 cancels its height of 1.
    EXPECT_EQ((frames[1].combined * hipBone.offset)[3], glm::vec4(10, 0, 0, 1));
    hero->UpdateFrames(99, world); // out of range: nothing
}

TEST_F(AnimatedModels, EveryCharacterGetsAControllerOfItsOwnWithTheModelsTuning) {
    const std::string path = WriteHero();
    // The tuning file must exist before the list is loaded, because tuning is applied when the
    // model is loaded.
    folder.Write("models/hero.csv", "Name,Length,Extra\nstring,float,float\nwalk,2.0,0.25\njump,0.5,0.1\n");
    // The list gives the model a short name, so characters can ask for "Hero" instead of a path.
    // The list itself counts as a user of the model.
    services.animations->LoadList(
        folder.Write("list.csv", "Name,File\nstring,string\nHero," + path + "\n").string());

    AnimationControllerRecord first;
    AnimationControllerRecord second;
    Resource* hero = services.animations->AcquireInstance("Hero", first);
    EXPECT_EQ(services.animations->AcquireInstance("Hero", second), hero);
    EXPECT_EQ(hero->useCount, 3) << "the list's user and two characters";

    ASSERT_NE(first.controller, nullptr);
    // A character must get a controller other than the model's own, or advancing one character
    // would move the others too.
    EXPECT_NE(first.controller.get(), hero->controllerRecord.controller.get());
    EXPECT_NE(first.controller.get(), second.controller.get());
    ASSERT_EQ(first.EntryCount(), 2);
    // Row k tunes clip k: speed is the clip's period over its play length.
    EXPECT_FLOAT_EQ(first.entries[0].playLength, 2.0f);
    // Walk has a period of 1 s stretched over a play length of 2 s, so its speed is 1 / 2 = 0.5.
    // Jump's 0.5 s period over 0.5 s gives 1.
    EXPECT_FLOAT_EQ(first.entries[0].speed, 0.5f);
    EXPECT_FLOAT_EQ(first.entries[0].extraTime, 0.25f);
    EXPECT_EQ(first.entries[0].animationSet->name, "Walk");
    EXPECT_FLOAT_EQ(first.entries[1].playLength, 0.5f);
    EXPECT_FLOAT_EQ(first.entries[1].speed, 1.0f);
    EXPECT_FLOAT_EQ(first.entries[1].extraTime, 0.1f);
    EXPECT_FLOAT_EQ(first.entries[1].elapsed, 0.1f) << "time since the clip was chosen starts untuned";

    // One character's clock is not another's.
    first.controller->AdvanceTime(0.5);
    // The track moves by the full 0.5 although the entry's tuned speed is also 0.5: that speed is
    // still in the entry and not yet on the track. ChangeAnimation puts an entry's speed on the
    // playing track.
    EXPECT_DOUBLE_EQ(first.controller->GetTrackDesc(0).position, 0.5);
    EXPECT_DOUBLE_EQ(second.controller->GetTrackDesc(0).position, 0.0);
    EXPECT_DOUBLE_EQ(hero->controllerRecord.controller->GetTrackDesc(0).position, 0.0);
}

TEST_F(AnimatedModels, AModelFirstAskedForByACharacterIsTunedAndSharesItsControllerLater) {
    const std::string path = WriteHero();
    folder.Write("models/hero.csv", "Name,Length,Extra\nstring,float,float\nwalk,2.0,0.25\n");
    AnimationControllerRecord first;
    AnimationControllerRecord second;
    // A path is accepted where a list name is. This call loads and tunes the model, while the next
    // one finds it already loaded; both have to leave the record with a controller and tuned
    // entries.
    services.animations->AcquireInstance(path, first);
    services.animations->AcquireInstance(path, second);
    ASSERT_NE(first.controller, nullptr);
    ASSERT_NE(second.controller, nullptr) << "the second character animates too";
    EXPECT_FLOAT_EQ(first.entries[0].playLength, 2.0f);
    EXPECT_FLOAT_EQ(second.entries[0].playLength, 2.0f);
    EXPECT_FLOAT_EQ(second.entries[1].playLength, 0.1f) << "a clip without a row stays untuned";
}

TEST_F(AnimatedModels, TuningRowsBeyondTheClipsAndPlayLengthsOfZeroAreRefused) {
    const std::string path = WriteHero();
    folder.Write("models/hero.csv",
                 "Name,Length,Extra\nstring,float,float\nwalk,0,0.25\njump,0.5,0.1\nfly,1.0,1.0\n");
    ::testing::internal::CaptureStderr();
    // Tuning happens inside Acquire, so its reports are written during this call.
    Resource* hero = services.animations->Acquire(path);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const auto& entries = hero->controllerRecord.entries;
    ASSERT_EQ(entries.size(), 2u);
    // Speed is the period over the play length, which has no value for a length of 0, so the entry
    // keeps the 0.1 it was built with. The refusal covers the speed alone: the extra time of the
    // same row is still taken.
    EXPECT_FLOAT_EQ(entries[0].speed, 0.1f) << "no speed from a play length of 0";
    EXPECT_FLOAT_EQ(entries[0].extraTime, 0.25f);
    EXPECT_FLOAT_EQ(entries[1].speed, 1.0f);
    // Rows are counted from 1, starting after the two heading lines, so the walk row is row 1. The
    // third row has no clip to tune and is reported by the totals.
    EXPECT_NE(said.find("row 1"), std::string::npos) << said;
    EXPECT_NE(said.find("3 rows for 2 clips"), std::string::npos) << said;
}

struct TuningPathCase {
    std::string modelPath;
    std::string tuningPath;
};

class TuningFiles : public ::testing::TestWithParam<TuningPathCase> {};

TEST_P(TuningFiles, AreFoundByCuttingThePathAtItsFirstDot) {
    EXPECT_EQ(Karst::DirectX::Animation::TuningFilePath(GetParam().modelPath), GetParam().tuningPath);
}

// The cut is made at the first dot anywhere in the path, folders included. "Model.v2/Enemy.x"
// therefore keeps just "Model", and a leading "./" leaves nothing before ".csv". A path without a
// dot is kept whole and gets the ending added.
INSTANTIATE_TEST_SUITE_P(
    AnimatedModels, TuningFiles,
    ::testing::Values(TuningPathCase{"Resource/Model/Enemy.x", "Resource/Model/Enemy.csv"},
                      TuningPathCase{"Resource/Model/hero.anim.x", "Resource/Model/hero.csv"},
                      TuningPathCase{"./Resource/Model/Enemy.x", ".csv"},
                      TuningPathCase{"Model.v2/Enemy.x", "Model.csv"},
                      TuningPathCase{"Resource/Model/Enemy", "Resource/Model/Enemy.csv"}));

TEST_F(AnimatedModels, AnUnreadableModelIsReportedAndGivesCharactersNoController) {
    const std::string path = folder.Write("broken.x", "not a model").string();
    AnimationControllerRecord record;
    ::testing::internal::CaptureStderr();
    Resource* broken = services.animations->AcquireInstance(path, record);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Xファイルの読み込みに失敗しました"), std::string::npos) << said;
    // A failed load still returns a resource with a hierarchy, only an empty one, so the pointer
    // can be used as usual.
    EXPECT_TRUE(broken->hierarchy->frames.empty());
    EXPECT_EQ(record.controller, nullptr);
    EXPECT_TRUE(record.entries.empty());
    // Without frames even index 0 is out of range, so the call must return without touching
    // anything.
    broken->UpdateFrames(0, glm::mat4(1.0f));
}

TEST_F(AnimatedModels, AModelWithoutClipsHasNoController) {
    // The header alone is a complete skinned model, so its frames load normally and just the
    // controller and entries are missing.
    const std::string path = folder.Write("still.x", kHeroHeader).string();
    const Resource* still = services.animations->Acquire(path);
    EXPECT_FALSE(still->hierarchy->frames.empty());
    EXPECT_EQ(still->controllerRecord.controller, nullptr);
    EXPECT_TRUE(still->controllerRecord.entries.empty());
}

TEST(AnimationController, EnabledTracksMoveByTheStepTimesTheirSpeed) {
    // Two default clips without channels are enough here, because the test looks at track state
    // and clip numbers, not at poses.
    auto sets = std::make_shared<std::vector<Karst::DirectX::Animation::AnimationSet>>(2);
    Karst::DirectX::Animation::Controller controller(sets);
    EXPECT_TRUE(controller.GetTrackDesc(0).enabled);
    EXPECT_FALSE(controller.GetTrackDesc(1).enabled);
    controller.SetTrackSpeed(0, 2.0f);
    controller.SetTrackAnimationSet(1, 1);
    // The refused number must leave the earlier choice in place, which is why track 1 still
    // reports clip 1 below.
    controller.SetTrackAnimationSet(1, 5); // no such clip: ignored
    controller.AdvanceTime(0.25);
    EXPECT_DOUBLE_EQ(controller.GetTrackDesc(0).position, 0.5);
    EXPECT_DOUBLE_EQ(controller.GetTrackDesc(1).position, 0.0) << "a disabled track stands still";
    EXPECT_EQ(controller.GetTrackDesc(1).setIndex, 1);
    controller.SetTrackEnable(1, true);
    // The clone is taken before the next step and keeps its own track positions, so track 1 stays
    // at 0 in the copy while the original moves to 1.
    const auto copy = controller.Clone();
    controller.AdvanceTime(1.0);
    EXPECT_DOUBLE_EQ(controller.GetTrackDesc(1).position, 1.0);
    EXPECT_DOUBLE_EQ(copy->GetTrackDesc(1).position, 0.0);
    // The controller's own time adds up the plain steps, 0.25 + 1.0, without the speed of a track:
    // track 0, at speed 2, had already moved 0.5 after the first step.
    EXPECT_DOUBLE_EQ(controller.Time(), 1.25);
    EXPECT_EQ(controller.GetAnimationSet(2), nullptr);
}

} // namespace

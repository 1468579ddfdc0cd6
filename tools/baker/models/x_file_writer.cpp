/*
 * Builds the text of an X file in memory and returns it as a string. The animated form nests one
 * frame per joint, puts the mesh in a frame of its own beside them, and then writes one animation
 * set per clip; the static form writes the mesh alone. Joints, weight tables and animations refer
 * to each other by joint name, so the names must agree across the three parts. The helpers append
 * to one stream in file order, and separators depend on whether an item is the last of its list.
 */
#include "tools/baker/models/x_file_writer.hpp"

#include "tools/baker/models/turn.hpp"

#include <cmath>
#include <cstdio>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <sstream>

namespace Baker::Models {
namespace {

constexpr const char* kHeader = "xof 0303txt 0032\n";
constexpr const char* kSkinFrame = "Skin";
constexpr const char* kModelFrame = "Model";
constexpr int kMatrixNumbers = 16;
constexpr int kRotationKey = 0;
constexpr int kScaleKey = 1;
constexpr int kPositionKey = 2;

/// Six decimals, and never "-0": the bytes must not depend on the sign of a rounded zero.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.6f", static_cast<double>(value));
    std::string result = text;
    // A value such as -0.0000001 prints as "-0.000000" and ends up here.
    if (result == "-0.000000") {
        result = "0.000000";
    }
    return result;
}

std::string Indent(int depth) {
    return std::string(static_cast<std::size_t>(depth), ' ');
}

/// The 16 numbers in the file's row-vector order, which is glm's storage order of the same matrix.
void WriteMatrix(std::ostringstream& out, const glm::mat4& matrix) {
    // The translation sits in the last four numbers: a move by (1, 2, 3) ends the list with 1, 2,
    // 3, 1.
    const float* numbers = glm::value_ptr(matrix);
    for (int i = 0; i < kMatrixNumbers; ++i) {
        out << Number(numbers[i]) << (i + 1 < kMatrixNumbers ? "," : ";;");
    }
}

// Writes the joint, then calls itself for the joints that name it as parent, before closing the
// brace, so the nesting in the file mirrors the tree. The recursion ends because Skeleton::Add
// gives children higher indices than their parents.
void WriteFrame(std::ostringstream& out, const Skeleton& skeleton, int joint, int depth) {
    const Joint& current = skeleton.Joints()[static_cast<std::size_t>(joint)];
    out << Indent(depth) << "Frame " << current.name << " {\n"
        << Indent(depth + 1) << "FrameTransformMatrix { ";
    WriteMatrix(out, glm::translate(glm::mat4(1.0f), current.offset));
    out << " }\n";
    for (std::size_t child = 0; child < skeleton.Joints().size(); ++child) {
        if (skeleton.Joints()[child].parent == joint) {
            WriteFrame(out, skeleton, static_cast<int>(child), depth + 1);
        }
    }
    out << Indent(depth) << "}\n";
}

// Calls writeOne for each index and adds the separator after it. Items end with their own
// semicolon, so a list of two reads "item;," and then "item;;". A count of zero writes nothing.
template <typename WriteOne>
void WriteList(std::ostringstream& out, std::size_t count, WriteOne writeOne) {
    for (std::size_t i = 0; i < count; ++i) {
        writeOne(i);
        out << (i + 1 < count ? ",\n" : ";\n");
    }
}

void WriteFaces(std::ostringstream& out, const ModelMesh& mesh) {
    // Three indices make a face; the division drops an incomplete last group.
    const std::size_t faces = mesh.indices.size() / 3;
    out << faces << ";\n";
    WriteList(out, faces, [&](std::size_t f) {
        out << "3;" << mesh.indices[3 * f] << ',' << mesh.indices[3 * f + 1] << ',' << mesh.indices[3 * f + 2]
            << ';';
    });
}

void WriteMaterials(std::ostringstream& out, const ModelMesh& mesh) {
    const std::size_t faces = mesh.indices.size() / 3;
    out << "MeshMaterialList {\n1;\n" << faces << ";\n";
    for (std::size_t f = 0; f < faces; ++f) {
        // Each face gets material 0, the single one listed below.
        out << '0' << (f + 1 < faces ? "," : ";;\n");
    }
    // White, so the palette picture alone gives every colour, with or without a shader.
    out << "Material Paper "
           "{\n1.000000;1.000000;1.000000;1.000000;;\n0.000000;\n0.000000;0.000000;0.000000;;\n"
           "0.000000;0.000000;0.000000;;\nTextureFilename { \""
        << mesh.textureFile << "\"; }\n}\n}\n";
}

// Turns the bone stored in each vertex into a list of vertices per bone, which is how the file
// wants it. The matrix after each list is a plain translation, because the rest pose has offsets
// but no turns: a bone resting at (0, 1.5, 0) gets a move by (0, -1.5, 0).
void WriteSkinWeights(std::ostringstream& out, const Skeleton& skeleton, const ModelMesh& mesh) {
    std::vector<std::vector<std::uint32_t>> held(skeleton.Joints().size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        // A negative bone becomes a huge number in this cast, so the one range test below leaves
        // out vertices with a bone on either side of the range.
        const auto bone = static_cast<std::size_t>(mesh.vertices[v].bone);
        if (bone < held.size()) {
            held[bone].push_back(static_cast<std::uint32_t>(v));
        }
    }
    // Counted ahead of the tables because the header states their number; it must skip the same
    // empty bones as the loop below.
    std::size_t bonesUsed = 0;
    for (const auto& vertices : held) {
        bonesUsed += vertices.empty() ? 0 : 1;
    }
    // The two ones are the most weights per vertex and per face: a vertex has one bone, and
    // ShapeBuilder gives the three corners of a triangle the same one.
    out << "XSkinMeshHeader { 1; 1; " << bonesUsed << "; }\n";
    for (std::size_t bone = 0; bone < held.size(); ++bone) {
        const auto& vertices = held[bone];
        if (vertices.empty()) {
            continue; // A joint that holds no skin needs no weight table.
        }
        out << "SkinWeights {\n\"" << skeleton.Joints()[bone].name << "\";\n" << vertices.size() << ";\n";
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            out << vertices[i] << (i + 1 < vertices.size() ? "," : ";\n");
        }
        // One weight for each index above, in the same order. Each vertex follows its bone fully.
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            out << "1.000000" << (i + 1 < vertices.size() ? "," : ";\n");
        }
        // From the model's space into the bone's: the inverse of its rest place.
        WriteMatrix(out, glm::translate(glm::mat4(1.0f), -skeleton.RestPosition(static_cast<int>(bone))));
        out << "\n}\n";
    }
}

void WriteMesh(std::ostringstream& out, const ModelMesh& mesh, const Skeleton* skeleton) {
    const std::size_t count = mesh.vertices.size();
    out << "Mesh " << kSkinFrame << " {\n" << count << ";\n";
    WriteList(out, count, [&](std::size_t i) {
        const glm::vec3& p = mesh.vertices[i].position;
        out << Number(p.x) << ';' << Number(p.y) << ';' << Number(p.z) << ';';
    });
    WriteFaces(out, mesh);
    out << "MeshNormals {\n" << count << ";\n";
    WriteList(out, count, [&](std::size_t i) {
        const glm::vec3& n = mesh.vertices[i].normal;
        out << Number(n.x) << ';' << Number(n.y) << ';' << Number(n.z) << ';';
    });
    // The normals have a face list of their own in the format. It repeats the mesh's list because
    // normals are stored one per vertex, under the same indices.
    WriteFaces(out, mesh);
    out << "}\nMeshTextureCoords {\n" << count << ";\n";
    WriteList(out, count, [&](std::size_t i) {
        const glm::vec2& uv = mesh.vertices[i].texCoord;
        out << Number(uv.x) << ';' << Number(uv.y) << ';';
    });
    out << "}\n";
    WriteMaterials(out, mesh);
    if (skeleton != nullptr) {
        WriteSkinWeights(out, *skeleton, mesh);
    }
    out << "}\n";
}

// A key may leave out joints it does not move; those get a default JointPose.
JointPose PoseOf(const PoseKey& key, const std::string& joint) {
    const auto found = key.pose.find(joint);
    return found == key.pose.end() ? JointPose{} : found->second;
}

/// A clip's own length is its play length, so it plays at its tuned pace even where the game
/// never sets its speed (the clip a fresh controller starts with).
long TickOf(const Clip& clip, float phase) {
    // A phase of 0.5 in a clip with a play length of 0.8 gives 0.5 * 0.8 * 4800 = tick 1920.
    return std::lround(static_cast<double>(phase) * static_cast<double>(clip.playLength) * kTicksPerSecond);
}

// Writes three tracks for one joint: rotation, scale and position, with the same number of keys at
// the same ticks. The number after each tick says how many values follow, four for a quaternion
// and three for a vector.
void WriteJointKeys(std::ostringstream& out, const Joint& joint, const Clip& clip) {
    const std::size_t count = clip.keys.size();
    out << " Animation {\n  { " << joint.name << " }\n";
    out << "  AnimationKey {\n   " << kRotationKey << ";\n   " << count << ";\n";
    for (std::size_t k = 0; k < count; ++k) {
        // An X file keeps a rotation key as w, x, y, z of the conjugate of the turn it makes (the
        // loader reads it back that way: a key written unconjugated turns the other way).
        const glm::quat turn = glm::conjugate(TurnOf(PoseOf(clip.keys[k], joint.name).turnDegrees));
        out << "   " << TickOf(clip, clip.keys[k].phase) << ";4;" << Number(turn.w) << ',' << Number(turn.x)
            << ',' << Number(turn.y) << ',' << Number(turn.z) << (k + 1 < count ? ";;,\n" : ";;;\n");
    }
    out << "  }\n  AnimationKey {\n   " << kScaleKey << ";\n   " << count << ";\n";
    for (std::size_t k = 0; k < count; ++k) {
        out << "   " << TickOf(clip, clip.keys[k].phase) << ";3;1.000000,1.000000,1.000000"
            << (k + 1 < count ? ";;,\n" : ";;;\n");
    }
    out << "  }\n  AnimationKey {\n   " << kPositionKey << ";\n   " << count << ";\n";
    for (std::size_t k = 0; k < count; ++k) {
        // A position key replaces the frame's own translation when the clip plays, so the joint's
        // offset has to be part of it. An offset of 1 in y with a shift of 0.2 is written as 1.2;
        // the shift alone would pull the joint onto its parent.
        const glm::vec3 place = joint.offset + PoseOf(clip.keys[k], joint.name).shift;
        out << "   " << TickOf(clip, clip.keys[k].phase) << ";3;" << Number(place.x) << ',' << Number(place.y)
            << ',' << Number(place.z) << (k + 1 < count ? ";;,\n" : ";;;\n");
    }
    out << "  }\n }\n";
}

void WriteClip(std::ostringstream& out, const Skeleton& skeleton, const Clip& clip) {
    out << "AnimationSet " << clip.name << " {\n";
    // Every joint in every clip, so a clip never inherits a pose the clip before it left behind.
    for (const Joint& joint : skeleton.Joints()) {
        WriteJointKeys(out, joint, clip);
    }
    out << "}\n";
}

} // namespace

std::string WriteAnimatedModel(const Skeleton& skeleton, const ModelMesh& mesh,
                               const std::vector<Clip>& clips) {
    std::ostringstream out;
    out << kHeader << "Frame " << kModelFrame << " {\n FrameTransformMatrix { ";
    WriteMatrix(out, glm::mat4(1.0f));
    out << " }\n";
    // Starts from the roots alone, since WriteFrame reaches the other joints through their
    // parents. A skeleton may have several roots.
    for (std::size_t joint = 0; joint < skeleton.Joints().size(); ++joint) {
        if (skeleton.Joints()[joint].parent == kNoParent) {
            WriteFrame(out, skeleton, static_cast<int>(joint), 1);
        }
    }
    // The skin's frame is a sibling of the root joints with an identity matrix, so the vertices
    // stay in the model's space, which the weight tables' matrices expect.
    out << " Frame " << kSkinFrame << " {\n  FrameTransformMatrix { ";
    WriteMatrix(out, glm::mat4(1.0f));
    out << " }\n";
    WriteMesh(out, mesh, &skeleton);
    out << " }\n}\nAnimTicksPerSecond { " << kTicksPerSecond << "; }\n";
    for (const Clip& clip : clips) {
        WriteClip(out, skeleton, clip);
    }
    return out.str();
}

std::string WriteStaticMesh(const ModelMesh& mesh) {
    std::ostringstream out;
    out << kHeader << "Frame " << kModelFrame << " {\n FrameTransformMatrix { ";
    WriteMatrix(out, glm::mat4(1.0f));
    out << " }\n";
    // Without a skeleton WriteMesh leaves out the weight tables, and the mesh sits directly in the
    // model's frame.
    WriteMesh(out, mesh, nullptr);
    out << "}\n";
    return out.str();
}

} // namespace Baker::Models

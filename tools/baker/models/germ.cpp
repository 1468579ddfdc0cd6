/*
 * Builds one enemy entirely from numbers. Germ makes the skeleton and palette, lets AddBody,
 * AddFace and AddLimbs add balls and blocks through one ShapeBuilder, then makes two clips from
 * the Hop and Dizzy poses. Shapes are placed in model space, while joints are offset from their
 * parents, so moving a joint does not move the shape tied to it. Bones are matched by name, so the
 * names in the skeleton, the limbs and the poses must agree.
 */
#include "tools/baker/models/character.hpp"
#include "tools/baker/models/shape_builder.hpp"

#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>

// The germ: a round green blob with dark spikes, angry eyes, stubby arms and feet, and a little
// antenna. Its middle sits 3 units above its origin and it spans about 2 units either way, as
// its touch box does; it always faces the camera (-z).
namespace Baker::Models {
namespace {

constexpr const char* kEdge = "edge";
constexpr glm::vec3 kBodyCentre{0.0f, 3.0f, 0.0f};
constexpr glm::vec3 kBodyRadii{1.75f, 1.6f, 1.5f};

Palette GermPalette() {
    return Palette({{kEdge, {0.12f, 0.2f, 0.1f}},
                    {"body", {0.58f, 0.82f, 0.32f}},
                    {"spot", {0.42f, 0.66f, 0.24f}},
                    {"spike", {0.27f, 0.45f, 0.2f}},
                    {"white", {0.99f, 0.98f, 0.94f}},
                    {"ink", {0.1f, 0.08f, 0.1f}}});
}

// Offsets add up along the parents: the left arm joint rests at (1.55, 2.8, 0) and the head at
// height 4.5. The thighs hang from the spine, not the root, so they follow every move of the body
// unless a pose takes it back.
Skeleton GermSkeleton() {
    Skeleton s;
    s.Add("Bip01", "", {0.0f, 0.0f, 0.0f});
    s.Add("Bip01_Spine", "Bip01", kBodyCentre);
    s.Add("Bip01_Head", "Bip01_Spine", {0.0f, 1.5f, 0.0f});
    s.Add("Bip01_R_UpperArm", "Bip01_Spine", {-1.55f, -0.2f, 0.0f});
    s.Add("Bip01_L_UpperArm", "Bip01_Spine", {1.55f, -0.2f, 0.0f});
    s.Add("Bip01_R_Thigh", "Bip01_Spine", {-0.7f, -1.35f, 0.0f});
    s.Add("Bip01_L_Thigh", "Bip01_Spine", {0.7f, -1.35f, 0.0f});
    return s;
}

Egg Ball(int bone, const std::string& colour, glm::vec3 centre, glm::vec3 radii) {
    Egg egg;
    egg.bone = bone;
    egg.colour = colour;
    egg.centre = centre;
    egg.radii = radii;
    return egg;
}

// A straight box, since top and bottom get the same half sizes; callers change one end afterwards
// to taper it. The sizes are half extents, so a halfSize.y of 0.4 makes a bar 0.8 tall.
Block Bar(int bone, const std::string& colour, glm::vec3 centre, glm::vec3 halfSize, float turnZ,
          float edge) {
    Block block;
    block.bone = bone;
    block.colour = colour;
    block.centre = centre;
    block.halfHeight = halfSize.y;
    block.bottomHalfSize = {halfSize.x, halfSize.z};
    block.topHalfSize = {halfSize.x, halfSize.z};
    block.turnDegrees = {0.0f, 0.0f, turnZ};
    block.edgeWidth = edge;
    return block;
}

void AddBody(ShapeBuilder& b, int body) {
    Egg ball = Ball(body, "body", kBodyCentre, kBodyRadii);
    ball.rings = 10;
    ball.segments = 16;
    b.Add(ball);
    b.Add(Ball(body, "spot", {1.05f, 2.3f, -0.95f}, {0.32f, 0.3f, 0.3f}));
    b.Add(Ball(body, "spot", {-1.2f, 3.75f, -0.7f}, {0.26f, 0.24f, 0.26f}));
    b.Add(Ball(body, "spot", {0.35f, 4.3f, -0.8f}, {0.22f, 0.2f, 0.22f}));
    // Spikes all round the outline the camera sees, each pointing away from the middle.
    constexpr std::array<float, 9> kSpikeAngles{0.0f,   35.0f,  65.0f,  115.0f, 145.0f,
                                                180.0f, 215.0f, 325.0f, 270.0f};
    // Angles run anticlockwise from +x in the x-y plane. None is at 90, where the antenna stands.
    for (const float angle : kSpikeAngles) {
        const glm::vec2 out(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
        Block spike;
        spike.bone = body;
        spike.colour = "spike";
        // Each spike is centred 0.1 outside the body's outline, so its wide base sinks into the
        // body: angle 0 gives (1.85, 3, 0) and angle 270 gives (0, 1.3, 0).
        spike.centre =
            kBodyCentre + glm::vec3(out.x * (kBodyRadii.x + 0.1f), out.y * (kBodyRadii.y + 0.1f), 0.0f);
        spike.halfHeight = 0.38f;
        spike.bottomHalfSize = {0.26f, 0.26f};
        spike.topHalfSize = {0.05f, 0.05f};
        // An unturned spike has its narrow end up, at 90 degrees, hence the subtraction: angle 0
        // turns it by -90 to point to +x, and 180 turns it by 90 to point to -x.
        spike.turnDegrees = {0.0f, 0.0f, angle - 90.0f};
        spike.edgeWidth = 0.05f;
        b.Add(spike);
    }
}

void AddFace(ShapeBuilder& b, int body) {
    for (const float side : {-1.0f, 1.0f}) {
        b.Add(Ball(body, "white", {side * 0.55f, 3.35f, -1.22f}, {0.42f, 0.5f, 0.3f}));
        // The pupil must reach further towards -z than the white to be seen: its front is at
        // -1.58, the white's at -1.52.
        b.Add(Ball(body, "ink", {side * 0.48f, 3.28f, -1.48f}, {0.17f, 0.22f, 0.1f}));
        // Brows slope down towards the middle: cross, not sad.
        b.Add(Bar(body, "ink", {side * 0.58f, 3.98f, -1.3f}, {0.36f, 0.07f, 0.07f}, side * 18.0f, 0.0f));
    }
    b.Add(Bar(body, "ink", {0.0f, 2.45f, -1.38f}, {0.52f, 0.12f, 0.07f}, 0.0f, 0.0f));
    for (const float x : {-0.28f, 0.28f}) {
        Block tooth = Bar(body, "white", {x, 2.5f, -1.46f}, {0.1f, 0.07f, 0.03f}, 0.0f, 0.0f);
        // Narrowing only the bottom end turns the bar into a pointed tooth.
        tooth.bottomHalfSize = {0.02f, 0.03f};
        b.Add(tooth);
    }
}

// The right side is at negative x, so the sign of side picks both the bone name and the position;
// the two must stay in step or a limb would follow the opposite joint.
void AddLimbs(ShapeBuilder& b, const Skeleton& s) {
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        b.Add(Ball(s.Find(prefix + "UpperArm"), "body", {side * 1.85f, 2.75f, -0.1f}, {0.33f, 0.45f, 0.33f}));
        Block foot = Bar(s.Find(prefix + "Thigh"), "spike", {side * 0.7f, 1.28f, -0.2f}, {0.3f, 0.22f, 0.42f},
                         0.0f, 0.05f);
        b.Add(foot);
    }
    const int antenna = s.Find("Bip01_Head");
    b.Add(Bar(antenna, "spike", {0.0f, 4.95f, 0.0f}, {0.06f, 0.4f, 0.06f}, 0.0f, 0.0f));
    b.Add(Ball(antenna, "spot", {0.0f, 5.38f, 0.0f}, {0.2f, 0.2f, 0.2f}));
}

// One moment of the wander: the body rises by lift and tilts by lean, while the head tilts twice
// as far the other way. Each thigh gets the opposite shift and turn because it inherits the
// spine's. The arms start 25 degrees out and sway against the lean: at lean 7 the right is at -53
// and the left at -3, and at lean -7 they are at 3 and 53.
Pose Hop(float lift, float lean) {
    Pose pose;
    pose["Bip01_Spine"] = {{0.0f, 0.0f, lean}, {0.0f, lift, 0.0f}};
    pose["Bip01_Head"] = {{0.0f, 0.0f, -2.0f * lean}, {}};
    pose["Bip01_R_UpperArm"] = {{0.0f, 0.0f, -25.0f - 4.0f * lean}, {}};
    pose["Bip01_L_UpperArm"] = {{0.0f, 0.0f, 25.0f - 4.0f * lean}, {}};
    // The feet stay on the ground while the body rises.
    pose["Bip01_R_Thigh"] = {{0.0f, 0.0f, -lean}, {0.0f, -lift, 0.0f}};
    pose["Bip01_L_Thigh"] = {{0.0f, 0.0f, -lean}, {0.0f, -lift, 0.0f}};
    return pose;
}

// One end of the fainted sway; side is 1 or -1 and mirrors the turns of body, head and legs. The
// body sinks by 0.45 and the thighs are shifted up by as much to make up for it. The arms turn
// inwards, opposite to their spread in Hop, and do not change with side.
Pose Dizzy(float side) {
    Pose pose;
    pose["Bip01_Spine"] = {{0.0f, 25.0f * side, 16.0f * side}, {0.0f, -0.45f, 0.0f}};
    pose["Bip01_Head"] = {{0.0f, 0.0f, -30.0f * side}, {}};
    pose["Bip01_R_UpperArm"] = {{0.0f, 0.0f, 35.0f}, {}};
    pose["Bip01_L_UpperArm"] = {{0.0f, 0.0f, -35.0f}, {}};
    pose["Bip01_R_Thigh"] = {{0.0f, 0.0f, -16.0f * side}, {0.0f, 0.45f, 0.0f}};
    pose["Bip01_L_Thigh"] = {{0.0f, 0.0f, -16.0f * side}, {0.0f, 0.45f, 0.0f}};
    return pose;
}

} // namespace

// Clip order matters, as clips are known by number: Wander is 0 and Faint is 1. At the steps noted
// below, Wander's length of 12 takes 30 frames (12 / 0.4) and Faint's 36 takes 36.
Character Germ() {
    Character germ{"Enemy", GermSkeleton(), GermPalette(), {}, {}, ""};
    germ.mesh.textureFile = "Enemy.png";
    ShapeBuilder builder(germ.mesh, germ.palette, kEdge);
    const int body = germ.skeleton.Find("Bip01_Spine");
    AddBody(builder, body);
    AddFace(builder, body);
    AddLimbs(builder, germ.skeleton);
    // Enemies step their clips by 0.4 a frame while idle and by 1.0 while fainted.
    germ.resources = {
        {"Enemy",
         {MakeClip("Wander", true, {Hop(0.0f, 0.0f), Hop(0.35f, 7.0f), Hop(0.0f, 0.0f), Hop(0.35f, -7.0f)},
                   12.0f, 1.2f),
          MakeClip("Faint", true, {Dizzy(1.0f), Dizzy(-1.0f)}, 36.0f, 3.0f)}}};
    return germ;
}

} // namespace Baker::Models

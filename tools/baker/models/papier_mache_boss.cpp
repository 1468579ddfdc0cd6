/*
 * Builds the boss as a complete character: palette, skeleton, a mesh of blocks each tied to one
 * bone, and four looping clips made from a few parametrised poses. Names hold the parts together:
 * the bones added to the skeleton are the ones the blocks look up and the poses turn, and the
 * blocks' colours are names in the palette. Joints are placed relative to their parent but blocks
 * in the model's own space, so moving a joint means moving its blocks to match.
 */
#include "tools/baker/models/character.hpp"
#include "tools/baker/models/shape_builder.hpp"

// The boss: a hulking papier-mache giant of newsprint with red paint, a horned box head with
// yellow eyes and a jagged grin, clawed hands and a tail of torn paper instead of legs (it
// hovers). It is centred on its origin and spans 6 units either side and 8 up and down, so at
// the game's scale of 2.5 it fills its 30 by 40 body box. It always faces the camera (-z).
namespace Baker::Models {
namespace {

// Shared by the palette and the shape builder, so the edge colour is found under the same name.
constexpr const char* kEdge = "edge";

// A colour used by a block has to be listed here, because a lookup of an unknown name falls back
// to the first swatch, the dark edge colour.
Palette BossPalette() {
    return Palette({{kEdge, {0.2f, 0.14f, 0.16f}},
                    {"paper", {0.87f, 0.83f, 0.71f}},
                    {"print", {0.55f, 0.53f, 0.5f}},
                    {"paint", {0.8f, 0.2f, 0.24f}},
                    {"dark", {0.32f, 0.29f, 0.38f}},
                    {"eye", {1.0f, 0.86f, 0.25f}},
                    {"white", {0.99f, 0.98f, 0.94f}},
                    {"ink", {0.1f, 0.08f, 0.1f}}});
}

// Parents are added before their children. The head joint ends up at -2 + 4.4 + 0.3 = 2.7, just at
// the underside of the head block (4.9 - 2.2).
Skeleton BossSkeleton() {
    Skeleton s;
    s.Add("Bip01", "", {0.0f, 0.0f, 0.0f});
    s.Add("Bip01_Pelvis", "Bip01", {0.0f, -2.0f, 0.0f});
    // Hangs from the root beside the pelvis, not from it, so the tail and the chest can turn
    // without dragging each other.
    s.Add("Bip01_Spine", "Bip01", {0.0f, -2.0f, 0.0f});
    s.Add("Bip01_Neck", "Bip01_Spine", {0.0f, 4.4f, 0.0f});
    s.Add("Bip01_Head", "Bip01_Neck", {0.0f, 0.3f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        // With the upper arm's 0.9 this puts the arm at 3.6 + 0.9 = 4.5 to the side, the x that
        // AddArms uses. The shoulder, elbow and wrist heights come to 1.4, -1.1 and -3.2.
        s.Add(prefix + "Clavicle", "Bip01_Spine", {side * 3.6f, 3.4f, 0.0f});
        s.Add(prefix + "UpperArm", prefix + "Clavicle", {side * 0.9f, 0.0f, 0.0f});
        s.Add(prefix + "Forearm", prefix + "UpperArm", {0.0f, -2.5f, 0.0f});
        s.Add(prefix + "Hand", prefix + "Forearm", {0.0f, -2.1f, 0.0f});
    }
    return s;
}

// Sizes are half extents, given for the bottom and the top so that a block can taper. An edge of 0
// is for marks painted on a face.
Block Piece(int bone, const std::string& colour, glm::vec3 centre, float halfHeight, glm::vec2 bottom,
            glm::vec2 top, float edge = 0.12f) {
    Block block;
    block.bone = bone;
    block.colour = colour;
    block.centre = centre;
    block.halfHeight = halfHeight;
    block.bottomHalfSize = bottom;
    block.topHalfSize = top;
    block.edgeWidth = edge;
    return block;
}

// Works on its own copy, so it can wrap a Piece call directly; it replaces all three turns of the
// block.
Block Turned(Block block, float turnZ) {
    block.turnDegrees = {0.0f, 0.0f, turnZ};
    return block;
}

void AddTrunk(ShapeBuilder& b, const Skeleton& s) {
    const int pelvis = s.Find("Bip01_Pelvis");
    const int spine = s.Find("Bip01_Spine");
    // The tail runs from -8 up to -2 and widens towards the top, where it meets the chest. The
    // belt, from -2.5 to -1.9, covers that joint.
    b.Add(Piece(pelvis, "paper", {0.0f, -5.0f, 0.0f}, 3.0f, {1.3f, 1.0f}, {3.3f, 2.1f}));
    for (const float x : {-0.9f, 0.0f, 0.9f}) { // torn strips at the tail's end
        b.Add(Piece(pelvis, "paper", {x, -7.6f, 0.0f}, 0.45f, {0.12f, 0.3f}, {0.4f, 0.5f}, 0.08f));
    }
    b.Add(Piece(spine, "paper", {0.0f, 0.2f, 0.0f}, 2.4f, {3.3f, 2.2f}, {4.0f, 2.4f}));
    // Newsprint showing through the paint: grey lines of "text" across the chest.
    for (const float y : {-1.4f, -0.8f, -0.2f, 0.4f}) {
        // The chest's front leans from z = -2.2 at the bottom to -2.4 at the top. These strips
        // reach -2.45, so they stay in front of it at any height.
        b.Add(Piece(spine, "print", {-0.4f, y, -2.42f}, 0.06f, {2.2f, 0.03f}, {2.2f, 0.03f}, 0.0f));
    }
    b.Add(Piece(spine, "paint", {1.6f, 1.5f, -2.44f}, 0.7f, {1.0f, 0.04f}, {1.2f, 0.04f},
                0.1f));                                                                   // a painted patch
    b.Add(Piece(spine, "paint", {0.0f, -2.2f, 0.0f}, 0.3f, {3.5f, 2.35f}, {3.4f, 2.3f})); // belt
}

void AddHead(ShapeBuilder& b, const Skeleton& s) {
    const int head = s.Find("Bip01_Head");
    b.Add(Piece(head, "paper", {0.0f, 4.9f, -0.2f}, 2.2f, {2.5f, 2.1f}, {2.8f, 2.2f}));
    for (const float side : {-1.0f, 1.0f}) {
        // The sign flips with the side, so the horns lean as mirror images. The brows use the
        // opposite sign.
        b.Add(Turned(
            Piece(head, "dark", {side * 2.0f, 7.45f, -0.2f}, 0.65f, {0.45f, 0.45f}, {0.08f, 0.08f}, 0.08f),
            -side * 25.0f));
        b.Add(Piece(head, "eye", {side * 1.1f, 5.4f, -2.38f}, 0.42f, {0.58f, 0.06f}, {0.58f, 0.06f}, 0.1f));
        // The pupil reaches z = -2.50 and the eye only -2.44, so it shows in front; it also sits
        // 0.15 nearer the middle.
        b.Add(Piece(head, "ink", {side * 0.95f, 5.3f, -2.46f}, 0.26f, {0.18f, 0.04f}, {0.18f, 0.04f}, 0.0f));
        // Brows slope down towards the middle: a scowl.
        b.Add(Turned(
            Piece(head, "ink", {side * 1.15f, 6.2f, -2.44f}, 0.15f, {0.85f, 0.06f}, {0.85f, 0.06f}, 0.0f),
            side * 22.0f));
        b.Add(Piece(head, "paint", {side * 2.0f, 4.3f, -2.38f}, 0.25f, {0.35f, 0.04f}, {0.35f, 0.04f},
                    0.0f)); // cheek
    }
    b.Add(Piece(head, "ink", {0.0f, 3.65f, -2.36f}, 0.45f, {1.6f, 0.05f}, {1.6f, 0.05f}, 0.0f));
    for (const float x : {-1.2f, -0.4f, 0.4f, 1.2f}) {
        // The upper row narrows downwards from the mouth's top edge at 4.1. The lower row narrows
        // upwards and is shifted by 0.4, half the spacing, so the points interlock.
        b.Add(Piece(head, "white", {x, 3.9f, -2.42f}, 0.2f, {0.02f, 0.03f}, {0.2f, 0.03f}, 0.0f)); // fangs
        b.Add(Piece(head, "white", {x + 0.4f, 3.4f, -2.42f}, 0.18f, {0.18f, 0.03f}, {0.02f, 0.03f}, 0.0f));
    }
}

void AddArms(ShapeBuilder& b, const Skeleton& s) {
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        const float x = side * 4.5f;
        const int upper = s.Find(prefix + "UpperArm");
        const int hand = s.Find(prefix + "Hand");
        b.Add(Piece(upper, "paint", {x, 1.3f, 0.0f}, 0.55f, {1.0f, 1.0f}, {0.9f, 0.9f}));
        b.Add(Piece(upper, "paper", {x, 0.0f, 0.0f}, 1.3f, {0.75f, 0.75f}, {0.85f, 0.85f}));
        b.Add(Piece(s.Find(prefix + "Forearm"), "paper", {x, -2.1f, 0.0f}, 1.1f, {0.65f, 0.65f},
                    {0.75f, 0.75f}));
        b.Add(Piece(hand, "paint", {x, -3.7f, 0.0f}, 0.6f, {0.9f, 0.7f}, {0.85f, 0.7f}));
        for (const float dx : {-0.55f, 0.0f, 0.55f}) {
            // Claws taper to a point below the hand. No pose turns the hand bone itself, so hand
            // and claws follow the forearm.
            b.Add(Piece(hand, "white", {x + dx, -4.7f, -0.2f}, 0.42f, {0.04f, 0.04f}, {0.2f, 0.2f}, 0.06f));
        }
    }
}

// A turn with no shift, for joints that stay where the skeleton puts them.
JointPose Turn(float x, float y, float z) {
    return {{x, y, z}, {}};
}

/// Arms: how far each swings forward and spreads out; the body floats by lift.
Pose Stance(float lift, float sway, float armSwing, float spread, float elbow) {
    Pose pose;
    // The root carries the whole body, and the turns below are added to its sway. At sway 3 the
    // chest rolls by 3, the tail by 3 - 6 = -3 and the head by 3 - 3 = 0, so the tail swings the
    // other way and the head stays level.
    pose["Bip01"] = {{0.0f, 0.0f, sway}, {0.0f, lift, 0.0f}};
    pose["Bip01_Pelvis"] = Turn(0.0f, 0.0f, -2.0f * sway);
    pose["Bip01_Head"] = Turn(0.0f, 0.0f, -sway);
    // The spread has opposite signs so that the arms mirror each other, while the swing has the
    // same sign for both.
    pose["Bip01_R_UpperArm"] = Turn(armSwing, 0.0f, -spread);
    pose["Bip01_L_UpperArm"] = Turn(armSwing, 0.0f, spread);
    pose["Bip01_R_Forearm"] = Turn(elbow, 0.0f, 0.0f);
    pose["Bip01_L_Forearm"] = Turn(elbow, 0.0f, 0.0f);
    return pose;
}

// Shake is 1 or -1 and picks the side. The head's entry from Stance is replaced, and its roll of
// -9 offsets the root's 4 and the spine's 5. Only x of the root's shift is changed, so the lift of
// 0.3 stays.
Pose Recoil(float shake) {
    Pose pose = Stance(0.3f, 4.0f * shake, 130.0f, 35.0f + 8.0f * shake, 30.0f);
    pose["Bip01"].shift.x = 0.35f * shake;
    pose["Bip01_Spine"] = Turn(-14.0f, 0.0f, 5.0f * shake);
    pose["Bip01_Head"] = Turn(-22.0f, 0.0f, -9.0f * shake);
    return pose;
}

// Here the head's roll of 16 has the same sign as the body's 9, so the head lolls with the sway
// where Stance would level it.
Pose Collapse(float side) {
    Pose pose = Stance(-0.6f, 9.0f * side, -8.0f, 4.0f, 5.0f);
    pose["Bip01_Spine"] = Turn(24.0f, 0.0f, 0.0f);
    pose["Bip01_Head"] = Turn(32.0f, 0.0f, 16.0f * side);
    return pose;
}

} // namespace

// The builder fills the mesh, and the clips are attached last. Idle and PopUp return to their
// first pose between the two sides, so the sway passes through the middle both ways. Dividing a
// clip's length by its time step gives the frames in a cycle: 30 / 0.5 = 60 for Idle, 9 / 0.3 = 30
// for Hurt and 13.5 / 0.3 = 45 for Death.
Character PapierMacheBoss() {
    Character boss{"Boss", BossSkeleton(), BossPalette(), {}, {}, ""};
    boss.mesh.textureFile = "Boss.png";
    ShapeBuilder builder(boss.mesh, boss.palette, kEdge);
    AddTrunk(builder, boss.skeleton);
    AddHead(builder, boss.skeleton);
    AddArms(builder, boss.skeleton);
    // Time steps a frame: 0.5 waiting and sweeping, 0.3 hurt and dying, 0.245 popping up.
    boss.resources = {
        {"Boss",
         {MakeClip("Idle", true,
                   {Stance(0.0f, 0.0f, 10.0f, 8.0f, 15.0f), Stance(0.5f, 3.0f, 18.0f, 14.0f, 30.0f),
                    Stance(0.0f, 0.0f, 10.0f, 8.0f, 15.0f), Stance(0.5f, -3.0f, 18.0f, 14.0f, 30.0f)},
                   30.0f, 2.0f),
          MakeClip("Hurt", true, {Recoil(1.0f), Recoil(-1.0f)}, 9.0f, 0.9f),
          MakeClip("Death", true, {Collapse(1.0f), Collapse(-1.0f)}, 13.5f, 1.35f),
          MakeClip("PopUp", true,
                   {Stance(0.6f, 0.0f, 168.0f, 22.0f, 10.0f), Stance(0.0f, 5.0f, 150.0f, 48.0f, 35.0f),
                    Stance(0.6f, 0.0f, 168.0f, 22.0f, 10.0f), Stance(0.0f, -5.0f, 150.0f, 48.0f, 35.0f)},
                   8.8f, 0.9f)}}};
    return boss;
}

} // namespace Baker::Models

#include "tools/baker/models/body_pose.hpp"
#include "tools/baker/models/character.hpp"
#include "tools/baker/models/shape_builder.hpp"

// The nurse: a papercraft girl in a light blue dress, white apron and stockings, a white cap
// with a red cross on every side, dark hair in a bob. Every piece is a box with a dark paper
// edge, so she reads against the pink stage from the front and in profile. She faces -z; the
// game turns her a quarter either way to face left or right.
namespace Baker::Models {
namespace {

constexpr const char* kEdge = "edge";

Palette NursePalette() {
    return Palette({{kEdge, {0.24f, 0.13f, 0.17f}},
                    {"dress", {0.50f, 0.70f, 0.94f}},
                    {"white", {0.99f, 0.98f, 0.96f}},
                    {"skin", {1.00f, 0.87f, 0.76f}},
                    {"hair", {0.36f, 0.21f, 0.16f}},
                    {"red", {0.86f, 0.12f, 0.20f}},
                    {"shoe", {0.33f, 0.27f, 0.45f}},
                    {"ink", {0.14f, 0.09f, 0.10f}},
                    {"blush", {1.00f, 0.58f, 0.62f}}});
}

Skeleton NurseSkeleton() {
    Skeleton s;
    s.Add("Bip01", "", {0.0f, 0.0f, 0.0f});
    s.Add("Bip01_Pelvis", "Bip01", {0.0f, 3.4f, 0.0f});
    s.Add("Bip01_Spine", "Bip01_Pelvis", {0.0f, 0.2f, 0.0f});
    s.Add("Bip01_Neck", "Bip01_Spine", {0.0f, 2.0f, 0.0f});
    s.Add("Bip01_Head", "Bip01_Neck", {0.0f, 0.2f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        // Her right side lies towards -x: she faces -z.
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        s.Add(prefix + "Clavicle", "Bip01_Spine", {side * 0.35f, 1.75f, 0.0f});
        s.Add(prefix + "UpperArm", prefix + "Clavicle", {side * 0.5f, 0.0f, 0.0f});
        s.Add(prefix + "Forearm", prefix + "UpperArm", {0.0f, -1.15f, 0.0f});
        s.Add(prefix + "Hand", prefix + "Forearm", {0.0f, -1.0f, 0.0f});
    }
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        s.Add(prefix + "Thigh", "Bip01_Pelvis", {side * 0.45f, -0.1f, 0.0f});
        s.Add(prefix + "Calf", prefix + "Thigh", {0.0f, -1.55f, 0.0f});
        s.Add(prefix + "Foot", prefix + "Calf", {0.0f, -1.5f, 0.0f});
    }
    return s;
}

/// A block of one colour between two heights, straight or tapering.
Block Piece(int bone, const std::string& colour, glm::vec3 centre, float halfHeight, glm::vec2 bottom,
            glm::vec2 top) {
    Block block;
    block.bone = bone;
    block.colour = colour;
    block.centre = centre;
    block.halfHeight = halfHeight;
    block.bottomHalfSize = bottom;
    block.topHalfSize = top;
    return block;
}

/// A small mark painted on a face: no edge of its own.
Block Mark(int bone, const std::string& colour, glm::vec3 centre, glm::vec3 halfSize) {
    Block block = Piece(bone, colour, centre, halfSize.y, {halfSize.x, halfSize.z}, {halfSize.x, halfSize.z});
    block.edgeWidth = 0.0f;
    return block;
}

void AddHead(ShapeBuilder& b, const Skeleton& s) {
    const int neck = s.Find("Bip01_Neck");
    const int head = s.Find("Bip01_Head");
    b.Add(Piece(neck, "skin", {0.0f, 5.75f, 0.0f}, 0.2f, {0.22f, 0.22f}, {0.22f, 0.22f}));
    b.Add(Piece(neck, "white", {0.0f, 5.64f, 0.0f}, 0.09f, {0.56f, 0.44f}, {0.5f, 0.4f})); // collar
    b.Add(Piece(head, "skin", {0.0f, 6.7f, 0.0f}, 0.85f, {0.8f, 0.76f}, {0.85f, 0.8f}));
    // The bob covers the back and top; the fringe frames the face.
    b.Add(Piece(head, "hair", {0.0f, 6.98f, 0.32f}, 0.72f, {0.92f, 0.6f}, {0.92f, 0.62f}));
    b.Add(Piece(head, "hair", {0.0f, 7.38f, -0.76f}, 0.18f, {0.9f, 0.1f}, {0.9f, 0.1f}));
    for (const float side : {-1.0f, 1.0f}) {
        b.Add(Mark(head, "ink", {side * 0.36f, 6.78f, -0.8f}, {0.08f, 0.17f, 0.04f}));    // eye, front
        b.Add(Mark(head, "ink", {side * 0.84f, 6.78f, -0.56f}, {0.04f, 0.17f, 0.08f}));   // eye, profile
        b.Add(Mark(head, "blush", {side * 0.55f, 6.42f, -0.79f}, {0.14f, 0.07f, 0.04f})); // cheek
        b.Add(Mark(head, "blush", {side * 0.83f, 6.42f, -0.32f}, {0.04f, 0.07f, 0.14f}));
    }
    b.Add(Mark(head, "ink", {0.0f, 6.28f, -0.79f}, {0.13f, 0.03f, 0.04f})); // mouth
    // The cap: white, flaring a little, with a red cross on every side.
    b.Add(Piece(head, "white", {0.0f, 7.86f, -0.05f}, 0.3f, {0.7f, 0.38f}, {0.86f, 0.34f}));
    for (const float side : {-1.0f, 1.0f}) {
        b.Add(Mark(head, "red", {0.0f, 7.88f, side * 0.4f}, {0.05f, 0.17f, 0.03f}));
        b.Add(Mark(head, "red", {0.0f, 7.88f, side * 0.4f}, {0.17f, 0.05f, 0.03f}));
        b.Add(Mark(head, "red", {side * 0.8f, 7.88f, -0.05f}, {0.03f, 0.17f, 0.05f}));
        b.Add(Mark(head, "red", {side * 0.8f, 7.88f, -0.05f}, {0.03f, 0.05f, 0.17f}));
    }
}

void AddBody(ShapeBuilder& b, const Skeleton& s) {
    const int pelvis = s.Find("Bip01_Pelvis");
    const int spine = s.Find("Bip01_Spine");
    b.Add(Piece(spine, "dress", {0.0f, 4.6f, 0.0f}, 1.0f, {0.72f, 0.48f}, {0.84f, 0.5f}));
    b.Add(Piece(spine, "white", {0.0f, 4.78f, -0.5f}, 0.58f, {0.44f, 0.05f}, {0.44f, 0.05f})); // bib
    b.Add(Piece(pelvis, "dress", {0.0f, 2.8f, 0.0f}, 0.8f, {1.35f, 0.95f}, {0.8f, 0.55f}));    // skirt
    // The apron hangs over the skirt's front, leaning with it.
    Block apron = Piece(pelvis, "white", {0.0f, 2.85f, -0.97f}, 0.7f, {0.95f, 0.07f}, {0.55f, 0.07f});
    apron.topShift = {0.0f, 0.35f};
    b.Add(apron);
    b.Add(Piece(pelvis, "white", {0.0f, 3.62f, 0.0f}, 0.1f, {0.82f, 0.58f}, {0.78f, 0.54f}));  // waistband
    b.Add(Piece(pelvis, "white", {0.0f, 3.62f, 0.66f}, 0.2f, {0.36f, 0.08f}, {0.36f, 0.08f})); // bow
}

void AddArms(ShapeBuilder& b, const Skeleton& s) {
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        const int upper = s.Find(prefix + "UpperArm");
        const int fore = s.Find(prefix + "Forearm");
        const int hand = s.Find(prefix + "Hand");
        const float x = side * 0.85f;
        b.Add(Piece(upper, "dress", {x, 5.0f, 0.0f}, 0.42f, {0.33f, 0.33f}, {0.3f, 0.3f})); // puffed sleeve
        b.Add(Piece(upper, "skin", {x, 4.35f, 0.0f}, 0.35f, {0.18f, 0.18f}, {0.2f, 0.2f}));
        b.Add(Piece(fore, "skin", {x, 3.68f, 0.0f}, 0.55f, {0.16f, 0.16f}, {0.19f, 0.19f}));
        b.Add(Piece(hand, "skin", {x, 2.98f, 0.0f}, 0.24f, {0.17f, 0.2f}, {0.2f, 0.22f}));
    }
}

void AddLegs(ShapeBuilder& b, const Skeleton& s) {
    for (const float side : {-1.0f, 1.0f}) {
        const std::string prefix = side < 0.0f ? "Bip01_R_" : "Bip01_L_";
        const float x = side * 0.45f;
        b.Add(
            Piece(s.Find(prefix + "Thigh"), "white", {x, 2.5f, 0.0f}, 0.85f, {0.22f, 0.22f}, {0.27f, 0.27f}));
        b.Add(
            Piece(s.Find(prefix + "Calf"), "white", {x, 1.0f, 0.0f}, 0.82f, {0.17f, 0.17f}, {0.22f, 0.22f}));
        // The shoe points forward, its sole on the ground.
        b.Add(Piece(s.Find(prefix + "Foot"), "shoe", {x, 0.17f, -0.12f}, 0.17f, {0.25f, 0.42f},
                    {0.23f, 0.36f}));
    }
}

// The poses the clips are made of.
BodyPose Standing() {
    BodyPose p;
    p.rightSpread = 7.0f;
    p.leftSpread = 7.0f;
    p.rightElbow = 8.0f;
    p.leftElbow = 8.0f;
    return p;
}

BodyPose Breathing() {
    BodyPose p = Standing();
    p.hipLift = -0.04f;
    p.lean = -2.0f;
    p.nod = 4.0f;
    p.headTilt = 3.0f;
    p.rightSpread = 11.0f;
    p.leftSpread = 11.0f;
    return p;
}

/// The right foot reaching forward, the left pushing off behind; scale 1 runs, less walks.
BodyPose Stride(float scale) {
    BodyPose p;
    p.hipLift = -0.18f * scale;
    p.lean = 12.0f * scale;
    p.rightThigh = 42.0f * scale;
    p.rightKnee = 12.0f * scale;
    p.leftThigh = -32.0f * scale;
    p.leftKnee = 45.0f * scale;
    p.rightArm = -38.0f * scale;
    p.leftArm = 42.0f * scale;
    p.rightElbow = 60.0f * scale + 10.0f;
    p.leftElbow = 60.0f * scale + 10.0f;
    p.rightSpread = 8.0f;
    p.leftSpread = 8.0f;
    return p;
}

/// Between strides: the right leg bears her weight, the left swings through folded.
BodyPose Passing(float scale) {
    BodyPose p;
    p.hipLift = 0.08f * scale;
    p.lean = 12.0f * scale;
    p.rightThigh = 4.0f * scale;
    p.rightKnee = 8.0f * scale;
    p.leftThigh = 18.0f * scale;
    p.leftKnee = 95.0f * scale;
    p.rightArm = -5.0f * scale;
    p.leftArm = 5.0f * scale;
    p.rightElbow = 60.0f * scale + 10.0f;
    p.leftElbow = 60.0f * scale + 10.0f;
    p.rightSpread = 8.0f;
    p.leftSpread = 8.0f;
    return p;
}

/// Both arms up over her head, holding a piece above and ahead of her.
BodyPose Carrying(BodyPose p) {
    p.rightArm = 172.0f;
    p.leftArm = 172.0f;
    p.rightSpread = 18.0f;
    p.leftSpread = 18.0f;
    p.rightElbow = 8.0f;
    p.leftElbow = 8.0f;
    p.lean = p.lean * 0.4f;
    return p;
}

BodyPose Crouch(float depth) {
    BodyPose p = Standing();
    p.hipLift = -0.75f * depth;
    p.rightThigh = 50.0f * depth;
    p.leftThigh = 50.0f * depth;
    p.rightKnee = 95.0f * depth;
    p.leftKnee = 95.0f * depth;
    p.lean = 22.0f * depth;
    p.rightArm = -30.0f * depth;
    p.leftArm = -30.0f * depth;
    return p;
}

BodyPose Stretch() {
    BodyPose p;
    p.hipLift = 0.25f;
    p.lean = -4.0f;
    p.nod = -8.0f;
    p.rightArm = 165.0f;
    p.leftArm = 165.0f;
    p.rightSpread = 18.0f;
    p.leftSpread = 18.0f;
    return p;
}

BodyPose Tuck() {
    BodyPose p;
    p.hipLift = 0.1f;
    p.lean = 8.0f;
    p.rightThigh = 55.0f;
    p.rightKnee = 80.0f;
    p.leftThigh = 25.0f;
    p.leftKnee = 60.0f;
    p.rightArm = 120.0f;
    p.leftArm = 120.0f;
    p.rightSpread = 35.0f;
    p.leftSpread = 35.0f;
    return p;
}

/// Dropping: legs dangling one ahead of the other, arms flapping out.
BodyPose Dangle(float flap) {
    BodyPose p;
    p.lean = -4.0f;
    p.nod = -6.0f;
    p.rightThigh = 22.0f - 12.0f * flap;
    p.rightKnee = 35.0f;
    p.leftThigh = -8.0f + 16.0f * flap;
    p.leftKnee = 28.0f + 12.0f * flap;
    p.rightArm = 100.0f + 25.0f * flap;
    p.leftArm = 100.0f + 25.0f * flap;
    p.rightSpread = 45.0f + 20.0f * flap;
    p.leftSpread = 45.0f + 20.0f * flap;
    p.rightElbow = 20.0f;
    p.leftElbow = 20.0f;
    return p;
}

/// Knocked back: leaning away, head thrown back, arms flung up.
BodyPose Recoil(float shake) {
    BodyPose p;
    p.hipLift = -0.2f;
    p.lean = -24.0f;
    p.roll = 6.0f * shake;
    p.nod = -22.0f;
    p.headTilt = 8.0f * shake;
    p.rightThigh = 18.0f;
    p.rightKnee = 25.0f;
    p.leftThigh = -6.0f;
    p.leftKnee = 20.0f;
    p.rightArm = 60.0f;
    p.leftArm = 60.0f;
    p.rightSpread = 55.0f + 10.0f * shake;
    p.leftSpread = 55.0f - 10.0f * shake;
    p.rightElbow = 30.0f;
    p.leftElbow = 30.0f;
    return p;
}

BodyPose Tumble(float side) {
    BodyPose p = Recoil(side);
    p.lean = -34.0f;
    p.rightThigh = side > 0.0f ? 45.0f : -10.0f;
    p.leftThigh = side > 0.0f ? -10.0f : 45.0f;
    p.rightKnee = 40.0f;
    p.leftKnee = 40.0f;
    p.rightArm = side > 0.0f ? 150.0f : 70.0f;
    p.leftArm = side > 0.0f ? 70.0f : 150.0f;
    return p;
}

/// Down on her knees, hands on them, head bowed: where getting up starts.
BodyPose Kneeling() {
    BodyPose p;
    p.hipLift = -1.45f;
    p.lean = 32.0f;
    p.nod = 14.0f;
    p.rightThigh = 62.0f;
    p.leftThigh = 62.0f;
    p.rightKnee = 122.0f;
    p.leftKnee = 122.0f;
    p.rightArm = 38.0f;
    p.leftArm = 38.0f;
    p.rightElbow = 15.0f;
    p.leftElbow = 15.0f;
    p.rightSpread = 10.0f;
    p.leftSpread = 10.0f;
    return p;
}

Pose P(const BodyPose& pose) {
    return ToPose(pose);
}

std::vector<Clip> FirstSet() {
    return {
        MakeClip("Idle", true, {P(Standing()), P(Breathing())}, 2.0f, 0.15f),
        MakeClip("Run", true,
                 {P(Stride(1.0f)), P(Passing(1.0f)), P(Mirrored(Stride(1.0f))), P(Mirrored(Passing(1.0f)))},
                 0.6f, 0.1f),
        MakeClip("Walk", true,
                 {P(Stride(0.5f)), P(Passing(0.5f)), P(Mirrored(Stride(0.5f))), P(Mirrored(Passing(0.5f)))},
                 1.0f, 0.1f),
        MakeClip("CarryRun", true,
                 {P(Carrying(Stride(1.0f))), P(Carrying(Passing(1.0f))), P(Carrying(Mirrored(Stride(1.0f)))),
                  P(Carrying(Mirrored(Passing(1.0f))))},
                 0.6f, 0.1f),
        MakeClip("Jump", false, {P(Crouch(0.6f)), P(Stretch()), P(Tuck())}, 0.45f, 0.08f),
        MakeClip("Fall", true, {P(Dangle(0.0f)), P(Dangle(1.0f))}, 0.8f, 0.12f),
        MakeClip("Land", false, {P(Crouch(1.0f)), P(Crouch(0.35f))}, 0.15f, 0.05f)};
}

std::vector<Clip> SecondSet() {
    // The damage states step the clock by 0.02 and 0.022 a frame rather than 1/30, so these
    // lengths are shorter for the same time on screen.
    return {
        MakeClip("Hit", true, {P(Recoil(1.0f)), P(Recoil(-1.0f))}, 0.3f, 0.04f),
        MakeClip("HitFall", true, {P(Tumble(1.0f)), P(Tumble(-1.0f))}, 0.4f, 0.06f),
        // Up in the first three quarters (the state lets go after about 0.9), down again after,
        // so the cycle closes for a player who stays in the air.
        MakeClip("GetUp", true, {P(Kneeling()), P(Crouch(0.7f)), P(Standing()), P(Breathing())}, 1.2f, 0.1f),
        MakeClip("CarryStand", true, {P(Carrying(Standing())), P(Carrying(Breathing()))}, 1.6f, 0.15f),
        MakeClip("CarryJump", false, {P(Carrying(Crouch(0.6f))), P(Carrying(Stretch())), P(Carrying(Tuck()))},
                 0.45f, 0.08f),
        MakeClip("CarryFall", true, {P(Carrying(Dangle(0.0f))), P(Carrying(Dangle(1.0f)))}, 0.8f, 0.12f),
        MakeClip("CarryLand", false, {P(Carrying(Crouch(1.0f))), P(Carrying(Crouch(0.35f)))}, 0.15f, 0.05f)};
}

} // namespace

Character Nurse() {
    Character nurse{"Player", NurseSkeleton(), NursePalette(), {}, {}, "Player"};
    nurse.mesh.textureFile = "Player.png";
    ShapeBuilder builder(nurse.mesh, nurse.palette, kEdge);
    AddHead(builder, nurse.skeleton);
    AddBody(builder, nurse.skeleton);
    AddArms(builder, nurse.skeleton);
    AddLegs(builder, nurse.skeleton);
    nurse.resources = {{"Player1", FirstSet()}, {"Player2", SecondSet()}};
    return nurse;
}

} // namespace Baker::Models

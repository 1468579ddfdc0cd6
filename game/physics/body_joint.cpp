/*
 * Ties two bodies together with a distance joint and keeps the joint and its record pointing at
 * each other. The joint's user data holds the record's address, so either side can find the other
 * when one goes first. Releasing the record destroys the joint, while a joint that Box2D removes
 * itself reaches the record through the destruction listener.
 */
#include "game/physics/body_joint.hpp"

#include "game/physics/body.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <iostream>
#include <string_view>

namespace Tumble::Physics {

namespace {

std::unique_ptr<BodyJoint> Refuse(std::string_view reason) {
    std::cerr << "quillowby: no joint made: " << reason << '\n';
    return nullptr;
}

BodyJoint* RecordOf(b2Joint& joint) {
    return reinterpret_cast<BodyJoint*>(joint.GetUserData().pointer);
}

} // namespace

BodyJoint::~BodyJoint() {
    ReleaseJoint(this);
}

std::unique_ptr<BodyJoint> JoinBodies(Module::Body& bodyA, Module::Body& bodyB) {
    b2Body* boxA = bodyA.GetBody();
    b2Body* boxB = bodyB.GetBody();
    if (boxA == nullptr || boxB == nullptr) {
        return Refuse("both bodies must be built");
    }
    if (boxA == boxB) {
        return Refuse("a body cannot be joined to itself");
    }
    if (bodyA.GetWorld() != bodyB.GetWorld()) {
        return Refuse("the bodies live in different worlds");
    }
    // A rope that neither stretches nor shrinks: with the shortest and longest length both
    // set to the length it has now, and no spring, Box2D holds the distance rigidly.
    b2DistanceJointDef definition;
    definition.Initialize(boxA, boxB, boxA->GetPosition(), boxB->GetPosition());
    // For bodies at (0, 0) and (3, 4), Initialize sets the length to 5, so both limits become 5.
    definition.minLength = definition.length;
    definition.maxLength = definition.length;
    definition.stiffness = 0.0f;
    definition.damping = 0.0f;
    definition.collideConnected = true;
    auto record = std::make_unique<BodyJoint>();
    // The record is on the heap, so this address stays valid when the unique_ptr is moved to the
    // caller.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
    record->joint = bodyA.GetWorld()->CreateJoint(&definition);
    // The record dropped here has a null joint, so its destructor releases nothing.
    if (record->joint == nullptr) {
        return Refuse("the physics world is stepping");
    }
    record->bodyA = &bodyA;
    record->bodyB = &bodyB;
    return record;
}

void ReleaseJoint(BodyJoint* joint) {
    if (joint == nullptr || joint->joint == nullptr) {
        return;
    }
    b2Joint* released = joint->joint;
    // Both links are cut before the joint is destroyed, so a second release returns early.
    joint->joint = nullptr;
    released->GetUserData().pointer = 0;
    released->GetBodyA()->GetWorld()->DestroyJoint(released);
}

void ForgetJoint(b2Joint& joint) {
    // Null when the joint carries no record.
    if (BodyJoint* record = RecordOf(joint)) {
        record->joint = nullptr;
    }
    joint.GetUserData().pointer = 0;
}

void JointDestructionListener::SayGoodbye(b2Joint* joint) {
    if (joint != nullptr) {
        ForgetJoint(*joint);
    }
}

void JointDestructionListener::SayGoodbye(b2Fixture* /*fixture*/) {}

} // namespace Tumble::Physics

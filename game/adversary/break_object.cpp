#include "game/adversary/break_object.hpp"

#include "engine/graphics/depth_of_field.hpp"
#include "game/adversary/break_object_factory.hpp"
#include "game/element/element_storage.hpp"
#include "game/element/process_wide.hpp"
#include "game/physics/body_builders.hpp"
#include "game/physics/collision_filter_table.hpp"
#include "game/physics/contact_kind.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <iostream>
#include <utility>

namespace {

constexpr const char* kTexturePath = "Resource/Texture/SilhouetteMaterial/sannkaku.png";
/// Light, so the body is dynamic; as a sensor it pushes nothing.
constexpr Tumble::Physics::FixtureMaterial kFallingMaterial{0.1f, 0.0f, 0.0f};
constexpr Tumble::Physics::BodyFlags kFallingFlags{true, true};

} // namespace

BreakObject::BreakObject(const BreakObject& other)
    : C3DElementBase(other), position(other.position), size(other.size), removeFlag(other.removeFlag) {}

BreakObject::~BreakObject() {
    RemoveFromDrawer();
}

std::unique_ptr<BreakObject> BreakObject::Clone() const {
    return std::make_unique<BreakObject>(*this);
}

void BreakObject::Init() {
    Karst::DirectX::Primitive::BoardSizeRecord boardSize;
    boardSize.halfWidth = size.x;
    boardSize.halfHeight = size.y;
    body.CreateBoard(kTexturePath, boardSize, position, 0, 0.0f);
    // The body is flat; the board keeps the depth it was dropped at.
    body.drawZ = position.z;
    if (Tumble::Physics::BuildBoxBody(body, b2Vec2(position.x, position.y), b2Vec2(size.x, size.y),
                                      kFallingMaterial, kFallingFlags)) {
        body.ApplyFilter(Tumble::Physics::FilterEntry::kEnemy);
        body.SetKind(Tumble::Physics::ContactKind::kEnemy);
        body.GetFixture(0)->fixture->SetSensor(true);
    } else {
        // Without a body it would hang in the arena for good.
        removeFlag = true;
    }
    // The drawer draws it inside the depth-of-field capture; the device manager's own pass would
    // draw it a second time, sharp, over the composite.
    body.autoDraw = false;
    body.shader = Karst::DirectX::Shader::DepthOfField::Instance();
    AddToDrawer();
}

void BreakObject::Uninit() {
    RemoveFromDrawer();
}

void BreakObject::Update() {
    if ((body.GetTouchingKinds() & Tumble::Physics::ContactKind::kPlayer) != 0) {
        body.visible = false;
    }
    position = body.Position();
    UpdateViewDepth(position);
    // Set again every frame, so gravity never builds up.
    if (b2Body* falling = body.GetBody()) {
        falling->SetLinearVelocity(b2Vec2(0.0f, -kFallSpeed));
    }
    if (position.y <= kRemovalHeight) {
        removeFlag = true;
    }
}

void BreakObject::Draw() {
    body.Draw();
}

BreakObject* DropBreakObject(const glm::vec3& position, const glm::vec2& size) {
    CElementStorage* storage = ProcessWide<CElementStorage>::Instance();
    if (storage == nullptr || !storage->breakObjects) {
        std::cerr << "quillowby: the stage keeps no breakable objects; nothing dropped\n";
        return nullptr;
    }
    std::unique_ptr<BreakObject> dropped =
        EnsureFactory<BreakObjectFactory>().Create(BreakObjectFactory::kPrototypeName);
    dropped->position = position;
    dropped->size = size;
    dropped->Init();
    BreakObject* const placed = dropped.get();
    storage->breakObjects->Append(std::move(dropped));
    return placed;
}

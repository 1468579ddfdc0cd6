/*
 * Keeps the render device and the lists of drawables, sprites and fonts, and draws each list in
 * its own pass. CreateDevice tries the factory's devices in turn and hands the result to
 * AdoptDevice, which publishes it in the shared static context, where Draw3D and
 * SetNormalBlendMode find it. Registration stores bare pointers, yet the destructor deletes
 * whatever is still listed, so an object deleted elsewhere must leave the lists first. Draw3D and
 * Draw2D sort pointers into temporary maps, so no object waiting in one may be deleted during the
 * pass.
 */
#include "engine/graphics/device_manager.hpp"

#include "engine/graphics/drawable_instance.hpp"
#include "engine/graphics/font_object.hpp"
#include "engine/graphics/matrix_math.hpp"
#include "engine/graphics/sprite_instance.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device.hpp"
#include "engine/platform/render_device_factory.hpp"

#include <functional>
#include <map>

namespace Karst::DirectX {

// Static, so it can be read while no Manager exists; device stays null until AdoptDevice runs.
DeviceContext Manager::context;

namespace {
constexpr const char* kNoInterfaceText = "Direct3Dの作成に失敗しました";
constexpr const char* kRetryInReferenceModeText = "HALモードでDIRECT3Dデバイスを作成できません\nREFモードで再試行します";
constexpr const char* kNoDeviceText = "DIRECT3Dデバイスの作成に失敗しました";

/// The device's state right after it is made.
void SetInitialStates(Platform::RenderStates& states) {
    states.cullMode = Platform::CullMode::CounterClockwise;
    states.depthEnable = true;
    states.alphaBlendEnable = true;
    states.sourceBlend = Platform::BlendFactor::SourceAlpha;
    states.destinationBlend = Platform::BlendFactor::InverseSourceAlpha;
}

// Both hardware attempts come before the notice, so the player sees it only when neither gave a
// device. The result is null when all four attempts fail, and the caller must check for that.
std::unique_ptr<Platform::RenderDevice> CreateWithFallback(Platform::RenderDeviceFactory& factory) {
    using Platform::DeviceType;
    if (auto device = factory.CreateDevice(DeviceType::Hardware, true)) {
        return device;
    }
    if (auto device = factory.CreateDevice(DeviceType::Hardware, false)) {
        return device;
    }
    Platform::ShowMessageBox(kRetryInReferenceModeText);
    if (auto device = factory.CreateDevice(DeviceType::Reference, true)) {
        return device;
    }
    return factory.CreateDevice(DeviceType::Reference, false);
}

} // namespace

Manager::~Manager() {
    // Deleting a drawable unregisters it, so take each one off the list before deleting it.
    while (!list3D.empty()) {
        Interface::DrawableInstance* drawable = list3D.front();
        // Clears the object from both lists, so a sprite listed in each is deleted once and the
        // next loop does not meet it again.
        Unregister(drawable);
        delete drawable;
    }
    while (!list2D.empty()) {
        Sprite::Instance* sprite = list2D.front();
        Unregister(sprite);
        delete sprite;
    }
    while (!fontList.empty()) {
        Interface::FontObject* font = fontList.front();
        UnregisterFont(font);
        delete font;
    }
    // Cleared before the device is destroyed, so IsGameDevice answers false for resources that
    // outlive it.
    context.device = nullptr;
    ownedDevice.reset();
}

bool Manager::CreateDevice(bool fullScreen, Platform::RenderDeviceFactory& factory, int width, int height) {
    // The context keeps the requested mode and size even when a later step fails.
    context.fullScreen = fullScreen;
    context.screenWidth = width;
    context.screenHeight = height;
    if (!factory.CreateInterface()) {
        Platform::ShowMessageBox(kNoInterfaceText);
        return false;
    }
    auto device = CreateWithFallback(factory);
    if (device == nullptr) {
        Platform::ShowMessageBox(kNoDeviceText);
        return false;
    }
    AdoptDevice(std::move(device));
    return true;
}

void Manager::AdoptDevice(std::unique_ptr<Platform::RenderDevice> device) {
    ownedDevice = std::move(device);
    context.device = ownedDevice.get();
    if (context.device != nullptr) {
        SetInitialStates(context.device->States());
        context.copiesScreenPictures = context.device->IsSoftwareRasterizer();
    }
}

// DrawableInstance's constructor calls this before the derived part exists, so the object must not
// be used here beyond storing its pointer.
void Manager::Register3D(Interface::DrawableInstance* drawable) { list3D.push_back(drawable); }

void Manager::Register2D(Sprite::Instance* sprite) {
    list2D.remove(sprite);
    list2D.push_back(sprite);
}

void Manager::RegisterFont(Interface::FontObject* font) { fontList.push_back(font); }

void Manager::Unregister(Interface::DrawableInstance* drawable) {
    list3D.remove(drawable);
    // Each sprite is converted to its base pointer for the comparison, so the object passed in
    // needs no downcast, even from the base destructor.
    list2D.remove_if([drawable](const Sprite::Instance* sprite) {
        return static_cast<const Interface::DrawableInstance*>(sprite) == drawable;
    });
}

void Manager::UnregisterFont(Interface::FontObject* font) { fontList.remove(font); }

void Manager::SetNormalBlendMode() {
    if (context.device == nullptr) {
        return;
    }
    Platform::RenderStates& states = context.device->States();
    states.alphaBlendEnable = true;
    states.alphaTestEnable = true;
    states.alphaReference = 0;
    states.alphaFunction = Platform::CompareFunction::NotEqual;
    // With source alpha 0.25 the result is a quarter of the new colour plus three quarters of what
    // is already there.
    states.sourceBlend = Platform::BlendFactor::SourceAlpha;
    states.destinationBlend = Platform::BlendFactor::InverseSourceAlpha;
    states.alphaOperation = Platform::TextureOperation::SelectTexture;
}

void Manager::Draw3D() {
    Platform::RenderDevice* device = context.device;
    if (list3D.empty() || device == nullptr) {
        return;
    }
    using Platform::TransformKind;
    const glm::mat4& view = device->GetTransform(TransformKind::View);
    const glm::mat4& projection = device->GetTransform(TransformKind::Projection);
    const glm::mat4 identity(1.0f);
    // Multimaps keep drawables with equal keys in the order they were entered.
    std::multimap<float, Interface::DrawableInstance*> byDepth;
    std::multimap<int, Interface::DrawableInstance*> byPriority;
    for (Interface::DrawableInstance* drawable : list3D) {
        if (!drawable->autoDraw) {
            continue;
        }
        if (drawable->priority3D != 0) {
            byPriority.emplace(drawable->priority3D, drawable);
            continue;
        }
        // The position is already in world space, hence the identity world matrix. One point
        // stands for the whole drawable.
        const glm::vec3 projected =
            Math::Project(drawable->Position(), device->GetViewport(), projection, view, identity);
        // Negated because the map runs in ascending order: depths 0.9 and 0.2 become -0.9 and
        // -0.2, so the farther one is drawn first.
        byDepth.emplace(-projected.z, drawable);
    }
    for (const auto& entry : byDepth) {
        entry.second->Draw();
    }
    if (byPriority.empty()) {
        return;
    }
    // Without depth writes these drawables cannot hide one another by depth, so ascending priority
    // decides which ends up on top. Negative priorities also land here, after the whole
    // depth-sorted group.
    device->States().depthWriteEnable = false;
    for (const auto& entry : byPriority) {
        entry.second->Draw();
    }
    device->States().depthWriteEnable = true;
}

void Manager::Draw2D() {
    if (list2D.empty()) {
        return;
    }
    const int listSize = static_cast<int>(list2D.size());
    std::multimap<int, Sprite::Instance*, std::greater<>> bySortValue;
    for (Sprite::Instance* sprite : list2D) {
        // With three sprites of priority 0, 5 and 2 the keys are 3, 5 and 2, so the order is 5, 0,
        // 2. The default place therefore shifts as sprites come and go.
        bySortValue.emplace(sprite->priority2D != 0 ? sprite->priority2D : listSize, sprite);
    }
    for (const auto& entry : bySortValue) {
        entry.second->Draw();
    }
}

void Manager::DrawFonts() {
    // Walks the live list, so DrawFont must not unregister its own font.
    for (Interface::FontObject* font : fontList) {
        font->DrawFont();
    }
}

} // namespace Karst::DirectX

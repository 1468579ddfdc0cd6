/*
 * Tests how the device manager picks a render device, using a factory that fails or succeeds by
 * script. CreateDevice first asks the factory for the interface, then tries pairs of device type
 * and hardware preference until it gets a device, which it makes reachable through
 * Manager::context. With message boxes switched off, the tests read the notices from stderr.
 */
#include "engine/graphics/device_manager.hpp"
#include "engine/platform/headless_render_device.hpp"
#include "engine/platform/message_box.hpp"
#include "engine/platform/render_device_factory.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Karst::Platform::DeviceType;

/// Succeeds at the attempt numbered succeedAt (0-based; -1 never) and logs every attempt.
class ScriptedFactory final : public Karst::Platform::RenderDeviceFactory {
public:
    ScriptedFactory(bool interfaceAvailable_, int succeedAt_)
        : interfaceAvailable(interfaceAvailable_), succeedAt(succeedAt_) {}

    bool CreateInterface() override { return interfaceAvailable; }
    std::unique_ptr<Karst::Platform::RenderDevice> CreateDevice(DeviceType type,
                                                                bool preferHardware) override {
        // Logged before the outcome is decided, so failed attempts count too and the size minus 1
        // is the number of the current attempt. A succeedAt of -1 cannot match, since the size is
        // at least 1 from here on.
        attempts.push_back(std::string(type == DeviceType::Hardware ? "HAL" : "REF") +
                           (preferHardware ? "+hw" : "+sw"));
        if (static_cast<int>(attempts.size()) - 1 == succeedAt) {
            return std::make_unique<Karst::Platform::HeadlessRenderDevice>(1024, 768);
        }
        return nullptr;
    }

    bool interfaceAvailable;
    int succeedAt;
    std::vector<std::string> attempts;
};

class DeviceCreation : public ::testing::Test {
protected:
    void SetUp() override {
        Karst::Platform::SetMessageBoxesEnabled(false);
        // Starts before the test body, so the notices of its first call are caught as well.
        testing::internal::CaptureStderr();
    }
    // Reading ends the capture, so a test calls this once and keeps the text if it needs it again.
    std::string Notices() { return testing::internal::GetCapturedStderr(); }

    Karst::DirectX::Manager manager;
};

TEST_F(DeviceCreation, AHardwareDeviceIsTakenAtOnceWithoutANotice) {
    ScriptedFactory factory(true, 0);
    EXPECT_TRUE(manager.CreateDevice(false, factory, 1024, 768));
    EXPECT_EQ(factory.attempts, (std::vector<std::string>{"HAL+hw"}));
    EXPECT_EQ(Notices(), "");
    ASSERT_NE(Karst::DirectX::Manager::context.device, nullptr);
    EXPECT_EQ(Karst::DirectX::Manager::context.screenWidth, 1024);
    EXPECT_TRUE(Karst::DirectX::Manager::context.device->States().alphaBlendEnable);
    EXPECT_EQ(Karst::DirectX::Manager::context.device->States().cullMode,
              Karst::Platform::CullMode::CounterClockwise);
}

TEST_F(DeviceCreation, WithoutHardwareTheWarningComesOnceBeforeTheReferenceDevice) {
    // Number 2 is the third attempt, reached after both attempts at a hardware device have failed.
    ScriptedFactory factory(true, 2);
    EXPECT_TRUE(manager.CreateDevice(false, factory, 1024, 768));
    EXPECT_EQ(factory.attempts, (std::vector<std::string>{"HAL+hw", "HAL+sw", "REF+hw"}));
    const std::string notices = Notices();
    const std::string warning = "HALモードでDIRECT3Dデバイスを作成できません\nREFモードで再試行します";
    ASSERT_NE(notices.find(warning), std::string::npos) << notices;
    // The second search starts one past the first hit, so finding nothing means the warning is not
    // repeated.
    EXPECT_EQ(notices.find(warning, notices.find(warning) + 1), std::string::npos) << "shown once";
}

TEST_F(DeviceCreation, WhenEveryAttemptFailsTheGameSaysSoAndGetsNoDevice) {
    ScriptedFactory factory(true, -1);
    EXPECT_FALSE(manager.CreateDevice(false, factory, 1024, 768));
    // Four is the number of pairs that two device types and a yes-or-no preference allow.
    EXPECT_EQ(factory.attempts.size(), 4u);
    EXPECT_NE(Notices().find("DIRECT3Dデバイスの作成に失敗しました"), std::string::npos);
    // The context is static, so a device left in it from before would show here.
    EXPECT_EQ(Karst::DirectX::Manager::context.device, nullptr);
}

TEST_F(DeviceCreation, WithoutADisplayNoDeviceIsAttempted) {
    // The first attempt would succeed, so an empty log proves that the factory was not even asked
    // for a device.
    ScriptedFactory factory(false, 0);
    EXPECT_FALSE(manager.CreateDevice(false, factory, 1024, 768));
    EXPECT_TRUE(factory.attempts.empty());
    EXPECT_NE(Notices().find("Direct3Dの作成に失敗しました"), std::string::npos);
}

} // namespace

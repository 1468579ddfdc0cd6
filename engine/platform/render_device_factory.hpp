#pragma once

#include "engine/platform/render_device.hpp"

#include <memory>

// Makes render devices of the kinds the device manager tries in turn: a hardware device
// first, the software reference renderer when no hardware device can be made.
namespace Karst::Platform {

enum class DeviceType { Hardware, Reference };

class RenderDeviceFactory {
public:
    virtual ~RenderDeviceFactory() = default;

    /// Whether any device can be made at all (a display to draw on).
    virtual bool CreateInterface() = 0;
    /// One attempt; null on failure. The second flag asks for the driver's most capable variant.
    virtual std::unique_ptr<RenderDevice> CreateDevice(DeviceType type, bool preferHardwareProcessing) = 0;
};

} // namespace Karst::Platform

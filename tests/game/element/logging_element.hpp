#pragma once

#include "game/element/3d_element_base.hpp"
#include "game/element/element_drawer.hpp"
#include "game/element/process_wide.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An element for the framework's tests: it writes every call it receives to a shared log as
// "name.Operation", joins the draw list in Init and leaves it in Uninit as the removable
// families do, and can be given extra work to do during its Update.
class LoggingElement final : public C3DElementBase {
public:
    LoggingElement(std::string elementName, std::vector<std::string>& eventLog)
        : name(std::move(elementName)), log(&eventLog) {}
    ~LoggingElement() override { Log("delete"); }
    LoggingElement(const LoggingElement&) = default;

    void Init() override {
        Log("Init");
        AddToDrawer();
    }
    void Uninit() override {
        Log(ProcessWide<CElementDrawer>::Instance() != nullptr ? "Uninit" : "Uninit without drawer");
        RemoveFromDrawer();
    }
    void Update() override {
        Log("Update");
        if (duringUpdate) {
            duringUpdate(*this);
        }
    }
    void Draw() override { Log("Draw"); }
    std::optional<float> FlatPlaneZ() const override { return planeZ; }
    bool DrawsOnlyOpaque() const override { return opaque; }
    void MarkCover(Karst::DirectX::Primitive::CoverMarks&) override { Log("MarkCover"); }

    std::string name;
    std::vector<std::string>* log;
    std::uint8_t removeFlag = 0;
    std::function<void(LoggingElement&)> duringUpdate;
    /// Set for an element that draws flat boards in that plane.
    std::optional<float> planeZ;
    bool opaque = false;

private:
    void Log(const std::string& operation) const { log->push_back(name + "." + operation); }
};

/// A new logging element, ready to be appended to a list.
inline std::unique_ptr<LoggingElement> MakeLoggingElement(const std::string& name,
                                                          std::vector<std::string>& log) {
    return std::make_unique<LoggingElement>(name, log);
}

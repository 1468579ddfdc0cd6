#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Builds one line of JSON, field by field, for the trace. Numbers are written in their
// shortest exact form, so a trace compares equal run to run; non-finite numbers become null.
namespace Automation {

class JsonLine final {
public:
    JsonLine();

    void Field(std::string_view name, bool value);
    void Field(std::string_view name, std::int32_t value);
    void Field(std::string_view name, std::uint64_t value);
    void Field(std::string_view name, float value);
    void Field(std::string_view name, double value);
    void Field(std::string_view name, const glm::vec3& value);
    void Field(std::string_view name, const std::array<std::int32_t, 3>& value);
    /// A string field; empty text is written as null.
    void Field(std::string_view name, std::string_view textOrNull);
    /// A field whose value is null.
    void NullField(std::string_view name);
    /// Opens a nested object under name; close it with EndObject.
    void BeginObject(std::string_view name);
    void EndObject();
    /// The finished line, without a line break.
    std::string Finish();

private:
    void Key(std::string_view name);
    template <typename Number>
    void AppendNumber(Number value);

    std::string text;
    bool needsComma = false;
};

} // namespace Automation

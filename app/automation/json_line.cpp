/*
 * Builds a single JSON object by appending to one string, starting from the opening brace written
 * by the constructor. Each Field overload writes its name through Key and then its value, and
 * needsComma carries over whether the next name must be preceded by a comma. Every BeginObject
 * needs its EndObject before Finish adds the outer brace.
 */
#include "app/automation/json_line.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Automation {

JsonLine::JsonLine() : text("{") {}

// The name is copied unescaped, so it must hold no quotes, backslashes or control characters.
void JsonLine::Key(std::string_view name) {
    if (needsComma) {
        text += ',';
    }
    text += '"';
    text += name;
    text += "\":";
    needsComma = true;
}

template <typename Number>
void JsonLine::AppendNumber(Number value) {
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    // The shortest form that reads back to the same value of this type.
    char buffer[32];
    // to_chars writes no terminating zero, so the end comes from result.ptr. The longest double
    // takes 24 characters, which fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void JsonLine::Field(std::string_view name, bool value) {
    Key(name);
    text += value ? "true" : "false";
}

void JsonLine::Field(std::string_view name, std::int32_t value) {
    Key(name);
    text += std::to_string(value);
}

void JsonLine::Field(std::string_view name, std::uint64_t value) {
    Key(name);
    text += std::to_string(value);
}

// Kept apart from double so that 0.1f is written as 0.1, not as 0.10000000149011612.
void JsonLine::Field(std::string_view name, float value) {
    Key(name);
    AppendNumber(value);
}

void JsonLine::Field(std::string_view name, double value) {
    Key(name);
    AppendNumber(value);
}

void JsonLine::Field(std::string_view name, const glm::vec3& value) {
    Key(name);
    text += '[';
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            text += ',';
        }
        AppendNumber(value[i]);
    }
    text += ']';
}

void JsonLine::Field(std::string_view name, const std::array<std::int32_t, 3>& value) {
    Key(name);
    text += '[' + std::to_string(value[0]) + ',' + std::to_string(value[1]) + ',' + std::to_string(value[2]) + ']';
}

void JsonLine::Field(std::string_view name, std::string_view textOrNull) {
    Key(name);
    if (textOrNull.empty()) {
        text += "null";
        return;
    }
    text += '"';
    for (const char c : textOrNull) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            text += escaped;
        } else {
            text += c;
        }
    }
    text += '"';
}

void JsonLine::NullField(std::string_view name) {
    Key(name);
    text += "null";
}

void JsonLine::BeginObject(std::string_view name) {
    Key(name);
    text += '{';
    // The first field inside the braces takes no comma; EndObject sets the flag again for the next
    // sibling.
    needsComma = false;
}

void JsonLine::EndObject() {
    text += '}';
    needsComma = true;
}

// Moves the text out, so this must be the last call on the object.
std::string JsonLine::Finish() {
    text += '}';
    return std::move(text);
}

} // namespace Automation

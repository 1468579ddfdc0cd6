#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable (or unsets it, for a null value) for the life of the object, then
// puts back what was there.
class EnvironmentVariable final {
public:
    EnvironmentVariable(const char* name_, const char* value) : name(name_) {
        if (const char* before = std::getenv(name)) {
            previous = before;
        }
        Set(value);
    }
    ~EnvironmentVariable() { Set(previous ? previous->c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    const char* name;
    std::optional<std::string> previous;
};

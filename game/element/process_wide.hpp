#pragma once

#include <utility>

// The one object of a kind that the running stage shares: the element storage and drawer,
// and each family's factory and state storage. Whoever needs it first makes it; its owner
// deletes it. The owner may know the class only by name (the storage deletes every family's
// factory), so the way to delete it is remembered where it is made.
template <typename T>
class ProcessWide final {
public:
    ProcessWide() = delete;

    /// The object, or null while none exists.
    static T* Instance() { return instance; }

    /// The object, made with new first when none exists.
    static T& Ensure() {
        if (instance == nullptr) {
            instance = new T();
            destroy = [](T* object) { delete object; };
        }
        return *instance;
    }

    /// Deletes the object, if there is one. Instance() is null from the start of its destructor,
    /// so nothing it calls can reach the half-destroyed object.
    static void Delete() {
        T* const doomed = std::exchange(instance, nullptr);
        if (doomed != nullptr) {
            destroy(doomed);
        }
    }

private:
    inline static T* instance = nullptr;
    inline static void (*destroy)(T*) = nullptr;
};

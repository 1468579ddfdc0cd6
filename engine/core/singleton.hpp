#pragma once

// Base of every engine service. Each service has one instance, created with new by its
// owner (the application's Run) and reached through one process-wide pointer: Instance().
namespace Karst::Interface {

template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The service of the running game, or null before it is made and after it is deleted.
    static T* Instance() { return static_cast<T*>(instance); }

protected:
    /// The first instance made becomes Instance(); a second one (in tests) stays private.
    Singleton() {
        if (instance == nullptr) {
            instance = this;
        }
    }
    virtual ~Singleton() {
        if (instance == this) {
            instance = nullptr;
        }
    }

private:
    // Kept as the base type: the derived object does not exist yet while the base is built.
    inline static Singleton* instance = nullptr;
};

} // namespace Karst::Interface

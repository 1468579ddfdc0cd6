#pragma once

// Base of every engine service. Each service has one instance, created with new by
// its owner (the application's Run) and reached through one process-wide pointer.
namespace Karst::Interface {

class Singleton {
public:
    virtual ~Singleton() = default;
};

} // namespace Karst::Interface

#pragma once

#include "engine/core/singleton.hpp"

// The full-screen movie player. While a movie plays, its frames are what the window shows,
// so the frame loop presents the back buffer only while presentEnabled is set.
namespace Karst::DirectX::Movie {

class cDSFMovie final : public Interface::Singleton<cDSFMovie> {
public:
    /// True while no movie is running.
    bool presentEnabled = true;
};

} // namespace Karst::DirectX::Movie

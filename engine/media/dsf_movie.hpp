#pragma once

// The full-screen movie player. While a movie plays, its frames are what the window shows,
// so the frame loop presents the back buffer only while presentEnabled is set.
namespace Karst::DirectX::Movie {

class cDSFMovie final {
public:
    cDSFMovie();
    ~cDSFMovie();
    cDSFMovie(const cDSFMovie&) = delete;
    cDSFMovie& operator=(const cDSFMovie&) = delete;

    /// The movie player of the running game, or null outside the application's Run.
    static cDSFMovie* Instance() { return instance; }

    /// True while no movie is running.
    bool presentEnabled = true;

private:
    inline static cDSFMovie* instance = nullptr;
};

} // namespace Karst::DirectX::Movie

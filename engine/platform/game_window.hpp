#pragma once

#include <memory>
#include <string>

struct SDL_Window;

// The game's one desktop window. Its client area starts at the back buffer's size; the
// player may resize it or go full screen, and the back buffer is scaled to fit.
namespace Karst::Platform {

class GameWindow final {
public:
    /// Opens and shows the window; null (with the reason on stderr) when no display can be used.
    static std::unique_ptr<GameWindow> Open(const std::string& caption, int width, int height, bool fullScreen);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Closes and reopens the window, so a new OpenGL driver can be chosen for it; false on failure.
    bool Reopen();
    /// Takes the window off the screen; it is destroyed with this object.
    void Hide();
    /// Switches between windowed and desktop full screen.
    void ToggleFullScreen();
    bool IsFullScreen() const { return fullScreen; }
    /// The size in pixels that OpenGL draws into.
    void DrawableSize(int& width, int& height) const;
    SDL_Window* Handle() const { return window; }

private:
    GameWindow(std::string caption, int width, int height, bool fullScreen);
    bool Create();

    std::string caption;
    int width;
    int height;
    bool fullScreen;
    SDL_Window* window = nullptr;
};

} // namespace Karst::Platform

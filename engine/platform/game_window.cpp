#include "engine/platform/game_window.hpp"

#include <SDL.h>

#include <iostream>

namespace Karst::Platform {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& caption, int width, int height,
                                             bool fullScreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "quillowby: cannot use the display: " << SDL_GetError() << '\n';
        return nullptr;
    }
    std::unique_ptr<GameWindow> window(new GameWindow(caption, width, height, fullScreen));
    // On failure the object dies here, and its destructor gives back the subsystem started above.
    if (!window->Create()) {
        return nullptr;
    }
    return window;
}

GameWindow::GameWindow(std::string caption_, int width_, int height_, bool fullScreen_)
    : caption(std::move(caption_)), width(width_), height(height_), fullScreen(fullScreen_) {}

GameWindow::~GameWindow() {
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Create() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game draws into a back buffer of its own, which has its own depth buffer; the window
    // only receives the finished frame, and without depth a software renderer copies it there
    // faster.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              flags);
    if (window == nullptr) {
        std::cerr << "quillowby: cannot open the window: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_SetWindowMinimumSize(window, width / 4, height / 4);
    // Full screen hides the pointer, as the game has no use for it there.
    SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
    return true;
}

bool GameWindow::Reopen() {
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        // Cleared so that a failure below does not leave the destructor a dead window to destroy.
        // Pointers taken from Handle before this call are no longer valid.
        window = nullptr;
    }
    // A fresh video subsystem makes the OpenGL driver read its environment again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "quillowby: cannot use the display: " << SDL_GetError() << '\n';
        return false;
    }
    return Create();
}

void GameWindow::Hide() {
    if (window != nullptr) {
        SDL_HideWindow(window);
    }
}

void GameWindow::ToggleFullScreen() {
    if (window == nullptr) {
        return;
    }
    fullScreen = !fullScreen;
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
}

void GameWindow::DrawableSize(int& drawableWidth, int& drawableHeight) const {
    // Without a window the caller gets 0 x 0.
    drawableWidth = 0;
    drawableHeight = 0;
    if (window != nullptr) {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    }
}

} // namespace Karst::Platform

#pragma once

#include "app/game_application.hpp"

// Quillowby itself: the application whose frames go to the current scene. The scenes
// (prologue, title, loading, play, game over, clear, ending) are added to it one by one;
// until then a frame shows only the clear colour.
class Game final : public GameApplication {
public:
    using GameApplication::GameApplication;
};

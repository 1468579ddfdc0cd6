#pragma once

#include "app/fade_set.hpp"

class SceneMediator;

// One screen of the game: prologue, title, loading, play, game over, clear, ending. The scene
// manager owns the current one; a scene ends itself by handing its successor to the mediator,
// which deletes it before the call returns.
class SceneBase {
public:
    /// The scene reaches the next one through mediator (not owned).
    explicit SceneBase(SceneMediator* mediator_) : mediator(mediator_) {}
    virtual ~SceneBase() = default;
    SceneBase(const SceneBase&) = delete;
    SceneBase& operator=(const SceneBase&) = delete;

    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void Uninit() = 0;
    /// The class name the trace reports, such as "PlayScene".
    virtual const char* Name() const = 0;

    SceneMediator* mediator;
    /// Only the game-over scene uses it: its choice has been confirmed.
    bool flag = false;
    int frameCounter = 0;
    FadeSet fades;
};

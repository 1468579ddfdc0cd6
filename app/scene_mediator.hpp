#pragma once

class SceneBase;

// What a scene sees of the scene manager: the one way to hand the game over to the next scene,
// and the way a menu ends the game.
class SceneMediator {
public:
    virtual ~SceneMediator() = default;
    /// Ends the calling scene (it is deleted before this returns) and starts next, which it owns.
    virtual void ChangeScene(SceneBase* next) = 0;
    /// Ends the game after the running frame through the normal shutdown, as Escape does.
    virtual void RequestQuit() = 0;
};

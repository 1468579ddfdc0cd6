#pragma once

class SceneBase;

// What a scene sees of the scene manager: the one way to hand the game over to the next scene.
class SceneMediator {
public:
    virtual ~SceneMediator() = default;
    /// Ends the calling scene (it is deleted before this returns) and starts next, which it owns.
    virtual void ChangeScene(SceneBase* next) = 0;
};

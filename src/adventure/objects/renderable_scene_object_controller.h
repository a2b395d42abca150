// Controllers that act on a renderable scene object: their base, and the fade of its opacity.
#pragma once

#include <functional>

#include "game_base/controllers/base_controller.h"

namespace quill::wander_trail {

class RenderableSceneObject;

// The object that runs the controller stores itself here and calls start.
class RenderableSceneObjectController : public kestrel_game::BaseController {
public:
    void set_scene_object(RenderableSceneObject* object) { object_ = object; }
    RenderableSceneObject* scene_object() const { return object_; }
    virtual void start() {}

private:
    RenderableSceneObject* object_ = nullptr;
};

// Moves the object's picture's opacity evenly from one value to another over the duration, a
// short distance as slowly as it takes. Finishing sets the flag, then runs the completion.
class RenderableSceneObjectFadeController : public RenderableSceneObjectController {
public:
    RenderableSceneObjectFadeController(float from, float to, float duration);

    void set_completion(std::function<void()> completion) { completion_ = std::move(completion); }
    // Both ends clamped into 0 to 1; the opacity jumps to the start. Equal ends or no duration
    // finish at once.
    void start() override;
    float current() const { return current_; }

protected:
    void on_update(float seconds) override;

private:
    void apply();
    void end();

    float from_;
    float current_;
    float to_;
    float duration_;
    float elapsed_ = 0;
    std::function<void()> completion_;
};

}  // namespace quill::wander_trail

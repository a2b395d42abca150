// The hidden-object game's cover for a change of scene: the current scene darkens to black, and
// the next one comes out of black.
#pragma once

#include "adventure/objects/base_change_scene_renderable.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

class FadeOutCurrentSceneRenderable : public wander_trail::BaseChangeSceneRenderable {
public:
    // Seconds; 0 or less is finished at once.
    explicit FadeOutCurrentSceneRenderable(float duration);

    bool is_finished() const override { return remaining_ <= 0; }
    float remaining() const { return remaining_; }
    // 0 at the start, 255 at the end; a fade without length is fully black.
    int alpha() const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    float duration_;
    float remaining_;
};

// Advances only by steps that follow a drawn frame, so the frames spent before the new scene is
// first shown do not eat the fade.
class FadeInCurrentSceneRenderable : public wander_trail::BaseChangeSceneRenderable {
public:
    explicit FadeInCurrentSceneRenderable(float duration);

    bool is_finished() const override { return remaining_ <= 0; }
    float remaining() const { return remaining_; }
    // 255 at the start, 0 at the end; a fade without length is clear.
    int alpha() const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    float duration_;
    float remaining_;
    bool drawn_ = false;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

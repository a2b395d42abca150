// The hidden-object game's cover for a change of scene: the current scene darkens to black, and
// the next one comes out of black.
#pragma once

#include "adventure/objects/base_change_scene_renderable.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

// Black over the whole screen for a set time, its alpha following the time left.
class SceneFadeRenderable : public wander_trail::BaseChangeSceneRenderable {
public:
    bool is_finished() const override { return remaining_ <= 0; }
    float remaining() const { return remaining_; }
    virtual int alpha() const = 0;

protected:
    // Seconds.
    SceneFadeRenderable(float duration, float remaining) : duration_(duration), remaining_(remaining) {}
    // The share of the fade still to run, 0 to 1; meaningful only for a positive duration.
    float share_left() const { return remaining_ / duration_; }
    bool has_length() const { return duration_ > 0; }
    // Takes seconds off the time left, down to 0 at the most.
    void advance(float seconds);
    void on_draw(Brio::Graphics& g) override;

private:
    float duration_;
    float remaining_;
};

class FadeOutCurrentSceneRenderable : public SceneFadeRenderable {
public:
    // Seconds; 0 or less is finished at once.
    explicit FadeOutCurrentSceneRenderable(float duration) : SceneFadeRenderable(duration, duration) {}

    // 0 at the start, 255 at the end; a fade without length is fully black.
    int alpha() const override;

protected:
    void on_update(float seconds) override;
};

// Advances only by steps that follow a drawn frame, so the frames spent before the new scene is
// first shown do not eat the fade.
class FadeInCurrentSceneRenderable : public SceneFadeRenderable {
public:
    explicit FadeInCurrentSceneRenderable(float duration)
        : SceneFadeRenderable(duration, duration < 0 ? 0 : duration) {}

    // 255 at the start, 0 at the end; a fade without length is clear.
    int alpha() const override;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    bool drawn_ = false;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3

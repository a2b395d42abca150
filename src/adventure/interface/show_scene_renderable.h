// The two transitions of a change of scene: the old picture fades out over black, or zooms into
// a point and fades. Both hold while the game's scene-loading thread runs.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/base_change_scene_renderable.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class WanderTrailGame;

// Draws while loading pause the calling thread 15 ms (pause_while_loading), as the loading
// thread needs the processor more than the frame rate does.
class SceneLoadingTransition : public BaseChangeSceneRenderable {
protected:
    explicit SceneLoadingTransition(const WanderTrailGame* game) : game_(game) {}
    bool is_loading() const;
    virtual void pause_while_loading();

private:
    const WanderTrailGame* game_;
};

// The old picture fades from 1 to 0 over fade_time whatever happens; the black beneath stays
// opaque while the next scene loads, then fades out over black_time. A black time of 0 or less
// means no final fade.
class ShowSceneRenderable : public SceneLoadingTransition {
public:
    ShowSceneRenderable(const boost::shared_ptr<Brio::Image>& image, const WanderTrailGame* game, float fade_time,
                        float black_time);

    void set_position(const math::Point2<int>& position) { picture_.set_position(position); }
    bool is_finished() const override;
    const AlphaFaderImageRenderable& picture() const { return picture_; }
    // The black's opacity, 0 to 255, as the next draw will use it.
    int black_alpha() const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    AlphaFaderImageRenderable picture_;
    float black_time_;
    float black_remaining_;
};

// The old picture zooms so that the focus reaches the screen centre and a region start_width
// wide fills the screen; the zoom waits just before its fade while the next scene loads.
class ShowSceneZoomInRenderable : public SceneLoadingTransition {
public:
    ShowSceneZoomInRenderable(const WanderTrailGame* game, const boost::shared_ptr<Brio::Image>& picture,
                              const boost::shared_ptr<Brio::Image>& overlay, const math::Point2<float>& focus,
                              unsigned int start_width, float total_time, float fade_time);

    bool is_finished() const override;
    // Moved at construction so that the region shown at the end lies inside the screen.
    const math::Point2<float>& focus() const { return focus_; }
    float elapsed() const { return elapsed_; }
    float opacity() const;
    // The picture's corners as the next draw places them: top left, top right, bottom right,
    // bottom left.
    void corners(math::Point2<float> corners[4]) const;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::shared_ptr<Brio::Image> picture_;
    boost::shared_ptr<Brio::Image> overlay_;
    math::Point2<float> focus_;
    unsigned int start_width_;
    float total_time_;
    float fade_time_;
    float elapsed_ = 0;
};

// The game's reveal of an incoming scene: the screen's snapshot fading over 1 s above black
// fading over 0.5 s, placed at the view's offset.
boost::shared_ptr<BaseChangeSceneRenderable> make_show_scene_renderable(const WanderTrailGame& game);

}  // namespace quill::wander_trail

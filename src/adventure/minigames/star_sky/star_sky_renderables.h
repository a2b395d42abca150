// What the star sky draws of its stars: each star's picture where its properties place it, and
// the line between two stars as a row of dots, one a pixel of length, which can grow from its
// first star to its second and fade its colour.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "adventure/interface/delay_load_image_renderables.h"
#include "framework/graphics/color.h"
#include "game_base/render/base_renderable.h"

namespace quill::kestrel {
class PropertySpotHolder;
}

namespace quill::wander_trail {

class SceneResourcesObject;
class StarSkyStar;

// Follows the star's "image_id" and "position" keys.
class StarSkyStarImageRenderable : public DelayLoadImageRenderable {
public:
    StarSkyStarImageRenderable(kestrel::PropertySpotHolder& holder,
                               const boost::weak_ptr<SceneResourcesObject>& resources);
    ~StarSkyStarImageRenderable() override;

    std::string resource_id() const override { return image_id_; }
    const std::string& image_id() const { return image_id_; }
    // Drops the picture, so that the next update loads the one of the id.
    void set_image_id(const std::string& id);

private:
    std::string image_id_;
    // Shared with the updaters the holder keeps, which may outlive this renderable.
    std::shared_ptr<StarSkyStarImageRenderable*> self_;
};

class StarSkyStarConnectionRenderable : public kestrel_game::BaseRenderable {
public:
    StarSkyStarConnectionRenderable(const boost::weak_ptr<SceneResourcesObject>& resources,
                                    const std::string& dot_image_id, const std::weak_ptr<StarSkyStar>& from,
                                    const std::weak_ptr<StarSkyStar>& to, float grow_time);
    ~StarSkyStarConnectionRenderable() override;

    // The colour at once, without a fade; a running fade's times stay.
    void set_colour(const Brio::Color& colour);
    // Fades from the current colour over the time; nothing when the colour is the current one.
    void fade_to_colour(const Brio::Color& colour, float seconds);
    bool is_fading() const { return fade_time_ > 0; }
    bool is_growing() const { return grow_time_left_ > 0; }
    const Brio::Color& colour() const { return colour_; }
    const Brio::Color& target_colour() const { return target_colour_; }
    // The colour a drawing uses now, partway through a fade.
    Brio::Color drawing_colour() const;
    const boost::shared_ptr<Brio::Image>& dot_image() const { return dot_image_; }

protected:
    // Nothing advances before the dot picture is loaded.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    boost::weak_ptr<SceneResourcesObject> resources_;
    std::string dot_image_id_;
    boost::shared_ptr<Brio::Image> dot_image_;
    std::weak_ptr<StarSkyStar> from_;
    std::weak_ptr<StarSkyStar> to_;
    float grow_time_;
    float grow_time_left_;
    Brio::Color colour_{255, 255, 255, 255};
    Brio::Color target_colour_{255, 255, 255, 255};
    float fade_time_ = 0;
    float fade_time_left_ = 0;
};

}  // namespace quill::wander_trail

// The star sky's star pictures and dotted lines.
#include "adventure/minigames/star_sky/star_sky_renderables.h"

#include <cmath>
#include <vector>

#include "adventure/minigames/star_sky/star_sky_star.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

// Loads the star pictures and draws the dotted lines between stars. A star picture is driven by
// its property holder, whose updaters write its image id and position. A line idles until the
// resources are loaded, then its updates run two independent countdowns, one for growth and one
// for the colour fade. Drawing only reads those countdowns and asks both stars for their centres
// each time, so a line follows stars that move.
StarSkyStarImageRenderable::StarSkyStarImageRenderable(kestrel::PropertySpotHolder& holder,
                                                       const boost::weak_ptr<SceneResourcesObject>& resources)
    : DelayLoadImageRenderable(resources, 0), self_(std::make_shared<StarSkyStarImageRenderable*>(this)) {
    // The updaters must capture a weak pointer. A shared one would keep the inner pointer alive
    // after the renderable is gone, and lock() would then hand out a dangling object.
    const std::weak_ptr<StarSkyStarImageRenderable*> self = self_;
    holder.get_string("image_id", "",
                      properties::make_property_value_updater<std::string>([self](const std::string& id) {
                          if (const auto held = self.lock()) (*held)->set_image_id(id);
                      }));
    holder.get_point("position", math::Point2<int>(0, 0),
                     properties::make_property_value_updater<math::Point2<int>>([self](const math::Point2<int>& at) {
                         if (const auto held = self.lock()) (*held)->set_position(at);
                     }));
}

StarSkyStarImageRenderable::~StarSkyStarImageRenderable() = default;

void StarSkyStarImageRenderable::set_image_id(const std::string& id) {
    // The id is stored before the picture is dropped, so resource_id() already answers the new
    // name from then on.
    image_id_ = id;
    set_image(nullptr);
}

StarSkyStarConnectionRenderable::StarSkyStarConnectionRenderable(const boost::weak_ptr<SceneResourcesObject>& resources,
                                                                 const std::string& dot_image_id,
                                                                 const std::weak_ptr<StarSkyStar>& from,
                                                                 const std::weak_ptr<StarSkyStar>& to, float grow_time)
    : resources_(resources),
      dot_image_id_(dot_image_id),
      from_(from),
      to_(to),
      grow_time_(grow_time),
      grow_time_left_(grow_time) {}

StarSkyStarConnectionRenderable::~StarSkyStarConnectionRenderable() = default;

// Setting the target too means a fade still running mixes two equal colours, so the line holds
// this colour instead of drifting to the old target.
void StarSkyStarConnectionRenderable::set_colour(const Brio::Color& colour) {
    colour_ = colour;
    target_colour_ = colour;
}

void StarSkyStarConnectionRenderable::fade_to_colour(const Brio::Color& colour, float seconds) {
    if (colour.PackedARGB() == colour_.PackedARGB()) return;
    target_colour_ = colour;
    fade_time_ = seconds;
    fade_time_left_ = seconds;
}

void StarSkyStarConnectionRenderable::on_update(float seconds) {
    if (!dot_image_) {
        const auto resources = resources_.lock();
        // The picture is taken only once the whole resource set is loaded. The return below also
        // skips the update in which it arrives, so growth starts from its full time.
        if (resources && resources->loaded_count() == resources->resource_count())
            dot_image_ = resources->resource(dot_image_id_);
        return;
    }
    // The countdown may end below zero; on_draw() and is_growing() test for more than zero, so an
    // overshoot counts as fully grown.
    if (grow_time_left_ > 0) grow_time_left_ -= seconds;
    if (fade_time_ > 0) {
        fade_time_left_ -= seconds;
        if (fade_time_left_ <= 0) {
            fade_time_ = 0;
            fade_time_left_ = 0;
            // colour_ keeps the fade's starting colour until this point, because drawing_colour()
            // mixes from it. A zero fade_time_ marks that no fade runs.
            colour_ = target_colour_;
        }
    }
}

Brio::Color StarSkyStarConnectionRenderable::drawing_colour() const {
    if (fade_time_ <= 0) return colour_;
    // With 0.5 of 2 seconds left f is 0.75, so a channel going from 255 to 55 gives 105.5 with the
    // rounding half, cut to 105.
    const float f = 1 - fade_time_left_ / fade_time_;
    const auto mix = [f](int target, int current) {
        return static_cast<int>(static_cast<float>(target - current) * f + static_cast<float>(current) + 0.5f);
    };
    return Brio::Color(
        mix(target_colour_.GetRed(), colour_.GetRed()), mix(target_colour_.GetGreen(), colour_.GetGreen()),
        mix(target_colour_.GetBlue(), colour_.GetBlue()), mix(target_colour_.GetAlpha(), colour_.GetAlpha()));
}

void StarSkyStarConnectionRenderable::on_draw(Brio::Graphics& g) {
    const auto from = from_.lock();
    const auto to = to_.lock();
    if (!dot_image_ || !from || !to) return;
    const float progress = grow_time_left_ > 0 && grow_time_ > 0 ? 1 - grow_time_left_ / grow_time_ : 1.0f;
    const StarSkyStar::Point a = from->centre();
    const StarSkyStar::Point b = to->centre();
    const float vx = static_cast<float>(b.x - a.x) * progress;
    const float vy = static_cast<float>(b.y - a.y) * progress;
    const float length = std::sqrt(vx * vx + vy * vy);
    // Stars with the same centre, or growth that has not advanced yet, give length 0, which would
    // divide by zero below.
    if (!(length > 0)) return;
    const int half_w = dot_image_->GetWidth() / 2;
    const int half_h = dot_image_->GetHeight() / 2;
    const Brio::Rect whole(0, 0, dot_image_->GetWidth(), dot_image_->GetHeight());
    // One colour for the frame's dots, and one batched draw of them all.
    thread_local std::vector<Brio::ImagePlacement> dots;
    dots.clear();
    const float step_x = vx / length;
    const float step_y = vy / length;
    // One dot a pixel, starting on the first centre: from (10, 20) to (13, 24) the length is 5,
    // the step (0.6, 0.8), and dot 2 is centred on (11, 22).
    for (int k = 0; static_cast<float>(k) < length; ++k) {
        const float px = static_cast<float>(a.x) + step_x * static_cast<float>(k);
        const float py = static_cast<float>(a.y) + step_y * static_cast<float>(k);
        Brio::ImagePlacement dot;
        dot.x = static_cast<int>(std::floor(px + 0.5f)) - half_w;
        dot.y = static_cast<int>(std::floor(py + 0.5f)) - half_h;
        dot.src = whole;
        dots.push_back(dot);
    }
    // The graphics object is shared with whatever draws next, so its colour and colourise flag are
    // put back afterwards.
    const Brio::Color previous = g.GetColor();
    const bool colourised = g.GetColorizeImages();
    g.SetColor(drawing_colour());
    g.SetColorizeImages(true);
    g.DrawImages(dot_image_.get(), dots.data(), dots.size());
    g.SetColorizeImages(colourised);
    g.SetColor(previous);
}

}  // namespace quill::wander_trail

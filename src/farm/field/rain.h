// The rain over the farm field: drops that fall at a slant, recycled at the bottom of the area.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace sun_vale {

// Settings from the common document's node (the farm's is "root/rain"). `start` makes the count
// of drops grow, ever faster, up to "count_drops"; `stop` removes drops as they leave the bottom,
// ever faster, until none is left. Without the drop picture drops are still made, but neither
// move nor show. Not saved.
class Rain : public quill::kestrel::KestrelPropertyHolder {
public:
    struct Drop {
        float x = 0.0f;
        float y = 0.0f;          // grows downward
        float width = 0.0f;      // horizontal scale of the picture
        float height = 0.0f;     // vertical scale of the picture
        std::int32_t speed = 0;  // pixels per second
        float angle = 0.0f;      // sideways movement per unit of fall
        Brio::Color color;
    };

    explicit Rain(const std::string& path);
    ~Rain() override;

    void start() { starting_ = true; }
    void stop() { stopping_ = true; }
    // dt in seconds.
    void update(float dt);
    void draw(Brio::Graphics& g);
    // "data/game/rain_drop" of the group "common", asked for again while there is none.
    boost::shared_ptr<Brio::Image> drop_image();

    const std::vector<Drop>& drops() const { return drops_; }
    std::size_t drop_count() const { return drops_.size(); }
    bool starting() const { return starting_; }
    bool stopping() const { return stopping_; }
    float rate() const { return rate_; }

private:
    void add_drop();
    void fill_drop(Drop& drop);

    std::vector<Drop> drops_;  // oldest first
    std::int32_t count_drops_ = 0;
    float angle_ = 0.0f;
    std::int32_t max_alpha_ = 255;
    std::int32_t min_alpha_ = 255;
    float rate_ = 0.0f;  // drops per second of the running build-up or removal
    float accel_speed_ = 30.0f;
    bool starting_ = false;
    bool stopping_ = false;
    std::int32_t max_speed_ = 1;
    std::int32_t min_speed_ = 1;
    float drops_dim_width_ = 0.0f;
    float drops_dim_height_ = 0.0f;
    Point position_;
    Dimensions dimensions_;
    Brio::Color color_drops_{255, 255, 255, 255};
    boost::shared_ptr<Brio::Image> image_;
};

}  // namespace sun_vale

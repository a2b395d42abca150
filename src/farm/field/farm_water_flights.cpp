// Water flying between the water storage and a point of the field.
#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/visuals/effects_object.h"
#include "farm/field/farm.h"
#include "farm/plants/water.h"
#include "farm/rules/game_types.h"
#include "framework/host/image_host.h"

namespace sun_vale {

namespace {

// Flights show only on a 3D display.
bool water_flights_shown() {
    // Without a host the answer is no, and both flight methods then return without adding an
    // effect.
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host && host->Is3D();
}

}  // namespace

bool Farm::water_storage_full() const { return game_ && boost::make_shared<Water>(location_)->storage_full(*game_); }

// Finds the storage level at which a flight starts or ends, by taking the level capacities off the
// water one after another. With three levels of 10, 15 units give level 1, 25 give level 2 and 35
// give level 3. A storage without levels uses 1.
quill::math::Point2<int> Farm::water_storage_point(bool from_storage) {
    std::int32_t water = inventory_manager_.items_count(Water(location_));
    const std::int32_t levels = water_storage_.level();
    std::int32_t n = 1;
    if (levels > 0) {
        n = 0;
        for (;;) {
            water -= water_storage_.level_capacity(n);
            // Water leaving a level must have at least 2 units beyond the capacities below, water
            // arriving only 1. With levels of 10 and 21 units, a flight out starts at level 1 and
            // a flight in ends at level 2.
            if (from_storage ? water < 2 : water <= 0) break;
            if (n + 1 >= levels) {
                n = levels;
                break;
            }
            ++n;
        }
        if (n == 0) n = 1;
    }
    const quill::math::Point2<int> at = water_storage_.level_position(n);
    // Moves the point to the horizontal middle of the level and keeps its y.
    return quill::math::Point2<int>(at.x + water_storage_.level_dimensions(n).width / 2, at.y);
}

void Farm::water_flies_from_storage(const quill::math::Point2<float>& target) {
    if (!water_flights_shown()) return;
    auto effect = boost::make_shared<EffectsObject>("water");
    const quill::math::Point2<int> from = water_storage_point(true);
    effect->set_points(EffectsObject::Vector(static_cast<float>(from.x), static_cast<float>(from.y)),
                       EffectsObject::Vector(target.x, target.y));
    visual_effects_.push_back(effect);
}

void Farm::water_flies_to_storage(const quill::math::Point2<float>& start) {
    if (!water_flights_shown()) return;
    auto effect = boost::make_shared<EffectsObject>("water");
    const quill::math::Point2<int> to = water_storage_point(false);
    effect->set_points(EffectsObject::Vector(start.x, start.y),
                       EffectsObject::Vector(static_cast<float>(to.x), static_cast<float>(to.y)));
    visual_effects_.push_back(effect);
}

}  // namespace sun_vale

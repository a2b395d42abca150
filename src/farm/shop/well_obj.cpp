// The well.
#include "farm/shop/well_obj.h"

#include "farm/field/farm.h"
#include "farm/plants/inventory_manager.h"
#include "farm/rules/game.h"
#include "farm/shop/water_storage_obj.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Measures the well's refill in seconds and derives its water from them: filled_time_ over the
// level's fill time, times the level's capacity. on_update first uses up delay_left_, then raises
// filled_time_; use_well moves water to the storage and restarts both, and on_new_day fills the
// well at once. load_settings must have read the level times first, as without them the well
// counts as empty.
WellObj::WellObj(Farm& farm) : ChangeCapacityObj(farm, "well") {}

WellObj::~WellObj() { level_times_.clear(); }

const WellObj::WellLevelTimes* WellObj::current_times() const {
    // A level without an entry gives null, which callers must test.
    const auto found = level_times_.find(level());
    return found != level_times_.end() ? &found->second : nullptr;
}

float WellObj::filled_share() const {
    const WellLevelTimes* times = current_times();
    // A level without a positive fill time holds nothing rather than dividing by it.
    if (!times || times->fill_time <= 0.0f) return 0.0f;
    return filled_time_ / times->fill_time;
}

// The level number is ignored: the answer is the current level's share.
float WellObj::fill_fraction(std::int32_t /*n*/) { return level_times_.empty() ? 0.0f : filled_share(); }

std::int32_t WellObj::water_in_well() const {
    const boost::shared_ptr<LevelData> data = level_settings(level());
    if (!data) return 0;
    // A capacity of 20 filled for 44 of 60 seconds gives 14.67, and 15 after rounding.
    return static_cast<std::int32_t>(static_cast<float>(data->max_capacity) * filled_share() + 0.5f);
}

void WellObj::update_progress() {
    quill::ProfileScope profile("WellObj::update_progress()");
    if (level_map_empty() || !level_settings(level())) return;
    level_slot(level()).fill = water_in_well();
}

std::int32_t WellObj::storage_room() const {
    Game* game = farm().game();
    if (!game) return 0;
    // Negative when the storage holds more than its capacity, so callers test for more than 0.
    return farm().water_capacity() - game->water_count();
}

std::int32_t WellObj::cursor() const { return water_in_well() > 0 && storage_room() > 0 ? 2 : 0; }

bool WellObj::use_well(const Point& point) {
    Game* game = farm().game();
    std::int32_t amount = water_in_well();
    if (amount <= 0 || !game) return false;
    // A storage already over its capacity has no room: nothing moves and the well keeps its water.
    const std::int32_t room = storage_room();
    // With 12 in the well and room for 5, only 5 are moved, yet the filled time below still goes
    // back to 0.
    if (room < amount) amount = room;
    if (amount <= 0) return false;
    const Point at = level_position(level());
    const Dimensions size = level_dimensions(level());
    for (std::int32_t i = 0; i < amount; ++i) {
        if (const auto water = game->item_creator().create_item("water")) game->add_to_inventory(water);
        // Spreads the flying drops along a diagonal: drop 3 starts 3 units off in both x and y, to
        // a random side. The sign affects only where a drop starts.
        const std::int32_t sign = (platform::effects_rand() & 1) != 0 ? -1 : 1;
        farm().water_flies_to_storage(quill::math::Point2<float>(static_cast<float>(at.x + sign * i + size.width / 2),
                                                                 static_cast<float>(at.y + sign * i)));
    }
    filled_time_ = 0.0f;
    const WellLevelTimes* times = current_times();
    delay_left_ = times ? times->delay : 0.0f;
    update_progress();
    farm().water_storage().update_progress();
    play_sound("data/sounds/well_use");
    update_progress();
    game->events().water_from_well(amount, point, *game);
    return true;
}

void WellObj::on_new_day() {
    const WellLevelTimes* times = current_times();
    filled_time_ = times ? times->fill_time : 0.0f;
    delay_left_ = 0.0f;
    update_progress();
}

void WellObj::load_settings() {
    using quill::properties::make_value_updater;
    if (level_count() <= 0) return;
    // Runs from 0 to the level count inclusive, so a well at level 0 has times too.
    for (std::int32_t n = 0; n <= level_count(); ++n) {
        // The updaters keep pointers into this entry; a std::map leaves entries in place when
        // others are added.
        WellLevelTimes& times = level_times_[n];
        times.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            levels_path() + "/level_" + std::to_string(n), true);
        times.delay = times.holder->get_float("delay", 1.0f, make_value_updater(&times.delay));
        times.fill_time = times.holder->get_float("fill_time", 1.0f, make_value_updater(&times.fill_time));
    }
}

void WellObj::on_update(float seconds) {
    if (delay_left_ > 0.0f) {
        delay_left_ -= seconds;
        // The update that ends the delay adds no filling. With a delay of 1 and steps of 0.4, the
        // third update ends it and the fourth starts to fill.
        return;
    }
    filled_time_ += seconds;
    if (const WellLevelTimes* times = current_times()) {
        // The cap keeps the filled share at 1 or less, so the well never holds more than its
        // level's capacity.
        if (times->fill_time < filled_time_) filled_time_ = times->fill_time;
    }
}

void WellObj::save(quill::io::OStream& out) const {
    ChangeCapacityObj::save(out);
    out.write_int(std::int32_t{0});
    out.write_int(filled_time_);
    out.write_int(delay_left_);
}

void WellObj::load(quill::io::IStream& in) {
    ChangeCapacityObj::load(in);
    std::int32_t version = 0;
    in.read_int(version);
    // Read in the order save writes them: filled time, then delay.
    in.read_seconds(filled_time_, "well's filled time");
    in.read_seconds(delay_left_, "well's delay");
}

}  // namespace sun_vale

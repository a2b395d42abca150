// The storage buildings' levels.
#include "farm/shop/change_capacity_obj.h"

#include "farm/field/farm.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory_item.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// A level count beyond this in the data reads only this many records.
constexpr std::int32_t kMaxCapacityLevels = 1000;

}  // namespace

ChangeCapacityObj::ChangeCapacityObj(Farm& farm, const std::string& name) : farm_(farm), name_(name) {}
ChangeCapacityObj::~ChangeCapacityObj() = default;

void ChangeCapacityObj::load_levels() {
    using quill::properties::make_value_updater;
    const std::string path = "root/locations/" + farm_.location() + "/farm/change_capacity/" + name_ + "/levels";
    levels_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, true);
    level_count_ = levels_holder_->get_int("count", 0, make_value_updater(&level_count_));
    levels_.clear();
    for (std::int32_t n = 0; n <= level_count_ && n <= kMaxCapacityLevels; ++n) {
        auto data = std::make_shared<LevelData>();
        data->holder =
            std::make_shared<quill::kestrel::KestrelPropertyHolder>(path + "/level_" + std::to_string(n), true);
        data->max_capacity = data->holder->get_int("max_capacity", 1, make_value_updater(&data->max_capacity));
        data->price = data->holder->get_int("price", 0, make_value_updater(&data->price));
        data->position =
            data->holder->get_point("position", quill::math::Point2<int>(0, 0), make_value_updater(&data->position));
        data->dimensions = data->holder->get_dimensions("dimensions", quill::math::Dimensions2<int>(0, 0),
                                                        make_value_updater(&data->dimensions));
        levels_[n] = data;
    }
}

std::int32_t ChangeCapacityObj::capacity() const {
    std::int32_t total = 0;
    for (std::int32_t n = 1; n <= level_; ++n) {
        const auto found = levels_.find(n);
        if (found != levels_.end()) total += found->second->max_capacity;
    }
    return total;
}

quill::math::Point2<int> ChangeCapacityObj::level_position(std::int32_t level) const {
    const auto found = levels_.find(level);
    return found != levels_.end() ? found->second->position : quill::math::Point2<int>(0, 0);
}

quill::math::Dimensions2<int> ChangeCapacityObj::level_dimensions(std::int32_t level) const {
    const auto found = levels_.find(level);
    return found != levels_.end() ? found->second->dimensions : quill::math::Dimensions2<int>(0, 0);
}

std::int32_t ChangeCapacityObj::level_capacity(std::int32_t level) const {
    const auto found = levels_.find(level);
    return found != levels_.end() ? found->second->max_capacity : 0;
}

bool ChangeCapacityObj::hit(const quill::math::Point2<int>& point) const {
    const quill::math::Point2<int> at = level_position(level_);
    const quill::math::Dimensions2<int> size = level_dimensions(level_);
    return point.x >= at.x && point.y >= at.y && point.x < at.x + size.width && point.y < at.y + size.height;
}

std::int32_t ChangeCapacityObj::next_level_price() const {
    const auto found = levels_.find(level_ + 1);
    if (level_ + 1 > level_count_ || found == levels_.end()) return 0;
    static const Skills no_skills;
    const Game* game = farm_.game();
    const Skills& skills = game && game->user() ? game->user()->skills() : no_skills;
    return skill_buy_price(found->second->price, skills);
}

void ChangeCapacityObj::buy_level() {
    if (level_ < level_count_) ++level_;
    load_levels();
}

void ChangeCapacityObj::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(level_);
}

void ChangeCapacityObj::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(level_);
    load_levels();
}

}  // namespace sun_vale

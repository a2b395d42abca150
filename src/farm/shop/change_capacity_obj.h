// A storage building of the farm whose capacity grows by levels the player buys one by one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Farm;

// The farm owns three: "water_storage", "product_storage" and "well". Each level of
// "root/locations/<location>/farm/change_capacity/<name>/levels/level_<n>" has a capacity
// ("max_capacity") and a price; "count" of the levels node says how many levels exist.
class ChangeCapacityObj {
public:
    ChangeCapacityObj(Farm& farm, const std::string& name);
    ~ChangeCapacityObj();
    // The holders' updaters point into the building.
    ChangeCapacityObj(const ChangeCapacityObj&) = delete;
    ChangeCapacityObj& operator=(const ChangeCapacityObj&) = delete;

    Farm& farm() const { return farm_; }
    const std::string& name() const { return name_; }
    // Levels bought; 0 at first.
    std::int32_t level() const { return level_; }
    // Stores the count as given, without a check or a reload.
    void set_level(std::int32_t level) { level_ = level; }
    std::int32_t level_count() const { return level_count_; }
    bool has_next_level() const { return level_ < level_count_; }
    bool level_map_empty() const { return levels_.empty(); }

    // Reads the level count and every level's capacity and price, following later edits.
    void load_levels();
    // The capacities of levels 1 to the current one, added; 0 before the levels are read.
    std::int32_t capacity() const;
    // The price of the level after the bought ones after the "buy_goods" skill and the
    // difficulty; 0 when none is left.
    std::int32_t next_level_price() const;
    // One more level when one is left, then the levels read again.
    void buy_level();

    // A level's picture rectangle ("position" and "dimensions" of its node) and capacity; zeros
    // for a level the building does not define.
    quill::math::Point2<int> level_position(std::int32_t level) const;
    quill::math::Dimensions2<int> level_dimensions(std::int32_t level) const;
    std::int32_t level_capacity(std::int32_t level) const;
    // The point lies in the current level's picture. The least the field's clicks ask: the
    // buildings' own click handling and cursors join them with the shop.
    bool hit(const quill::math::Point2<int>& point) const;
    bool on_click(const quill::math::Point2<int>& /*point*/) { return false; }
    std::int32_t cursor_kind() const { return 0; }

    // The per-frame step, the day's refresh, the fill display and the quality points; the
    // buildings' own behaviour joins them with the shop.
    void step(float /*seconds*/) {}
    void on_new_day() {}
    void update_progress() {}
    std::int32_t quality() const { return 0; }

    // Version 0 and the bought levels; loading reads the levels of the farm's location again.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    struct LevelData {
        std::int32_t max_capacity = 1;
        std::int32_t price = 0;
        quill::math::Point2<int> position;
        quill::math::Dimensions2<int> dimensions;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    Farm& farm_;
    std::string name_;
    std::int32_t level_ = 0;
    std::int32_t level_count_ = 0;
    std::map<std::int32_t, std::shared_ptr<LevelData>> levels_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> levels_holder_;
};

}  // namespace sun_vale

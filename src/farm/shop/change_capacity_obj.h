// A storage building of the farm whose capacity grows by levels the player buys one by one.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/visuals/visual_object.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/math/point2.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class Farm;
class Obstacle;

// A level rectangle of one location: the on-screen editor may pick it only on the current
// location while the farm's game or shop screen is set up. The three values are shared by
// every holder of the class.
class ChangeCapacityRectanglePropertyHolder : public quill::kestrel::RectanglePropertyHolder {
public:
    ChangeCapacityRectanglePropertyHolder(const std::string& node, const std::string& manager_id,
                                          const std::string& location);

    bool is_editable() override;
    const std::string& location() const { return location_; }

    static void set_current_location(const std::string& location);
    static void set_shop_screen_flag(bool on);
    static void set_game_screen_flag(bool on);

private:
    std::string location_;
};

// The farm owns three: "water_storage", "product_storage" and "well". The levels of
// "root/locations/<location>/farm/change_capacity/<name>/levels" ("count" of them, level 0
// standing for the building before any purchase) give each level its rectangle, capacity,
// price, quality, drawing order and height. The stored amount is never kept here: the kinds
// spread it over the bought levels as each level's `fill`, which the level's main animation
// shows as its time.
class ChangeCapacityObj : public VisualObject {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;
    using SoundPlayer = std::function<void(const std::string& name)>;

    struct LevelData {
        Point position;
        Dimensions dimensions;
        Dimensions art_size;
        std::int32_t fill = 0;
        std::int32_t max_capacity = 1;
        std::int32_t sort_index = 0;
        float height = 0.0f;
        std::int32_t quality = 0;
        std::int32_t price = 0;
        boost::shared_ptr<Obstacle> obstacle;
        std::shared_ptr<ChangeCapacityRectanglePropertyHolder> holder;
    };

    // The level's animations: `main` shows the fill; `bg`, `fg` and `pa` make the composite
    // (background, foreground on its node "fn", overlay on the main one's node "pan").
    struct LevelArt {
        Render pa;
        Render main;
        Render fg;
        Render bg;
        bool has_composite() const { return bg && fg && pa; }
    };

    // What a list of parts draws: sorted by `sort_index`, equal indices in level order.
    struct DrawEntry {
        Render render;
        std::int32_t sort_index = 0;
        std::int32_t level = 0;
    };
    static void sort_draw_list(std::vector<DrawEntry>& list);

    ChangeCapacityObj(Farm& farm, const std::string& name);
    ~ChangeCapacityObj() override;
    // The holders' updaters point into the building.
    ChangeCapacityObj(const ChangeCapacityObj&) = delete;
    ChangeCapacityObj& operator=(const ChangeCapacityObj&) = delete;

    Farm& farm() const { return farm_; }
    const std::string& name() const { return name_; }
    std::int32_t level() const { return level_; }
    // Stores the count as given, without a check or a reload.
    void set_level(std::int32_t level) { level_ = level; }
    std::int32_t level_count() const { return level_count_; }
    bool all_in_one() const { return all_in_one_; }
    bool own_name() const { return own_name_; }
    bool own_desc() const { return own_desc_; }
    bool levels_loaded() const { return loaded_; }
    std::int32_t selected_level() const { return selected_level_; }
    void set_selected_level(std::int32_t level) { selected_level_ = level; }
    bool has_next_level() const { return level_ < level_count_; }
    bool is_hovered() const { return hovered_; }
    const Point& anchor() const { return anchor_; }

    // The cursor kind over the building on the field and its own click: none and no click; the
    // kinds answer through their own operations.
    std::int32_t field_cursor() const { return 0; }
    bool on_field_click(const Point& /*point*/) { return false; }

    // Level access.
    bool level_map_empty() const;
    // Empty while no level is read, or for a level the data does not define.
    boost::shared_ptr<LevelData> level_settings(std::int32_t n) const;
    // The record of level n; the level must exist.
    LevelData& level_slot(std::int32_t n);
    // Drawing height over art height; 1 without levels, art or a positive quotient.
    float scale(std::int32_t n) const;
    // The price of the level after the bought ones after the "buy_goods" skill and the
    // difficulty; 0 when none is left.
    std::int32_t next_level_price() const;
    // The level's art, loaded from "data/game/farms/changecapacity/<location>/<name>/" when its
    // main render is still empty.
    LevelArt& level_art(std::int32_t n);
    // The level's art as it stands, without loading; null for a level never asked.
    const LevelArt* loaded_art(std::int32_t n) const;
    // Empties the level's renders and asks the threaded manager to let their files go.
    void release_level_art(std::int32_t n);
    // Level n's rectangle and capacity; zeros for a level the building does not define.
    Point level_position(std::int32_t n) const;
    Dimensions level_dimensions(std::int32_t n) const;
    std::int32_t level_capacity(std::int32_t n) const;
    // The current level's centre (integer halves).
    Point center() const;

    // Actions.
    void load_levels();
    // One more level when one is left; the purchase sound and a new reading in any case.
    void buy_level();
    void reload_for_new_day();
    // The farm's frame step: the composites' backgrounds and overlays advance, then on_update.
    void update_building(float seconds);
    // A bought level's rectangle (its position and art size) holds the point: it becomes the
    // selected level, and the hover hooks run on the transitions.
    bool hit_test(const Point& point);
    void on_level_moved(const Point& point, std::int32_t n);
    void on_level_resized(const Dimensions& size, std::int32_t n);

    // Drawable.
    std::int32_t draw_priority() override;
    void draw(Brio::Graphics& g) override;

    // Hooks of the kinds.
    // Fill over capacity of level n; 0 for a level without a positive capacity.
    virtual float fill_fraction(std::int32_t n);
    // Version 1, the level, the name, the selected level.
    virtual void save(quill::io::OStream& out) const;
    // Reads the record, the levels and runs on_loaded.
    virtual void load(quill::io::IStream& in);
    virtual std::int32_t quality() const;
    virtual void on_new_day() {}
    virtual void load_settings() {}
    virtual void on_loaded() {}
    virtual void on_hover_begin() {}
    virtual void on_hover_end() {}
    virtual void on_update(float /*seconds*/) {}

    // Building sounds ("data/sounds/..." names); the sound services by default.
    void set_sound_player(SoundPlayer player) { sound_player_ = std::move(player); }
    void play_sound(const std::string& name) const;

    // "data/game/farms/changecapacity/<location>/<name>/"; a name or location that could leave
    // the data folder gives an empty path, and no art is loaded.
    std::string art_folder() const;

protected:
    // The levels node path.
    std::string levels_path() const;
    // Spreads the count over the bought levels from level 1 up, each level holding its capacity
    // enlarged by trunc(bonus x capacity + 0.5).
    void spread_fill(std::int32_t count, float bonus);
    // The skin text of the path with "%max%" and "%count%" grouped by thousands.
    static std::u16string count_text(const std::string& path, std::int32_t max, std::int32_t count);

private:
    // Loads the main render, then the composite, linked and started together.
    void load_art(std::int32_t n, LevelArt& art);
    void measure_level(std::int32_t n, LevelData& data);
    // The current level's record, or null.
    LevelData* current_level() const;

    Farm& farm_;
    std::string name_;
    std::int32_t level_ = 0;
    std::int32_t level_count_ = 0;
    bool all_in_one_ = false;
    bool own_name_ = false;
    bool own_desc_ = false;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> levels_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> next_level_holder_;
    Point anchor_;
    std::int32_t selected_level_ = 1;
    std::map<std::int32_t, LevelArt> art_;
    bool hovered_ = false;
    std::map<std::int32_t, boost::shared_ptr<LevelData>> levels_;
    bool loaded_ = false;
    bool moving_levels_ = false;
    SoundPlayer sound_player_;
};

// Whether a name read from data can form a path inside the data folder: letters, digits, "_"
// and "-" only.
bool is_plain_data_name(const std::string& name);

}  // namespace sun_vale

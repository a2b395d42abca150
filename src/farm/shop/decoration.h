// A decoration of a farm: levels the player buys in the shop, each with its art, rectangle,
// price, purchase conditions and bonuses to the farm's bonus record; drawn on the field among
// the other objects. The decoration "ridge" also gives the farm's ridges their art.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/visuals/visual_object.h"
#include "kestrel/a3d/animation.h"
#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}
namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Condition;
class DecorationShopItem;
class Farm;
class Game;
class ShopItem;

// Designer chooser of the decoration art folders of a location: the sub-folders of
// "data/game/farms/a3d/<location>/decoration", listed once.
class DecorationsStringListPropertyValueSelecter : public quill::properties::StringListPropertyValueSelecter {
public:
    explicit DecorationsStringListPropertyValueSelecter(const std::string& location) : location_(location) {}
    int count() const override;
    const char* item(int index) const override;

private:
    std::string location_;
    mutable std::vector<std::string> names_;
};

// Designer chooser of the seven bonus names, in the order of the farm's bonus record.
class DecorationsBonusesStringListPropertyValueSelecter : public quill::properties::StringListPropertyValueSelecter {
public:
    int count() const override;
    const char* item(int index) const override;
};

// The node "root/locations/<location>/decorations/decoration.<n>" of the common document:
// "max_level", "name", "position", "dimensions", "can_draw", "own_name", "own_desc", "system";
// each level "levels/level_<i>" (0 to max_level) with its rectangle, "price", "height",
// "draw_priority_add", "quality", "need_update", "bonus_count" bonuses "bonus.<j>" ("name",
// "bonus_value") and "condition_count" conditions "conditions.<j>".
class Decoration : public quill::io::Object, public VisualObject {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    struct LevelBonus {
        std::string name;
        float value = 0.0f;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    struct LevelData {
        Point position;
        Dimensions dimensions;
        float height = 100.0f;
        std::int32_t quality = 0;
        std::int32_t price = 1;
        std::int32_t draw_priority_add = 0;
        std::vector<std::shared_ptr<Condition>> conditions;
        std::vector<LevelBonus> bonuses;
        bool need_update = true;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    // For the object factory: the farm calls set_game after loading.
    Decoration();
    Decoration(const std::string& path, const std::string& location, Game* game);
    // Takes its key out of the game's shop entries.
    ~Decoration() override;
    Decoration(const Decoration&) = delete;
    Decoration& operator=(const Decoration&) = delete;

    // Stores the game and binds the node again; the level stays.
    void set_game(Game* game);
    // The game is going: nothing reaches it any more.
    void detach_game();
    Game* game() const { return game_; }

    // The art folder's name, and the decoration's key in the shop, texts and sounds.
    const std::string& name() const { return name_; }
    const std::string& key() const { return key_; }
    const std::string& path() const { return path_; }
    const std::string& location() const { return location_; }
    std::int32_t level() const { return level_; }
    std::int32_t max_level() const { return max_level_; }
    bool own_name() const { return own_name_; }
    bool own_desc() const { return own_desc_; }
    bool is_system() const { return system_; }
    bool can_draw() const { return can_draw_; }
    bool can_raise() const { return level_ < max_level_; }
    const Point& position() const { return position_; }
    const Dimensions& dimensions() const { return dimensions_; }
    void set_position(const Point& position) { position_ = position; }
    const std::shared_ptr<DecorationShopItem>& shop_entry() const { return shop_entry_; }

    // The record of the level; empty above max_level or without records.
    std::shared_ptr<LevelData> level_data(std::int32_t level) const;
    std::int32_t level_count() const { return static_cast<std::int32_t>(levels_.size()); }
    // Every condition of the level holds (true without any).
    bool level_conditions_met(std::int32_t level) const;
    // The level becomes l and its bonuses join the farm's record; the farm rebuilds its record
    // afterwards.
    void set_level(std::int32_t level);
    // One bought level: its art is preloaded, its sound plays and its bonuses join the farm.
    void buy_level();
    // Adds the level's bonuses of the farm's seven kinds to its bonus record.
    void add_level_bonuses(std::int32_t level, Farm& farm) const;
    // Each bonus of the seven kinds adds its value in percent (rounded) under "%<name>%".
    void fill_bonus_texts(std::map<std::u16string, std::int32_t>& params, std::int32_t level) const;

    // The render of the level's art "data/game/farms/a3d/<location>/decoration/<name>/
    // <name>_<level>.a3d" (the decoration keeps one render: another level loads anew); empty
    // without a name. A missing file gives a render without animation.
    Render art(std::int32_t level);
    Render current_art() { return art(level_); }
    // The level's height over its art's height at time 0; 1.0 without records, art or height.
    float art_scale(std::int32_t level);
    void preload_art(std::int32_t level);

    std::int32_t draw_priority() override;
    // Advances the current art (when the level asks for it) and caches the draw key; nothing
    // while hidden.
    void update(float seconds) override;
    void draw(Brio::Graphics& g) override { draw1(g); }
    // The current level's art at its place and scale.
    void draw1(Brio::Graphics& g);
    // One level's art with the opacity (0 to 1) and an extra zoom.
    void draw(Brio::Graphics& g, float alpha, std::int32_t level, float zoom);

    // Makes the shop entry when missing and registers a copy under the key, in place of the copy
    // it registered before.
    void register_shop_entry();

    // Version 0, level, location, path.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void bind();
    void set_max_level(std::int32_t max_level);
    void set_name(const std::string& name);
    // Takes the copy it registered out of the registry.
    void unregister_shop_entry();
    void set_bonus_count(std::int32_t count, std::int32_t level);
    void set_condition_count(std::int32_t count, std::int32_t level);
    void set_level_height(std::int32_t height, std::int32_t level);
    std::string art_path(std::int32_t level) const;
    // The level's art bounds at time 0, measured once; false without art.
    bool art_box(std::int32_t level, quill::kestrel::a3d::FrameBox& box);
    Farm* own_farm() const;

    std::shared_ptr<DecorationsStringListPropertyValueSelecter> name_chooser_;
    std::shared_ptr<DecorationsBonusesStringListPropertyValueSelecter> bonus_chooser_;
    Render art_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::string name_;
    std::string key_;
    std::string art_path_;
    Point position_;
    Dimensions dimensions_;
    std::map<std::int32_t, quill::kestrel::a3d::FrameBox> art_boxes_;
    std::string location_;
    std::string path_;
    bool can_draw_ = false;
    std::int32_t level_ = 0;
    Game* game_ = nullptr;
    std::int32_t max_level_ = 0;
    bool own_name_ = false;
    bool own_desc_ = false;
    bool system_ = false;
    std::shared_ptr<DecorationShopItem> shop_entry_;
    // The copy in the game's registry under the key; none while unregistered.
    std::shared_ptr<ShopItem> registered_entry_;
    std::map<std::int32_t, std::shared_ptr<LevelData>> levels_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Decoration, "class quill::sun_vale::Decoration")

// A plant: an item the player buys, stores, plants and sells, and a drawable of the farm field.
// One class split by topic: vegetation.cpp (construction, type, clone, item operations, the
// function list), vegetation_settings.cpp (the type's settings), vegetation_life.cpp (the day and
// the frame step), vegetation_draw.cpp (animations, placement, states, drawing and the pour hit
// test) and vegetation_record.cpp (the saved record).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/base/visuals/visual_object.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation_effects_drawer.h"
#include "framework/graphics/color.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
}
namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Farm;
class Game;
class InventoryManager;
class Ridge;
class VegetationA3dVisualObject;
class VegetationFunction;
class VegetationProgressBar;
class VegetationStateRenderable;
class VegetationUpgradeProgress;
class VegetationWantControl;

class Vegetation : public InventoryItem {
public:
    // The die sound's id when none plays.
    static constexpr std::int32_t kNoSound = 2147483647;
    using Point = quill::math::Point2<int>;
    using PointF = quill::math::Point2<float>;
    using Vector = quill::math::Vector2<int>;
    using Dimensions = quill::math::Dimensions2<int>;
    using DimensionsF = quill::math::Dimensions2<float>;
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;
    using FunctionPtr = boost::shared_ptr<VegetationFunction>;
    using Functions = std::vector<FunctionPtr>;
    using RenderablePtr = boost::shared_ptr<VegetationStateRenderable>;
    using Renderables = std::map<std::string, RenderablePtr>;
    using LinkedObjects = std::list<boost::shared_ptr<VegetationA3dVisualObject>>;

    // What neighbouring plants' functions do to this one; zeroed by the farm before each effect
    // pass.
    struct EnvironmentEffect {
        // Share added to each new thirst time (cover plants).
        float without_water = 0.0f;
        // Share of a pest's hit the plant does not take (shield plants).
        float defence = 0.0f;
        // 1 while a hydro plant is near; only drawn.
        float hydro_veg_near = 0.0f;
    };

    // The plant on the field as a drawable. It stands apart from the plant because the plant's
    // own `update` is its life step, which the field's update of its drawables must not run:
    // this one's update only caches the sort key.
    class Drawable : public VisualObject {
    public:
        explicit Drawable(Vegetation& plant) : plant_(plant) {}
        std::int32_t draw_priority() override;
        void draw(Brio::Graphics& g) override;
        Vegetation& plant() const { return plant_; }

    private:
        Vegetation& plant_;
    };

    Vegetation();
    // A plant of the type at the location (`init`), without functions.
    Vegetation(const std::string& name, const std::string& location);
    // Stops the die sound when it still plays.
    ~Vegetation() override;
    // The products holder, the effects drawer and the functions point back at the plant.
    Vegetation(const Vegetation&) = delete;
    Vegetation& operator=(const Vegetation&) = delete;

    // --- Type and identity (vegetation.cpp) ---

    // `reset`, the name, a fresh upgrade draw, the type's settings, full life, the products
    // holder's nodes for the type, the location. Creates no functions: callers that need them
    // call `create_functions`.
    void init(const std::string& name, const std::string& location);
    // Clears the plant before a type is loaded.
    void reset();
    // Appends one function per name of `functions` (built-in kinds and those the script list
    // declares); names of neither kind are skipped. Does not empty the list first.
    void create_functions();
    void add_function(const FunctionPtr& function) { function_list_.push_back(function); }
    const Functions& function_list() const { return function_list_; }

    // Item operations.
    std::int32_t price() const override { return price_buy_; }
    // a + trunc(a x k), a = trunc(s x price_sell + 0.5) with the player's "sell_goods" skill and
    // the game bonus "add_trade_bonus_per"; without a game (no ridge) s is 1 and k 0.
    std::int32_t sell_price() const override;
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override;
    ShopImage make_shop_image() const override;
    // A new plant of this type and location with its own functions, not a copy of the state.
    Ptr clone() const override;
    bool farm_inventory() const override;
    // True when the game's current farm has no free ridge.
    bool storage_full(Game& game) const override;

    // The ridge the plant stands on (null in the shop and inventories), its farm and game.
    Ridge* ridge() const { return ridge_; }
    void set_ridge(Ridge* ridge) { ridge_ = ridge; }
    Farm* farm() const;
    Game* game() const;
    const std::string& location() const { return location_; }
    // The resource group of the plant's art: its own location, else its ridge's farm's location
    // (a plant bought in the shop has none of its own); empty when neither is known yet.
    std::string resource_group() const;

    // --- Accessors ---
    const std::string& state_name() const { return state_; }
    float life() const { return life_; }
    float max_life() const { return max_life_; }
    virtual bool is_dead() const { return dead_; }
    virtual bool wants_water() const { return wants_water_; }
    // The last seconds of thirst, while the die sound plays, until the plant dies: a thirsty
    // plant with less than kDyingSeconds left, or one whose thirst ran out.
    static constexpr float kDyingSeconds = 2.0f;
    bool is_dying() const {
        return !dead_ && (dead_pending_ || (wants_water_ && thirst_total_ > 0.0f && thirst_left_ < kDyingSeconds));
    }
    float thirst_left() const { return thirst_left_; }
    float thirst_total() const { return thirst_total_; }
    std::int32_t exp_for_pour() const { return exp_for_pour_; }
    virtual std::int32_t quality() const { return quality_; }
    virtual bool can_attack() const { return can_attack_; }
    bool can_sell() const { return can_sell_; }
    bool can_buy_upgrade() const { return can_buy_upgrade_; }
    bool cant_grab_helper() const { return cant_grab_helper_; }
    void set_cant_grab_helper(bool on) { cant_grab_helper_ = on; }
    bool degrade_pending() const { return degrade_pending_; }
    bool dead_pending() const { return dead_pending_; }
    bool upgrade_pending() const { return upgrade_pending_; }
    bool upgrade_ready() const { return upgrade_ready_; }
    bool upgrade_has_choice() const { return upgrade_has_choice_; }
    float upgrade_time() const { return upgrade_time_left_; }
    void set_upgrade_time(float seconds) { upgrade_time_left_ = seconds; }
    float upgrade_time_total() const { return upgrade_time_total_; }
    float upgrade_fade() const { return upgrade_fade_; }
    float height() const { return height_; }
    float base_height() const { return base_height_; }
    const Brio::Color& colour() const { return colour_; }
    const std::string& upgrade_to_vegetation() const { return upgrade_to_vegetation_; }
    const std::string& degrade_to_vegetation() const { return degrade_to_vegetation_; }
    const std::vector<std::string>& upgrade_targets() const { return upgrade_targets_; }
    const std::string& products_for_buy() const { return products_for_buy_; }
    const std::string& mark_if_attack() const { return mark_if_attack_; }
    const std::string& mark_if_product_attack() const { return mark_if_product_attack_; }
    const std::string& functions() const { return functions_; }
    const std::string& product_after_upgrate() const { return product_after_upgrate_; }
    const Dimensions& for_pour_dim_add() const { return for_pour_dim_add_; }
    const Vector& image_offset() const { return image_offset_; }
    const Vector& mask_offset() const { return mask_offset_; }
    const std::string& folder() const { return folder_; }
    bool own_folder() const { return own_folder_; }
    bool save_products() const { return save_products_; }
    bool update_progress_bar() const { return update_progress_bar_; }
    bool custom_progress_bar() const { return custom_progress_bar_; }
    bool always_update_show() const { return always_update_show_; }
    std::int32_t price_sell() const { return price_sell_; }
    std::int32_t upgrade_price() const { return upgrade_price_; }
    std::int32_t hunger_min() const { return hunger_min_; }
    std::int32_t hunger_max() const { return hunger_max_; }
    float base_life() const { return base_life_; }
    float upgrade_time_min() const { return upgrade_time_min_; }
    float upgrade_time_max() const { return upgrade_time_max_; }
    bool last_pour_by_player() const { return last_pour_by_player_; }
    const std::vector<std::string>& products_before_upgrade() const { return products_before_upgrade_; }
    const boost::shared_ptr<Vegetation>& previous_look() const { return previous_look_; }
    std::int32_t die_sound() const { return die_sound_; }
    bool hovered() const { return hovered_; }
    void set_hovered(bool on) { hovered_ = on; }
    // Whether the last draw put the upgrade badge on the bed.
    bool badge_drawn() const { return badge_drawn_; }
    float upgrade_progress_alpha() const { return upgrade_progress_alpha_; }
    void set_upgrade_progress_alpha(float alpha) { upgrade_progress_alpha_ = alpha; }
    const std::shared_ptr<quill::kestrel::KestrelPropertyHolder>& settings() const { return settings_; }

    ProductOnVegetation& product_on_vegetation() { return products_; }
    const ProductOnVegetation& product_on_vegetation() const { return products_; }
    virtual bool has_products() const { return products_.has_products(); }
    bool has_plain_product() const { return products_.has_plain_product(); }
    virtual bool has_product(const std::string& name) const { return products_.has_product(name); }
    // The first product node without a product, or -1.
    virtual std::int32_t first_free_slot() const { return products_.first_free_slot(); }
    bool has_free_slot() const { return products_.has_free_slot(); }
    // Grows the named product at the node.
    virtual void add_product(const std::string& name, std::int32_t node) { products_.grow_product(name, node); }
    // A pest took a product: the first one goes, and the type's mark is set.
    void on_product_attacked();
    // What pests do to the products: one that wants a product carries the first one off; a bite
    // of a pest that spoils products destroys them all.
    virtual void take_products() { on_product_attacked(); }
    virtual void destroy_products() { products_.remove_all_products(); }

    const std::shared_ptr<EnvironmentEffect>& effects() const { return effects_; }
    virtual void reset_effects();
    VegetationEffectsDrawer& drawer() { return drawer_; }
    boost::shared_ptr<VegetationWantControl>& want_control() { return want_control_; }
    const boost::shared_ptr<VegetationUpgradeProgress>& upgrade_progress() const { return upgrade_progress_; }
    const boost::shared_ptr<VegetationProgressBar>& progress_bar() const { return progress_bar_; }
    const Renderables& renderables() const { return renderables_; }
    // Stores the renderable under the state name, replacing an earlier one.
    void add_state_renderable(const std::string& state, const RenderablePtr& renderable);

    // The script's progress bar.
    void set_custom_progress(float value) { custom_progress_ = value; }
    float custom_progress() const { return custom_progress_; }
    void show_custom_progress() { custom_progress_shown_ = true; }
    void hide_custom_progress() { custom_progress_shown_ = false; }
    bool custom_progress_shown() const { return custom_progress_shown_; }

    // p - trunc(p x d + 0.5) with the game's "percent_decrease_price_update_veg" (0 without a
    // game), less the share of the upgrade time already gone; at least 1.
    std::int32_t upgrade_price_now() const;

    // When a pending upgrade (degrade) name is set: moves it into `name` and answers true.
    bool take_pending_upgrade(std::string& name);
    bool take_pending_degrade(std::string& name);

    // --- Forwarding to the functions (vegetation.cpp) ---

    // Each function takes part of what is left; the chain stops once less than 1 is left. True
    // when any was taken.
    virtual bool offer_water(std::int32_t amount);
    // The ridge carrying the plant was bound to the farm.
    void set_farm(Farm* farm);
    // The effect pass: functions act on the farm's plants and pests (only on a ridge).
    virtual void apply_effects(Farm& farm);
    // The first function that takes the click ends the search.
    bool functions_click(const Point& p);
    // The first function's cursor name whose kind is not 0; 0 when none.
    std::int32_t functions_cursor_kind(const Point& p);

    // --- Settings (vegetation_settings.cpp) ---

    // Reads the type's settings from "root/vegetations/<name>" with live updaters.
    void load_settings();
    // A random upgrade time between the type's bounds (-1 when either is -1), times the
    // difficulty's "pour_count" factor.
    float draw_upgrade_time() const;

    // --- The day and the frame (vegetation_life.cpp) ---

    // A new day: products (unless kept), functions, life with skills and bonuses, thirst, and a
    // fresh look. The upgrade timer runs on.
    virtual void restart();
    void restart_thirst();
    // The thirst time expected under the current factors, without randomness.
    virtual float mean_thirst_time() const;
    // Brings a dying plant back: no thirst, not dead, a new thirst time.
    void reset_water();
    // The frame step (the plant stands on a ridge).
    void update(float dt);
    // Waters the plant; only a plant that wants water takes it (the rain's pour aside).
    virtual void pour(bool by_player, bool by_helper, bool no_pour_all);
    virtual void take_damage(float amount);
    void set_dead(bool dead);
    // Index into the upgrade targets; one outside them changes nothing.
    void choose_upgrade(std::int32_t index);
    // Right after the plant became its upgraded type: the products it bore and the cross-fade
    // from a plant of the old type.
    void start_upgrade_look(const std::string& old_name);
    // The day's end steps the farm runs (nothing to do for the plant itself).
    void refresh() {}
    void refresh(Farm& /*farm*/) {}

    // --- Drawing (vegetation_draw.cpp) ---

    Drawable& drawable() { return drawable_; }
    std::int32_t draw_priority();
    void draw(Brio::Graphics& g);
    void draw_upgrade(Brio::Graphics& g, float alpha, float scale);
    // `height` over the height of the animation's frame box (1 when there is none).
    float zoom();
    DimensionsF a3d_anim_dimensions();
    PointF draw_offset();
    PointF anchor_position();
    Point position();
    void set_state(const std::string& state);
    void set_force_brake_by_state(const std::string& state, bool on);
    const RenderablePtr& state_renderable();
    // The current state's linked objects (empty without a renderable).
    const LinkedObjects& linked_objects();
    // The current state's animation for the location (empty: the plant's own).
    Render state_animation(const std::string& location);
    // The plant's shared render of the named animation, loaded once; empty when there is none.
    const Render& animation(const std::string& location, const std::string& animation_name);
    std::string art_folder() const;
    std::string a3d_path(const std::string& animation_name) const;
    const boost::shared_ptr<Brio::Image>& pour_mask();
    bool inside_for_pour(const Point& p, Ridge& ridge);
    void update_state_renderable(float dt);
    // The shop's frame: the looks, the cross-fade and the linked objects only.
    void in_shop_update(float dt);
    void load_resources(const std::string& location);
    std::set<std::string> resources();

    // --- The player's hand (vegetation_hand.cpp) ---

    // Within 25 pixels of the ridge centre the plant is hovered, and a plant that wants no
    // water shows its upgrade progress fully.
    void hover(const Point& p, Ridge& ridge);
    // Products first, then watering from the player's stock, then the upgrade choice within 25
    // pixels of the centre once the plant does not thirst, last the functions: the cursor's
    // order. True when the plant used the click.
    bool click(const Point& p, Ridge& ridge, Game& game);
    // Gathers the product under the point when the farm has room for one.
    bool pick_product(const Point& p);
    // The point lies on the stem or bed (the pour area) of a plant that wants water, where
    // pouring is allowed.
    bool pour_hit(const Point& p, Ridge& ridge);
    // The cursor kind in the same order: "gather_product", "pour" (when there is water),
    // "upgrade", then the functions' cursors; 0 for none.
    std::int32_t cursor_kind(const Point& p, Ridge& ridge, InventoryManager& water);
    // The script waters the plant as the player's click would, from the stock, without the hit
    // test; true in every case.
    bool fake_pour();

    // --- The record (vegetation_record.cpp) ---

    // Version 3 (every older version read).
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    // The die sound stops when it plays; then no sound is held.
    void stop_die_sound();
    // Calls the functions' update in list order.
    void update_functions(float dt);
    // The upgrade perk and the pour-all perk rolls of a pour.
    void pour_perks(bool by_helper, bool no_pour_all);
    void read_upgrade_targets(const std::string& text);
    // One water of the stock goes (unless the perk saves it), the plant is poured by the player
    // and the storage's display follows.
    void pour_from_stock(Game& game, const boost::shared_ptr<InventoryItem>& water);

    Drawable drawable_{*this};
    std::shared_ptr<EnvironmentEffect> effects_;
    VegetationEffectsDrawer drawer_;
    std::string state_ = "normal";
    std::string cached_state_;
    RenderablePtr cached_renderable_;
    bool state_cached_ = false;
    bool dead_pending_ = false;
    bool save_products_ = false;
    bool cant_grab_helper_ = false;
    bool can_sell_ = true;
    bool custom_progress_shown_ = false;
    bool can_buy_upgrade_ = true;
    std::string name_;
    std::string mark_if_attack_;
    std::string mark_if_product_attack_;
    Vector image_offset_;
    float upgrade_time_left_ = -1.0f;
    float upgrade_time_total_ = -1.0f;
    float upgrade_time_min_ = 80.0f;
    float upgrade_time_max_ = 85.0f;
    float upgrade_progress_alpha_ = 0.0f;
    float height_ = 300.0f;
    float base_height_ = 300.0f;
    std::int32_t reserved_ = 0;
    std::string upgrade_to_vegetation_;
    std::string degrade_to_vegetation_;
    std::string product_after_upgrate_;
    float upgrade_fade_ = 0.0f;
    std::int32_t hunger_min_ = 0;
    std::int32_t hunger_max_ = 0;
    boost::shared_ptr<Vegetation> previous_look_;
    Brio::Color colour_{255, 255, 255, 255};
    float max_life_ = 0.0f;
    float life_ = 0.0f;
    std::int32_t exp_for_pour_ = 1;
    std::int32_t upgrade_price_ = 0;
    std::int32_t price_sell_ = 0;
    std::int32_t price_buy_ = 0;
    Dimensions for_pour_dim_add_{0, 80};
    std::string location_;
    bool hovered_ = false;
    bool upgrade_has_choice_ = false;
    bool update_progress_bar_ = false;
    bool always_update_show_ = false;
    bool custom_progress_bar_ = false;
    std::int32_t quality_ = 0;
    DimensionsF anim_dimensions_;
    bool anim_dimensions_cached_ = false;
    boost::shared_ptr<Brio::Image> upgrade_icon_;
    bool badge_drawn_ = false;
    float thirst_left_ = 0.0f;
    float thirst_total_ = 0.0f;
    float thirst_total_saved_ = 0.0f;
    float base_life_ = 0.0f;
    bool dead_ = false;
    bool degrade_pending_ = false;
    bool upgrade_ready_ = false;
    bool upgrade_pending_ = false;
    Ridge* ridge_ = nullptr;
    bool wants_water_ = false;
    bool last_pour_by_player_ = false;
    bool can_attack_ = true;
    std::string pending_upgrade_name_;
    std::string pending_degrade_name_;
    std::string products_for_buy_;
    std::string functions_;
    Vector mask_offset_;
    std::vector<std::string> products_before_upgrade_;
    ProductOnVegetation products_;
    Renderables renderables_;
    Functions function_list_;
    boost::shared_ptr<VegetationUpgradeProgress> upgrade_progress_;
    boost::shared_ptr<VegetationProgressBar> progress_bar_;
    boost::shared_ptr<VegetationWantControl> want_control_;
    bool own_folder_ = true;
    std::string folder_;
    float custom_progress_ = 0.0f;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_;
    std::vector<std::string> upgrade_targets_;
    boost::shared_ptr<Brio::Image> pour_mask_;
    std::map<std::string, Render> animations_;
    Render no_animation_;
    std::int32_t die_sound_ = kNoSound;
};

// The first water item of the manager's "water" inventory, or empty.
boost::shared_ptr<InventoryItem> first_water_item(InventoryManager& manager);

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Vegetation, "class quill::sun_vale::Vegetation")

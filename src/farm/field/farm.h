// One location's farm field as a running model: ridges and plants, obstacles, pests, the items
// and prizes lying on the field, the storage buildings, decorations, bouquets, the weather, the
// day clock and the mode switches of the script actions.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/field/bug_arriver.h"
#include "farm/field/farm_types.h"
#include "farm/field/way_map.h"
#include "farm/plants/inventory_manager.h"
#include "farm/shop/product_storage_obj.h"
#include "farm/shop/water_storage_obj.h"
#include "farm/shop/well_obj.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::properties {
class PropertyHolder;
}

namespace sun_vale {

class Game;
class InventoryItem;

class Farm {
public:
    using RidgePtr = boost::shared_ptr<Ridge>;
    using RidgeList = std::list<RidgePtr>;
    using ObstaclePtr = boost::shared_ptr<Obstacle>;
    using ItemPtr = boost::shared_ptr<InventoryItem>;
    using ControllerList = std::list<boost::shared_ptr<Controller>>;

    // The decorations' bonuses, each summed into the field of its name.
    struct Bonuses {
        float hungry_multipler = 0.0f;
        float life_veg_per_add = 0.0f;
        float veg_produce_per_add = 0.0f;
        float veg_upgrade_speed_per_add = 0.0f;
        float bug_speed_per_take = 0.0f;
        float helper_speed_per_add = 0.0f;
        float helper_sp_attack_per_add = 0.0f;

        // The field of that exact name, or null.
        float* field(const std::string& name);
    };

    // A fixed bouquet definition: its product names.
    struct BouquetData {
        std::vector<std::string> products;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    // A random bouquet set from its first day: the weights of the sizes (entry i: i + 1
    // products) and of each random product name.
    struct RandomBouqetData {
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
        std::int32_t day = 0;
        std::vector<float> size_weights;
        std::list<std::pair<std::string, float>> product_weights;
    };

    // A property-driven obstacle with the holder of its node.
    struct ObstacleData {
        ObstaclePtr obstacle;
        std::shared_ptr<ObstacleRectanglePropertyHolder> holder;
    };

    // One entry of the location's prize set: prize names separated by ";" and the weight.
    struct PrizeEntry {
        std::string prize_names;
        float prize_k = 1.0f;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    // A new farm filled from the location's data: settings and ridges, prizes, obstacles and
    // decorations; inventories "product" and "bug_item"; normal weather on its first day; the
    // water and product storages at one level.
    Farm(Game& game, const std::string& location);
    // An empty farm without location, for `load`.
    explicit Farm(Game& game);
    // Drops its "custom_action" handler first, so a farm replaced while its game lives on is
    // never called again.
    ~Farm();
    // The game goes before the farm: its handler, its listener, the field's controls and the
    // bouquets screen (which reach the game) go now, and a farm held past its game never reaches
    // it again, not even when it is destroyed. The game calls it for every farm it knows.
    void detach_game();
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    // Accessors. The containers read through const views; `mutable_` hands out the container to
    // the callers that change it.
    Game* game() const { return game_; }
    const std::string& location() const { return location_; }
    WayMap& grid_map() { return grid_map_; }
    InventoryManager& inventory_manager() { return inventory_manager_; }
    const RidgeList& ridges() const { return ridges_; }
    const RidgeList& not_installed_ridges() const { return not_installed_ridges_; }
    const RidgeList& perk_ridges() const { return perk_ridges_; }
    const RidgeList& removed_ridges() const { return removed_ridges_; }
    const std::list<boost::shared_ptr<Bug>>& bugs() const { return bugs_; }
    std::list<boost::shared_ptr<Bug>>& mutable_bugs() { return bugs_; }
    boost::shared_ptr<BossBug> boss_bug() const { return boss_bug_; }
    // An empty name lets the boss go; else a new boss of that name at (0, 584).
    void set_boss_bug(const std::string& name);
    const std::list<ObstaclePtr>& obstacles() const { return obstacles_; }
    std::list<ObstaclePtr>& mutable_obstacles() { return obstacles_; }
    const std::vector<std::shared_ptr<ObstacleData>>& obstacle_entries() const { return obstacle_entries_; }
    const std::map<std::string, ObstaclePtr>& named_obstacles() const { return named_obstacles_; }
    const std::list<boost::shared_ptr<VisualObject>>& visual_effects() const { return visual_effects_; }
    std::list<boost::shared_ptr<VisualObject>>& mutable_visual_effects() { return visual_effects_; }
    const std::map<std::int32_t, ItemPtr>& dropped_items() const { return dropped_items_; }
    std::map<std::int32_t, ItemPtr>& mutable_dropped_items() { return dropped_items_; }
    const std::map<std::int32_t, ItemPtr>& prizes() const { return prizes_; }
    std::map<std::int32_t, ItemPtr>& mutable_prizes() { return prizes_; }
    const std::list<FlyingProduct>& flying_products() const { return flying_products_; }
    std::list<FlyingProduct>& mutable_flying_products() { return flying_products_; }
    const ControllerList& effect_controllers() const { return effect_controllers_; }
    ControllerList& mutable_effect_controllers() { return effect_controllers_; }
    WaterStorageObj& water_storage() { return water_storage_; }
    ProductStorageObj& product_storage() { return product_storage_; }
    WellObj& well() { return well_; }
    BugArriver& bug_arriver() { return bug_arriver_; }
    const std::vector<boost::shared_ptr<Decoration>>& decorations() const { return decorations_; }
    std::int32_t decorations_count() const { return decorations_count_; }
    const std::vector<PrizeEntry>& prize_entries() const { return prize_entries_; }
    const std::list<std::string>& buy_vegetation_set() const { return buy_vegetation_set_; }
    std::list<std::string>& mutable_buy_vegetation_set() { return buy_vegetation_set_; }
    const boost::shared_ptr<Bonuses>& bonuses() const { return bonuses_; }
    const boost::shared_ptr<Rain>& rain() const { return rain_; }
    const std::vector<boost::shared_ptr<Bouquet>>& bouquets() const { return bouquets_; }
    std::vector<boost::shared_ptr<Bouquet>>& mutable_bouquets() { return bouquets_; }
    const std::set<std::string>& known_bouquet_products() const { return known_bouquet_products_; }
    std::set<std::string>& mutable_known_bouquet_products() { return known_bouquet_products_; }

    // Times of the day, in seconds.
    float min_time() const { return min_time_; }
    float max_time() const { return max_time_; }
    float inc_time() const { return inc_time_; }
    float total_time() const { return total_time_; }
    float time_left() const { return time_left_; }
    void set_time_left(float seconds) { time_left_ = seconds; }
    bool day_finished() const { return day_finished_; }
    std::int32_t days_played() const { return days_played_; }
    float combo_time() const { return combo_time_; }
    float combo_time_left() const { return combo_time_left_; }
    std::int32_t combo_count() const { return combo_count_; }

    // Script operations.
    std::int32_t bouquets_count() const { return static_cast<std::int32_t>(bouquets_.size()); }
    // The record at the index, or empty.
    boost::shared_ptr<Bouquet> bouquet(std::int32_t index) const;
    // The game's bonus "add_count_bouquets" plus the base.
    std::int32_t bouquet_targets_count() const;
    void set_disable_grab_product(bool on) { disable_grab_product_ = on; }
    void set_disable_pour_vegetation(bool on) { disable_pour_vegetation_ = on; }
    void set_disable_attack_bug(bool on) { disable_attack_bug_ = on; }
    void set_disable_grab_prize(bool on) { disable_grab_prize_ = on; }
    void set_disable_grab_bug_item(bool on) { disable_grab_bug_item_ = on; }
    bool disable_grab_product() const { return disable_grab_product_; }
    bool disable_pour_vegetation() const { return disable_pour_vegetation_; }
    bool disable_attack_bug() const { return disable_attack_bug_; }
    bool disable_grab_prize() const { return disable_grab_prize_; }
    bool disable_grab_bug_item() const { return disable_grab_bug_item_; }
    void add_to_quality_increse(std::int32_t points) { quality_increser_ += points; }
    void set_quality_increse(std::int32_t points) { quality_increser_ = points; }
    std::int32_t quality_increser() const { return quality_increser_; }
    // The plants on installed ridges, the three buildings and the extra points.
    std::int32_t quality() const;
    std::int32_t update_best_quality();
    std::int32_t best_quality() const { return best_quality_; }

    // Field services.
    // The player's call (a context click on the field): the helper comes when it was last called
    // more than a second ago.
    void call_helper();
    void finish_day();
    bool is_time_up() const { return time_left_ == 0.0f; }
    // The game's stat panel's menu button, as the game screen polls it; false without a panel.
    bool menu_requested() const;
    void clear_menu_request();
    bool has_bugs() const { return !bugs_.empty(); }
    std::int32_t installed_perk_ridges_count() const;
    std::int32_t planted_ridges_count() const;
    // An installed ridge without a plant, or whose plant is removed.
    bool has_empty_ridge() const;
    bool has_removed_vegetation() const;
    bool has_thirsty_vegetation() const;
    bool has_products_to_gather() const;
    // Offers the amount to every plant on an installed ridge; true when one took some.
    bool offer_to_vegetations(float amount);
    bool has_vegetation_product(const std::string& name) const;
    void pour_all_vegetations(bool by_helper, bool no_pour_all);
    bool fully_upgraded() const;
    // The level of the first decoration of the name; -1 for none or an empty name.
    std::int32_t decoration_level(const std::string& name) const;
    // The first decoration of the name takes the level, kept within 0 and its highest level;
    // the bonuses are counted again.
    void set_decoration_level(const std::string& name, std::int32_t level);
    // A record of zeros, then every bought level of every decoration.
    void recompute_bonuses();
    bool has_dropped_item(std::int32_t cell) const { return dropped_items_.count(cell) != 0; }
    bool has_prize(std::int32_t cell) const { return prizes_.count(cell) != 0; }
    // An order holds an item the player put in it (an order that only asks sells nothing).
    bool has_bouquets() const;
    void add_bouquet(const boost::shared_ptr<Bouquet>& bouquet) { bouquets_.push_back(bouquet); }
    // Takes off the field the first obstacle equal to the one bound to the name.
    bool remove_obstacle(const std::string& name);
    // Runs remove_obstacle, then puts the bound obstacle on the field, at the position unless
    // it is (0, 0).
    void place_obstacle(const std::string& name, const quill::math::Point2<int>& position);
    static ItemPtr first_water_item(InventoryManager& manager);
    std::int32_t product_capacity() const { return product_storage_.capacity(); }
    std::int32_t water_capacity() const { return water_storage_.capacity(); }
    float bug_stun_time(bool for_helper) const;

    // Pests.
    // A pest of that kind set up at the position and added to the list; empty (after the message
    // box "Can't init bug: <name>") when its set-up throws.
    boost::shared_ptr<Bug> add_bug(const std::string& name, const quill::math::Point2<float>& position);
    // Multiplied into every pest's walking speed.
    float bug_speed_factor() const { return bug_speed_factor_; }
    void set_bug_speed_factor(float factor) { bug_speed_factor_ = factor; }
    // Drops near the point: every named pest item; of each set the names that win their draw;
    // one prize of the location's prize set drawn with the factor (a guaranteed one never draws
    // the set's empty entries).
    void drop_bug_items(const std::vector<std::string>& items, const quill::math::Point2<int>& at);
    void drop_item_sets(const std::vector<BugItemSet>& sets, const quill::math::Point2<int>& at);
    // Every call is an ordinary draw of the prize set; a guaranteed prize draws the same way.
    void drop_prize(float k, const quill::math::Point2<int>& at, bool guaranteed);
    // A random cell within `radius` cells of the centre's where the footprint (pixels) fits.
    static bool random_free_cell_near(const WayMap& grid, const quill::math::Point2<int>& centre,
                                      std::int32_t footprint, std::int32_t radius, WayMap::NodeIndex& cell);
    // The helper takes the prize or the dropped bug item under the key (no storage test).
    void gather_prize_at(std::int32_t key);
    void gather_dropped_item_at(std::int32_t key);
    // The first dropped item, in key order, of the type "bug_item"; empty when none.
    ItemPtr first_dropped_bug_item() const;
    bool has_dropped_bug_item() const { return static_cast<bool>(first_dropped_bug_item()); }
    void add_product_on_field(const FlyingProduct& product);

    // The player's pointer on the field.
    // Every pest follows the point while the farm entices them; the plant whose ridge lies within
    // the hand's reach is hovered, every other plant not.
    void notify_cursor(const quill::math::Point2<int>& at);
    // The cursor kind over the point (0 for none of the field's own); changes nothing.
    std::int32_t cursor_at(const quill::math::Point2<int>& at);
    // The first thing hit at the point reacts: products, dropped items, prizes, the boss, the
    // pests, the plants, the helper, the buildings.
    void click(const quill::math::Point2<int>& at);
    // The damage of one hit of the player: 0 without a weapon in hand.
    float hero_attack(const Bug& bug) const;
    float hero_attack(const BossBug& boss) const;

    // Water flying from the water storage to the point, and from the point into it; only in 3D.
    void water_flies_from_storage(const quill::math::Point2<float>& target);
    void water_flies_to_storage(const quill::math::Point2<float>& start);
    // Where water leaves or enters the storage for the water held: the top middle of the picture
    // of the level it fills.
    quill::math::Point2<int> water_storage_point(bool from_storage);
    bool is_shop_item_seen(const std::string& name) const { return seen_shop_items_.count(name) != 0; }
    void mark_shop_item_seen(const std::string& name) { seen_shop_items_.insert(name); }

    // Flags and values of the script actions.
    void set_day_loop(bool on) { day_loop_ = on; }
    bool day_loop() const { return day_loop_; }
    void set_enciting_mode(bool on, float radius) {
        enciting_mode_ = on;
        enciting_radius_ = radius;
    }
    bool enciting_mode() const { return enciting_mode_; }
    float enciting_radius() const { return enciting_radius_; }
    bool need_to_go_town() const { return need_to_go_town_; }
    void set_need_to_go_town(bool on) { need_to_go_town_ = on; }
    bool buy_water_enabled() const { return buy_water_enabled_; }
    void set_buy_water_enabled(bool on) { buy_water_enabled_ = on; }
    bool manual_work_enabled() const { return manual_work_enabled_; }
    void set_manual_work_enabled(bool on) { manual_work_enabled_ = on; }
    bool new_day_flag() const { return new_day_flag_; }
    void set_new_day_flag(bool on) { new_day_flag_ = on; }
    bool grab_product_mark_mode() const { return grab_product_mark_mode_; }
    void set_grab_product_mark_mode(bool on) { grab_product_mark_mode_ = on; }
    bool no_producing_mode() const { return no_producing_mode_; }
    void set_no_producing_mode(bool on) { no_producing_mode_ = on; }
    bool no_want_water_mode() const { return no_want_water_mode_; }
    void set_no_want_water_mode(bool on) { no_want_water_mode_ = on; }
    bool no_price_bouquets_mode() const { return no_price_bouquets_mode_; }
    void set_no_price_bouquets_mode(bool on) { no_price_bouquets_mode_ = on; }
    bool timed_bouquet_decided() const { return timed_bouquet_decided_; }
    void set_timed_bouquet_decided(bool on) { timed_bouquet_decided_ = on; }
    float bug_attack_factor() const { return bug_attack_factor_; }
    void set_bouquet_targets_base(std::int32_t count) { bouquet_targets_base_ = count; }
    std::int32_t sold_bouquets() const { return sold_bouquets_; }
    std::int32_t killed_vegetations() const { return killed_vegetations_; }

    // Location loading.
    void load_location(const std::string& location);
    void read_farm_settings(const std::string& location);
    void install_perk_ridges();
    void install_perk_ridge(const RidgePtr& ridge);
    void load_obstacles();
    void load_decorations();
    void load_prize_set();
    void load_dynamic_obstacles();
    void rebuild_obstacles(std::int32_t count);
    void rebuild_decorations(std::int32_t count);
    void rebuild_prize_set(std::int32_t count);
    void load_stun_settings();

    // Bouquets.
    // Binds the location's fixed definitions ("/bouquet_set") and random sets
    // ("/bouquet_random_set"), following the designer's edits.
    void load_bouquet_set();
    void load_bouquet_random_set();
    const std::vector<std::shared_ptr<BouquetData>>& bouquet_set() const { return bouquet_set_; }
    const std::list<std::shared_ptr<RandomBouqetData>>& random_bouquet_set() const { return random_bouquet_set_; }
    const std::vector<std::string>& random_products() const { return random_products_; }
    std::int32_t bouquet_counter() const { return bouquet_counter_; }
    // As many orders as the target count, each asking for something the farm can grow.
    void ensure_bouquets();
    // The slot's order becomes the next definition (or a random bouquet once they are used up,
    // or the second half of the definitions again); without definitions the slot goes.
    void next_bouquet(std::int32_t slot);
    bool make_random_bouquet(std::int32_t slot);
    // Sells the order: its price in money, the experience share, the flying texts and events;
    // 0 and nothing else for an order that is not among the farm's.
    std::int32_t sell_bouquet(const boost::shared_ptr<Bouquet>& order, bool refill);
    void reset_bouquets();
    void remove_bouquet(const boost::shared_ptr<Bouquet>& order);

    // Products the farm can grow: those of the shop's plants and of the plants standing on
    // installed ridges, following their upgrades.
    std::set<std::string> obtainable_products() const;

    // The day.
    // Every frame while the game screen is on top: nothing while the game is paused.
    void update(float seconds);
    void field_step(float seconds);
    // Each planted plant in ridge order: a pending upgrade or degrade changes its type in place,
    // then its frame step; a dead plant leaves its ridge.
    void update_plants(float seconds);
    void prepare_day();
    void start_new_day();
    void restart_day_loop();
    void refresh_field_objects();
    // Every plant on a ridge forgets what its neighbours did to it and every pest its slowing;
    // then each plant, in ridge order, acts on the farm.
    void effect_pass();
    // The field control, the night overlay and the weather indicator under the parent (through
    // the controls the game's GUI registered), then the weather of the day.
    void create_controls(quill::kestrel::Control* parent);
    void destroy_field_control();
    FarmControls* controls() const { return controls_.get(); }

    // The weather: 0 normal, 1 sun, 2 rain.
    std::int32_t weather() const { return weather_; }
    void set_weather(std::int32_t weather) { weather_ = weather; }
    WhetherType whether() const { return static_cast<WhetherType>(weather_); }
    void set_whether(WhetherType whether) { weather_ = whether; }
    bool weather_chosen() const { return weather_chosen_; }
    bool rain_today() const { return rain_today_; }
    bool rain_started() const { return rain_started_; }
    float rain_start_delay() const { return rain_start_delay_; }
    float rain_duration() const { return rain_duration_; }
    void draw_weather();
    void set_up_weather();
    void update_rain(float seconds);
    bool is_raining() const;

    // Ridges and planting.
    // Appends the ridge to the installed list and gives it the farm's moved handler.
    void attach_ridge(const RidgePtr& ridge);
    void install_ridge(const RidgePtr& ridge);
    void set_ridges(std::int32_t installed, std::int32_t for_sale);
    // A plant goes to a free ridge at random; false when none is free or the item is no plant.
    bool plant_on_random_ridge(const boost::shared_ptr<InventoryItem>& item);
    void add_buyable_vegetation(const std::string& name);
    void remove_buyable_vegetation(const std::string& name);
    void clear_buyable_vegetations() { buy_vegetation_set_.clear(); }
    void new_product_on_all_plants();
    // Run after an installed ridge moved through its node.
    void set_ridge_moved_handler(std::function<void()> handler) { ridge_moved_handler_ = std::move(handler); }

    // Version 3 of the farm's record.
    void save(quill::io::OStream& out) const;
    // Reads a record of version 0 to 3 into a farm made for loading, then rebuilds what the
    // location's data defines. Stream failures throw.
    void load(quill::io::IStream& in);

private:
    // The item lands on a free cell near the point (with its fall, its blocker and the sound),
    // filed under the blocker's id; false (the item is discarded) without a free cell.
    bool place_drop(const ItemPtr& item, std::int32_t footprint, const quill::math::Point2<int>& at,
                    std::map<std::int32_t, ItemPtr>& into, const char* sound, quill::math::Point2<int>& lands);
    static bool building_hit(ChangeCapacityObj& building, const quill::math::Point2<int>& at);
    // A pest or the boss the click would hit at the point (the player's attack is allowed).
    bool pest_hit_at(const quill::math::Point2<int>& at) const;
    // The ridge whose thirsty plant takes the click and the pointer at the point before what
    // lies there: its stem or bed is under the point, the farm has water and no pest is hit
    // there; null otherwise.
    Ridge* pour_first_at(const quill::math::Point2<int>& at);
    bool gather_product_at(const quill::math::Point2<int>& at);
    bool take_dropped_item_at(const quill::math::Point2<int>& at);
    bool take_prize_at(const quill::math::Point2<int>& at);
    void hit_boss(const quill::math::Point2<int>& at);
    void hit_bug(const boost::shared_ptr<Bug>& bug, const quill::math::Point2<int>& at);
    float hero_attack_of(const std::string& name) const;
    bool water_storage_full() const;
    void step_pests(float seconds);
    void step_boss(float seconds);
    void drop_taken_products();
    void rebuild_bouquet_set(std::int32_t count);
    void rebuild_random_bouquet_set(std::int32_t count);
    void on_bouquet_definition(BouquetData& data, const std::string& text);
    // A new order for the slot, with a product of each name, at the old order's place.
    void replace_bouquet(std::int32_t slot, const std::vector<std::string>& products);
    boost::shared_ptr<ProductBouquetItem> bouquet_request(const std::string& product) const;

    void construct_common();
    RidgePtr make_location_ridge(const std::string& node);
    // Binds the node "root/rain/<location>/wheather" plus the suffix.
    void bind_weather_holder(const std::string& suffix);
    // Plants on installed ridges, in order.
    void for_each_installed_plant(const std::function<void(Vegetation&)>& visit) const;
    void mark_ridge_obstacle(const RidgePtr& ridge);

    std::set<std::string> known_bouquet_products_;
    Game* game_;
    WayMap grid_map_;
    InventoryManager inventory_manager_;
    std::string location_;
    float min_time_ = 0.0f;
    float max_time_ = 0.0f;
    float inc_time_ = 0.0f;
    float total_time_ = 10.0f;
    float time_left_ = 10.0f;
    bool day_finished_ = false;
    bool grab_product_mark_mode_ = false;
    bool disable_grab_product_ = false;
    bool disable_pour_vegetation_ = false;
    bool disable_attack_bug_ = false;
    bool disable_grab_prize_ = false;
    bool disable_grab_bug_item_ = false;
    std::int32_t days_played_ = 0;
    std::int32_t reserved_counter_1_ = 0;
    std::int32_t reserved_counter_2_ = 0;
    std::list<ObstaclePtr> obstacles_;
    RidgeList ridges_;
    RidgeList not_installed_ridges_;
    RidgeList perk_ridges_;
    RidgeList removed_ridges_;
    std::list<boost::shared_ptr<Bug>> bugs_;
    boost::shared_ptr<BossBug> boss_bug_;
    std::int32_t best_quality_ = 0;
    std::int32_t quality_increser_ = 0;
    std::list<boost::shared_ptr<VisualObject>> visual_effects_;
    ControllerList effect_controllers_;
    float combo_time_left_ = 0.0f;
    float combo_time_ = 3.0f;
    std::int32_t combo_count_ = 0;
    std::vector<boost::shared_ptr<Bouquet>> bouquets_;
    bool day_start_sound_pending_ = false;
    std::list<FlyingProduct> flying_products_;
    std::unique_ptr<FarmControls> controls_;
    std::int32_t sold_bouquets_ = 0;
    std::int32_t killed_vegetations_ = 0;
    bool no_price_bouquets_mode_ = false;
    bool reserved_flag_1_ = true;
    bool buy_water_enabled_ = true;
    bool manual_work_enabled_ = true;
    bool need_to_go_town_ = false;
    bool new_day_flag_ = false;
    bool day_loop_ = false;
    bool weather_chosen_ = false;
    std::int32_t weather_ = 0;
    float bug_attack_factor_ = 1.0f;
    float bug_speed_factor_ = 1.0f;
    std::map<std::string, ObstaclePtr> named_obstacles_;
    std::int32_t bouquet_counter_ = 0;
    std::vector<std::shared_ptr<ObstacleData>> obstacle_entries_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> obstacles_holder_;
    std::map<std::int32_t, ItemPtr> dropped_items_;
    std::map<std::int32_t, ItemPtr> prizes_;
    std::list<std::string> buy_vegetation_set_;
    std::vector<PrizeEntry> prize_entries_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> weather_holder_;
    bool rain_today_ = false;
    bool rain_started_ = false;
    float bug_stun_time_hero_ = 0.0f;
    float bug_stun_time_helper_ = 0.0f;
    std::int32_t bouquet_targets_base_ = 4;
    float rain_start_delay_ = 0.0f;
    float rain_duration_ = 0.0f;
    float enciting_radius_ = 100.0f;
    bool timed_bouquet_decided_ = false;
    bool enciting_mode_ = false;
    std::vector<boost::shared_ptr<Decoration>> decorations_;
    bool no_producing_mode_ = false;
    bool no_want_water_mode_ = false;
    std::int32_t decorations_count_ = 0;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> prizes_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> decorations_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> stun_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> bugs_holder_;
    boost::shared_ptr<Rain> rain_;
    boost::shared_ptr<Bonuses> bonuses_;
    std::set<std::string> seen_shop_items_;
    std::vector<std::shared_ptr<BouquetData>> bouquet_set_;
    std::vector<std::string> random_products_;
    std::list<std::shared_ptr<RandomBouqetData>> random_bouquet_set_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> bouquet_set_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> bouquet_random_set_holder_;
    std::function<void()> ridge_moved_handler_;
    // The registration of the "custom_action" handler with the game's dispatcher; -1 none.
    std::int32_t action_connection_ = -1;
    // Built last: they read the farm (its location, inventories and bouquets) as they are made.
    BugArriver bug_arriver_;
    WaterStorageObj water_storage_;
    WellObj well_;
    ProductStorageObj product_storage_;
};

}  // namespace sun_vale

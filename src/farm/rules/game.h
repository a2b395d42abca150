// The running farm game: one object per played game, owned by the session's store. It holds the
// farms and towns of the locations, the money of each location and the total earned, the day
// counter, the difficulty, the game-wide inventory and item creator, the bonuses, the helper,
// the marks and tutorial keys, the delayed actions and scripts, and the link to the
// hidden-object scenes. The player's experience, levels, perks, skills and trophies live in the
// profile (`User`), which the game reads and changes.
//
// The sources follow the topics: game.cpp (construction, start, accessors), game_money.cpp
// (money, items, experience and levels, perks and bonuses, difficulty, combos), game_locations.cpp
// (farms, towns, locations, marks, tutorials) and game_update.cpp (the frame step, delayed
// actions, scripts, mini-games and hidden-object scenes).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/field/set_mark_by_day.h"
#include "farm/pests/bonus.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/item_creator.h"
#include "farm/rules/game_holder.h"
#include "farm/rules/game_types.h"
#include "farm/rules/saved_place.h"
#include "quill/math/point2.h"
#include "quill/shared_ref.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel::properties_quests {
class PropertiesBaseQuest;
}

namespace quill::sun_vale {
class ScriptList;
}

namespace sun_vale {

// The level a table gives for an experience: the first entry it does not reach; beyond the
// table the last step goes on (a last step of 0 counts as 1).
std::int32_t level_for_exp(const std::vector<std::int32_t>& table, std::int32_t exp);
// The experience a level needs: 0 for level 0 and below, the table's entry, then the last step
// repeated (0 with fewer than two entries).
std::int32_t exp_for_level(const std::vector<std::int32_t>& table, std::int32_t level);
// The table of the node ("exp_levels", "exp_levels_robin") of the skills document: each child's
// "l" times the factor, truncated, summed up; a child without "l" adds nothing.
std::vector<std::int32_t> read_level_table(const std::string& node, float factor);

class Game {
public:
    using GameBonuses = sun_vale::GameBonuses;

    // A new game of the mode ("adventure" or "champing").
    explicit Game(const std::string& mode);
    // An empty game waiting for its record.
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The record of version 10 (game_record.cpp): the head, the player's game record in the
    // adventure, the location, every farm and town, inventories, money, marks, the helper,
    // tutorials, hidden-object games and the item creator's table. An active hidden-object scene
    // is kept first under its name and asked for again.
    void save(quill::io::OStream& out) const;
    // Reads a record of version 0 to 10 into a game made for loading and finishes it. Stream
    // failures throw; the player's profile changes only once the whole record was read (at once
    // with a player, else when the session hands one over).
    void load(quill::io::IStream& in);
    // Where the game stands now, as a save records it: the location with its town, farm and
    // shop flags, and the hidden-object game the session runs with its scene.
    SavedPlace place() const;
    // Reads only the head of a record (version, holder, mode, the player's record, championship,
    // location) into a place without mini-game; no game is made and nothing else changes.
    // Stream failures throw.
    static SavedPlace read_place(quill::io::IStream& in);
    // "adventure" or "champing"; empty in a game made for loading until its record is read.
    const std::string& mode_name() const { return mode_name_; }
    // 0 casual, 1 hardcore.
    std::int32_t difficulty() const { return difficulty_; }
    // Swaps the difficulty marks, moves the difficulty table's row and rebuilds the player's
    // level tables.
    void set_difficulty(std::int32_t difficulty);
    std::int32_t day() const { return day_; }
    // The day the player is on, counted from 1 as the head-up display counts it: on the farm the
    // day being played, elsewhere the next one (the counter rises as the farm is entered).
    std::int32_t day_number() const { return location_.in_farm ? day_ : day_ + 1; }
    // The store hands over the session (null detaches it); the game takes the application's
    // cursors and starts with it.
    void set_game_session(GameHost* session);
    void update(float seconds);

    // Attaches the session. A weapon the player holds gives the cursors its attack cursor. A new
    // game (not `started`): in the adventure the skill events reload their table and listen,
    // "simple_sword" goes to the inventory; then the perks are applied. Last, the current
    // location counts as opened for the player.
    void start(GameHost* session);

    // The session as the GUI asks it (the host the session handed over); null without one.
    GuiHost* session() const;
    // The session as the game uses it; null without one.
    GameHost* host() const { return session_; }
    // The player: the session's, or one given to a game without session (tests); may be empty.
    boost::shared_ptr<User> user() const;
    void set_user(const boost::shared_ptr<User>& user) { user_ = user; }
    // Told the equipped weapon's cursor and the hidden-object cursors; may be null.
    void set_cursor_manager(CursorManager* cursors) { cursors_ = cursors; }
    CursorManager* cursor_manager() const { return cursors_; }

    const quill::SharedRef<GameHolder>& game_holder() const { return holder_; }
    ItemCreator& item_creator() { return item_creator_; }
    BonusCreator& bonus_creator() { return bonus_creator_; }
    const WhetherKoefs& weather_settings() const { return *weather_settings_; }
    const boost::shared_ptr<GameBonuses>& bonuses() const { return bonuses_; }
    GameEvents& events() { return *events_; }
    // The farm shop's entries by key, made on first use.
    ShopItemRegistry& shop_items();
    // The registry when made, else null (never makes one).
    ShopItemRegistry* find_shop_items() const { return shop_items_.get(); }
    SetMarkByDay& set_mark_by_day() { return set_mark_by_day_; }
    QuestsInfo& quests_info() { return *quests_info_; }
    SVTutorialManager& tutorial_manager() { return *tutorial_manager_; }
    TutorialTracker& tutorial_tracker() { return *tutorial_tracker_; }
    // The plant a tutorial step points at; none when none was set or the plant is gone.
    boost::shared_ptr<Vegetation> tutorial_plant() const { return tutorial_plant_.lock(); }
    void set_tutorial_plant(const boost::shared_ptr<Vegetation>& plant) { tutorial_plant_ = plant; }
    quill::kestrel_game::logic::ActionDispatcher& action_dispatcher() { return *action_dispatcher_; }
    quill::kestrel_game::logic::ActionConnections& action_listener() { return *action_listener_; }
    const std::vector<ComboEntry>& combos() const { return combos_; }
    const std::set<std::string>& marks() const { return marks_; }
    // Handles "custom_action" messages of the game's dispatcher through the executor
    // (actions/action_executor.h); other ids, and names it does not know, do nothing.
    void execute_action(const quill::kestrel_game::logic::BaseAction& message);
    // The game's open action-list reader (actions/action_list_reader.h), as a plain function
    // the quests, tasks and dialogs are given: their own action names are kept.
    static void describe_actions(const std::string& text, const std::string& holder_path, const std::string& manager_id,
                                 std::vector<quill::kestrel_game::logic::Action>& out);

    // --- Money (game_money.cpp) ---
    std::int32_t money() const { return location_money(location_.name); }
    std::int32_t location_money(const std::string& location) const;
    // No clamp; the total does not change.
    void set_money(std::int32_t amount);
    // Below 0 becomes 0; a positive amount joins the total earned.
    void change_money(std::int32_t amount);
    void change_location_money(std::int32_t amount, const std::string& location);
    std::int32_t total_money_earned() const { return total_money_earned_; }

    // --- Inventories and items (game_money.cpp) ---
    InventoryManager& inventory_manager() { return inventory_manager_; }
    // The current farm's manager for an item of a farm, the game's own otherwise.
    InventoryManager& inventory_manager(const InventoryItem& item);
    // The named location's farm's manager for an item of a farm (null without that farm), the
    // game's own otherwise.
    InventoryManager* inventory_manager_at(const InventoryItem& item, const std::string& location);
    // A product with bonus names is not stored: the answer is the number of its bonuses, for
    // the caller to apply. Anything else goes into its manager (answer 0), and one fewer of its
    // name is awaited; a count that reaches 0 leaves both tables of awaited items.
    std::int32_t add_to_inventory(const boost::shared_ptr<InventoryItem>& item);
    std::int32_t remove_from_inventory(const InventoryItem& item, std::int32_t count);
    // Drops the removed items of the game's manager, then of the current farm's.
    void refresh_inventories();
    // A quest-item prototype of the name at the current location when none is registered, and
    // `count` of the name awaited.
    void need_items(const std::string& name, std::int32_t count);
    // The prototype as above, up to 1000 such items removed, both counts 0.
    void drop_needed_item(const std::string& name);
    bool is_item_needed(const std::string& name) const { return items_needed_left_of(name) > 0; }
    std::int32_t items_needed_left_of(const std::string& name) const;
    std::int32_t items_needed_total_of(const std::string& name) const;
    const std::map<std::string, std::int32_t>& items_needed_left() const { return items_needed_left_; }
    const std::map<std::string, std::int32_t>& items_needed_total() const { return items_needed_total_; }
    // -1 without the current location's farm and town or for an empty name; the money for
    // "money"; 0 for a name the item creator does not know; a storage level's bought levels;
    // otherwise the number held.
    std::int32_t items_count(const std::string& name);
    // The farm's water: the current farm's stock, which the plants, the helper, the count and
    // the tutorial all draw on; its first water item, empty when none is left.
    InventoryManager& water_stock();
    boost::shared_ptr<InventoryItem> first_water();
    std::int32_t water_count();
    // Each name of the ";" list made `count` times through the item creator and stored ("water"
    // stops when its storage is full; "money" changes the location's money by `count`), only when
    // the location (empty: the current one) has its farm and town. A name the creator does not
    // know is reported ("Can't create item:") and skipped.
    void add_items(const std::string& names, std::int32_t count, const std::string& location);
    void add_items_action(const std::string& names, std::int32_t count) { add_items(names, count, std::string()); }
    // The player takes the weapon when holding none or a weaker one; then the cursors learn the
    // taken weapon's cursor.
    void add_weapon(const boost::shared_ptr<Weapon>& weapon);
    boost::shared_ptr<Weapon> current_weapon() const;
    std::string current_weapon_name() const;
    // The day grows, the marks of the day apply, the current farm starts its day, then the
    // game's items theirs.
    void next_day();
    // The products held fill the current farm's product storage.
    bool full_storage();
    // The current farm sells water and the water held is below both the coming day's demand
    // (per planted ridge, the day's length over the plant's mean thirst time, rounded half up;
    // a plant that never thirsts asks nothing) and the water storage's capacity.
    bool low_water();
    // Products or bug items are held and the product storage has room for fewer than two per
    // planted ridge.
    bool low_storage();

    // --- What the purse and the level box show (game_money.cpp) ---
    // The completion of a scene or mini-game pays at once, but the quest dialog it starts gives
    // the reward later, in the town: what it paid meanwhile is held back from the display until
    // that dialog shows its results or ends. Only the display waits; nothing of it is saved.
    // Runs `pay`, holding back what it paid when it left a quest dialog waiting.
    void pay_reward_shown_later(const std::function<void()>& pay);
    void release_held_reward();
    bool reward_held() const;
    // The current location's money and the experiences, less what is held back.
    std::int32_t shown_money() const;
    std::int32_t shown_user_exp() const;
    std::int32_t shown_helper_exp() const;

    // --- Experience and levels (game_money.cpp) ---
    // In the adventure only, with the bonus share added (rounded half up).
    void add_exp(std::int32_t amount);
    void add_exp_helper(std::int32_t amount);
    std::int32_t user_exp() const;
    std::int32_t helper_exp() const;
    std::int32_t user_level() const;
    std::int32_t helper_level() const;
    bool can_level_up() const;
    bool can_level_up_helper() const;
    void raise_level();
    void raise_helper_level();
    // The skill screen comes for an odd new level while a skill can rise (it raises the level),
    // else the level rises at once; then the perks screen when a perk may be taken.
    bool level_up(bool helper);
    bool level_up_all();
    // "adventure_casual" and the like.
    std::string mode_difficulty_key() const;

    // --- Perks and bonuses (game_money.cpp) ---
    // The allowance of the greatest listed level not above the given one.
    std::int32_t perk_count_for_level(std::int32_t level) const;
    const std::map<std::int32_t, std::int32_t>& perks_by_level() const { return perks_by_level_; }
    std::int32_t player_perk_points() const { return perk_points(false); }
    std::int32_t helper_perk_points() const { return perk_points(true); }
    std::int32_t player_perk_kinds() const { return perk_kinds(false); }
    std::int32_t helper_perk_kinds() const { return perk_kinds(true); }
    // A perk of the kind can rise, and it is held already or fewer than 8 kinds are held.
    bool can_take_perk(bool helper) const;
    static constexpr std::int32_t max_perks_of_kind() { return 8; }
    boost::shared_ptr<Perk> perk_by_name(const std::string& name) const;
    // The first trophy of the profile that can rise a level now, or null.
    Trophy* ready_trophy() const;
    void recalculate_bonuses();
    void apply_perks();
    float robin_fire_interval() const;
    float gather_magic_interval() const;
    float robin_fire_elapsed() const { return robin_fire_elapsed_; }
    float gather_magic_elapsed() const { return gather_magic_elapsed_; }
    void add_robin_fire_time(float seconds) { robin_fire_elapsed_ += seconds; }
    void add_gather_magic_time(float seconds) { gather_magic_elapsed_ += seconds; }
    void reset_robin_fire_time() { robin_fire_elapsed_ = 0.0f; }
    void reset_gather_magic_time() { gather_magic_elapsed_ = 0.0f; }
    bool have_robin_fire() const;
    bool have_geather_magic() const;

    // --- Combos (game_money.cpp) ---
    // Binds "combos_count" of "root/combo_set" to set_combo_count.
    void bind_combos();
    // Reads "combo.1" to "combo.<n>" ("comobos_count", "damage"), sorted by count, ties in data
    // order.
    void set_combo_count(std::int32_t count);

    // --- Farms, towns and locations (game_locations.cpp) ---
    const std::string& current_location() const { return location_.name; }
    const LocationState& location() const { return location_; }
    // The location's farm, made when there is none.
    boost::shared_ptr<Farm> farm(const std::string& location);
    // The location's farm or empty; never makes one.
    boost::shared_ptr<Farm> find_farm(const std::string& location) const;
    boost::shared_ptr<Farm> current_farm();
    void put_farm(const std::string& location, const boost::shared_ptr<Farm>& farm);
    boost::shared_ptr<Town> town(const std::string& location);
    boost::shared_ptr<Town> find_town(const std::string& location) const;
    boost::shared_ptr<Town> current_town() { return town(location_.name); }
    bool have_farm(const std::string& location) const { return farms_.count(location) != 0; }
    bool have_town(const std::string& location) const { return towns_.count(location) != 0; }
    boost::shared_ptr<Farm> enter_farm();
    boost::shared_ptr<Town> enter_town();
    void leave_farm();
    // Clears only the in-town flag: the location stays, and so do the other place flags.
    void leave_town() { location_.in_town = false; }
    // A new name: the old town is left and its resources queued, the new town prepared, the
    // location opened for the player. In every case the flags clear, a money entry is made
    // when missing, and the location's items and settings take effect.
    void set_location(const std::string& name);
    void enable_town(const std::string& location);
    void enable_farm(const std::string& location) { enabled_farms_.insert(location); }
    void disable_town(const std::string& location);
    void disable_farm(const std::string& location) { enabled_farms_.erase(location); }
    bool is_town_enabled(const std::string& location) const { return enabled_towns_.count(location) != 0; }
    bool is_farm_enabled(const std::string& location) const { return enabled_farms_.count(location) != 0; }
    void set_in_shop(bool in_shop) { location_.in_shop = in_shop; }
    void set_championship(const std::string& name);
    void bind_championship(const std::string& name);

    // --- Marks and tutorials (game_locations.cpp) ---
    void set_mark(const std::string& name) { marks_.insert(name); }
    void reset_mark(const std::string& name) { marks_.erase(name); }
    bool has_mark(const std::string& name) const { return marks_.count(name) != 0; }
    void set_tutorial_key(const std::string& name) { tutorial_keys_.insert(name); }
    void reset_tutorial_key(const std::string& name) { tutorial_keys_.erase(name); }
    bool have_tutorial_key(const std::string& name) const { return tutorial_keys_.count(name) != 0; }
    // Once per key: sets the key, queues the tutorial for the top screen and keeps the point
    // under its path for the tutorial's "to_tutor_pos".
    void start_tutorial(const std::string& name,
                        const quill::math::Point2<int>& point = quill::math::Point2<int>(0, 0));
    // Resets the key first.
    void start_tutorial_force(const std::string& name);
    // Moves the tutorial's dialog on at the next update, only while that dialog shows.
    void compleate_tutorial(const std::string& name);
    // Moves whatever tutorial dialog shows on at the next update.
    void complete_current_tutorial();
    // The top screen's current tutorial pauses (or no longer pauses) the farm.
    void pause();
    void unpause();
    // Whether a tutorial pauses the farm now; the farm, its pests and plants skip their step.
    bool is_paused() const;

    // --- Frame step, delayed actions, scripts and mini-games (game_update.cpp) ---
    void add_delayed_action(const quill::kestrel_game::logic::Action& action, float delay,
                            const quill::kestrel_game::logic::ActionId& action_id,
                            const boost::weak_ptr<quill::kestrel::properties_quests::PropertiesBaseQuest>& quest =
                                boost::weak_ptr<quill::kestrel::properties_quests::PropertiesBaseQuest>());
    const std::list<DelayedAction>& delayed_actions() const { return delayed_actions_; }
    void run_script(const std::string& function_name);
    void stop_all_scripts();
    void set_pending_mini_game(const std::string& name) { pending_mini_game_ = name; }
    const std::string& pending_mini_game() const { return pending_mini_game_; }
    // Pushes the mini-game or scene asked for at once, over the screen being pushed: a loaded
    // game that was saved inside one goes on there without the town showing first.
    void start_mini_game_now();
    const std::string& current_hidden_scene() const { return current_hidden_scene_; }
    void set_pending_item_grant(const std::string& list) { pending_item_grant_ = list; }
    // The handlers of the hidden-object game's actions are connected with the session.
    void attach_hidden_game();
    // Each message is of its id's kind ("set_cursor" a SetCursorAction, "scenario_complete" a
    // ScenarioCompleteAction, whose game counts for the player when it names itself through
    // HiddenSceneGame and was not skipped).
    void on_hidden_game_action(const quill::kestrel_game::logic::BaseAction& message);
    bool hidden_mini_game_active() const { return hidden_mini_game_active_; }
    bool exit_to_farm_requested() const { return exit_to_farm_requested_; }
    const boost::shared_ptr<ConditionalActions>& scene_complete_actions() const { return scene_complete_actions_; }
    void set_scene_complete_actions(const boost::shared_ptr<ConditionalActions>& actions) {
        scene_complete_actions_ = actions;
    }
    const std::map<std::string, boost::shared_ptr<void>>& saved_hidden_games() const { return saved_hidden_games_; }
    // A requested name beginning with "hidden_object" (exactly so) is a hidden-object scene; any
    // other is a mini-game.
    static bool is_hidden_object_scene(const std::string& name);
    // The cursor kind name a hidden-object "set_cursor" text chooses.
    static std::string hidden_cursor_name(const std::string& text);

    // --- Other accessors ---
    const boost::shared_ptr<Helper>& helper() const { return helper_; }
    void set_helper(const boost::shared_ptr<Helper>& helper) { helper_ = helper; }
    const std::string& championship_name() const { return championship_name_; }
    const std::string& auto_start_location() const { return auto_start_location_; }
    void set_auto_start_location(const std::string& location) { auto_start_location_ = location; }
    InventoryItem* selected_item() const { return selected_item_; }
    void set_selected_item(InventoryItem* item) { selected_item_ = item; }
    // The plant whose upgrade the player is to choose. Held weakly: a plant freed or taken off its
    // bed before the choice opens waits for none.
    boost::shared_ptr<InventoryItem> upgrade_vegetation() const;
    void set_upgrade_vegetation(const boost::shared_ptr<InventoryItem>& plant) { upgrade_vegetation_ = plant; }
    bool has_upgrade_vegetation() const { return upgrade_vegetation() != nullptr; }
    // The ridge the player chose for planting in the shop; null when none.
    Ridge* selected_ridge() const { return selected_ridge_; }
    void set_selected_ridge(Ridge* ridge) { selected_ridge_ = ridge; }
    InventoryItem* selected_shop_item() const { return selected_shop_item_; }
    void set_selected_shop_item(InventoryItem* item) { selected_shop_item_ = item; }
    bool new_location_opened() const { return new_location_opened_; }
    void clear_new_location_opened() { new_location_opened_ = false; }
    bool location_changed() const { return location_changed_; }
    void set_location_changed(bool changed) { location_changed_ = changed; }
    bool first_town_visit() const { return first_town_visit_; }
    bool item_stat_flag() const { return item_stat_flag_; }
    void set_item_stat_flag(bool flag) { item_stat_flag_ = flag; }
    bool item_stat_flag_2() const { return item_stat_flag_2_; }
    void set_item_stat_flag_2(bool flag) { item_stat_flag_2_ = flag; }
    bool shop_screen_flag() const { return shop_screen_flag_; }
    void set_shop_screen_flag(bool flag) { shop_screen_flag_ = flag; }
    bool started() const { return started_; }
    // Made by the mode constructor in this session, not read from a saved game; never saved.
    bool is_new_game() const { return new_game_; }
    // The flying texts of the experience's and the money's changes.
    ChangeValueEffect& exp_change_effect() { return *exp_change_effect_; }
    ChangeValueEffect& money_change_effect() { return *money_change_effect_; }
    // The money display the registered views made with the game; null without them.
    quill::kestrel::Control* global_money_holder() const { return global_money_holder_.get(); }
    // Made on first use through the registered views; empty without them.
    boost::shared_ptr<FlyingTextSink> flying_text_control();
    boost::shared_ptr<ItemStatSink> item_stat_control();
    const std::set<std::string>& enabled_towns() const { return enabled_towns_; }
    const std::set<std::string>& enabled_farms() const { return enabled_farms_; }

private:
    // Everything both constructors do, first.
    struct Parts {};
    explicit Game(Parts);
    void apply_location();
    // The resources recorded for the location's group go back to the worker at level 4.
    void queue_location_resources(const std::string& location);
    void fill_perks_by_level();
    std::int32_t perk_points(bool helper) const;
    std::int32_t perk_kinds(bool helper) const;
    void dispatch_delayed(const DelayedAction& entry);
    void start_pending_mini_game();
    void return_from_hidden_scene();
    void complete_hidden_scene(const quill::kestrel_game::logic::BaseAction& message);
    // The player takes the loaded game record, listens with its skill events and the perks
    // apply; nothing without a loaded record or a player.
    void apply_loaded_user_record();

    std::map<std::int32_t, std::int32_t> perks_by_level_;
    // Held through pointers so that this header stays light; made by both constructors, in this
    // order of declaration, as every member.
    std::unique_ptr<SVTutorialManager> tutorial_manager_;
    std::unique_ptr<TutorialTracker> tutorial_tracker_;
    boost::weak_ptr<Vegetation> tutorial_plant_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> combo_set_holder_;
    GameHost* session_ = nullptr;
    boost::shared_ptr<User> user_;
    CursorManager* cursors_ = nullptr;
    std::string mode_name_;
    std::int32_t total_money_earned_ = 0;
    std::map<std::string, std::int32_t> money_by_location_;
    // What pay_reward_shown_later holds back from the display, by location and for each player.
    std::map<std::string, std::int32_t> held_money_;
    std::int32_t held_user_exp_ = 0;
    std::int32_t held_helper_exp_ = 0;
    std::int32_t day_ = 0;
    bool shop_screen_flag_ = false;
    std::int32_t difficulty_ = 0;
    std::string pending_item_grant_;
    std::unique_ptr<WhetherKoefs> weather_settings_;
    boost::shared_ptr<GameBonuses> bonuses_;
    BonusCreator bonus_creator_;
    std::unique_ptr<GameEvents> events_;
    std::map<std::string, boost::shared_ptr<Town>> towns_;
    std::map<std::string, boost::shared_ptr<Farm>> farms_;
    LocationState location_;
    std::set<std::string> enabled_towns_;
    std::set<std::string> enabled_farms_;
    std::map<std::string, std::int32_t> items_needed_left_;
    std::map<std::string, std::int32_t> items_needed_total_;
    SetMarkByDay set_mark_by_day_;
    std::unique_ptr<QuestsInfo> quests_info_;
    std::vector<ComboEntry> combos_;
    bool new_location_opened_ = false;
    bool location_changed_ = true;
    bool item_stat_flag_ = false;
    std::set<std::string> marks_;
    std::set<std::string> tutorial_keys_;
    boost::shared_ptr<Helper> helper_;
    quill::SharedRef<GameHolder> holder_;
    InventoryItem* selected_item_ = nullptr;
    boost::weak_ptr<InventoryItem> upgrade_vegetation_;
    Ridge* selected_ridge_ = nullptr;
    InventoryItem* selected_shop_item_ = nullptr;
    std::string championship_name_;
    boost::shared_ptr<FlyingTextSink> flying_text_control_;
    bool item_stat_flag_2_ = false;
    bool started_ = false;
    bool new_game_ = false;
    bool first_town_visit_ = true;
    std::unique_ptr<quill::kestrel::Control> global_money_holder_;
    std::unique_ptr<ChangeValueEffect> exp_change_effect_;
    std::unique_ptr<ChangeValueEffect> money_change_effect_;
    boost::shared_ptr<ItemStatSink> item_stat_control_;
    std::string auto_start_location_;
    std::list<DelayedAction> delayed_actions_;
    std::string pending_mini_game_;
    std::string current_hidden_scene_;
    bool exit_to_farm_requested_ = false;
    float robin_fire_elapsed_ = 0.0f;
    float gather_magic_elapsed_ = 0.0f;
    std::array<std::int32_t, 4> hidden_game_connections_{{-1, -1, -1, -1}};
    std::map<std::string, boost::shared_ptr<void>> saved_hidden_games_;
    std::unique_ptr<quill::sun_vale::ScriptList> scripts_;
    bool hidden_mini_game_active_ = false;
    std::unique_ptr<quill::kestrel_game::logic::ActionDispatcher> action_dispatcher_;
    std::unique_ptr<quill::kestrel_game::logic::ActionConnections> action_listener_;
    boost::shared_ptr<ConditionalActions> scene_complete_actions_;
    InventoryManager inventory_manager_{this};
    ItemCreator item_creator_{this};
    std::unique_ptr<ShopItemRegistry> shop_items_;
    // Kept in the saved record; nothing else reads them.
    std::set<std::string> reserved_names_;
    bool reserved_flag_1_ = false;
    std::int32_t reserved_value_1_ = 0;
    std::int32_t reserved_value_2_ = 0;
    bool reserved_flag_2_ = false;
    std::string reserved_text_;
    // The player's game record read by `load` (layout B), handed to the player once the game
    // has one, so a record that fails half-way changes no profile.
    std::string loaded_user_record_;
};

// The game a holder reaches, or null.
Game* game_of(const quill::SharedRef<GameHolder>& holder);
// The current farm of the game a holder reaches (made when missing), or null without a game.
Farm* current_farm_of(const quill::SharedRef<GameHolder>& holder);

}  // namespace sun_vale

// The running farm game: its locations and farms, the game-wide inventory and the item creator,
// the routing of items to the right inventory, the player's weapon and the bonuses by name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "farm/app/game_holder.h"
#include "farm/app/stored_game.h"
#include "farm/field/whether_koefs.h"
#include "farm/pests/bonus.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/item_creator.h"
#include "game_base/logic/action_dispatcher.h"
#include "quill/shared_ref.h"

namespace sun_vale {

class CursorManager;
class Farm;
class InventoryItem;
class User;
class Weapon;

class Game : public StoredGame {
public:
    // The bonus values the farm reads so far.
    struct GameBonuses {
        float percent_hero_stun_time_add = 0.0f;
        float percent_helper_stun_time_add = 0.0f;
        std::int32_t add_count_ridges = 0;
        std::int32_t add_count_bouquets = 0;
    };

    // A new game of the mode ("adventure" or "champing"): the item creator registers every item
    // the data knows.
    explicit Game(const std::string& mode);
    // An empty game waiting for its record.
    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The record so far: the head (version 10 and the holder), the mode, difficulty, day and
    // location, the game-wide inventories, the items still awaited and the item creator's table.
    void save(quill::io::OStream& out) const override;
    // Reads the head and the inventories (their items become prototypes), registers everything
    // the data knows and a quest item for every name still awaited, then takes the saved
    // prototype table, which replaces the registry; last the location takes effect.
    void load(quill::io::IStream& in) override;
    const std::string& mode_name() const override { return mode_name_; }
    std::int32_t difficulty() const override { return difficulty_; }
    void set_difficulty(std::int32_t difficulty) override { difficulty_ = difficulty; }
    std::int32_t day() const override { return day_; }
    // Takes the session's player and the application's cursors.
    void set_game_session(GameSession* session) override;
    void start_championship(const std::string& /*name*/) override {}
    void update(float /*seconds*/) override {}

    GameSession* session() const { return session_; }
    // The player whose skills price the items and who holds the weapon; may be empty.
    const boost::shared_ptr<User>& user() const { return user_; }
    void set_user(const boost::shared_ptr<User>& user) { user_ = user; }
    // Told the equipped weapon's cursor; may be null.
    void set_cursor_manager(CursorManager* cursors) { cursors_ = cursors; }

    const quill::SharedRef<GameHolder>& game_holder() const { return holder_; }
    ItemCreator& item_creator() { return item_creator_; }
    BonusRegistry& bonus_registry() { return bonus_registry_; }
    const WhetherKoefs& whether_koefs() const { return whether_koefs_; }

    // Locations and farms.
    const std::string& current_location() const { return location_; }
    // Stores the location; the item creator adds its pest drops, the water takes its price and
    // the obstacle holders learn it.
    void set_location(const std::string& name);
    // The location's farm, made when there is none.
    boost::shared_ptr<Farm> farm(const std::string& location);
    // The location's farm or empty; never makes one.
    boost::shared_ptr<Farm> find_farm(const std::string& location) const;
    boost::shared_ptr<Farm> current_farm() { return farm(location_); }
    void put_farm(const std::string& location, const boost::shared_ptr<Farm>& farm);

    // Inventories.
    InventoryManager& inventory_manager() { return inventory_manager_; }
    // The current farm's manager for an item of a farm, the game's own otherwise.
    InventoryManager& inventory_manager(const InventoryItem& item);
    // A product with bonus names is not stored: the answer is the number of its bonuses, for
    // the caller to apply. Anything else goes into its manager (answer 0), and one fewer of its
    // name is awaited; a count that reaches 0 leaves both tables of awaited items.
    std::int32_t add_to_inventory(const boost::shared_ptr<InventoryItem>& item);
    std::int32_t remove_from_inventory(const InventoryItem& item, std::int32_t count);
    // Drops the removed items of the game's manager, then of the current farm's.
    void refresh_inventories();
    // A quest-item prototype of the name at the current location when none is registered, and
    // `count` of the name awaited.
    void register_quest_item(const std::string& name, std::int32_t count);
    const std::map<std::string, std::int32_t>& items_needed_left() const { return items_needed_left_; }
    const std::map<std::string, std::int32_t>& items_needed_total() const { return items_needed_total_; }
    // The player takes the weapon when holding none or a weaker one; then the cursors learn the
    // taken weapon's cursor.
    void add_weapon(const boost::shared_ptr<Weapon>& weapon);

    // The day count grows; the current farm starts its day, then the game's items theirs.
    void next_day();

    const boost::shared_ptr<GameBonuses>& bonuses() const { return bonuses_; }
    // Whether the tutorials hold the field.
    bool is_paused() const { return false; }
    // Quests, dialogs and tutorials send their "custom_action" messages here.
    quill::kestrel_game::logic::ActionDispatcher& action_dispatcher() { return action_dispatcher_; }

private:
    void apply_location();

    std::string mode_name_;
    std::int32_t difficulty_ = 0;
    std::int32_t day_ = 0;
    std::string location_;
    GameSession* session_ = nullptr;
    boost::shared_ptr<User> user_;
    CursorManager* cursors_ = nullptr;
    quill::SharedRef<GameHolder> holder_;
    // Before the farms, whose handlers leave it when they go.
    quill::kestrel_game::logic::ActionDispatcher action_dispatcher_;
    WhetherKoefs whether_koefs_;
    BonusRegistry bonus_registry_;
    std::map<std::string, boost::shared_ptr<Farm>> farms_;
    std::map<std::string, std::int32_t> items_needed_left_;
    std::map<std::string, std::int32_t> items_needed_total_;
    InventoryManager inventory_manager_{this};
    ItemCreator item_creator_{this};
    boost::shared_ptr<GameBonuses> bonuses_{new GameBonuses()};
};

// The game a holder reaches, or null.
Game* game_of(const quill::SharedRef<GameHolder>& holder);
// The current farm of the game a holder reaches (made when missing), or null without a game.
Farm* current_farm_of(const quill::SharedRef<GameHolder>& holder);

}  // namespace sun_vale

// The running game: construction, start, destruction and the record.
#include "farm/rules/game.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/common_param.h"
#include "farm/base/cursor_manager.h"
#include "farm/base/game_config_values.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/field/farm.h"
#include "farm/field/whether_koefs.h"
#include "farm/pests/helper.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/actions/action_executor.h"
#include "farm/rules/actions/action_list_reader.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/conditions/condition_data.h"
#include "farm/rules/delayed_action.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/game_host.h"
#include "farm/rules/game_scripts.h"
#include "farm/rules/game_views.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/shop/decoration.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/towns/quests_info.h"
#include "farm/towns/town.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/script/script_list.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

using quill::kestrel_game::logic::ActionId;

// Builds the farm game, ties it to a session and takes it apart again. Both public constructors
// pass through the shared Parts constructor; the mode one then sets up money, location and
// starting items, while the empty one waits for a record. Attaching a session runs start, which
// gives the first equipment only to a game not yet marked as started. The destructor cuts the
// links from farms, perks, scripts, session and holder, because these can outlive the game.
const ActionId game_custom_action("custom_action");

}  // namespace

// The listener takes a raw pointer to the dispatcher. Members are built in order of declaration
// and destroyed in reverse, and the dispatcher is declared first, so it exists before the listener
// and outlives it. Swapping the two declarations in the header would break both.
Game::Game(Parts)
    : tutorial_manager_(std::make_unique<SVTutorialManager>(*this)),
      tutorial_tracker_(std::make_unique<TutorialTracker>(*this)),
      weather_settings_(std::make_unique<WhetherKoefs>()),
      events_(std::make_unique<GameEvents>()),
      quests_info_(std::make_unique<QuestsInfo>()),
      exp_change_effect_(std::make_unique<ChangeValueEffect>(*this, "exp", 0)),
      money_change_effect_(std::make_unique<ChangeValueEffect>(*this, "money", 0)),
      action_dispatcher_(std::make_unique<quill::kestrel_game::logic::ActionDispatcher>()),
      action_listener_(std::make_unique<quill::kestrel_game::logic::ActionConnections>(action_dispatcher_.get())) {
    holder_.reset(new GameHolder(this));
    bonuses_ = boost::make_shared<GameBonuses>();
    scripts_ = std::make_unique<quill::sun_vale::ScriptList>();
    // Comes last because the view factory receives the game itself, which by now has its holder,
    // bonuses and script list. Without registered views the money display stays null.
    if (GameViews* views = game_views()) global_money_holder_ = views->make_global_money_holder(*this);
}

Game::Game() : Game(Parts{}) {
    // Marks the game as past its first start, so start does not hand out the sword again or repeat
    // the rest of a new game's setup.
    started_ = true;
    first_town_visit_ = false;
    if (!debug_quests()) marks_.erase("debug");
    else marks_.insert("debug");
    action_listener_->connect(game_custom_action,
                              [this](const quill::kestrel_game::logic::BaseAction& m) { execute_action(m); });
    fill_perks_by_level();
}

Game::Game(const std::string& mode) : Game(Parts{}) {
    new_game_ = true;
    mode_name_ = mode;
    const std::int32_t gold = common_param().gold_at_start();
    total_money_earned_ = gold;
    if (mode == kAdventureMode) {
        // Entered before set_location, which makes a money entry only where one is missing; the
        // starting gold is therefore kept.
        money_by_location_["location_1"] = gold;
        quill::kestrel::KestrelPropertyHolder adventure("root/common/adventure_game", true);
        auto_start_location_ = adventure.get_string("auto_start_location", "location_1");
    }
    set_location("location_1");
    quests_info_->set_has_new_quest(false);
    // The item creator must know its items before the starting plants and water are asked for by
    // name below.
    item_creator_.register_all(holder_);
    if (mode == kAdventureMode) {
        enabled_towns_.insert("location_1");
        new_location_opened_ = true;
        for (const std::string& name : common_param().vegetations_at_start()) {
            const boost::shared_ptr<InventoryItem> item = item_creator_.create_item(name);
            if (!item) continue;
            // The same object goes to the inventory and to a random ridge of the current farm. A
            // name that yields no item was skipped above.
            add_to_inventory(item);
            current_farm()->plant_on_random_ridge(item);
        }
        // The temporary object serves only to supply the item name; the loop then creates a
        // separate item for each unit of water.
        const std::string water_name = Water().name();
        for (std::int32_t i = 0; i < common_param().water_at_start(); ++i)
            add_to_inventory(item_creator_.create_item(water_name));
    }
    bind_combos();
    if (debug_quests()) marks_.insert("debug");
    else marks_.erase("debug");
    // The mode becomes a mark of its own: "adventure" sets "game_adventure".
    marks_.insert("game_" + mode);
    action_listener_->connect(game_custom_action,
                              [this](const quill::kestrel_game::logic::BaseAction& m) { execute_action(m); });
    exp_change_effect_->set_previous(0);
    fill_perks_by_level();
    // Scripts get the game last, once its location, items and marks are in place.
    publish_game_to_scripts(*this);
}

ShopItemRegistry& Game::shop_items() {
    if (!shop_items_) shop_items_ = std::make_unique<ShopItemRegistry>(*this);
    return *shop_items_;
}

// The order of the steps matters. The session pointer stays set until the player has been released
// and the hidden-object handlers disconnected, since both are reached through it. The holder is
// emptied at the very end, after which game_of answers null for whoever still keeps it.
Game::~Game() {
    if (session_) {
        // The hidden-object game the session holds, not the farm game the store holds.
        quill::kestrel_game::logic::BaseGameSession& base = session_->base_session();
        if (base.game()) base.detach_game();
    }
    // The connected handlers capture this game, so they go before anything they could use is torn
    // down.
    action_listener_->disconnect_all();
    // A farm may be held beyond the game (a town's stored farm, a screen's reference): none may
    // reach it afterwards, whichever goes last.
    for (const auto& [location, farm] : farms_)
        if (farm) farm->detach_game();
    for (const auto& [name, town] : towns_) {
        if (!town) continue;
        for (const auto& [id, farm] : town->saved_farms())
            if (farm) farm->detach_game();
    }
    farms_.clear();
    towns_.clear();
    // user() prefers the session's player, so this must run while session_ is still set.
    if (const boost::shared_ptr<User> player = user()) {
        // The perks forget the game and drop the bonuses that point at it; their levels belong
        // to the player.
        for (const auto& perk : player->perks()) {
            perk->clear_levels();
            perk->set_game(nullptr);
        }
        // The skill events belong to the player, who may live on, and are registered here by
        // address.
        events_->remove_listener(&player->skill_events());
    }
    withdraw_game_from_scripts(*this);
    // A new game reads the condition nodes afresh.
    clear_condition_data();
    if (session_) {
        for (std::int32_t& connection : hidden_game_connections_) {
            // Only ids of 0 and above are live connections; -1 stands for none, so an entry
            // already released is passed over.
            if (connection >= 0) session_->base_session().action_dispatcher().disconnect(connection);
            connection = -1;
        }
    }
    hidden_mini_game_active_ = false;
    session_ = nullptr;
    // Saved objects may keep the holder longer than the game.
    if (holder_) holder_->set_game(nullptr);
}

void Game::set_game_session(GameHost* session) {
    if (!session) {
        session_ = nullptr;
        return;
    }
    // The cursors are taken before start, which passes them the weapon's attack cursor. A session
    // without a cursor manager leaves the earlier one in use.
    if (CursorManager* cursors = session->cursor_manager()) cursors_ = cursors;
    start(session);
}

void Game::start(GameHost* session) {
    session_ = session;
    // Runs before the player's weapon is read, because a loaded record may change what the player
    // holds.
    apply_loaded_user_record();
    const boost::shared_ptr<User> player = user();
    if (player && player->weapon() && cursors_) cursors_->set_attack_cursor_name(player->weapon()->cursor());
    if (!started_) {
        if (mode_name_ == kAdventureMode && player) {
            player->skill_events().load_events();
            events_->add_listener(&player->skill_events());
        }
        auto sword = boost::make_shared<Weapon>();
        try {
            sword->read("simple_sword");
            add_to_inventory(sword);
        } catch (const std::exception&) {
            // Data without the sword gives none; the game goes on.
        }
        apply_perks();
    }
    // The name is empty in a game that has neither entered a location nor read a record, and then
    // nothing is opened.
    if (player && !location_.name.empty()) player->add_opened_location(location_.name);
}

GuiHost* Game::session() const { return session_ ? session_->gui_host() : nullptr; }

// Answers null for a plant that is freed, removed or dying, so callers need only one check. An
// item that is not a Vegetation skips the dying test and is returned as it is.
boost::shared_ptr<InventoryItem> Game::upgrade_vegetation() const {
    boost::shared_ptr<InventoryItem> plant = upgrade_vegetation_.lock();
    if (!plant || plant->is_removed()) return nullptr;
    // A plant eaten or dried out after the click leaves its bed in the farm's next step.
    const auto* vegetation = dynamic_cast<const Vegetation*>(plant.get());
    if (vegetation && (vegetation->is_dead() || vegetation->dead_pending())) return nullptr;
    return plant;
}

boost::shared_ptr<User> Game::user() const {
    // The session's player wins; user_ serves only while there is no session or the session has no
    // player.
    if (session_ && session_->user()) return session_->user();
    return user_;
}

void Game::execute_action(const quill::kestrel_game::logic::BaseAction& message) {
    // This check makes the cast below valid: only messages under this id are taken to be an
    // ActionMessage.
    if (message.id != quill::kestrel_game::logic::action_names::custom_action) return;
    execute_game_action(static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action, *this);
}

void Game::describe_actions(const std::string& text, const std::string& holder_path, const std::string& manager_id,
                            quill::kestrel_game::logic::ActionList& out) {
    read_open_action_list(text, holder_path, manager_id, out);
}

boost::shared_ptr<FlyingTextSink> Game::flying_text_control() {
    // Without registered views the pointer stays empty, and the next call tries again.
    if (!flying_text_control_)
        if (GameViews* views = game_views()) flying_text_control_ = views->make_flying_text_control(*this);
    return flying_text_control_;
}

boost::shared_ptr<ItemStatSink> Game::item_stat_control() {
    if (!item_stat_control_)
        if (GameViews* views = game_views()) item_stat_control_ = views->make_item_stat_control(*this);
    return item_stat_control_;
}

// Null both for an empty holder and for one whose game has been destroyed.
Game* game_of(const quill::SharedRef<GameHolder>& holder) { return holder ? holder->game() : nullptr; }

Farm* current_farm_of(const quill::SharedRef<GameHolder>& holder) {
    Game* game = game_of(holder);
    // The shared pointer is a temporary, so the caller gets a plain pointer that does not keep the
    // farm alive.
    return game ? game->current_farm().get() : nullptr;
}

}  // namespace sun_vale

// The running game: locations, farms, inventories and items.
#include "farm/rules/game.h"

#include <boost/smart_ptr/make_shared.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/app/app.h"
#include "farm/app/game_session.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/cursor_manager.h"
#include "farm/rules/user.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

Game::Game() : holder_(new GameHolder(this)) {}

Game::Game(const std::string& mode) : Game() {
    mode_name_ = mode;
    item_creator_.register_all(holder_);
}

Game::~Game() {
    // Saved objects may keep the holder longer than the game.
    if (holder_) holder_->set_game(nullptr);
}

void Game::set_game_session(GameSession* session) {
    session_ = session;
    if (!session) return;
    user_ = session->user();
    if (App* app = session->app()) cursors_ = &app->cursor_manager();
}

void Game::set_location(const std::string& name) {
    location_ = name;
    item_creator_.on_location(name);
    apply_location();
}

void Game::apply_location() {
    Water::set_location_price(location_);
    ObstacleRectanglePropertyHolder::set_current_location(location_);
}

boost::shared_ptr<Farm> Game::farm(const std::string& location) {
    quill::ProfileScope scope("Game::farm(const std::string& location)");
    boost::shared_ptr<Farm>& slot = farms_[location];
    if (!slot) slot = boost::make_shared<Farm>(*this, location);
    return slot;
}

boost::shared_ptr<Farm> Game::find_farm(const std::string& location) const {
    const auto found = farms_.find(location);
    return found != farms_.end() ? found->second : boost::shared_ptr<Farm>();
}

void Game::put_farm(const std::string& location, const boost::shared_ptr<Farm>& farm) { farms_[location] = farm; }

InventoryManager& Game::inventory_manager(const InventoryItem& item) {
    quill::ProfileScope scope("Game::inventory_manager");
    return item.farm_inventory() ? current_farm()->inventory_manager() : inventory_manager_;
}

std::int32_t Game::add_to_inventory(const boost::shared_ptr<InventoryItem>& item) {
    if (!item) return 0;
    if (const auto* product = dynamic_cast<const Product*>(item.get())) {
        if (!product->bonuses().empty()) return static_cast<std::int32_t>(product->bonuses().size());
    }
    inventory_manager(*item).add(item);
    const auto awaited = items_needed_left_.find(item->name());
    if (awaited != items_needed_left_.end() && --awaited->second <= 0) {
        items_needed_total_.erase(item->name());
        items_needed_left_.erase(awaited);
    }
    return 0;
}

std::int32_t Game::remove_from_inventory(const InventoryItem& item, std::int32_t count) {
    return inventory_manager(item).remove(item, count);
}

void Game::refresh_inventories() {
    inventory_manager_.purge_removed();
    if (location_.empty()) return;
    current_farm()->inventory_manager().purge_removed();
}

void Game::register_quest_item(const std::string& name, std::int32_t count) {
    if (!item_creator_.item_registered(name)) {
        QuestItem item;
        item.set_identity(name, location_);
        item_creator_.register_item(item);
    }
    items_needed_left_[name] = count;
    items_needed_total_[name] = count;
}

void Game::add_weapon(const boost::shared_ptr<Weapon>& weapon) {
    if (!weapon || !user_) return;
    const boost::shared_ptr<Weapon>& held = user_->weapon();
    if (held && weapon->attack() <= held->attack()) return;
    user_->set_weapon(weapon);
    if (cursors_) cursors_->set_attack_cursor_name(weapon->cursor());
}

void Game::next_day() {
    ++day_;
    current_farm()->start_new_day();
    inventory_manager_.on_new_day();
}

void Game::save(quill::io::OStream& out) const {
    write_game_head(out, holder_);
    out.write_std_string(mode_name_);
    out.write_int(difficulty_);
    out.write_int(day_);
    out.write_std_string(location_);
    inventory_manager_.save(out);
    quill::io::write_item(out, items_needed_left_);
    quill::io::write_item(out, items_needed_total_);
    item_creator_.save(out);
}

void Game::load(quill::io::IStream& in) {
    const std::int32_t version = read_game_head(in, holder_, this);
    in.read_string(mode_name_);
    in.read_int(difficulty_);
    in.read_int(day_);
    in.read_string(location_);
    inventory_manager_.load(in);
    quill::io::read_item(in, items_needed_left_);
    quill::io::read_item(in, items_needed_total_);
    if (!in) return;
    item_creator_.register_all(holder_);
    for (const auto& [name, count] : items_needed_left_) {
        QuestItem item;
        item.set_identity(name, location_);
        item_creator_.register_item(item);
    }
    if (version > 9) item_creator_.load(in);
    apply_location();
}

Game* game_of(const quill::SharedRef<GameHolder>& holder) {
    return holder ? dynamic_cast<Game*>(holder->game()) : nullptr;
}

Farm* current_farm_of(const quill::SharedRef<GameHolder>& holder) {
    Game* game = game_of(holder);
    return game ? game->current_farm().get() : nullptr;
}

}  // namespace sun_vale

// The running game's saved record (version 10; every version from 0 is read).
#include "farm/rules/game.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <sstream>
#include <string>

#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/pests/helper.h"
#include "farm/plants/quest_item.h"
#include "farm/rules/game_host.h"
#include "farm/rules/game_scripts.h"
#include "farm/rules/hidden_scene_game.h"
#include "farm/rules/user.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/quests_info.h"
#include "farm/towns/simple_town.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "quill/exception.h"
#include "quill/io/container_io.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

// Writes and reads the saved record of a running game. The fields carry no names, so save and load
// must go through them in the same order, and load uses the version from the head to take, skip or
// drop what older records hold differently. The player's part is first kept as bytes in
// loaded_user_record_ and handed over by apply_loaded_user_record. read_place reads just far
// enough to tell where the game was saved.
constexpr std::int32_t kLocationRecordVersion = 1;
using HiddenGame = quill::kestrel_game::logic::BaseGame;

void write_game_hidden_games(quill::io::OStream& out, const std::map<std::string, boost::shared_ptr<void>>& games) {
    out.write_int(static_cast<std::int32_t>(games.size()));
    for (const auto& [scene, game] : games) {
        out.write_std_string(scene);
        // Only the session's hidden-object games are kept there.
        quill::io::write_item(out, boost::static_pointer_cast<HiddenGame>(game));
    }
}

// Mirrors write_game_hidden_games. Old entries go first, and a scene is stored only if its name
// and game were read whole, so a broken stream leaves no half-read game.
void read_game_hidden_games(quill::io::IStream& in, std::map<std::string, boost::shared_ptr<void>>& games) {
    games.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string scene;
        boost::shared_ptr<HiddenGame> game;
        in.read_string(scene);
        quill::io::read_item(in, game);
        if (in) games[scene] = game;
    }
}

}  // namespace

// A value added or moved here needs the same change in load and, if it lies before the location,
// in read_place too.
void Game::save(quill::io::OStream& out) const {
    // The record keeps an active hidden-object scene's game under its name and asks for the scene
    // again, so a loaded game resumes it. The running game stays as it is: it would otherwise start
    // the scene's game once more after the player has finished it.
    std::map<std::string, boost::shared_ptr<void>> hidden_games = saved_hidden_games_;
    std::string pending_mini_game = pending_mini_game_;
    if (session_) {
        const quill::kestrel_game::logic::BaseGameSession& base = session_->base_session();
        if (base.game()) {
            hidden_games[current_hidden_scene_] = base.game();
            pending_mini_game = current_hidden_scene_;
        }
    }

    write_game_head(out, holder_);
    out.write_std_string(mode_name_);
    // The player's part exists only in adventure mode, so both readers test the mode name before
    // expecting it.
    if (mode_name_ == kAdventureMode) {
        const boost::shared_ptr<User> player = user();
        if (player) {
            player->save_game_record(out);
        } else {
            // A game without player keeps the record it read, else a fresh profile's.
            User fresh(u"", "");
            if (!loaded_user_record_.empty()) {
                std::stringbuf buffer(loaded_user_record_);
                quill::io::IStream in(&buffer);
                fresh.load_game_record(in);
            }
            fresh.save_game_record(out);
        }
    }
    out.write_std_string(championship_name_);
    out.write_int(kLocationRecordVersion);
    out.write_std_string(location_.name);
    out.write_bool(location_.in_farm);
    out.write_bool(location_.in_town);
    out.write_bool(location_.in_shop);
    out.write_int(static_cast<std::int32_t>(farms_.size()));
    // The map key is not written; load takes it back from the farm's own location.
    for (const auto& [name, farm] : farms_) farm->save(out);
    out.write_int(static_cast<std::int32_t>(towns_.size()));
    for (const auto& [name, town] : towns_) town->write(out);
    inventory_manager_.save(out);
    quill::io::write_item(out, money_by_location_);
    out.write_int(total_money_earned_);
    out.write_int(day_);
    out.write_string_set(enabled_towns_);
    out.write_string_set(enabled_farms_);
    quill::io::write_item(out, items_needed_left_);
    out.write_string_set(reserved_names_);
    out.write_string_set(marks_);
    out.write_bool(reserved_flag_1_);
    quill::io::write_item(out, items_needed_total_);
    out.write_int(difficulty_);
    out.write_bool(helper_ != nullptr);
    if (helper_) helper_->save(out);
    quests_info_->save(out);
    out.write_int(reserved_value_1_);
    out.write_int(reserved_value_2_);
    out.write_bool(reserved_flag_2_);
    out.write_std_string(reserved_text_);
    out.write_string_set(tutorial_keys_);
    out.write_std_string(auto_start_location_);
    tutorial_manager_->write(out);
    write_game_hidden_games(out, hidden_games);
    out.write_std_string(current_hidden_scene_);
    out.write_std_string(pending_mini_game);
    out.write_int(robin_fire_elapsed_);
    out.write_int(gather_magic_elapsed_);
    // Stands last and is read from version 10 on, so load stops before it in older records.
    item_creator_.save(out);
}

SavedPlace Game::place() const {
    SavedPlace place;
    place.location = location_.name;
    place.in_farm = location_.in_farm;
    place.in_town = location_.in_town;
    place.in_shop = location_.in_shop;
    if (session_) {
        // Another kind of game, or none, makes the cast give null, and mini_game and scene stay at
        // their defaults.
        const auto* running = dynamic_cast<const HiddenSceneGame*>(session_->base_session().game().get());
        if (running) {
            place.mini_game = running->name();
            place.scene = running->scene_name();
        }
    }
    return place;
}

// Finds the saved place without filling a game. The holder, player record and championship are
// read into locals and dropped, because the location lies behind them in the stream. An unknown
// version or a broken head throws.
SavedPlace Game::read_place(quill::io::IStream& in) {
    SavedPlace place;
    std::int32_t version = 0;
    in.read_int(version);
    if (version < 0 || version > kGameRecordVersion) throw quill::io::Failure("a game record of an unknown version");
    quill::SharedRef<GameHolder> holder;
    quill::io::read_item(in, holder);
    std::string mode;
    in.read_string(mode);
    if (mode == kAdventureMode) {
        User record(u"", "");
        record.load_game_record(in);
    }
    std::string championship;
    in.read_string(championship);
    std::int32_t location_version = 0;
    in.read_int(location_version);
    in.read_string(place.location);
    in.read_bool(place.in_farm);
    in.read_bool(place.in_town);
    if (location_version > 0) in.read_bool(place.in_shop);
    if (!in) throw quill::io::Failure("the game record's head breaks off");
    return place;
}

// Follows save field by field. After a stream failure it returns at the next check, before the
// closing steps that bind and start the game.
void Game::load(quill::io::IStream& in) {
    const std::int32_t version = read_game_head(in, holder_, this);
    in.read_string(mode_name_);
    loaded_user_record_.clear();
    if (mode_name_ == kAdventureMode) {
        // Read aside: the player takes it only when the whole record has been read.
        User record(u"", "");
        record.load_game_record(in);
        if (!in) return;
        // Kept as bytes, since the player may not be there yet; apply_loaded_user_record or save
        // reads them later.
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            record.save_game_record(out);
        }
        loaded_user_record_ = buffer.str();
    }
    in.read_string(championship_name_);
    if (!championship_name_.empty()) bind_championship(championship_name_);

    std::int32_t location_version = 0;
    in.read_int(location_version);
    in.read_string(location_.name);
    in.read_bool(location_.in_farm);
    in.read_bool(location_.in_town);
    // Cleared first, because location version 0 has no shop flag and the old value would remain.
    location_.in_shop = false;
    if (location_version > 0) in.read_bool(location_.in_shop);

    farms_.clear();
    std::int32_t count = 0;
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        auto farm = boost::make_shared<Farm>(*this);
        farm->load(in);
        // Keyed by the location the farm itself has loaded; a farm cut short isn't added.
        if (in) farms_[farm->location()] = farm;
    }
    towns_.clear();
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        auto town = boost::make_shared<SimpleTown>(*this);
        town->read(in);
        if (in) towns_[town->name()] = town;
    }
    inventory_manager_.load(in);
    // Before version 8 a single item followed the inventories. It is added after the farms are
    // read, because add_to_inventory may need the current one, and before the needed counts are
    // read, so it doesn't lower those.
    if (version < 8) {
        boost::shared_ptr<InventoryItem> item;
        quill::io::read_item(in, item);
        if (in && item) add_to_inventory(item);
    }
    quill::io::read_item(in, money_by_location_);
    in.read_int(total_money_earned_);
    if (!in) return;
    // The total can't be less than the money at hand: a total of 0 with 500 at the current
    // location becomes 500.
    total_money_earned_ = std::max(total_money_earned_, money_by_location_[location_.name]);
    in.read_int(day_);
    in.read_string_set(enabled_towns_);
    in.read_string_set(enabled_farms_);
    quill::io::read_item(in, items_needed_left_);
    in.read_string_set(reserved_names_);
    in.read_string_set(marks_);
    in.read_bool(reserved_flag_1_);
    quill::io::read_item(in, items_needed_total_);
    in.read_int(difficulty_);
    if (version < 2) {
        // Read only to move the stream past it; nothing keeps the value.
        std::vector<std::string> dropped;
        in.read_string_vector(dropped);
    }
    helper_.reset();
    bool has_helper = false;
    in.read_bool(has_helper);
    if (has_helper) {
        helper_ = boost::make_shared<Helper>();
        helper_->load(in);
    }
    if (!in) return;
    // The helper holds a plain pointer to its farm, so it is linked again to the one read above.
    if (helper_ && location_.in_farm) helper_->set_farm(current_farm().get());

    holder_->set_game(this);
    item_creator_.register_all(holder_);
    // need_items may have registered these names during play, so they are registered again,
    // including those whose count is 0.
    for (const auto& [name, needed] : items_needed_left_) {
        QuestItem item;
        item.set_identity(name, location_.name);
        item_creator_.register_item(item);
    }
    set_mark_by_day_.apply(*this, day_);
    if (debug_quests()) {
        marks_.insert("debug");
        marks_.insert("first_vegetation");
    } else {
        marks_.erase("debug");
    }
    marks_.insert(difficulty_name(difficulty_));
    refresh_inventories();

    quests_info_->load(in);
    in.read_int(reserved_value_1_);
    in.read_int(reserved_value_2_);
    in.read_bool(reserved_flag_2_);
    in.read_string(reserved_text_);
    in.read_string_set(tutorial_keys_);
    // Records before version 7 hold shop items here, and those before version 9 an action further
    // on; both are read and dropped to keep the stream in step.
    if (version < 7) {
        GlobalShopItemsManager dropped("root/game/global_shop_items");
        dropped.load(in);
    }
    in.read_string(auto_start_location_);
    if (version < 9) {
        quill::kestrel_game::logic::Action dropped;
        dropped.load(in);
    }
    if (version > 0) tutorial_manager_->read(in);
    // From version 5 on a map of games by scene is stored. Versions 3 and 4 hold at most one game,
    // and older ones none.
    if (version > 4) {
        read_game_hidden_games(in, saved_hidden_games_);
        in.read_string(current_hidden_scene_);
        in.read_string(pending_mini_game_);
    } else if (version == 3 || version == 4) {
        bool has_hidden = false;
        in.read_bool(has_hidden);
        if (has_hidden) {
            boost::shared_ptr<HiddenGame> saved;
            quill::io::read_item(in, saved);
            if (version == 3) {
                // Version 3 stores no scene name, so a fixed one is asked for.
                pending_mini_game_ = "hidden_object";
            } else {
                in.read_string(current_hidden_scene_);
                pending_mini_game_ = current_hidden_scene_;
            }
            saved_hidden_games_[current_hidden_scene_] = saved;
        }
    }
    if (version > 5) {
        in.read_seconds(robin_fire_elapsed_, "fire time");
        in.read_seconds(gather_magic_elapsed_, "magic time");
    }
    if (version > 9) item_creator_.load(in);
    if (!in) return;

    // These steps need the whole record. The player takes the kept bytes before apply_perks, so
    // perks and bonuses follow the loaded state, and the scripts get the game last.
    bind_combos();
    apply_location();
    apply_loaded_user_record();
    apply_perks();
    publish_game_to_scripts(*this);
}

// Hands the kept record to the player. With no player yet, the bytes stay for a later call, and
// save can still write them.
void Game::apply_loaded_user_record() {
    if (loaded_user_record_.empty()) return;
    const boost::shared_ptr<User> player = user();
    if (!player) return;
    std::stringbuf buffer(loaded_user_record_);
    quill::io::IStream in(&buffer);
    player->load_game_record(in);
    // Emptied so that a second call can't put the player back to the saved state.
    loaded_user_record_.clear();
    events_->add_listener(&player->skill_events());
    // The player's state has just been replaced, so level tables, perk links and bonuses are set
    // up anew.
    apply_perks();
}

}  // namespace sun_vale

// The running game's frame step: tutorials, delayed actions, requested mini-games and
// hidden-object scenes, scripts, the return from a scene and pending item grants.
#include <boost/algorithm/string/trim.hpp>

#include "farm/base/cursor_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/delayed_action.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/game_views.h"
#include "farm/rules/hidden_scene_game.h"
#include "farm/rules/user.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/script/script_list.h"

namespace sun_vale {

namespace {

using quill::kestrel_game::logic::ActionId;
using quill::kestrel_game::logic::BaseAction;

// These ids are matched against DelayedAction::action_id and BaseAction::id, and the match decides
// which concrete message type is sent or cast to.
const ActionId quest_custom_action("properties_quest_custom_action");
const ActionId update_custom_action("custom_action");
const ActionId update_detach_game("detach_game");
const ActionId update_scenario_complete("scenario_complete");
const ActionId update_set_cursor("set_cursor");

constexpr char kHiddenObjectPrefix[] = "hidden_object";

}  // namespace

// Only "properties_quest_custom_action" and "custom_action" lead anywhere when the delay ends;
// dispatch_delayed drops an entry with another id without a message. The quest is held weakly, so
// a waiting entry does not keep it alive.
void Game::add_delayed_action(const quill::kestrel_game::logic::Action& action, float delay, const ActionId& action_id,
                              const boost::weak_ptr<quill::kestrel::properties_quests::PropertiesBaseQuest>& quest) {
    DelayedAction entry;
    entry.action = action;
    entry.delay = delay;
    entry.action_id = action_id;
    entry.quest = quest;
    delayed_actions_.push_back(std::move(entry));
}

void Game::run_script(const std::string& function_name) { scripts_->start_script(function_name); }

void Game::stop_all_scripts() { scripts_->stop_all_scripts(); }

// The quest message holds a reference to a live quest, so the weak pointer is locked for the whole
// dispatch. A plain custom action needs no quest and ignores the field.
void Game::dispatch_delayed(const DelayedAction& entry) {
    if (entry.action_id == quest_custom_action) {
        // A quest that a loaded game has replaced meanwhile gets nothing.
        if (const auto quest = entry.quest.lock()) {
            const quill::kestrel::properties_quests::PropertiesQuestActionMessage message(entry.action, *quest);
            action_dispatcher_->dispatch(message);
        }
    } else if (entry.action_id == update_custom_action) {
        const quill::kestrel_game::logic::ActionMessage message(entry.action);
        action_dispatcher_->dispatch(message);
    }
}

void Game::update(float seconds) {
    tutorial_manager_->update(seconds);

    // Entries added while the list is walked are reached in the same walk (a list keeps its
    // iterators valid).
    for (auto entry = delayed_actions_.begin(); entry != delayed_actions_.end();) {
        // An entry runs on the first update that brings its delay to zero or below: a delay of
        // 0.25 with steps of 0.1 leaves 0.15, then 0.05, and runs on the third. An entry appended
        // during the walk has this frame's seconds taken off as well.
        entry->delay -= seconds;
        if (entry->delay > 0.0f) {
            ++entry;
            continue;
        }
        // Dispatched before it leaves the list, so entries appended meanwhile follow it.
        const DelayedAction due = *entry;
        dispatch_delayed(due);
        // The iterator stays good through the dispatch because appending to a list moves nothing;
        // erase then yields the next entry, which may be one just appended.
        entry = delayed_actions_.erase(entry);
    }

    // Runs after the delayed actions, so a mini-game requested by one that was due can start in
    // this same frame.
    start_pending_mini_game();
    scripts_->update();
    // The exit request is only a flag set by on_hidden_game_action. Acting on it here keeps the
    // game attached until the message that asked for the exit has been handled.
    if (exit_to_farm_requested_) return_from_hidden_scene();

    if (!pending_item_grant_.empty()) {
        // The grant is copied and the member cleared before the call, so a grant stored while the
        // items are being added is kept for the next update instead of being wiped.
        const std::string grant = pending_item_grant_;
        pending_item_grant_.clear();
        add_items_action(grant, 1);
    }
}

void Game::start_pending_mini_game() {
    if (pending_mini_game_.empty()) return;
    // A mini-game starts from the town or the map, once the player stays there.
    if (!session_ || !session_->place_settled()) return;
    // Elsewhere the request simply stays pending and is tried again on each update.
    const std::string place = session_->player_place();
    if (place != "town_screen" && place != "global_map_screen") return;
    start_mini_game_now();
}

void Game::start_mini_game_now() {
    if (pending_mini_game_.empty()) return;
    GameViews* views = game_views();
    // A copy, because the name is still needed for the screen and current_hidden_scene_ while the
    // pending member is cleared at the end.
    const std::string name = pending_mini_game_;
    if (!is_hidden_object_scene(name)) {
        if (views) views->push_mini_game_screen(*this, name);
    } else {
        boost::shared_ptr<void> saved;
        // A scene left earlier is resumed from its saved game. The entry leaves the map as the
        // game is handed over, and return_from_hidden_scene stores it again if the player exits
        // once more. With no entry, the screen gets an empty pointer.
        const auto found = saved_hidden_games_.find(name);
        if (found != saved_hidden_games_.end()) {
            saved = found->second;
            saved_hidden_games_.erase(found);
        }
        if (views) views->push_hidden_object_screen(*this, name, scene_complete_actions_, saved);
        current_hidden_scene_ = name;
    }
    pending_mini_game_.clear();
}

void Game::return_from_hidden_scene() {
    if (session_) {
        quill::kestrel_game::logic::BaseGameSession& base = session_->base_session();
        // Must come first: the key is current_hidden_scene_, cleared just below, and the game has
        // to be stored before detach_game takes it from the session.
        saved_hidden_games_[current_hidden_scene_] = base.game();
        current_hidden_scene_.clear();
        pending_mini_game_.clear();
        if (base.game()) base.detach_game();
    } else {
        current_hidden_scene_.clear();
        pending_mini_game_.clear();
    }
    // Cleared with or without a session, or update would repeat the return every frame.
    exit_to_farm_requested_ = false;
}

void Game::attach_hidden_game() {
    hidden_mini_game_active_ = true;
    if (!session_) return;
    quill::kestrel_game::logic::ActionDispatcher& dispatcher = session_->base_session().action_dispatcher();
    const auto handler = [this](const BaseAction& message) { on_hidden_game_action(message); };
    // The position in this array is the slot in hidden_game_connections_, so that container must
    // not grow beyond these four ids.
    const ActionId ids[4] = {update_detach_game, update_scenario_complete, update_set_cursor, update_custom_action};
    for (std::size_t i = 0; i < hidden_game_connections_.size(); ++i) {
        // A negative slot means not connected. Dropping the old connection first keeps a second
        // attach from delivering each message twice.
        if (hidden_game_connections_[i] >= 0) dispatcher.disconnect(hidden_game_connections_[i]);
        hidden_game_connections_[i] = dispatcher.connect(ids[i], handler);
    }
}

bool Game::is_hidden_object_scene(const std::string& name) {
    // The size less the terminating zero is 13, so the first 13 characters must match:
    // "hidden_object_attic" is a scene, while a shorter "hidden" is not.
    return name.compare(0, sizeof(kHiddenObjectPrefix) - 1, kHiddenObjectPrefix) == 0;
}

// Takes the third argument of a text(...) cursor and returns other text unchanged. For "text(1, 2,
// take)" the pieces are "1", "2" and "take", so the result is "take"; with fewer than three
// arguments the whole text comes back.
std::string Game::hidden_cursor_name(const std::string& text) {
    if (text.compare(0, 4, "text") != 0) return text;
    const std::string::size_type open = text.find('(');
    const std::string::size_type close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return text;
    std::vector<std::string> arguments;
    std::string::size_type start = open + 1;
    while (true) {
        const std::string::size_type comma = text.find(',', start);
        // A comma beyond the last closing bracket does not count, so the final argument ends at
        // the bracket and the loop stops there.
        const std::string::size_type end = comma == std::string::npos || comma > close ? close : comma;
        arguments.push_back(boost::algorithm::trim_copy(text.substr(start, end - start)));
        if (end == close) break;
        start = end + 1;
    }
    return arguments.size() >= 3 ? arguments[2] : text;
}

void Game::complete_hidden_scene(const BaseAction& message) {
    // The session has let the finished game go: no scene is being played any more, so a later
    // save must not ask for it again.
    current_hidden_scene_.clear();
    if (!scene_complete_actions_) return;
    // Only a game that names itself counts, and only when the player did not skip it.
    const auto& complete = static_cast<const quill::kestrel_game::logic::ScenarioCompleteAction&>(message);
    // A game of another kind gives null here and is not recorded, but the scene's actions below
    // still run.
    const auto* scene = dynamic_cast<const HiddenSceneGame*>(complete.game.get());
    if (scene && !scene->skipped())
        if (const boost::shared_ptr<User> player = user()) player->add_completed_mini_game(scene->name());
    // This copy keeps the list alive through the loop even if a dispatched action changes the
    // member. The lambda captures it by reference, so it must run before this function returns.
    const boost::shared_ptr<ConditionalActions> actions = scene_complete_actions_;
    pay_reward_shown_later([this, &actions] {
        for (const ConditionalAction& entry : *actions) {
            // Tested just before each dispatch, so an earlier action can change whether a later
            // one runs.
            if (!utils::try_condition(entry.conditions, *this)) continue;
            action_dispatcher_->dispatch(quill::kestrel_game::logic::ActionMessage(entry.action));
        }
    });
    // The actions belong to one scene and are dropped once paid, so a further completion message
    // finds none and returns early.
    scene_complete_actions_.reset();
}

// The id must be checked before each static_cast, since it alone tells which message type was
// sent.
void Game::on_hidden_game_action(const BaseAction& message) {
    if (message.id == update_custom_action) {
        const auto& action = static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action;
        if (action.name() == "exit_to_sv") {
            exit_to_farm_requested_ = true;
        } else if (action.name() == "set_mark_to_sv") {
            const auto mark = action.params().find("mark_name");
            if (mark != action.params().end()) set_mark(mark->second);
        }
    } else if (message.id == update_scenario_complete) {
        complete_hidden_scene(message);
    } else if (message.id == update_set_cursor) {
        if (!cursors_) return;
        const std::string& text = static_cast<const quill::kestrel_game::logic::SetCursorAction&>(message).cursor;
        const std::string name = hidden_cursor_name(text);
        // "none" hides behind its own constant and four names map to their own kinds. Any other
        // name, such as "hammer", shows the "use" cursor.
        if (name == "none") {
            cursors_->set_cursor(kCursorNone);
        } else if (name == "normal" || name == "take" || name == "exit" || name == "exit_right_top") {
            cursors_->set_cursor(cursor_kind_of_name(name));
        } else {
            cursors_->set_cursor(cursor_kind_of_name("use"));
        }
    }
}

}  // namespace sun_vale

// The game's task, its builder and its actions dispatcher.
#include "farm/towns/sv_task.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdlib>
#include <string>

#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/actions_property_value_selecters.h"
#include "farm/towns/quests_info.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_tasks_manager.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

// Inclusive upper bound of the numbers on_completed turns into location names: 5 gives
// "location_1" to "location_5".
constexpr int kTaskTownCount = 5;

}  // namespace

// Both selecters are installed during construction, so a task from SVTaskBuilder::create already
// has them when it is handed out.
SVTask::SVTask(Game& game) : game_(&game) {
    set_actions_selecter(quests_actions_selecter());
    set_conditions_selecter(quest_conditions_selecter());
}

void SVTask::write(quill::io::OStream& out) const { out.write_int(std::int32_t{0}); }

// The number is consumed but not tested; reading it keeps the stream aligned with what write put
// there.
void SVTask::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
}

void SVTask::on_activated() {
    game_->quests_info().set_has_new_quest(true);
    game_->current_town()->announce_task_activated(path());
}

void SVTask::on_completed() {
    bool town_holds_task = false;
    // Stops at the first enabled town whose task list is not empty, since one is enough to keep
    // the flag.
    for (int n = 1; n <= kTaskTownCount && !town_holds_task; ++n) {
        const std::string location = "location_" + std::to_string(n);
        if (!game_->is_town_enabled(location)) continue;
        town_holds_task = !game_->town(location)->tasks().tasks().empty();
    }
    if (!town_holds_task && game_->quests_info().has_new_quest()) game_->quests_info().set_has_new_quest(false);

    if (const boost::shared_ptr<User> player = game_->user()) {
        quill::kestrel_game::logic::Action& counters = player->statistics();
        const auto found = counters.params().find("task_completed");
        // The counter is kept as text. A missing one becomes "1" and a stored "4" becomes "5";
        // text with no leading number counts as 0 and so also becomes "1".
        const int done = found != counters.params().end() ? std::atoi(found->second.c_str()) + 1 : 1;
        counters.set_param("task_completed", std::to_string(done));
    }
    game_->current_town()->announce_task_completed(path());
}

bool SVTask::try_condition(const quill::kestrel_game::logic::Action& conditions) {
    return utils::try_condition(conditions, *game_);
}

boost::shared_ptr<quill::kestrel::properties_tasks::PropertiesBaseTask> SVTaskBuilder::create() {
    return boost::make_shared<SVTask>(*game_);
}

void SVTasksActionsDispatcher::dispatch(const quill::kestrel_game::logic::ActionList& actions) {
    // Conditions are tested record by record, just before sending, not for the whole list
    // beforehand. A record that fails is skipped and the rest still get their turn.
    for (const quill::kestrel_game::logic::Action& action : actions) {
        if (!utils::try_condition(action, *game_)) continue;
        game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
}

}  // namespace sun_vale

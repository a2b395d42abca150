// The global map's action button.
#include "farm/screens/global_map_action_button.h"

#include "farm/rules/actions/action_list_reader.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// A map button whose skin path supplies a condition text and a list of actions to run when it is
// selected. Both are read through property updaters, which rebuild conditions_ and actions_ from
// the text they are given. Selection then checks the button's own conditions first and each
// action's conditions after that.
GlobalMapActionButton::GlobalMapActionButton(Game* game, quill::kestrel::Control* parent, const std::string& path,
                                             bool fit_to_spots)
    : SVUniversalSpotButton(parent, path, kManagerId, fit_to_spots), path_(path), game_(game) {
    conditions_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path + "/conditions", kManagerId);
    actions_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path + "/actions", kManagerId);
    conditions_holder_->get_string(
        "conditions", "",
        quill::properties::make_property_value_updater<const std::string&>([this](const std::string& text) {
            // Starting from a fresh action keeps parameters of an earlier text from lingering.
            conditions_ = quill::kestrel_game::logic::Action();
            conditions_.set_param("conditions", text);
            conditions_.set_param("conditions_prop_base", conditions_holder_->name());
            conditions_.set_param("prop_base", path_);
            conditions_.set_param("property_manager_id", kManagerId);
        }));
    actions_holder_->get_string(
        "actions", "",
        quill::properties::make_property_value_updater<const std::string&>([this](const std::string& text) {
            // Emptied first so that actions from an earlier text do not stay in the list.
            actions_.clear();
            read_action_list(text, actions_holder_->name(), kManagerId, actions_);
        }));
}

GlobalMapActionButton::~GlobalMapActionButton() = default;

// Without a game the button is unavailable, and the short circuit keeps the null pointer from
// being dereferenced.
bool GlobalMapActionButton::is_available() const { return game_ && utils::try_condition(conditions_, *game_); }

void GlobalMapActionButton::on_selected() {
    SVUniversalSpotButton::on_selected();
    if (!is_available()) return;
    for (const quill::kestrel_game::logic::Action& action : actions_) {
        // Each action is tested right before its own dispatch. One that fails is skipped and the
        // rest still get their turn.
        if (utils::try_condition(action, *game_))
            game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
}

}  // namespace sun_vale

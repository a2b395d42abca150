// The adventure game screen's layer counters.
#include "adventure/interface/wander_trail_game_screen.h"

#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

WanderTrailGameScreen::WanderTrailGameScreen(kestrel_game::gui::GameScreenSystem& system) : BaseGameScreen(system) {
    if (const auto& session = system.game_session()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&session->action_dispatcher());
        const kestrel_game::logic::ActionHandler handler = [this](const kestrel_game::logic::BaseAction& message) {
            on_layer_message(message);
        };
        for (const kestrel_game::logic::ActionId* id :
             {&names::show_control_layer, &names::freeze_control_layer, &names::set_sub_layer_min_priority})
            connections_->connect(*id, handler);
    }
}

WanderTrailGameScreen::~WanderTrailGameScreen() { connections_.reset(); }

bool WanderTrailGameScreen::is_control_layer_visible(std::int32_t layer) const {
    return layer < 0 || layer > 2 || shown_[static_cast<std::size_t>(layer)] >= 0;
}

bool WanderTrailGameScreen::is_control_layer_frozen(std::int32_t layer) const {
    return layer >= 0 && layer <= 2 && unfrozen_[static_cast<std::size_t>(layer)] < 0;
}

void WanderTrailGameScreen::on_layer_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::set_sub_layer_min_priority) {
        const auto& minimum = static_cast<const kestrel_game::logic::SubLayerMinPriorityAction&>(message);
        set_render_layer_min_level(minimum.layer, minimum.sub_layer, minimum.min_priority);
        return;
    }
    const auto& change = static_cast<const kestrel_game::logic::ControlLayerAction&>(message);
    if (change.layer < 0 || change.layer > 2) return;
    const std::size_t at = static_cast<std::size_t>(change.layer);
    if (message.id == names::show_control_layer) shown_[at] += change.on ? 1 : -1;
    else unfrozen_[at] += change.on ? -1 : 1;
    apply(change.layer);
}

void WanderTrailGameScreen::apply(std::int32_t layer) {
    set_controls_visible(layer, is_control_layer_visible(layer));
    set_controls_paused(layer, is_control_layer_frozen(layer));
}

}  // namespace quill::wander_trail

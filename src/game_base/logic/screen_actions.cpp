// The payload records of the game's messages.
#include "game_base/logic/screen_actions.h"

#include "game_base/logic/action_names.h"

namespace quill::kestrel_game::logic {

// Each constructor passes a message id to BaseAction and copies its arguments into the record's
// fields, without checking or converting them. Records that belong to one message take the id from
// action_names themselves; the others get it from the sender, who must pair it with the layout the
// handler expects. Copied strings and shared pointers belong to the record for as long as it
// lives, while raw pointers are borrowed.
SetCursorAction::SetCursorAction(const std::string& cursor) : BaseAction(action_names::set_cursor), cursor(cursor) {}

AddRenderableAction::AddRenderableAction(const boost::shared_ptr<BaseRenderable>& renderable, std::int32_t kind,
                                         std::int32_t layer)
    : BaseAction(action_names::add_renderable), renderable(renderable), kind(kind), layer(layer) {}

AttachControlAction::AttachControlAction(kestrel::Control* control, std::int32_t kind, std::int32_t order)
    : BaseAction(action_names::attach_control), control(control), kind(kind), order(order) {}

ObjectAction::ObjectAction(const ActionId& id, const boost::shared_ptr<BaseObject>& object)
    : BaseAction(id), object(object) {}

// Only the address is stored, so the record does not keep the object alive as ObjectAction does;
// the sender must make sure that it outlasts the dispatch.
ObjectPointerAction::ObjectPointerAction(const ActionId& id, BaseObject* object) : BaseAction(id), object(object) {}

NameAction::NameAction(const ActionId& id, const std::string& name) : BaseAction(id), name(name) {}

FlagAction::FlagAction(const ActionId& id, std::int32_t flag) : BaseAction(id), flag(flag) {}

ControlLayerAction::ControlLayerAction(const ActionId& id, std::int32_t layer, std::int32_t on)
    : BaseAction(id), layer(layer), on(on) {}

SubLayerMinPriorityAction::SubLayerMinPriorityAction(std::int32_t layer, std::int32_t sub_layer,
                                                     std::int32_t min_priority)
    : BaseAction(action_names::set_sub_layer_min_priority),
      layer(layer),
      sub_layer(sub_layer),
      min_priority(min_priority) {}

ScenarioCompleteAction::ScenarioCompleteAction(float play_time, const boost::shared_ptr<Brio::Image>& snapshot,
                                               const boost::shared_ptr<BaseGame>& game)
    : BaseAction(action_names::scenario_complete), play_time(play_time), snapshot(snapshot), game(game) {}

}  // namespace quill::kestrel_game::logic

// The messages for the game's screens.
#include "game_base/logic/screen_actions.h"

#include "game_base/logic/action_names.h"

namespace quill::kestrel_game::logic {

SetCursorAction::SetCursorAction(const std::string& cursor) : BaseAction(action_names::set_cursor), cursor(cursor) {}

AddRenderableAction::AddRenderableAction(const boost::shared_ptr<BaseRenderable>& renderable, std::int32_t kind,
                                         std::int32_t layer)
    : BaseAction(action_names::add_renderable), renderable(renderable), kind(kind), layer(layer) {}

AttachControlAction::AttachControlAction(kestrel::Control* control, std::int32_t kind, std::int32_t order)
    : BaseAction(action_names::attach_control), control(control), kind(kind), order(order) {}

}  // namespace quill::kestrel_game::logic

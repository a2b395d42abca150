// The messages game objects send to the game's screens: cursor changes by name, renderables and
// controls placed into the game screen's layers.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "game_base/logic/action.h"

namespace quill::kestrel {
class Control;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {

// "set_cursor": "normal", "none", or the name of an image or 3D animation under "cursors/".
struct SetCursorAction : BaseAction {
    explicit SetCursorAction(const std::string& cursor);
    std::string cursor;
};

// "add_renderable": kind 0 to 2 picks the game screen's render layer, `layer` the layer inside it.
struct AddRenderableAction : BaseAction {
    AddRenderableAction(const boost::shared_ptr<BaseRenderable>& renderable, std::int32_t kind, std::int32_t layer);
    boost::shared_ptr<BaseRenderable> renderable;
    std::int32_t kind;
    std::int32_t layer;
};

// "attach_control": the control (not owned) joins the container of the kind, ordered by `order`.
struct AttachControlAction : BaseAction {
    AttachControlAction(kestrel::Control* control, std::int32_t kind, std::int32_t order);
    kestrel::Control* control;
    std::int32_t kind;
    std::int32_t order;
};

}  // namespace quill::kestrel_game::logic

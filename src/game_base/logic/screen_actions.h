// The payload records of the game's messages: what game objects send to the game's screens
// (cursor changes by name, renderables and controls placed into the screen's layers, layer
// switches) and the layouts the adventure's objects tell each other with. A record lives on the
// sender's stack for one dispatch; a handler that keeps a payload copies it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "game_base/logic/action.h"
#include "kestrel/properties/property_managers.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {

class BaseGame;
class BaseObject;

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

// One object, which may be empty ("lb_down" with nothing under the cursor): "attach_scene",
// "detach_scene", "lb_down", "click_material_object", "take_object", "want_hint" and the other
// names whose payload is one object.
struct ObjectAction : BaseAction {
    ObjectAction(const ActionId& id, const boost::shared_ptr<BaseObject>& object);
    boost::shared_ptr<BaseObject> object;
};

// An object that outlives the dispatch, not owned: "scene_complete" (the scene), "take_camera"
// and "container_hint" (the scene object).
struct ObjectPointerAction : BaseAction {
    ObjectPointerAction(const ActionId& id, BaseObject* object);
    BaseObject* object;
};

// One text: "game_button_open", "skipable_block_skipped", "item_by_name_change_title",
// "take_inventory_item_from_dialog".
struct NameAction : BaseAction {
    NameAction(const ActionId& id, const std::string& name);
    std::string name;
};

// One 32-bit value of which only non-zero counts: "restart_current_scene" (restore the state),
// "glue_scene_objects".
struct FlagAction : BaseAction {
    FlagAction(const ActionId& id, std::int32_t flag);
    std::int32_t flag;
};

// A control layer and a switch: "show_control_layer" (non-zero shows) and "freeze_control_layer"
// (non-zero freezes). The screen counts them, so they nest.
struct ControlLayerAction : BaseAction {
    ControlLayerAction(const ActionId& id, std::int32_t layer, std::int32_t on);
    std::int32_t layer;
    std::int32_t on;
};

// "set_sub_layer_min_priority": renderables of the sub-layer below the minimum are neither
// updated nor drawn; the smallest 32-bit integer cuts nothing.
struct SubLayerMinPriorityAction : BaseAction {
    SubLayerMinPriorityAction(std::int32_t layer, std::int32_t sub_layer, std::int32_t min_priority);
    std::int32_t layer;
    std::int32_t sub_layer;
    std::int32_t min_priority;
};

// "scenario_complete": the adventure's play time in seconds, a snapshot of the screen and the game
// that ended, for the game mode that hosts the adventure (which asks the game its name).
struct ScenarioCompleteAction : BaseAction {
    ScenarioCompleteAction(float play_time, const boost::shared_ptr<Brio::Image>& snapshot,
                           const boost::shared_ptr<BaseGame>& game);
    float play_time;
    boost::shared_ptr<Brio::Image> snapshot;
    boost::shared_ptr<BaseGame> game;
};

// Names the adventure's units share beside its messages.
namespace shared_names {
constexpr const char* common_property_manager_id = kestrel::kCommonPropertyManagerId;
constexpr const char* lang_property_manager_id = kestrel::kLangPropertyManagerId;
// The standard cursor, sent with "set_cursor" to bring it back.
constexpr char normal_cursor[] = "normal";
// The tutorial of the container hint: its key, and the last piece of its node's name.
constexpr char tutorial_container_hint[] = "tutorial_container_hint";
constexpr char skip_page_cursor_node[] = "root/gui/dialog/skip_page_cursor";
}  // namespace shared_names

}  // namespace quill::kestrel_game::logic

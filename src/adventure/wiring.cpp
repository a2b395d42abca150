// The adventure layer's wiring: each slot of the model with what fills it.
// Its name keeps it last among the layer's sources: it includes the script host, whose namespace
// quill::sun_vale would hide the global sun_vale from the sources after it in a unity batch.
#include "adventure/wiring.h"

#include <memory>

#include "adventure/core/design_tools.h"
#include "adventure/core/scene_scripts.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/interface/hint_game_object_control.h"
#include "adventure/interface/inventory_interface_creator.h"
#include "adventure/interface/necessary_objects_by_contour_control.h"
#include "adventure/interface/show_scene_renderable.h"
#include "adventure/interface/tasks_control.h"
#include "adventure/interface/wt_dialog_control.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/password/zoomed_content_kinds.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/mini_game_factory.h"
#include "adventure/objects/tasks_game_object.h"
#include "adventure/objects/wt_dialog_control_creator.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "adventure/script/level_script_modules.h"
#include "adventure/script/scene_script_calls.h"
#include "adventure/script/scene_script_view.h"
#include "adventure/tasks/hidden_objects_scene_builder.h"
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "adventure/tools/actions_debugger.h"
#include "adventure/tools/adventure_value_selecters.h"
#include "adventure/tools/scene_picture_gluing.h"
#include "kestrel/script/script_host.h"

namespace quill::wander_trail {

void wire_adventure() {
    // The scene types every scenario builds.
    add_scene_builder_kind("hidden_objects", &make_hidden_objects_scene_builder);

    // The GUI the model's objects make through their creator interfaces.
    set_wt_dialog_control_maker(&make_wt_dialog_control);
    InventoryInterfaceCreator::set_instance(&wt_inventory_interface_creator());
    TasksGameObject::set_panel_maker(
        [](TasksGameObject& tasks) -> TasksGameObject::PanelPtr { return std::make_shared<TasksControl>(&tasks); });
    NecessaryObjectsByContourSceneObject::set_panel_maker(
        [](NecessaryObjectsByContourSceneObject& task) -> NecessaryObjectsByContourSceneObject::PanelPtr {
            return std::make_shared<NecessaryObjectsByContourControl>(&task);
        });
    HintGameObject::set_control_maker([](HintGameObject& hint) -> HintGameObject::ControlPtr {
        return std::make_shared<HintGameObjectControl>(&hint);
    });
    wander_trail_game_views().show_scene = &make_show_scene_renderable;

    // The puzzles a scene starts, and what its zoomed views show.
    register_mini_game_factory(&create_mini_game);
    ZoomedContentFactory::register_kind("static_image", &make_zoomed_static_image);
    ZoomedContentFactory::register_kind("static_text", &make_zoomed_static_text);
    ZoomedContentFactory::register_kind("print_password", &make_zoomed_print_password);

    // The scripts: the classes every script state knows, and what the scenes ask of them.
    sun_vale::add_script_bindings(&register_scene_script_classes);
    SceneScripts& scripts = scene_scripts();
    scripts.call_function = &call_scene_function;
    scripts.function_holds = &scene_function_holds;
    scripts.reload_level_modules = &reload_level_scripts;
    scripts.make_object_script = &make_scene_object_script;

    // The design tools: picture gluing, the actions debugger, the designer's value lists.
    DesignTools& tools = design_tools();
    tools.clip_scene_pictures = &clip_scene_pictures;
    tools.glue_scene_pictures = &glue_scene_pictures;
    tools.forward_action = &forward_action_to_debugger;
    tools.register_action_lists = &register_action_value_selecters;
    add_design_list("scenes", [] { return properties::PropertyValueSelecterPtr(scenes_selecter()); });
    add_design_list("conditions", [] { return properties::PropertyValueSelecterPtr(scene_conditions_selecter()); });
    add_design_list("transition_kinds",
                    [] { return properties::PropertyValueSelecterPtr(transition_kind_selecter()); });
    add_design_list("cursors", [] { return properties::PropertyValueSelecterPtr(cursors_selecter()); });
}

}  // namespace quill::wander_trail

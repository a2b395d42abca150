// The vocabulary of action ids. Every translation unit that includes this header builds its own
// constants during static initialisation; the registry makes equal names equal ids. Scripted
// actions have no ids of their own: they all travel as "custom_action" with their record.
#pragma once

#include "kestrel/logic/action_id.h"

namespace quill::kestrel_game::logic::action_names {

// Game logic: the logic bases and sessions.
const ActionId attach_game("attach_game");
const ActionId detach_game("detach_game");
const ActionId attach_input_handler("attach_input_handler");
const ActionId detach_input_handler("detach_input_handler");
const ActionId set_cursor("set_cursor");
const ActionId save_game("save_game");
const ActionId load_game("load_game");
const ActionId custom_action("custom_action");

// Game interface: the game screens and the application object.
const ActionId add_renderable("add_renderable");
const ActionId attach_control("attach_control");
const ActionId make_app_window("make_app_window");
const ActionId app_lost_focus("app_lost_focus");
const ActionId app_got_focus("app_got_focus");
const ActionId pause("pause");
const ActionId resume("resume");

// Adventure scenes: scene flow, clicks and taking, interface, development tools.
const ActionId restart_current_scene("restart_current_scene");
const ActionId cheat_start_next_scene("cheat_start_next_scene");
const ActionId user_defined("user_defined");
const ActionId create_input_mask("create_input_mask");
const ActionId attach_scene("attach_scene");
const ActionId detach_scene("detach_scene");
const ActionId game_button_open("game_button_open");
const ActionId skipable_block_skipped("skipable_block_skipped");
const ActionId lb_down("lb_down");
const ActionId click_material_object("click_material_object");
const ActionId click_takeable_object("click_takeable_object");
const ActionId click_inventory_item("click_inventory_item");
const ActionId find_camera_mode_click_material_object("find_camera_mode_click_material_object");
const ActionId take_object("take_object");
const ActionId take_object_by_name("take_object_by_name");
const ActionId take_object_by_type("take_object_by_type");
const ActionId take_object_by_contour("take_object_by_contour");
const ActionId take_inventory_item("take_inventory_item");
const ActionId necessary_objects_by_name_taked("necessary_objects_by_name_taked");
const ActionId necessary_objects_by_type_taked("necessary_objects_by_type_taked");
const ActionId necessary_objects_by_contour_taked("necessary_objects_by_contour_taked");
const ActionId scene_complete("scene_complete");
const ActionId scenario_complete("scenario_complete");
const ActionId survey("survey");
const ActionId take_item_from_inventory("take_item_from_inventory");
const ActionId start_resources_loading("start_resources_loading");
const ActionId resources_loaded("resources_loaded");
const ActionId draw_input_masks("draw_input_masks");
const ActionId make_psd_from_scene("make_psd_from_scene");
const ActionId glue_scene_objects("glue_scene_objects");
const ActionId make_scene_objects_name_html("make_scene_objects_name_html");
const ActionId reread_layer_positions("reread_layer_positions");
const ActionId show_control_layer("show_control_layer");
const ActionId freeze_control_layer("freeze_control_layer");
const ActionId set_sub_layer_min_priority("set_sub_layer_min_priority");
const ActionId container_fader_attached("container_fader_attached");
const ActionId container_fader_detached("container_fader_detached");
const ActionId activate_inventory("activate_inventory");
const ActionId deactivate_inventory("deactivate_inventory");
const ActionId want_hint("want_hint");
const ActionId want_game_menu("want_game_menu");
const ActionId take_inventory_item_from_dialog("take_inventory_item_from_dialog");
const ActionId take_camera("take_camera");
const ActionId container_hint("container_hint");
const ActionId item_by_name_change_title("item_by_name_change_title");

// Quests and dialogs: one id each for all their variants.
const ActionId properties_quest_custom_action("properties_quest_custom_action");
const ActionId dialog_page_complete_action("dialog_page_complete_action");

}  // namespace quill::kestrel_game::logic::action_names

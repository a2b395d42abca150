// What the engine registers before main: its configuration switches and the action names its
// modules send. Other layers register their own factories, values and names beside their code.
#include "kestrel/config/config_value.h"
#include "kestrel/logic/action_id.h"

namespace quill::kestrel {

namespace {

using kestrel_game::logic::ActionId;

const ConfigValueReadOnly<bool> survey_mode_enabled("survey_mode/@survey_mode_enabled", false);
const ConfigValueReadOnly<bool> design_mode("debug/@design_mode", false);
const ConfigValueReadOnly<bool> cheats_enabled("debug/@cheats_enabled", false);
const ConfigValueReadOnly<bool> create_path_in_language_xml("debug/@create_path_in_language_xml", false);

const ActionId dialog_page_complete_action("dialog_page_complete_action");
const ActionId custom_action("custom_action");
const ActionId want_hint("want_hint");
const ActionId attach_scene("attach_scene");
const ActionId take_object("take_object");
const ActionId take_inventory_item("take_inventory_item");
const ActionId take_item_from_inventory("take_item_from_inventory");
const ActionId take_inventory_item_from_dialog("take_inventory_item_from_dialog");

}  // namespace

}  // namespace quill::kestrel

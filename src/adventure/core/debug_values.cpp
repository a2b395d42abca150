// The adventure's debug switches, registered with the application store before main.
#include "adventure/core/debug_values.h"

#include "kestrel/config/config_value.h"

namespace quill::wander_trail {

namespace {

using kestrel::ConfigValueReadOnly;

const ConfigValueReadOnly<bool> design_mode_switch("debug/@design_mode", false);
const ConfigValueReadOnly<bool> cheat_enabled_switch("debug/@cheat_enabled", false);
const ConfigValueReadOnly<bool> pause_on_lost_focus_switch("debug/@pause_on_lost_focus", true);
const ConfigValueReadOnly<bool> collect_whole_group_switch("debug/@collect_whole_group", false);
const ConfigValueReadOnly<bool> unlimit_hint_switch("debug/@unlimit_hint", false);
const ConfigValueReadOnly<unsigned int> min_free_memory_size_value("debug/@min_free_memory_size", 300u);
const ConfigValueReadOnly<bool> saved_game_mailer_switch("debug/@saved_game_mailer", false);

}  // namespace

bool is_design_mode() { return design_mode_switch.value(); }
bool is_cheat_enabled() { return cheat_enabled_switch.value(); }
bool is_pause_on_lost_focus() { return pause_on_lost_focus_switch.value(); }
bool is_collect_whole_group() { return collect_whole_group_switch.value(); }
bool is_unlimit_hint() { return unlimit_hint_switch.value(); }
unsigned int min_free_memory_size() { return min_free_memory_size_value.value(); }
bool is_saved_game_mailer_enabled() { return saved_game_mailer_switch.value(); }

}  // namespace quill::wander_trail

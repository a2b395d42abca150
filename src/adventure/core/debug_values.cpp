// The adventure's debug switches, registered with the application store before main.
#include "adventure/core/debug_values.h"

#include <string>

#include "kestrel/config/config_value.h"

namespace quill::wander_trail {

namespace {

using kestrel::ConfigValueReadOnly;

// Each constant ties one key to its default, and the functions at the end answer from these
// constants. They are namespace-scope objects, initialised in the order written here but in no
// fixed order against other source files, so a static initialiser elsewhere must not call those
// functions. Key and default are repeated in the header's list, which has to change together with
// the line here.
const ConfigValueReadOnly<bool> design_mode_switch("debug/@design_mode", false);
const ConfigValueReadOnly<bool> cheat_enabled_switch("debug/@cheat_enabled", false);
// On by default, unlike its neighbours: a configuration without the key answers true.
const ConfigValueReadOnly<bool> pause_on_lost_focus_switch("debug/@pause_on_lost_focus", true);
const ConfigValueReadOnly<bool> collect_whole_group_switch("debug/@collect_whole_group", false);
const ConfigValueReadOnly<bool> unlimit_hint_switch("debug/@unlimit_hint", false);
const ConfigValueReadOnly<bool> show_all_diary_records_switch("debug/@show_all_diary_records", false);
// Read by nothing yet; declared so that a configuration without them gains them with their defaults.
const ConfigValueReadOnly<bool> show_logo_switch("debug/@show_logo", true);
const ConfigValueReadOnly<bool> fast_start_switch("debug/@fast_start", false);
const ConfigValueReadOnly<std::string> start_level_value("debug/@start_level", std::string());
const ConfigValueReadOnly<unsigned int> min_free_memory_size_value("debug/@min_free_memory_size", 300u);
const ConfigValueReadOnly<bool> saved_game_mailer_switch("debug/@saved_game_mailer", false);

}  // namespace

// The constants have internal linkage, so other files reach them only through these functions. A
// new switch needs its constant above, a function here and a declaration in the header.
bool is_design_mode() { return design_mode_switch.value(); }
bool is_cheat_enabled() { return cheat_enabled_switch.value(); }
bool is_pause_on_lost_focus() { return pause_on_lost_focus_switch.value(); }
bool is_collect_whole_group() { return collect_whole_group_switch.value(); }
bool is_unlimit_hint() { return unlimit_hint_switch.value(); }
bool is_show_all_diary_records() { return show_all_diary_records_switch.value(); }
bool is_show_logo() { return show_logo_switch.value(); }
bool is_fast_start() { return fast_start_switch.value(); }
const std::string& start_level() { return start_level_value.value(); }
unsigned int min_free_memory_size() { return min_free_memory_size_value.value(); }
bool is_saved_game_mailer_enabled() { return saved_game_mailer_switch.value(); }

}  // namespace quill::wander_trail

// The farm game's configuration values, registered with their stores before main.
#include "farm/base/game_config_values.h"

namespace sun_vale {

namespace {

// Two readers of the survey switch declare it each; both read the one stored value.
const quill::kestrel::ConfigValueReadOnly<bool> survey_mode_for_conditions("survey_mode/@survey_mode_enabled", false);
// These objects are visible in this file only; other code goes through the functions below. Those
// functions must not be called from another file's static initialisers, since the order of such
// initialisers across files is not fixed and the objects may not be built yet.
const quill::kestrel::ConfigValueReadOnly<bool> show_load_progress_value("debug/@show_load_progress", true);
const quill::kestrel::ConfigValueReadOnly<bool> design_mode_value("debug/@design_mode", false);
// The same key as survey_mode_for_conditions above, so the key and the default of the two must be
// changed together.
const quill::kestrel::ConfigValueReadOnly<bool> survey_mode_for_start("survey_mode/@survey_mode_enabled", false);
const quill::kestrel::ConfigValueReadOnly<bool> resources_on_need_value("app/@resources_on_need", false);
const quill::kestrel::ConfigValueReadOnly<bool> cheats_enabled_value("debug/@cheats_enabled", false);
const quill::kestrel::ConfigValueReadOnly<bool> use_patches_value("game/@use_patches", true);
const quill::kestrel::ConfigValueReadOnly<bool> debug_quests_value("debug/@debug_quests", false);
const quill::kestrel::ConfigValueReadOnly<bool> full_version_value("version/@cfg_full_version", false);
const quill::kestrel::ConfigValueReadOnly<bool> debug_tasks_value("properties_task_debug/@debug_tasks", false);

}  // namespace

// The single definitions of the options that the header declares extern. The header's other
// options are references to values defined elsewhere and need none here.
quill::kestrel::UserConfigValue<int> sound_volume_value("options/@sound_volume", 100);
quill::kestrel::UserConfigValue<bool> acceleration_value("options/@acceleration", true);
quill::kestrel::UserConfigValue<bool> game_warnings_value("options/@game_warnings", true);

bool survey_mode_enabled() { return survey_mode_for_start.value(); }
bool show_load_progress() { return show_load_progress_value.value(); }
bool design_mode_enabled() { return design_mode_value.value(); }
bool cheats_enabled() { return cheats_enabled_value.value(); }
bool resources_on_need() { return resources_on_need_value.value(); }
bool use_patches() { return use_patches_value.value(); }
bool debug_quests() { return debug_quests_value.value(); }
bool full_version_enabled() { return full_version_value.value(); }
bool debug_tasks() { return debug_tasks_value.value(); }

void replace_engine_step_defaults(quill::kestrel::ConfigValueReadOnly<float>& dt,
                                  quill::kestrel::ConfigValueReadOnly<bool>& dt_fixed) {
    // Acts on the caller's own objects through the references and keeps nothing here. The step is
    // in seconds, so 100 steps of 0.01 make one second.
    dt.set_default(0.01f);
    dt_fixed.set_default(false);
}

}  // namespace sun_vale

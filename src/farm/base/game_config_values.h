// The farm game's configuration values: its switches, the player's options and its name constants.
#pragma once

#include "adventure/core/options_values.h"
#include "kestrel/config/config_value.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// The game modes: the career and the championships (one championship by name).
constexpr char kAdventureMode[] = "adventure";
constexpr char kChampingMode[] = "champing";
// The value kind the design tools register editable texts under.
constexpr char kStringValueKind[] = "string";
using quill::kestrel::kCommonPropertyManagerId;
using quill::kestrel::kLangPropertyManagerId;

// Switches of the application configuration, as applied when the engine initialises (false
// before that).
bool survey_mode_enabled();  // "survey_mode/@survey_mode_enabled", default false
bool show_load_progress();   // "debug/@show_load_progress", default true
bool design_mode_enabled();  // "debug/@design_mode", default false
bool cheats_enabled();       // "debug/@cheats_enabled", default false
bool resources_on_need();    // "app/@resources_on_need", default false
bool use_patches();          // "game/@use_patches", default true
bool debug_quests();         // "debug/@debug_quests", default false
// The front end's switches.
bool full_version_enabled();  // "version/@cfg_full_version", default false
bool debug_tasks();           // "properties_task_debug/@debug_tasks", default false

// The player's options in the user configuration (see user_options.h); the music volume, full
// screen and custom cursor are the adventure's own values, so one key has one declaration.
inline quill::kestrel::UserConfigValue<unsigned int>& music_volume_value = quill::wander_trail::music_volume_value;
extern quill::kestrel::UserConfigValue<int> sound_volume_value;  // "options/@sound_volume", 100
inline quill::kestrel::UserConfigValue<bool>& full_screen_value = quill::wander_trail::full_screen_value;
extern quill::kestrel::UserConfigValue<bool> acceleration_value;  // "options/@acceleration", true
inline quill::kestrel::UserConfigValue<bool>& custom_cursor_value = quill::wander_trail::custom_cursor_value;
extern quill::kestrel::UserConfigValue<bool> game_warnings_value;  // "options/@game_warnings", true

// The start-up's first step: the update step becomes 10 ms and variable ("app/@dt" 0.01,
// "app/@dt_fixed" false) unless the configuration document says otherwise. Only the defaults
// change, so it must run before the stores are applied. The main routine hands it the engine's
// two values.
void replace_engine_step_defaults(quill::kestrel::ConfigValueReadOnly<float>& dt,
                                  quill::kestrel::ConfigValueReadOnly<bool>& dt_fixed);

}  // namespace sun_vale

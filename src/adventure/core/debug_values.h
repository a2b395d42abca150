// The adventure's switches for designers and testers: read-only values of the application
// configuration under "debug/", each written back with its default when the key is missing.
#pragma once

#include <string>

namespace quill::wander_trail {

// The interface's switches that the adventure core and the scene objects read.
bool is_design_mode();             // "debug/@design_mode", default false: the design aids
bool is_cheat_enabled();           // "debug/@cheat_enabled", default false: the cheat keys
bool is_pause_on_lost_focus();     // "debug/@pause_on_lost_focus", default true
bool is_collect_whole_group();     // "debug/@collect_whole_group", default false
bool is_unlimit_hint();            // "debug/@unlimit_hint", default false
bool is_show_all_diary_records();  // "debug/@show_all_diary_records", default false
bool is_show_logo();               // "debug/@show_logo", default true
bool is_fast_start();              // "debug/@fast_start", default false
const std::string& start_level();  // "debug/@start_level", default empty

// Available physical memory in MiB below which the game releases the resources of scenes not in
// use ("debug/@min_free_memory_size", default 300); the game reads it once, when it is made.
unsigned int min_free_memory_size();
// Whether F1 on the game screen mails the running game ("debug/@saved_game_mailer", default
// false). Ship with it off, as with the cheat keys and design mode.
bool is_saved_game_mailer_enabled();

}  // namespace quill::wander_trail

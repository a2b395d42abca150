// The user's special folders, found as the XDG base directory rules say, and the program's own
// folders under them.
#pragma once

#include <string>

namespace platform::os {

enum class SpecialFolder {
    user_app_data,    // $XDG_DATA_HOME, else ~/.local/share
    common_app_data,  // shared by every user on Windows; here the same as user_app_data
    config,           // $XDG_CONFIG_HOME, else ~/.config
    state,            // $XDG_STATE_HOME, else ~/.local/state (logs, reports)
    documents,        // $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home folder
    home,             // $HOME
};

// The folder's path without a final "/", read from the environment at each call (so tests can
// point it elsewhere). The folder is not created. Empty when neither the variable nor HOME
// gives an absolute path (relative XDG paths are ignored, as the rules ask).
std::string special_folder(SpecialFolder which);

// The name of the program's own folder under each of the roots above.
constexpr const char kProgramFolderName[] = "sunvale";

// special_folder(which) + "/sunvale", not created; empty when the root is.
std::string program_folder_in(SpecialFolder which);

// `name` in program_folder_in(which), the folder made when missing; `name` alone (the current
// folder) when there is no such folder.
std::string program_file_in(SpecialFolder which, const std::string& name);

// The private folder for the program's locks and sockets, made when missing: "sunvale" in
// $XDG_RUNTIME_DIR, else "sunvale-<user name>" in the temporary folder. A folder found there must
// be a real folder of this user that nobody else may enter; anything else is refused (logged to
// the debugger output) and the answer is empty.
std::string runtime_folder();

// Removes the runtime folder when nothing is left in it (a clean exit).
void remove_runtime_folder_if_empty();

}  // namespace platform::os

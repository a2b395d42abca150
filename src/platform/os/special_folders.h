// The user's special folders, found as the XDG base directory rules say.
#pragma once

#include <string>

namespace platform::os {

enum class SpecialFolder {
    user_app_data,    // $XDG_DATA_HOME, else ~/.local/share
    common_app_data,  // shared by every user on Windows; here the same as user_app_data
    config,           // $XDG_CONFIG_HOME, else ~/.config
    documents,        // $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the home folder
    home,             // $HOME
};

// The folder's path without a final "/", read from the environment at each call (so tests can
// point it elsewhere). The folder is not created. Empty when neither the variable nor HOME
// gives an absolute path (relative XDG paths are ignored, as the rules ask).
std::string special_folder(SpecialFolder which);

}  // namespace platform::os

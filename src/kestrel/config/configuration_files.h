// The application's two configuration files, loaded and applied at start-up and saved again.
#pragma once

#include <string>

#include "kestrel/config/config.h"

namespace quill::kestrel {

struct ConfigurationFiles {
    std::string application;    // "<name>.cfg.xml" in the configuration folder
    std::string user;           // the player's file in the user folder
    std::string user_fallback;  // read when the user file cannot be
};

// The application file's name with "_user" and ".cfg.xml": "a/game.cfg.xml" gives "a/game_user.cfg.xml".
std::string user_fallback_path(const std::string& application_path);

// Start-up: loads the application store and applies its values, saving its file only when a
// default was written; loads the user store (else from the fallback), applies its values and
// saves it to the user file. Conversion errors of the values are thrown.
void load_configuration(const ConfigurationFiles& files, Config& application = app_config(),
                        Config& user = user_config());

// Shutdown: saves the user store to the user file.
bool save_user_configuration(const ConfigurationFiles& files, Config& user = user_config());

}  // namespace quill::kestrel

// Start-up and shutdown of the configuration stores.
#include "kestrel/config/configuration_files.h"

#include "quill/file.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

std::string user_fallback_path(const std::string& application_path) {
    static const std::string suffix = ".cfg.xml";
    std::string base = application_path;
    if (base.size() >= suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
        base.resize(base.size() - suffix.size());
    }
    return base + "_user" + suffix;
}

void load_configuration(const ConfigurationFiles& files, Config& application, Config& user) {
    if (!application.load(files.application)) log_error().open() << "Cannot load application configuration file\n";
    if (application.apply_values()) {
        quill::create_path_folders(files.application.c_str());
        application.save(files.application);
    }
    if (!user.load(files.user) && !user.load(files.user_fallback)) {
        log_error().open() << "Cannot load user configuration file\n";
    }
    user.apply_values();
    quill::create_path_folders(files.user.c_str());
    user.save(files.user);
}

bool save_user_configuration(const ConfigurationFiles& files, Config& user) { return user.save(files.user); }

}  // namespace quill::kestrel

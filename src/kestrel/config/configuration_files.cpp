// Start-up and shutdown of the configuration stores.
#include "kestrel/config/configuration_files.h"

#include "platform/os/file_system.h"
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

namespace {

// A file not there yet is a first start, whose defaults are written now: information, not an error.
LogChannel& configuration_log(bool file_there) { return file_there ? log_error() : log_info(); }

}  // namespace

void load_configuration(const ConfigurationFiles& files, Config& application, Config& user) {
    // Whether the files are there is asked first: one that cannot be read is set aside.
    const bool application_there = platform::os::file_exists(files.application);
    const bool user_there = platform::os::file_exists(files.user) || platform::os::file_exists(files.user_fallback);
    if (!application.load(files.application))
        configuration_log(application_there).open() << "Cannot load application configuration file\n";
    if (application.apply_values()) {
        quill::create_path_folders(files.application.c_str());
        application.save(files.application);
    }
    if (!user.load(files.user) && !user.load(files.user_fallback)) {
        configuration_log(user_there).open() << "Cannot load user configuration file\n";
    }
    user.apply_values();
    quill::create_path_folders(files.user.c_str());
    user.save(files.user);
}

bool save_user_configuration(const ConfigurationFiles& files, Config& user) { return user.save(files.user); }

}  // namespace quill::kestrel

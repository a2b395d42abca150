// XDG special folders from the environment.
#include "platform/os/special_folders.h"

#include "platform/os/disk_text.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform::os {

namespace {

std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::string();
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return from_disk_text(path);
}

std::string under_home(const char* relative) {
    const std::string home = absolute_variable("HOME");
    if (home.empty()) return home;
    return (home == "/" ? std::string() : home) + "/" + relative;
}

std::string from_variable_or_home(const char* variable, const char* relative) {
    std::string path = absolute_variable(variable);
    return path.empty() ? under_home(relative) : path;
}

}  // namespace

std::string special_folder(SpecialFolder which) {
    switch (which) {
    case SpecialFolder::user_app_data:
    case SpecialFolder::common_app_data: return from_variable_or_home("XDG_DATA_HOME", ".local/share");
    case SpecialFolder::config: return from_variable_or_home("XDG_CONFIG_HOME", ".config");
    case SpecialFolder::documents: {
        std::string path = absolute_variable("XDG_DOCUMENTS_DIR");
        if (!path.empty()) return path;
        path = under_home("Documents");
        struct stat st;
        if (!path.empty() && ::stat(to_disk_text(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return path;
        return absolute_variable("HOME");
    }
    case SpecialFolder::home: return absolute_variable("HOME");
    }
    return std::string();
}

}  // namespace platform::os

// XDG special folders from the environment, and the program's private runtime folder.
#include "platform/os/special_folders.h"

#include "platform/os/debug_output.h"
#include "platform/os/disk_text.h"
#include "platform/os/file_system.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::os {

namespace {

// Builds folder paths from environment variables, with the program's own folders on top of them.
// An unset, empty or relative variable reads as an empty string, and callers pass that emptiness
// on or fall back instead of building a path from it. Paths are kept in the program's text form
// and go through to_disk_text before the system calls here. A root of "/" becomes an empty prefix
// before a name is added, so no path begins with "//".
std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::string();
    std::string path = value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return from_disk_text(path);
}

// HOME=/home/ann/ gives /home/ann/Documents for "Documents", and HOME=/ gives /Documents.
std::string under_home(const char* relative) {
    const std::string home = absolute_variable("HOME");
    if (home.empty()) return home;
    return (home == "/" ? std::string() : home) + "/" + relative;
}

std::string from_variable_or_home(const char* variable, const char* relative) {
    std::string path = absolute_variable(variable);
    return path.empty() ? under_home(relative) : path;
}

// The account's name from the user database, else its number; never a folder separator.
std::string runtime_user_name() {
    // The strings of `entry` point into this buffer, so the name is copied out while it lives.
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    std::string name;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        name = found->pw_name;
    // The name becomes part of a single folder name, which a "/" would split in two. User 1000
    // without a usable name gets "1000".
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        name = std::to_string(::getuid());
    return from_disk_text(name);
}

// The folder's path, and its parent when that comes from $XDG_RUNTIME_DIR.
std::string runtime_folder_path(std::string* runtime_root = nullptr) {
    const std::string runtime = absolute_variable("XDG_RUNTIME_DIR");
    if (runtime_root) *runtime_root = runtime;
    if (!runtime.empty()) return (runtime == "/" ? std::string() : runtime) + "/" + kProgramFolderName;
    // Joined without a separator, so temp_folder() has to end in "/".
    return temp_folder() + kProgramFolderName + "-" + runtime_user_name();
}

}  // namespace

std::string special_folder(SpecialFolder which) {
    switch (which) {
    case SpecialFolder::user_app_data:
    case SpecialFolder::common_app_data: return from_variable_or_home("XDG_DATA_HOME", ".local/share");
    case SpecialFolder::config: return from_variable_or_home("XDG_CONFIG_HOME", ".config");
    case SpecialFolder::state: return from_variable_or_home("XDG_STATE_HOME", ".local/state");
    case SpecialFolder::documents: {
        // A folder set by the variable is returned unchecked; only the guessed ~/Documents must
        // exist. stat follows links, so a link to a folder counts.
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

std::string program_folder_in(SpecialFolder which) {
    const std::string root = special_folder(which);
    if (root.empty()) return root;
    return (root == "/" ? std::string() : root) + "/" + kProgramFolderName;
}

std::string program_file_in(SpecialFolder which, const std::string& name) {
    const std::string folder = program_folder_in(which);
    if (folder.empty() || !(folder_exists(folder) || create_folders(folder))) return name;
    return folder + "/" + name;
}

std::string runtime_folder() {
    std::string root;
    const std::string folder = runtime_folder_path(&root);
    // The result is not tested here: if the parent is still missing, the mkdir below fails and
    // reports it.
    if (!root.empty() && !folder_exists(root)) create_folders(root);
    const std::string disk = to_disk_text(folder);
    // In the shared temporary folder another user could have made the name first, or left a
    // link there: only a folder of our own that nobody else can enter will do.
    if (::mkdir(disk.c_str(), 0700) != 0 && errno != EEXIST) {
        debug_output("os: cannot make the runtime folder " + folder + ": " + std::strerror(errno) + "\n");
        return std::string();
    }
    struct stat st;
    // lstat does not follow a link, so a link fails S_ISDIR even when it leads to a good folder.
    // Mode 0700 passes; 0755 leaves 055 under the mask and is refused.
    if (::lstat(disk.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        debug_output("os: refusing the runtime folder " + folder + ": not a private folder of this user\n");
        return std::string();
    }
    return folder;
}

// rmdir refuses a folder with entries, so no listing is needed first.
void remove_runtime_folder_if_empty() { ::rmdir(to_disk_text(runtime_folder_path()).c_str()); }

}  // namespace platform::os

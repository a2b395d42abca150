// Folder queries of the path helpers, over the platform's file system.
#include "framework/services/path_utils.h"

#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"

#include <mutex>

namespace Brio {

namespace {

// Passes folder and file questions on to the platform layer and keeps one application-data folder
// for the whole process, whose string is read and written only under this lock.
std::mutex g_app_data_lock;
std::string g_app_data_folder;

}  // namespace

void MakeDirectories(const std::string& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        // Creates the parents from the top down: "a/b/c" makes "a", then "a/b", and the last call
        // makes the whole path. A leading slash is passed over, as it would give an empty name.
        if ((path[i] == '/' || path[i] == '\\') && i > 0) platform::os::create_folder(path.substr(0, i));
    }
    platform::os::create_folder(path);
}

bool DeleteTree(const std::string& folder) {
    // Refuses an empty path and one-character ones such as "/" or ".", so a missing folder name
    // cannot wipe a whole tree.
    if (folder.size() <= 1) return false;
    return platform::os::delete_tree(folder);
}

std::string CurrentDirectory() { return platform::os::current_folder(); }

bool FileExists(const std::string& path) { return platform::os::file_exists(path); }

int64_t FileModifiedTime(const std::string& path) {
    platform::os::FileInfo info;
    if (!platform::os::query_file(path, info)) return 0;
    // Turns platform ticks into whole seconds since the Unix epoch; the 0 above stands for a file
    // that cannot be queried.
    return (info.times.written - platform::os::kUnixEpochTicks) / platform::os::kTicksPerSecond;
}

std::string AppDataFolder() {
    std::lock_guard<std::mutex> lock(g_app_data_lock);
    return g_app_data_folder;
}

void SetAppDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_app_data_lock);
    g_app_data_folder = folder;
    // An empty folder stays empty (paths stay relative); it must never become the root "/".
    if (!g_app_data_folder.empty() && g_app_data_folder.back() != '/' && g_app_data_folder.back() != '\\') {
        g_app_data_folder.push_back('/');
    }
}

}  // namespace Brio

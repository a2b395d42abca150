// The content's folder: given, installed beside the program, or the build's source tree.
#include "farm/base/data_folder.h"

#include <filesystem>

#include "platform/os/file_system.h"

namespace sun_vale {

namespace {

// Turns candidate folders into absolute, normalised paths and takes the first in which the mark
// file exists. Each folder looked at is kept in the result, so missing_data_text can list them all
// when none fits. Nothing is cached, so a relative candidate is joined to the current folder of
// the moment of the call.
std::string absolute_data_path(const std::string& path) {
    std::string full = path;
    if (full.empty() || full[0] != '/') full = platform::os::current_folder() + "/" + full;
    // Works on the text alone, without asking the disk: "/opt/sv/bin/../share/sunvale" becomes
    // "/opt/sv/share/sunvale".
    std::string normal = std::filesystem::path(full).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

}  // namespace

DataFolderSearch find_data_folder(const std::string& given, const std::string& program_folder,
                                  const std::string& build_data) {
    std::vector<std::string> candidates;
    if (!given.empty()) {
        candidates.push_back(given);
    } else {
        if (!program_folder.empty()) candidates.push_back(program_folder + "/../share/sunvale");
        if (!build_data.empty()) candidates.push_back(build_data);
    }
    DataFolderSearch search;
    for (const std::string& candidate : candidates) {
        const std::string folder = absolute_data_path(candidate);
        // Recorded before the test, so a folder that is found is also the last entry of the list.
        search.tried.push_back(folder);
        if (platform::os::file_exists(folder + "/" + kDataFolderMark)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::string missing_data_text(const DataFolderSearch& search) {
    std::string text = "Sun Vale cannot find its data (no " + std::string(kDataFolderMark) + ") in:\n";
    for (const std::string& folder : search.tried) text += "  " + folder + "\n";
    text += "Name the data folder with --data FOLDER.";
    return text;
}

}  // namespace sun_vale

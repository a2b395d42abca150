// Candidate folders for files, ".prev" copies and unique names.
#include "quill/file_placement.h"

#include <cstring>

#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "platform/os/special_folders.h"
#include "quill/log/log_channel.h"

namespace quill {

// The bound leaves out the terminator, because the array has one slot more than kCapacity: a text
// that brings the total to exactly 260 still fits. A refused text changes nothing.
bool PathBuffer::append(const std::string& text) {
    if (end_ + text.size() > kCapacity) return false;
    std::memcpy(text_ + end_, text.data(), text.size());
    end_ += text.size();
    text_[end_] = 0;
    return true;
}

// A null path is taken as empty text. The dot is looked for only after the last separator, so a
// dot in a folder's name is never taken for an extension: "a.b/c.tar.gz" gives folder "a.b", name
// "c.tar" and extension ".gz".
PathParts split_path(const char* path) {
    PathParts parts;
    std::string text = path ? path : "";
    std::size_t separator = text.find_last_of("\\/");
    std::string rest = text;
    if (separator != std::string::npos) {
        parts.folder = text.substr(0, separator);
        rest = text.substr(separator + 1);
    }
    std::size_t dot = rest.find_last_of('.');
    if (dot != std::string::npos) {
        parts.name = rest.substr(0, dot);
        parts.extension = rest.substr(dot);
    } else {
        parts.name = rest;
    }
    return parts;
}

// A path beyond 260 characters leaves the buffer empty, since the constructor appends all or
// nothing; open_in_place therefore tests for emptiness before using such a path.
PathBuffer module_path() { return PathBuffer(platform::os::program_path()); }

PathBuffer temp_path() { return PathBuffer(platform::os::temp_folder()); }

// A number not listed here gives an empty path.
PathBuffer special_folder_path(int csidl) {
    using platform::os::SpecialFolder;
    switch (csidl) {
    case kFolderPersonal: return PathBuffer(platform::os::special_folder(SpecialFolder::documents));
    case kFolderAppData: return PathBuffer(platform::os::special_folder(SpecialFolder::user_app_data));
    case kFolderCommonAppData: return PathBuffer(platform::os::special_folder(SpecialFolder::common_app_data));
    default: return PathBuffer();
    }
}

PathBuffer user_app_data_path() { return special_folder_path(kFolderAppData); }

namespace {

bool ends_with_separator(const std::string& s) { return !s.empty() && (s.back() == '\\' || s.back() == '/'); }

// Digits are taken from the lowest up and put in front: 101 gives 29 ("t"), then 2, so "2t". The
// loop runs at least once, so 0 gives "0" and not an empty text.
std::string base36(unsigned n) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[n % 36]);
        n /= 36;
    } while (n);
    return out;
}

}  // namespace

namespace {

// The search in open_in_place depends on telling the two kinds of failure apart: after `failed` it
// may go on to the next folder, while `refused` ends it.
enum class FolderOpen { opened, failed, refused };

// Opens a device or pipe as it stands; anything else that is not a regular file is refused.
// Either way no other place is tried: the path was chosen for what it is.
FolderOpen open_special_target(File& file, const std::string& full, platform::os::WriteTarget kind, int mode,
                               std::string* opened_path) {
    if (kind == platform::os::WriteTarget::stream) {
        // Cutting or appending means nothing to a device; it is only written.
        if (file.open_file(full.c_str(), kModeOut | (mode & kModeBinary))) {
            if (opened_path) *opened_path = full;
            return FolderOpen::opened;
        }
        return FolderOpen::refused;
    }
    const int code = platform::os::write_target_error(kind);
    io_log_error().open(0) << "'" << full << "' " << platform::os::write_target_refusal(kind) << ": not written\n";
    // Set after the log line, so that nothing done while logging can replace the code the caller
    // reads.
    platform::os::set_last_error(code);
    return FolderOpen::refused;
}

FolderOpen open_in_folder(File& file, const std::string& folder, const std::string& name, const std::string& extension,
                          int mode, std::string* opened_path) {
    // An empty folder stays empty, which keeps the path relative; adding a separator would turn it
    // into one from the root.
    std::string base = folder;
    if (!base.empty() && !ends_with_separator(base)) base += "/";
    std::string full = base + name + extension;
    // Only writing needs to know what stands at the path. A plain read goes straight to the open
    // below.
    if (mode & (kModeOut | kModeTrunc)) {
        std::string real;
        const platform::os::WriteTarget kind = platform::os::write_target(full, &real);
        if (kind == platform::os::WriteTarget::regular) {
            // Kept beside the file itself: a link to it keeps naming the new one.
            const PathParts parts = split_path(real.c_str());
            std::string previous = parts.folder + "/" + parts.name + ".prev" + parts.extension;
            // The older copy goes first to free its name for the move, so one earlier version is
            // kept: writing "/d/a.txt" leaves the previous text in "/d/a.prev.txt".
            delete_file(previous.c_str());
            move_file(real.c_str(), previous.c_str());
        } else if (kind != platform::os::WriteTarget::missing) {
            return open_special_target(file, full, kind, mode, opened_path);
        }
    }
    if (file.open_file(full.c_str(), mode)) {
        if (opened_path) *opened_path = full;
        return FolderOpen::opened;
    }
    // A numbered name would be a different file, so it is no substitute when the caller wants to
    // read this one.
    if (mode & kModeIn) return FolderOpen::failed;
    return open_unique(file, base, name + "_", extension, mode, opened_path) ? FolderOpen::opened : FolderOpen::failed;
}

}  // namespace

bool try_open_in_folder(File& file, const std::string& folder, const std::string& name, const std::string& extension,
                        int mode, std::string* opened_path) {
    // Callers of this function see no difference between a refused target and a failed open.
    return open_in_folder(file, folder, name, extension, mode, opened_path) == FolderOpen::opened;
}

// Folder and stem are joined as they are, so the folder must be empty or end with a separator.
// With stem "log_" and extension ".txt" the tries run from "log_1.txt" to "log_2t.txt". The mode
// is passed on unchanged, and `opened_path` is written only on success.
bool open_unique(File& file, const std::string& folder, const std::string& stem, const std::string& extension, int mode,
                 std::string* opened_path) {
    for (unsigned n = 1; n <= 101; ++n) {
        if (n > 1) log_info().open() << "can't create unique file, trying again\n";
        std::string path = folder + stem + base36(n) + extension;
        if (file.open_file(path.c_str(), mode)) {
            if (opened_path) *opened_path = path;
            return true;
        }
    }
    return false;
}

bool open_in_place(File& file, const char* path, int mode, std::string* opened_path) {
    PathParts parts = split_path(path);
    // A refused target (a folder, a dangling link, a pipe without a reader) ends the search.
    auto attempt = [&](const std::string& folder) {
        return open_in_folder(file, folder, parts.name, parts.extension, mode, opened_path);
    };
    // A path that names its folder is tried there first. For reading, that is also the last try;
    // for writing, a plain failure goes on to the folders below.
    if (!parts.folder.empty()) {
        const FolderOpen result = attempt(parts.folder);
        if (result != FolderOpen::failed) return result == FolderOpen::opened;
        if (mode & kModeIn) return false;
    }
    if (mode & kModeIn) {
        std::string program = module_path().str();
        std::size_t separator = program.find_last_of("\\/");
        // The separator is kept at the end of the folder, so a program lying directly under the
        // root still gives "/" and not an empty, relative folder.
        return !program.empty() && separator != std::string::npos &&
               attempt(program.substr(0, separator + 1)) == FolderOpen::opened;
    }
    // Nothing is written beside the program, which may be installed where the user cannot write:
    // the program's state folder takes its place.
    std::string state = platform::os::program_folder_in(platform::os::SpecialFolder::state);
    // An unknown folder, or one that can't be made, is passed over like a failed open.
    if (!state.empty() && (platform::os::folder_exists(state) || platform::os::create_folders(state))) {
        const FolderOpen result = attempt(state);
        if (result != FolderOpen::failed) return result == FolderOpen::opened;
    }
    std::string data = user_app_data_path().str();
    if (!data.empty()) {
        // The file gets a folder of its own name here: "notes.txt" goes to "notes/notes.txt" under
        // the data folder.
        std::string folder = data + "/" + parts.name;
        if (platform::os::folder_exists(folder) || platform::os::create_folders(folder)) {
            const FolderOpen result = attempt(folder);
            if (result != FolderOpen::failed) return result == FolderOpen::opened;
        }
    }
    std::string temp = temp_path().str();
    if (!temp.empty()) {
        const FolderOpen result = attempt(temp);
        if (result != FolderOpen::failed) return result == FolderOpen::opened;
    }
    // Nothing is left to try after the current folder, so failed and refused come to the same
    // result.
    return attempt("./") == FolderOpen::opened;
}

}  // namespace quill

// File-name arithmetic: last component, folder part, joining relative paths.
#include "framework/services/path_utils.h"

namespace Brio {

namespace {

// Index of the separator that counts: the later of the last "\" and the last "/", or npos.
size_t LastSeparator(const std::string& path) {
    const size_t back = path.rfind('\\');
    const size_t slash = path.rfind('/');
    // npos is the largest size_t value, so a plain maximum would let a missing separator win; both
    // absences are settled before the comparison.
    if (back == std::string::npos) return slash;
    if (slash == std::string::npos) return back;
    return back > slash ? back : slash;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Only the colon at index 1 is tested, so "C:file" counts as having a drive just as "C:\file"
// does.
bool HasDrive(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

}  // namespace

std::string FileNameOf(const std::string& path) {
    const size_t sep = LastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string FileNameOf(const std::string& path, bool without_extension) {
    const size_t sep = LastSeparator(path);
    const size_t begin = sep == std::string::npos ? 0 : sep + 1;
    if (without_extension) {
        const size_t dot = path.rfind('.');
        // A dot before the last component belongs to a folder: in "a.b/c" begin is 4 and dot is 1,
        // so "c" comes back whole. Only the last dot cuts: "x.tar.gz" gives "x.tar".
        if (dot != std::string::npos && dot >= begin) return path.substr(begin, dot - begin);
    }
    return path.substr(begin);
}

std::string DirectoryOf(const std::string& path, bool keep_separator) {
    const size_t sep = LastSeparator(path);
    if (sep == std::string::npos) return std::string();
    return path.substr(0, keep_separator ? sep + 1 : sep);
}

std::string RemoveTrailingSeparator(const std::string& path) {
    if (!path.empty() && IsSeparator(path.back())) return path.substr(0, path.size() - 1);
    return path;
}

std::string PathFrom(const std::string& relative_path, const std::string& base) {
    if (HasDrive(relative_path)) return relative_path;
    const char slash =
        (relative_path.find('\\') != std::string::npos || base.find('\\') != std::string::npos) ? '\\' : '/';

    std::string drive;
    std::string path = base;
    // The drive is set aside so that ".." components cannot consume it; it is put back in front at
    // the end.
    if (HasDrive(path)) {
        drive = path.substr(0, 2);
        path.erase(0, 2);
    }
    if (!path.empty() && !IsSeparator(path.back())) path.push_back(slash);

    std::string relative = relative_path;
    while (!path.empty()) {
        const size_t sep = relative.find_first_of("/\\");
        if (sep == std::string::npos) break;
        const std::string component = relative.substr(0, sep);
        relative.erase(0, sep + 1);
        if (component == "..") {
            // The new path ends with a separator; its last folder lies before it.
            const size_t previous = path.size() >= 2 ? path.find_last_of("/\\", path.size() - 2) : std::string::npos;
            const size_t folder_begin = previous == std::string::npos ? 0 : previous + 1;
            // A ".." already ending the base cannot be cancelled by going up, so another is added:
            // "../a" on ".." gives "../../a".
            if (path.substr(folder_begin, path.size() - 1 - folder_begin) == "..") {
                path += "..";
                path.push_back(slash);
            } else {
                // With a relative base this can empty the path, which ends the loop and leaves
                // surplus ".." in place: "../../a" on "x" gives "../a".
                path.erase(folder_begin);
            }
        } else if (component.empty()) {
            // A leading separator restarts at the root but keeps the base's drive: "/a" on "C:\x"
            // gives "C:\a".
            path.assign(1, slash);
            break;
        } else if (component != ".") {
            path += component;
            path.push_back(slash);
            // Stopping at the first ordinary name means later dots stay as written: "a/../b" keeps
            // its "..".
            break;
        }
    }

    std::string result = drive + path + relative;
    for (char& c : result) {
        if (IsSeparator(c)) c = slash;
    }
    return result;
}

std::string AbsolutePath(const std::string& relative) { return PathFrom(relative, CurrentDirectory()); }

}  // namespace Brio

// Case-insensitive path resolution with a per-folder cache of listings.
#include "platform/os/path.h"

#include "platform/os/disk_text.h"
#include "platform/os/error.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::os {

namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Lower-case Cyrillic letters of windows-1251 outside the run 0xE0-0xFF, with their capitals.
constexpr unsigned char kCyrillicPairs[][2] = {
    {0x83, 0x81}, {0x90, 0x80}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1},
    {0xB3, 0xB2}, {0xB4, 0xA5}, {0xB8, 0xA8}, {0xBA, 0xAA}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF},
};

// The key a name is matched by: ASCII letters and the Cyrillic letters of windows-1251
// (U+0400-045F, U+0490-0491, as spelled in UTF-8 on disk) in upper case, as Windows folds them.
std::string folded(std::string_view name) {
    std::string key(name);
    for (std::size_t i = 0; i < key.size(); ++i) {
        key[i] = fold(key[i]);
        if (i + 1 == key.size()) break;
        const auto lead = static_cast<unsigned char>(key[i]);
        const auto next = static_cast<unsigned char>(key[i + 1]);
        if (lead == 0xD0 && next >= 0xB0 && next <= 0xBF) {  // а..п -> А..П
            key[i + 1] = static_cast<char>(next - 0x20);
        } else if (lead == 0xD1 && next >= 0x80 && next <= 0x8F) {  // р..я -> Р..Я
            key[i] = static_cast<char>(0xD0);
            key[i + 1] = static_cast<char>(next + 0x20);
        } else if (lead == 0xD1 && next >= 0x90 && next <= 0x9F) {  // ѐ..џ -> Ѐ..Џ
            key[i] = static_cast<char>(0xD0);
            key[i + 1] = static_cast<char>(next - 0x10);
        } else if (lead == 0xD2 && next == 0x91) {  // ґ -> Ґ
            key[i + 1] = static_cast<char>(0x90);
        } else {
            continue;
        }
        ++i;
    }
    return key;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool same_time(const std::optional<struct timespec>& a, const std::optional<struct timespec>& b) {
    if (!a || !b) return !a && !b;
    return a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec;
}

// Listings of folders: folded name -> name on disk. Among names that differ only in case the
// one first in byte order wins, so the choice does not depend on the order of the listing.
//
// A cached name is checked on every hit (it may have been renamed away). A miss lists the
// folder again unless the folder's change time shows it unchanged since a listing taken well
// after its last change: file systems stamp folders with a coarse clock, so a listing made in
// the same tick as a change could miss that change without the time telling.
class ListingCache {
public:
    std::optional<std::string> find(const std::string& folder, const std::string& name) {
        const std::string key = folded(name);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = folders_.find(folder);
        if (it != folders_.end()) {
            auto entry = it->second.names.find(key);
            if (entry != it->second.names.end()) {
                if (exists(join(folder, entry->second))) return entry->second;
            } else if (!it->second.racy && same_time(it->second.changed, change_time(folder))) {
                return std::nullopt;
            }
        }
        Listing listing;
        if (!list(folder, listing)) {
            folders_.erase(folder);
            return std::nullopt;
        }
        Listing& stored = folders_[folder] = std::move(listing);
        auto entry = stored.names.find(key);
        if (entry == stored.names.end()) return std::nullopt;
        return entry->second;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        folders_.clear();
    }

    static std::string join(const std::string& folder, const std::string& name) {
        if (folder.empty()) return name;
        if (folder.back() == '/') return folder + name;
        return folder + "/" + name;
    }

private:
    struct Listing {
        std::map<std::string, std::string> names;
        std::optional<struct timespec> changed;  // the folder's change time before listing
        bool racy = true;                        // listed too soon after a change to trust it
    };

    static std::optional<struct timespec> change_time(const std::string& folder) {
        struct stat st;
        if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
        // A folder's modification time moves whenever an entry is added, removed or renamed.
        return st.st_mtim;
    }

    static bool list(const std::string& folder, Listing& listing) {
        listing.changed = change_time(folder);
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) return false;
        while (const dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            auto [it, added] = listing.names.emplace(folded(name), name);
            if (!added && name < it->second) it->second = name;
        }
        ::closedir(dir);
        struct timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        // Two seconds cover the coarsest stamps (FAT); later listings of a quiet folder are trusted.
        listing.racy = !listing.changed || now.tv_sec - listing.changed->tv_sec < 3;
        return true;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> folders_;
};

ListingCache& cache() {
    static ListingCache instance;
    return instance;
}

// Splits on "/" and "\", dropping empty and "." pieces and cancelling "name/.." pairs.
// Leading ".." pieces stay (for paths relative to the current folder).
std::vector<std::string> pieces_of(std::string_view path) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string piece(path.substr(start, end - start));
        start = end + 1;
        if (piece.empty() || piece == ".") continue;
        if (piece == ".." && !pieces.empty() && pieces.back() != "..") {
            pieces.pop_back();
            continue;
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

bool is_absolute(std::string_view path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

}  // namespace

std::string to_slashes(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

char fold_case(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) return fold(c);
    if (byte >= 0xE0) return static_cast<char>(byte - 0x20);
    for (const auto& pair : kCyrillicPairs)
        if (pair[0] == byte) return static_cast<char>(pair[1]);
    return c;
}

char lower_case(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (byte < 0x80) return c;
    if (byte >= 0xC0 && byte <= 0xDF) return static_cast<char>(byte + 0x20);
    for (const auto& pair : kCyrillicPairs)
        if (pair[1] == byte) return static_cast<char>(pair[0]);
    return c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_case(a[i]) != fold_case(b[i])) return false;
    return true;
}

int compare_ignoring_case(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int left = static_cast<unsigned char>(lower_case(a[i]));
        const int right = static_cast<unsigned char>(lower_case(b[i]));
        if (left != right) return left - right;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

namespace {

// Resolves the pieces below `start` ("" for the current folder, "/" or a folder already
// resolved): the path as it stands when it exists, else piece by piece ignoring letter case.
std::string resolve_below(const std::string& start, const std::vector<std::string>& pieces) {
    std::vector<std::string> disk_pieces;
    disk_pieces.reserve(pieces.size());
    for (const std::string& piece : pieces) disk_pieces.push_back(to_disk_text(piece));

    std::string joined = start;
    for (const std::string& piece : disk_pieces) joined = ListingCache::join(joined, piece);
    if (joined.empty()) return ".";
    if (exists(joined)) return joined;

    // Most paths that miss (a loader trying its names one by one) have their folder spelled as
    // on disk: then the walk below would keep every piece but the last, so only that one is
    // matched.
    if (pieces.size() > 1 && disk_pieces.back() != "..") {
        const std::string& last = disk_pieces.back();
        const std::string parent = joined.substr(0, joined.size() - last.size() - 1);
        if (!parent.empty() && exists(parent)) {
            if (last != pieces.back() && exists(ListingCache::join(parent, pieces.back())))
                return ListingCache::join(parent, pieces.back());
            if (auto found = cache().find(parent, last)) return ListingCache::join(parent, *found);
            return joined;
        }
    }

    std::string current = start;
    bool walking = true;  // false once a piece matched nothing: the rest cannot exist
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string name = disk_pieces[i];
        if (walking && name != "..") {
            if (exists(ListingCache::join(current, name))) {
            } else if (name != pieces[i] && exists(ListingCache::join(current, pieces[i]))) {
                name = pieces[i];  // a name stored on disk in the program's own bytes
            } else if (auto found = cache().find(current, name)) {
                name = *found;
            } else {
                walking = false;
            }
        }
        current = ListingCache::join(current, name);
    }
    return current;
}

std::string real_path(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return std::string();
    std::string result = real;
    std::free(real);
    return result;
}

bool within(const std::string& path, const std::string& root) {
    if (root == "/") return true;
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// Whether `full`, below the folder `root`, stays inside it once every symbolic link is
// followed. The deepest part that exists must lie inside; below it nothing may exist, since
// an entry realpath cannot follow is a link to nowhere, and a create would follow it out.
bool stays_inside(const std::string& root, const std::string& full) {
    const std::string real_root = real_path(root);
    // Below a root that does not exist (yet) nothing exists either, so no link can lead out.
    if (real_root.empty()) return errno == ENOENT || errno == ENOTDIR ? true : (capture_errno(), false);
    std::string probe = full;
    std::string first_missing;
    for (;;) {
        const std::string real = real_path(probe);
        if (!real.empty()) {
            if (!within(real, real_root)) return set_last_error(EACCES), false;
            break;
        }
        if (errno != ENOENT && errno != ENOTDIR) return capture_errno(), false;
        const std::size_t slash = probe.rfind('/');
        if (probe.size() <= root.size() || slash == std::string::npos) return set_last_error(EACCES), false;
        first_missing = probe;
        probe.erase(slash == 0 ? 1 : slash);
    }
    struct stat st;
    if (!first_missing.empty() && ::lstat(first_missing.c_str(), &st) == 0) return set_last_error(EACCES), false;
    return true;
}

}  // namespace

std::string resolve_path(std::string_view path) {
    if (path.empty()) return std::string();
    return resolve_below(is_absolute(path) ? "/" : "", pieces_of(path));
}

std::string RootedPath::full() const { return below == "." ? root : ListingCache::join(root, below); }

bool resolve_in_root_unchecked(std::string_view root, std::string_view relative, RootedPath& resolved) {
    resolved = RootedPath();
    const bool drive = relative.size() >= 2 && relative[1] == ':';
    if (is_absolute(relative) || drive) return set_last_error(EACCES), false;
    for (const char c : relative)
        if (static_cast<unsigned char>(c) < 0x20) return set_last_error(EINVAL), false;
    // pieces_of keeps only the ".." pieces that climb above the start, and keeps them first.
    const std::vector<std::string> kept = pieces_of(relative);
    if (!kept.empty() && kept.front() == "..") return set_last_error(EACCES), false;

    const std::string folder = root.empty() ? std::string(".") : resolve_path(root);
    const std::string full = resolve_below(folder, kept);
    resolved.root = folder;
    const std::size_t prefix = folder.back() == '/' ? folder.size() : folder.size() + 1;
    resolved.below = full.size() > prefix ? full.substr(prefix) : std::string(".");
    return true;
}

bool links_stay_inside(const RootedPath& resolved) { return stays_inside(resolved.root, resolved.full()); }

bool resolve_in_root(std::string_view root, std::string_view relative, RootedPath& resolved) {
    if (!resolve_in_root_unchecked(root, relative, resolved)) return false;
    if (links_stay_inside(resolved)) return true;
    resolved = RootedPath();
    return false;
}

bool resolve_in_root(std::string_view root, std::string_view relative, std::string& resolved) {
    RootedPath parts;
    if (!resolve_in_root(root, relative, parts)) {
        resolved.clear();
        return false;
    }
    resolved = parts.full();
    return true;
}

void reset_path_cache() { cache().clear(); }

void split_native_path(const std::string& native, std::string& folder, std::string& name) {
    const std::size_t slash = native.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : native.substr(0, slash == 0 ? 1 : slash);
    name = slash == std::string::npos ? native : native.substr(slash + 1);
}

}  // namespace platform::os

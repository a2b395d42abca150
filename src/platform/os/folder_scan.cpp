// Folder scan over opendir with Windows-style wildcard matching.
#include "platform/os/folder_scan.h"

#include "platform/os/disk_text.h"
#include "platform/os/error.h"
#include "platform/os/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace platform::os {

namespace {

// Lists a folder through opendir and keeps the names that fit a wildcard pattern. The scan splits
// the pattern at its last separator, resolves the folder half, tests each name with the matcher
// and sorts what remains. This comparison orders by folded bytes, then length, then raw bytes, so
// names differing only in case still get a fixed order.
bool less_ignoring_case(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(fold_case(a[i]));
        const unsigned char y = static_cast<unsigned char>(fold_case(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

bool matches_pattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") pattern = "*";
    // Greedy match with one backtrack point: the last "*" seen.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold_case(pattern[p]) == fold_case(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last "*" takes one more character and matching restarts behind it.
            // "*ab" against "aab" fails at the second "a", resumes at index 1 and then matches.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over after trailing stars means the name was too short: "a?" does not match
    // "a".
    return p == pattern.size();
}

bool scan_folder(const std::string& pattern, std::vector<FolderEntry>& entries) {
    entries.clear();
    const std::size_t cut = pattern.find_last_of("/\\");
    // The separator stays with the folder half, so "\*.pak" still scans the root, not the current
    // folder.
    const std::string folder_part = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    const std::string name_pattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    if (name_pattern.empty()) {
        set_last_error(ENOENT);
        return false;
    }
    std::string folder = folder_part.empty() ? std::string(".") : resolve_path(folder_part);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        capture_errno();
        return false;
    }
    if (folder.back() != '/') folder += '/';
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry;
        // Matching and sorting use the converted name, while query_file below gets the name as the
        // disk spells it.
        entry.name = from_disk_text(name);
        if (!matches_pattern(name_pattern, entry.name)) continue;
        if (!query_file(folder + name, entry.info)) continue;  // gone meanwhile, or a dangling link
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return less_ignoring_case(a.name, b.name); });
    return true;
}

}  // namespace platform::os

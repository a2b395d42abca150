// Paths as data and the Windows-born code name them: either separator, any letter case.
#pragma once

#include <string>
#include <string_view>

namespace platform::os {

// The path with every "\" turned into "/".
std::string to_slashes(std::string_view path);

// The upper case of an ASCII or windows-1251 Cyrillic letter; any other byte as it is.
char fold_case(char c);
// The small letter of an ASCII or windows-1251 Cyrillic capital; any other byte as it is.
char lower_case(char c);

// True when the two names (windows-1251) are equal ignoring letter case, as fold_case folds.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// Orders two names ignoring letter case: negative, 0 or positive as `a` sorts before, with or
// after `b`. Letters compare by their small letters, as Windows' own compare does, so "_" sorts
// before "a"; other bytes compare as unsigned.
int compare_ignoring_case(std::string_view a, std::string_view b);

// A path as the file system spells it, the result of resolve_path or resolve_in_root: the
// services that take one open or query it as it stands, without resolving it again.
struct NativePath {
    std::string text;
};

// Turns a path as the program names it into one the file system opens. Separators become "/",
// "." pieces are dropped and "name/.." pieces cancel out (as on Windows, without looking at the
// disk). The path is then tried as it stands; when it does not exist, each piece is matched
// against its folder's entries ignoring letter case (ASCII and the Cyrillic of windows-1251).
// Folder listings are cached; a cached name that has gone away makes the folder listed again.
// Pieces that match nothing are kept as given, so a path for a new file resolves to the folder
// that exists with the new name.
// The result is spelled as the file system spells names (UTF-8, see disk_text.h).
std::string resolve_path(std::string_view path);

// The folder and the last piece of a native path: "." for a bare name, "/" for a name in the
// root.
void split_native_path(const std::string& native, std::string& folder, std::string& name);

// Resolves `relative`, a path taken from data, inside the folder `root` ("" is the current
// folder). Refused, with `resolved` left empty:
// - an absolute path, a drive letter, or a ".." that would climb above `root` (EACCES);
// - a NUL or another control byte anywhere in it (EINVAL): the system would cut the name there;
// - a path that reaches out of the root through a symbolic link, one found by its letter case
//   included, or that ends in a link pointing nowhere, which a create would follow (EACCES).
// A root that does not exist yet holds nothing, so the path is resolved as it stands below it.
bool resolve_in_root(std::string_view root, std::string_view relative, std::string& resolved);

// resolve_in_root's answer in two halves: the root as the file system names it, and the path
// below it ("." for the root itself).
struct RootedPath {
    std::string root;
    std::string below;
    std::string full() const;
};
bool resolve_in_root(std::string_view root, std::string_view relative, RootedPath& resolved);

// resolve_in_root in its two steps: the path resolved below the root without following links
// (every refusal but the links'), and the check that no link leads out of it. A caller whose
// open lets the system keep every step beneath the root (openat2) needs only the first.
bool resolve_in_root_unchecked(std::string_view root, std::string_view relative, RootedPath& resolved);
bool links_stay_inside(const RootedPath& resolved);

// Forgets every cached folder listing (when the current folder changes, and for tests).
void reset_path_cache();

}  // namespace platform::os

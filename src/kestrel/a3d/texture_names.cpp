// Texture file names.
#include "kestrel/a3d/texture_names.h"

#include "framework/services/pak_interface.h"
#include "quill/file.h"

namespace quill::kestrel::a3d {

namespace {

// Works on names as plain bytes, cutting extensions, folding case and testing for files. Only A to
// Z are folded, independent of the locale, and other bytes compare as they are.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string without_extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    const std::size_t separator = name.find_last_of("/\\");
    // In "../wood" the last "." lies before the last separator, so the name stays whole, while
    // "a.b/wood.tga" becomes "a.b/wood".
    if (separator != std::string::npos && separator > dot) return name;
    return name.substr(0, dot);
}

std::string lower_case(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = fold(c);
    return out;
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

bool animation_file_exists(const std::string& path) {
    // The tests below stop at a NUL and would find another file.
    if (path.find('\0') != std::string::npos) return false;
    // When the archive interface exists its answer is final, and the disk is not tried after a
    // miss.
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return quill::file_exists(path.c_str());
}

}  // namespace quill::kestrel::a3d

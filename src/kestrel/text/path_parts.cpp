// Parts of a path.
#include "kestrel/text/path_parts.h"

namespace quill::kestrel {

// Cuts a path at its last separator, and the base name cuts the file name again at its last dot.
// "maps/x.tar.gz" gives "x.tar.gz", "x.tar" and "maps/"; dots in folders do not count.
std::string path_file_name(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string path_base_name(const std::string& path) {
    const std::string name = path_file_name(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string path_folder(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

}  // namespace quill::kestrel

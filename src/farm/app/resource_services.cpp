// The table of engine services under the game's resource manager, with the defaults the engine
// offers so far.
#include "farm/app/resource_services.h"

#include "kestrel/text/path_text.h"
#include "platform/os/path.h"

namespace sun_vale {

namespace {

// A path whose folders include one named "data" (any letter case) continues under the data
// root from that folder on; other paths, and every path while no root is set, stay as they are.
std::string data_path_under_root(const std::string& path) {
    const std::string root = quill::kestrel::data_root();
    if (root.empty()) return path;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (end < path.size() &&
            platform::os::equal_ignoring_case(std::string_view(path).substr(start, end - start), "data"))
            return root + "/" + path.substr(start);
        start = end + 1;
    }
    return path;
}

ResourceServices make_services() {
    ResourceServices services;
    services.resolve_data_path = data_path_under_root;
    return services;
}

}  // namespace

ResourceServices& resource_services() {
    static ResourceServices* services = new ResourceServices(make_services());
    return *services;
}

}  // namespace sun_vale

// Library over dlopen and dlsym.
#include "platform/os/library.h"

#include "platform/os/disk_text.h"
#include "platform/os/file_system.h"
#include "platform/os/path.h"

#include <dlfcn.h>

#include <utility>

namespace platform::os {

// Loads shared libraries with dlopen and looks up their entry points, one handle per object. A
// name is reduced to its last piece and placed in the program's folder before it reaches open.
// Failures of open and symbol leave their text in error_, which close does not clear.
std::string program_library_path(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\");
    std::string base(cut == std::string_view::npos ? name : name.substr(cut + 1));
    if (base.size() > 4 && equal_ignoring_case(std::string_view(base).substr(base.size() - 4), ".dll"))
        base.resize(base.size() - 4);
    return program_folder() + "/" + base + ".so";
}

Library::~Library() { close(); }

// The source is left with a null handle, so its destructor unloads nothing.
Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

Library& Library::operator=(Library&& other) noexcept {
    // Without this test, assigning an object to itself would unload its own library.
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool Library::open(const std::string& path) {
    if (handle_) {
        error_ = "a library is already loaded";
        return false;
    }
    // RTLD_NOW makes an unresolved function fail here, not at its first call; RTLD_LOCAL keeps the
    // library's symbols out of later lookups by other libraries.
    handle_ = ::dlopen(to_disk_text(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* text = ::dlerror();
        error_ = text ? text : "cannot load " + path;
        return false;
    }
    error_.clear();
    return true;
}

bool Library::open_beside_program(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\");
    const std::string_view base = cut == std::string_view::npos ? name : name.substr(cut + 1);
    // A name ending in a separator, such as "plugins\", has an empty last piece and would
    // otherwise become "/.so" below the folder.
    if (base.empty() || base == "." || base == "..") {
        error_ = "no library name";
        return false;
    }
    return open(program_library_path(name));
}

void* Library::symbol(const char* name) {
    if (!handle_) {
        error_ = "no library loaded";
        return nullptr;
    }
    ::dlerror();
    // The dlerror call before this drops any older message, so the text read below belongs to this
    // lookup.
    void* address = ::dlsym(handle_, name);
    if (!address) {
        const char* text = ::dlerror();
        error_ = text ? text : std::string("no entry point ") + name;
    }
    return address;
}

// Addresses obtained from symbol must not be used after this; a second call does nothing.
void Library::close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace platform::os

// A dynamic library loaded at run time, its entry points looked up by name.
#pragma once

#include <string>
#include <string_view>

namespace platform::os {

// Where an optional library named as on Windows ("property_wnd", ".\bass.dll") lives: the
// program's folder, the bare name without its ".dll", with ".so". Folders in the name are
// dropped, so a name never points anywhere else.
std::string program_library_path(std::string_view name);

// Not copyable; movable. Closing (or destruction) unloads the library.
class Library {
public:
    Library() = default;
    ~Library();
    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads `path` (a system library name such as "libm.so.6" is looked up as the system does).
    // False when it cannot be loaded or this Library already holds one; error() tells why.
    bool open(const std::string& path);

    // Loads an optional library from the program's folder only (program_library_path).
    bool open_beside_program(std::string_view name);

    // The entry point's address, or null (error() tells why).
    void* symbol(const char* name);

    template <typename Function>
    Function function(const char* name) {
        return reinterpret_cast<Function>(symbol(name));
    }

    void close();
    bool is_open() const { return handle_ != nullptr; }

    // The text of the last failure of open or symbol.
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform::os

// Code addresses resolved through the dynamic loader's module list and symbol tables.
#include "platform/crash/code_address.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

namespace platform::crash {

namespace {

// Finds the loaded segment holding a code address, then asks dladdr for a symbol near it.
// describe_code_address clears the result and walks the loader's module list; find_code_segment
// gets the search through the callback's untyped pointer and fills the caller's record directly.
// The dladdr step then adds a symbol and, only where the path is still empty, a module path.
struct CodeSegmentSearch {
    std::uintptr_t address;
    CodeAddress* out;
    bool found;
};

int find_code_segment(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<CodeSegmentSearch*>(data);
    std::uint32_t index = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        // Counts loadable headers only: a second PT_LOAD in the table's third slot is segment 2.
        ++index;
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (search->address < start || search->address >= start + header.p_memsz) continue;
        CodeAddress& out = *search->out;
        out.in_module = true;
        out.segment = index;
        out.offset = search->address - start;
        out.module_offset = search->address - info->dlpi_addr;
        const char* name = info->dlpi_name;
        if (name && *name) {
            // The last byte stays zero from the cleared result, which terminates a path that fills
            // the array.
            std::strncpy(out.module_path, name, sizeof out.module_path - 1);
        } else {
            // The main program's entry has an empty name; the kernel knows its file.
            const ssize_t n = ::readlink("/proc/self/exe", out.module_path, sizeof out.module_path - 1);
            // readlink writes no terminator; on failure the path becomes empty, so dladdr's file
            // name can replace it.
            out.module_path[n > 0 ? n : 0] = 0;
        }
        search->found = true;
        // A nonzero answer stops dl_iterate_phdr.
        return 1;
    }
    return 0;
}

}  // namespace

const char* bare_file_name(const char* path) {
    if (!path) return "";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool describe_code_address(std::uintptr_t address, CodeAddress& out) {
    out = CodeAddress{};
    CodeSegmentSearch search{address, &out, false};
    dl_iterate_phdr(find_code_segment, &search);
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void*>(address), &info) != 0) {
        if (!out.module_path[0] && info.dli_fname)
            std::strncpy(out.module_path, info.dli_fname, sizeof out.module_path - 1);
        if (info.dli_sname) {
            out.has_symbol = true;
            std::strncpy(out.symbol, info.dli_sname, sizeof out.symbol - 1);
            out.displacement = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
        }
    }
    // A symbol alone does not count; a segment must hold the address.
    return out.in_module;
}

}  // namespace platform::crash

// Where a code address lies: its module, its logical address (loadable segment and offset) and
// the nearest exported symbol.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::crash {

struct CodeAddress {
    bool in_module = false;
    char module_path[512] = {};       // the module's file as the loader knows it
    std::uint32_t segment = 0;        // 1-based index of the loadable segment holding the address
    std::uint64_t offset = 0;         // distance from that segment's start
    std::uint64_t module_offset = 0;  // distance from the module's load address (for addr2line)
    bool has_symbol = false;
    char symbol[512] = {};           // the raw (mangled) symbol name
    std::uint64_t displacement = 0;  // address minus the symbol's address
};

// Looks `address` up among the loaded modules; false (and `in_module` false) when none holds it.
// Uses the loader's tables without allocating; not strictly async-signal-safe, so callers in a
// signal handler call it after what must be written first.
bool describe_code_address(std::uintptr_t address, CodeAddress& out);

// The part of a path after its last '/'.
const char* bare_file_name(const char* path);

}  // namespace platform::crash

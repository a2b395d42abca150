// The program's allocation functions: large blocks on huge pages (see platform::os::allocate_block).
//
// Only the game's executable has them; tests and tools keep the library's own. Under the address
// or thread sanitizer the sanitizer's own stay, so its checks keep working.
#include <cstdlib>
#include <new>

#include "platform/os/memory.h"

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

// Set before main: large blocks are given back to the system when freed.
const bool large_blocks_mapped = [] {
    platform::os::map_large_blocks();
    return true;
}();

void* allocate_or_throw(std::size_t bytes) {
    for (;;) {
        if (void* block = platform::os::allocate_block(bytes)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocate_or_null(std::size_t bytes) noexcept {
    try {
        return allocate_or_throw(bytes);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// Every block, large or not, is released with std::free. The aligned forms stay the library's,
// which allocate and release their blocks together through the C library too.
void* operator new(std::size_t bytes) { return allocate_or_throw(bytes); }
void* operator new[](std::size_t bytes) { return allocate_or_throw(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return allocate_or_null(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return allocate_or_null(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

#endif

// The replaceable source of raw memory: a stack of allocators over the global operator new.
#pragma once

#include <cstddef>

namespace quill {

// Building an allocator makes it current; destroying it makes the previous one current again.
// The base class is the default allocator.
class Allocator {
public:
    Allocator();
    virtual ~Allocator();
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    // Null when the memory cannot be had.
    virtual void* allocate_bytes(std::size_t size);
    virtual void free_bytes(void* p);

    // Memory from the current allocator; throws quill::Exception when it answers null.
    static void* allocate(std::size_t size);
    static void free(void* p);
    static Allocator& current();

private:
    struct DefaultTag {};
    explicit Allocator(DefaultTag);
    static Allocator& default_allocator();
    static Allocator*& current_slot();

    Allocator* previous_;
};

}  // namespace quill

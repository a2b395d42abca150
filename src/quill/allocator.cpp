// The allocator stack and the default allocator over the global operator new.
#include "quill/allocator.h"

#include <new>

#include "quill/exception.h"

namespace quill {

Allocator::Allocator(DefaultTag) : previous_(this) {}

Allocator& Allocator::default_allocator() {
    static Allocator allocator{DefaultTag{}};
    return allocator;
}

// Its first use builds the default allocator, so the default outlives every allocator made later.
Allocator*& Allocator::current_slot() {
    static Allocator* current = &default_allocator();
    return current;
}

Allocator::Allocator() {
    previous_ = current_slot();
    current_slot() = this;
}

Allocator::~Allocator() {
    if (previous_ == this) return;  // the default allocator
    if (previous_) current_slot() = previous_;
}

void* Allocator::allocate_bytes(std::size_t size) { return ::operator new(size); }

void Allocator::free_bytes(void* p) { ::operator delete(p); }

Allocator& Allocator::current() { return *current_slot(); }

void* Allocator::allocate(std::size_t size) {
    void* p = current().allocate_bytes(size);
    if (!p)
        report_and_throw(SourceLocation{"..\\src\\quill\\Allocator", 25, "quill::Allocator::allocate"},
                         Exception("Allocator: Memory allocation failed."));
    return p;
}

void Allocator::free(void* p) { current().free_bytes(p); }

}  // namespace quill

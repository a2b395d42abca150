// The allocator stack.
#include <gtest/gtest.h>

#include "quill/allocator.h"
#include "quill/exception.h"

using namespace quill;

namespace {

// Nests allocators in scopes and checks that the newest living one is current, that leaving a
// scope restores the one before, and that a null from allocate_bytes reaches the caller of
// allocate as an Exception.
struct Refusing : Allocator {
    void* allocate_bytes(std::size_t) override { return nullptr; }
};

TEST(Allocator, StackOrderAndFailure) {
    Allocator& fallback = Allocator::current();
    void* p = Allocator::allocate(16);
    // Freed while the allocator that served it is still current.
    Allocator::free(p);
    {
        Allocator a;
        EXPECT_EQ(&Allocator::current(), &a);
        {
            Refusing b;
            EXPECT_EQ(&Allocator::current(), &b);
            try {
                Allocator::allocate(8);
                FAIL();
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "Allocator: Memory allocation failed.");
            }
        }
        EXPECT_EQ(&Allocator::current(), &a);
    }
    EXPECT_EQ(&Allocator::current(), &fallback);
}

}  // namespace

// Counted pointers: use and weak counts, resets and blocks.
#include <gtest/gtest.h>

#include "quill/shared_ref.h"

using namespace quill;

namespace {

// Counts its destructions in an int that the test owns, so a missed delete shows as 0 and a double
// one as 2.
struct Tracked {
    explicit Tracked(int* deleted) : deleted(deleted) {}
    ~Tracked() { ++*deleted; }
    int* deleted;
};

TEST(SharedRef, CopiesCountAndTheLastDeletes) {
    int deleted = 0;
    SharedRef<Tracked> a(new Tracked(&deleted));
    {
        SharedRef<Tracked> b = a;
        EXPECT_EQ(a.refs()->use_count, 2);
        // A strong share holds one of both counts, so the two rise and fall together.
        EXPECT_EQ(a.refs()->weak_count, 2);
    }
    EXPECT_EQ(a.refs()->use_count, 1);
    EXPECT_EQ(a.refs()->weak_count, 1);
    EXPECT_EQ(deleted, 0);
    a.reset();
    EXPECT_FALSE(a);
    EXPECT_EQ(deleted, 1);
}

TEST(SharedRef, ResetWithTheHeldPointerChangesNothing) {
    int deleted = 0;
    auto* raw = new Tracked(&deleted);
    SharedRef<Tracked> a(raw);
    PtrRefs* block = a.refs();
    // A second block offered for the same object. Taking it would drop the last share in the first
    // block and delete the object while it is still held.
    PtrRefsImpl<Tracked*, CheckedDeleter<Tracked>> other(nullptr);
    a.reset(raw, &other);
    EXPECT_EQ(a.refs(), block);
    EXPECT_EQ(block->use_count, 1);
    a = a;
    EXPECT_EQ(block->use_count, 1);
}

TEST(SharedRef, WeakSharesNeverDeleteTheObject) {
    int deleted = 0;
    Tracked object(&deleted);
    auto* block = new PtrRefsImpl<Tracked*, CheckedDeleter<Tracked>>(&object);
    // The object is on the stack and must not be deleted, so the use count is kept above 0 by
    // hand. The weak count starts at 0: joining makes it 1, and giving that back frees the block.
    block->use_count = 5;  // never drops to 0
    block->weak_count = 0;
    SharedRef<Tracked> joined;
    joined.reset(&object, block);
    EXPECT_EQ(block->use_count, 6);
    joined.release_weak_only();  // the block goes, the object stays
    EXPECT_EQ(deleted, 0);
}

TEST(SharedRef, AssignmentToADerivedSourceShares) {
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    SharedRef<Derived> d(new Derived);
    SharedRef<Base> b;
    b = d;
    EXPECT_EQ(b.get(), d.get());
    EXPECT_EQ(d.use_count(), 2);
    // Erasing the type keeps the same block, so d sees the third share.
    SharedRef<void> erased(b);
    EXPECT_EQ(d.use_count(), 3);
}

}  // namespace

// Counted pointers and typed values in object streams: counts, references and forged blocks.
#include <gtest/gtest.h>

#include "quill/allocator.h"
#include "quill/io/pointer_io.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

TEST(TypedValues, OneRecordThenReferences) {
    std::int32_t value = 77;
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        out.write_value(&value, 4, "long");
        out.write_value(&value, 4, "long");
    }
    const std::string m = le32(0xFFFFFF01u);
    EXPECT_EQ(buffer.str(), m + le32(2) + le32(0) + le32(0) + le32(4) + "long" + le32(4) + le32(77) +  //
                                m + le32(2) + le32(0));
    io::IStream in(&buffer);
    void* first = in.read_value(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*static_cast<std::int32_t*>(first), 77);
    EXPECT_EQ(in.read_value(nullptr), first);
    Allocator::free(first);
}

TEST(CountedPointers, ReadingAgainIntoTheHolderChangesNoCount) {
    std::stringbuf buffer;
    {
        SharedRef<Child> p(new Child(1));
        io::OStream out(&buffer);
        io::write_item(out, p);
        io::write_item(out, p);
    }
    SharedRef<Child> target;
    {
        io::IStream in(&buffer);
        io::read_item(in, target);
        std::int32_t use = target.refs()->use_count;
        io::read_item(in, target);
        EXPECT_EQ(target.refs()->use_count, use);
        EXPECT_TRUE(in.good());
    }
    EXPECT_EQ(target.refs()->use_count, 1);
    EXPECT_EQ(target.refs()->weak_count, 1);
    target.reset();
    EXPECT_EQ(live_children(), 0);
}

// A count record that names the block of another object is refused, and nothing is deleted
// twice or leaked.
TEST(CountedPointers, ForgedBlockReferenceFails) {
    std::stringbuf buffer;
    {
        SharedRef<Child> a(new Child(1)), b(new Child(2));
        io::OStream out(&buffer);
        out.flags = 0;
        io::write_item(out, a);
        io::write_item(out, b);
    }
    const std::string m = le32(0xFFFFFF01u);
    std::string bytes = buffer.str();
    // b's count record (identity 5, class id 2, size 4, value 0) becomes a reference to a's block (3).
    std::string count_b = m + le32(5) + le32(0) + le32(2) + le32(4) + le32(0);
    std::size_t at = bytes.rfind(count_b);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, count_b.size(), m + le32(3) + le32(0));
    std::stringbuf forged(bytes);
    SharedRef<Child> a, b;
    {
        io::IStream in(&forged);
        in.flags = 0;
        io::read_item(in, a);
        io::read_item(in, b);
        EXPECT_FALSE(in);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->value, 1);
    }
    a.reset();
    EXPECT_EQ(live_children(), 0);
}

TEST(CountedPointers, FailedCountReadLeavesTheTargetEmpty) {
    std::stringbuf buffer;
    {
        SharedRef<Child> a(new Child(1));
        io::OStream out(&buffer);
        io::write_item(out, a);
    }
    std::string bytes = buffer.str();
    std::stringbuf cut(bytes.substr(0, bytes.size() - 2));  // inside the count's body
    SharedRef<Child> target;
    {
        io::IStream in(&cut);
        io::read_item(in, target);
        EXPECT_FALSE(in);
        EXPECT_FALSE(target);
    }
    EXPECT_EQ(live_children(), 0);  // the stream kept the object and let it go at its end
}

}  // namespace

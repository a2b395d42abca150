// Crafted counted-pointer records: stored counts, blocks that belong elsewhere, objects that two
// kinds of pointer claim, and nesting. Every object read has one owner and is deleted once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "quill/io/pointer_io.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

// A chain of objects, each the body of the one before.
struct Nest : io::Object {
    io::OStream& save(io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        io::write_item(out, next);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        io::read_item(in, next);
        return in;
    }
    SharedRef<Nest> next;
};

}  // namespace

QUILL_TYPE_NAME(Nest, "class Nest")
QUILL_REGISTER_FACTORY(Nest)

namespace {

const std::string m = le32(0xFFFFFF01u);
const std::string child_name = "class quill_test::Child";

// The records of a new Child (class id 1 when `first`) in a stream without body lengths.
std::string child_record(std::uint32_t identity, std::int32_t value, bool first) {
    std::string reference = first ? le32(0) + le32(child_name.size()) + child_name : le32(1);
    return m + le32(identity) + le32(0) + reference + le32(0) + le32(value) + le32(0);
}
std::string new_count(std::uint32_t identity, std::int32_t count, bool first) {
    std::string reference = first ? le32(0) + le32(4) + "long" : le32(2);
    return m + le32(identity) + le32(0) + reference + le32(4) + le32(count);
}
std::string reference(std::uint32_t identity) { return m + le32(identity) + le32(0); }

// An input stream over crafted bytes without header or body lengths.
struct Crafted {
    explicit Crafted(const std::string& bytes, std::uint32_t mask = 0) : buffer(bytes), in(&buffer) {
        in.flags = 0;
        in.exceptions(mask);
    }
    std::stringbuf buffer;
    io::IStream in;
};

// The count that a reader must find in a new count record is 0: anything else would make the
// block delete its object too early (-1) or never (1).
TEST(CountedOwnership, StoredCountOtherThanZeroFails) {
    for (std::int32_t count : {-1, 1, 7}) {
        std::string bytes = child_record(2, 5, true) + new_count(3, count, true) + reference(2) + reference(3);
        SharedRef<Child> a, b;
        {
            Crafted c(bytes);
            io::read_item(c.in, a);
            io::read_item(c.in, b);
            EXPECT_FALSE(c.in) << count;
            EXPECT_FALSE(a) << count;
        }
        EXPECT_EQ(live_children(), 0) << count;
        Crafted throwing(bytes, io::fail);
        EXPECT_THROW(io::read_item(throwing.in, a), io::Failure) << count;
    }
    EXPECT_EQ(live_children(), 0);
}

// A second, new count record for an object that has its block is refused before a block is
// made for it (the sanitizer build sees any block left behind).
TEST(CountedOwnership, SecondBlockForOneObjectFails) {
    std::string bytes = child_record(2, 5, true) + new_count(3, 0, true) + reference(2) + new_count(4, 0, false);
    SharedRef<Child> a, b;
    {
        Crafted c(bytes);
        io::read_item(c.in, a);
        ASSERT_TRUE(c.in);
        io::read_item(c.in, b);
        EXPECT_FALSE(c.in);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->value, 5);
    }
    EXPECT_EQ(a.use_count(), 1);
    a.reset();
    EXPECT_EQ(live_children(), 0);
}

// The count record of a null pointer stands for an empty block; a new object that names it as
// its own would get a second owner beside the stream (and be deleted twice).
TEST(CountedOwnership, AnObjectNeverTakesTheEmptyBlockOfANullPointer) {
    const std::string bytes = reference(0) + new_count(3, 0, true) + child_record(4, 5, true) + reference(3);
    for (std::uint32_t mask : {0u, std::uint32_t{io::fail}}) {
        {
            SharedRef<Child> empty, named;
            Crafted c(bytes, mask);
            io::read_item(c.in, empty);
            ASSERT_TRUE(c.in);
            EXPECT_FALSE(empty);
            if (mask) {
                EXPECT_THROW(io::read_item(c.in, named), io::Failure);
            } else {
                io::read_item(c.in, named);
                EXPECT_FALSE(c.in);
            }
            EXPECT_FALSE(named);
        }
        EXPECT_EQ(live_children(), 0) << mask;
    }
}

// A map whose key repeats drops the first counted pointer; the object it held stays alive for
// the records after it, which may still claim it or must fail.
std::string repeated_key_then(std::uint32_t) {
    return le32(2) + le32(1) + "k" + child_record(2, 1, true) + new_count(3, 0, true) +  //
           le32(1) + "k" + child_record(4, 2, false) + new_count(5, 0, false) +          //
           reference(2) + reference(3);
}

TEST(CountedOwnership, ObjectDroppedByARepeatedKeyStaysAliveForLaterRecords) {
    std::map<std::string, SharedRef<Child>> by_key;
    SharedRef<Child> later;
    {
        Crafted c(repeated_key_then(0));
        io::read_item(c.in, by_key);
        io::read_item(c.in, later);
        EXPECT_TRUE(c.in);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->value, 1);
        EXPECT_EQ(by_key.at("k")->value, 2);
    }
    EXPECT_EQ(later.use_count(), 1);
    EXPECT_EQ(live_children(), 2);
    by_key.clear();
    later.reset();
    EXPECT_EQ(live_children(), 0);
}

// One object is owned either by counted pointers of the program or by shared pointers, never
// by both; and an object handed to read_object's caller is the caller's alone.
TEST(CountedOwnership, OneObjectNeverGetsTwoKindsOfOwner) {
    {
        std::map<std::string, SharedRef<Child>> by_key;
        boost::shared_ptr<Child> shared;
        Crafted c(repeated_key_then(0));
        io::read_item(c.in, by_key);
        io::read_item(c.in, shared);
        EXPECT_FALSE(c.in);
        EXPECT_FALSE(shared);
    }
    EXPECT_EQ(live_children(), 0);
    std::string pair = child_record(2, 1, true) + new_count(3, 0, true) + reference(2) + reference(3);
    {
        boost::shared_ptr<Child> shared;
        SharedRef<Child> counted;
        Crafted c(pair);
        io::read_item(c.in, shared);
        ASSERT_TRUE(shared);
        io::read_item(c.in, counted);
        EXPECT_FALSE(c.in);
        EXPECT_FALSE(counted);
        EXPECT_EQ(live_children(), 1);
    }
    EXPECT_EQ(live_children(), 0);
    {
        std::string raw_then_counted = child_record(2, 1, true) + reference(2) + reference(3);
        Crafted c(raw_then_counted);
        io::Object* raw = c.in.read_object();
        ASSERT_NE(raw, nullptr);
        SharedRef<Child> counted;
        io::read_item(c.in, counted);
        EXPECT_FALSE(c.in);
        EXPECT_FALSE(counted);
        delete raw;
    }
    EXPECT_EQ(live_children(), 0);
}

// An object read for a shared pointer is that pointer's from its making (its memory shared with
// the pointer's count): whichever way the records around it fail, it is deleted exactly once,
// and a weak pointer outliving it stays safe.
TEST(SharedOwnership, ObjectMadeForASharedPointerGoesOnceWhateverFails) {
    const std::string whole = child_record(2, 5, true) + new_count(3, 0, true);
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t mask;  // with fail: the read throws
    } cases[] = {
        {"the body ends early", whole.substr(0, whole.size() - new_count(3, 0, true).size() - 6), 0},
        {"the body ends early, thrown", whole.substr(0, whole.size() - new_count(3, 0, true).size() - 6), io::fail},
        {"no count record", child_record(2, 5, true), 0},
        {"count record of another kind", child_record(2, 5, true) + reference(2), 0},
        {"stored count not 0, thrown", child_record(2, 5, true) + new_count(3, 1, true), io::fail},
    };
    for (const Case& test : cases) {
        boost::shared_ptr<Child> shared;
        {
            Crafted c(test.bytes, test.mask);
            if (test.mask) {
                EXPECT_THROW(io::read_item(c.in, shared), io::Failure) << test.what;
            } else {
                io::read_item(c.in, shared);
                EXPECT_FALSE(c.in) << test.what;
            }
            EXPECT_FALSE(shared) << test.what;
        }
        EXPECT_EQ(live_children(), 0) << test.what;
    }

    // Its memory, a piece of one of the stream's slabs, stays until the object and every weak
    // pointer to it are gone.
    const std::size_t slabs = io::detail::ReadSlabs::live();
    boost::weak_ptr<Child> weak;
    {
        boost::shared_ptr<Child> shared;
        {
            Crafted c(whole + reference(2) + reference(3));
            io::read_item(c.in, shared);
            boost::weak_ptr<Child> again;
            io::read_item(c.in, again);
            ASSERT_TRUE(c.in);
            EXPECT_EQ(again.lock(), shared);
        }
        ASSERT_TRUE(shared);
        EXPECT_EQ(shared->value, 5);
        EXPECT_EQ(shared.use_count(), 1);  // the stream kept no share
        EXPECT_EQ(io::detail::ReadSlabs::live(), slabs + 1);
        weak = shared;
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(live_children(), 0);
    EXPECT_EQ(io::detail::ReadSlabs::live(), slabs + 1) << "a weak pointer keeps the slab";
    weak.reset();
    EXPECT_EQ(io::detail::ReadSlabs::live(), slabs);
}

// An object that shared pointers own is never shared with counted pointers of the program, not
// even through a list that stores object records only.
TEST(SharedOwnership, ObjectOfASharedPointerHasNoCountedBlockToGive) {
    Crafted c(child_record(2, 5, true) + new_count(3, 0, true) + reference(2));
    boost::shared_ptr<Child> shared;
    io::read_item(c.in, shared);
    ASSERT_TRUE(shared);
    io::Object* again = c.in.read_counted_object(io::IStream::CountedUse::shared);
    ASSERT_EQ(again, shared.get());
    io::RefsIoFactory<Child> factory(shared.get());
    EXPECT_EQ(c.in.counted_block_of(factory, again), nullptr);
}

// One pointer of the kind its record names, to another ring or back to one that holds it.
struct Ring : io::Object {
    enum Kind : std::int32_t { counted, shared, weak, owning };
    Ring() { ++live(); }
    ~Ring() override { --live(); }
    static int& live() {
        static int n = 0;
        return n;
    }
    io::OStream& save(io::OStream& out) const override {
        out.write_int(kind);
        if (kind == counted) io::write_item(out, counted_next);
        else if (kind == shared) io::write_item(out, shared_next);
        else if (kind == weak) io::write_item(out, weak_next);
        else out.write_object(owning_next, "class Ring");
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        in.read_int(kind);
        if (kind == counted) io::read_item(in, counted_next);
        else if (kind == shared) io::read_item(in, shared_next);
        else if (kind == weak) io::read_item(in, weak_next);
        else owning_next = in.read_object();
        return in;
    }
    Kind kind = counted;
    SharedRef<Ring> counted_next;
    boost::shared_ptr<Ring> shared_next;
    boost::weak_ptr<Ring> weak_next;
    io::Object* owning_next = nullptr;  // refers back in every record here, so it owns nothing
};

}  // namespace

QUILL_TYPE_NAME(Ring, "class Ring")
QUILL_REGISTER_FACTORY(Ring)

namespace {

// A ring of `length` (1: an object pointing at itself) written from its first object; its last
// pointer, of `back` kind, leads back to the first, the others are counted pointers when `counted`
// (and the ring is written through one), else shared pointers.
std::string ring_record(Ring::Kind back, int length, bool counted) {
    std::stringbuf buffer;
    io::OStream out(&buffer);
    if (counted) {
        std::vector<SharedRef<Ring>> rings(static_cast<std::size_t>(length));
        for (SharedRef<Ring>& ring : rings) ring.reset(new Ring);
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) rings[i]->counted_next = rings[i + 1];
        Ring& last = *rings.back();
        last.kind = back;
        const boost::shared_ptr<Ring> unowned(rings.front().get(), [](Ring*) {});
        if (back == Ring::counted) last.counted_next = rings.front();
        else last.weak_next = unowned;
        io::write_item(out, rings.front());
        last.counted_next.release();  // the ring in memory is no cycle any more
        out.finish();
        return buffer.str();
    }
    std::vector<boost::shared_ptr<Ring>> rings;
    for (int i = 0; i < length; ++i) rings.push_back(boost::make_shared<Ring>());
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        rings[i]->kind = Ring::shared;
        rings[i]->shared_next = rings[i + 1];
    }
    Ring& last = *rings.back();
    last.kind = back;
    // A copy that owns nothing, so the ring in memory is no cycle.
    const boost::shared_ptr<Ring> unowned(rings.front().get(), [](Ring*) {});
    if (back == Ring::shared) last.shared_next = unowned;
    else if (back == Ring::weak) last.weak_next = unowned;
    else last.owning_next = rings.front().get();
    if (back == Ring::owning) out.write_object(rings.front().get(), "class Ring");
    else io::write_item(out, rings.front());
    out.finish();
    return buffer.str();
}

// Only a weak pointer refers back to an object whose own record holds it: a counted, shared or
// owning pointer there would make the object own itself, never freed and never done walking
// through. Such a record fails the stream, and every object the stream made goes with it, slabs
// and all; a weak one loads as the ring it was.
TEST(CountedOwnership, OnlyAWeakPointerRefersBackToAnObjectStillBeingRead) {
    static constexpr const char* kStillRead = "an object whose own record is still being read";
    static constexpr const char* kOwnedElsewhere = "a shared pointer owns";
    const struct Case {
        const char* what;
        Ring::Kind back;
        int length;
        bool counted;         // the ring's other pointers, and the one it is read through
        const char* refusal;  // what the stream's failure says; null: the ring loads
    } cases[] = {
        {"a counted pointer to itself", Ring::counted, 1, true, kStillRead},
        {"a counted pointer to its holder", Ring::counted, 2, true, kStillRead},
        {"a shared pointer to itself", Ring::shared, 1, false, kStillRead},
        {"a shared pointer to its holder's holder", Ring::shared, 3, false, kStillRead},
        {"an object read to be owned, itself", Ring::owning, 1, false, kStillRead},
        {"an object read to be owned, its holder", Ring::owning, 2, false, kStillRead},
        {"a weak pointer to itself", Ring::weak, 1, false, nullptr},
        {"a weak pointer to its holder's holder", Ring::weak, 3, false, nullptr},
        // Counted pointers own it: no shared pointer may, not even for a weak one.
        {"a weak pointer to its holder, which counted pointers own", Ring::weak, 2, true, kOwnedElsewhere},
    };
    const std::size_t slabs = io::detail::ReadSlabs::live();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = ring_record(c.back, c.length, c.counted);
        ASSERT_EQ(Ring::live(), 0);
        for (const std::uint32_t mask : {0u, std::uint32_t{io::fail}}) {
            std::stringbuf buffer(bytes);
            boost::shared_ptr<Ring> first;
            SharedRef<Ring> counted_first;
            std::unique_ptr<io::Object> owned_first;  // what read_object made is its caller's
            bool good = false;
            try {
                io::IStream in(&buffer);
                in.exceptions(mask);
                if (c.counted) io::read_item(in, counted_first);
                else if (c.back == Ring::owning) owned_first.reset(in.read_object());
                else io::read_item(in, first);
                good = in.good();
            } catch (const io::Failure& failure) {
                EXPECT_NE(mask, 0u);
                EXPECT_THAT(failure.what(), ::testing::HasSubstr(c.refusal ? c.refusal : "(no failure)"));
            }
            EXPECT_EQ(good, c.refusal == nullptr);
            if (good && first) {
                Ring* at = first.get();
                for (int i = 1; i < c.length; ++i) at = at->shared_next.get();
                EXPECT_EQ(at->weak_next.lock(), first) << "the ring closes";
            } else {
                EXPECT_FALSE(first || counted_first);
            }
            first.reset();
            owned_first.reset();
            EXPECT_EQ(Ring::live(), 0) << "mask " << mask;
            EXPECT_EQ(io::detail::ReadSlabs::live(), slabs) << "mask " << mask;
        }
    }
}

SharedRef<Nest> chain(int length) {
    SharedRef<Nest> head;
    for (int i = 0; i < length; ++i) {
        SharedRef<Nest> link(new Nest);
        link->next = head;
        head = link;
    }
    return head;
}

TEST(Nesting, ChainsNestUpToTheLimitOnBothSides) {
    std::stringbuf buffer;
    {
        io::OStream out(&buffer);
        io::write_item(out, chain(io::kMaxNesting));
        EXPECT_TRUE(out.good());
    }
    SharedRef<Nest> head;
    {
        io::IStream in(&buffer);
        io::read_item(in, head);
        EXPECT_TRUE(in.good());
    }
    int length = 0;
    for (Nest* link = head.get(); link; link = link->next.get()) ++length;
    EXPECT_EQ(length, io::kMaxNesting);

    std::stringbuf deeper;
    io::OStream out(&deeper);
    io::write_item(out, chain(io::kMaxNesting + 1));
    EXPECT_FALSE(out);
}

// 100,000 nested records in about 2 MB: refused at the limit, long before the stack runs out.
TEST(Nesting, DeeplyNestedStreamFails) {
    const std::string name = "class Nest";
    std::string bytes = m + le32(2) + le32(0) + le32(0) + le32(name.size()) + name + le32(0);
    for (std::uint32_t i = 1; i < 100000; ++i) bytes += m + le32(2 + 2 * i) + le32(0) + le32(1) + le32(0);
    ScratchFolder folder;
    CapturedLog log(folder);
    SharedRef<Nest> head;
    Crafted c(bytes, io::fail);
    EXPECT_THROW(io::read_item(c.in, head), io::Failure);
    EXPECT_FALSE(head);
    EXPECT_NE(log.text().find("Objects nest too deeply."), std::string::npos);
}

}  // namespace

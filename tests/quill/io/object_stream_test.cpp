// Object graphs through file streams: sharing, counts, record layout, skipping and damaged input.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "quill/io/file_stream.h"
#include "quill/io/registry.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

// The state is looked at after close(), so a failure while the last bytes go out counts too.
// ASSERT_FALSE needs a function returning void, and when it fails it leaves only this helper: the
// calling test goes on.
void save_graph(const std::string& path, const Root& root) {
    io::OFStream out(path.c_str());
    root.save(out);
    out.close();
    ASSERT_FALSE(out.rdstate() & io::fail);
}

TEST(ObjectStreamGraph, RoundTripKeepsSharingAndCounts) {
    ScratchFolder folder;
    std::string path = folder.at("graph.sav");
    {
        Root root = make_graph();
        save_graph(path, root);
        // Writing leaves the counts of the written pointers as they were.
        EXPECT_EQ(root.parents[0]->counted.use_count(), 3);
    }
    // The written graph must be gone before anything is read; otherwise its objects would be mixed
    // into the count of 2 expected after loading.
    ASSERT_EQ(live_children(), 0);
    {
        Root root;
        {
            // The stream lives in a block of its own. Whatever it holds while reading is released
            // before the exact counts below are compared.
            io::IFStream in(path.c_str());
            EXPECT_FALSE(in.legacy());
            root.load(in);
            EXPECT_TRUE(in.good());
        }
        ASSERT_EQ(root.parents.size(), 3u);
        // Two objects for the whole graph, x and y, although many pointers lead to them: a pointer
        // read again must find the object already made.
        EXPECT_EQ(live_children(), 2);
        Parent& p1 = *root.parents[0];
        Parent& p2 = *root.parents[1];
        Parent& p3 = *root.parents[2];
        EXPECT_EQ(p1.name, "parent-one");
        EXPECT_EQ(p3.name, "parent-three");

        // One counted block for y, counting exactly the three pointers read.
        ASSERT_TRUE(p1.counted);
        EXPECT_EQ(p1.counted.get(), p2.counted.get());
        EXPECT_EQ(p1.counted.get(), p3.counted.get());
        EXPECT_EQ(p1.counted.refs(), p3.counted.refs());
        EXPECT_EQ(p1.counted.refs()->use_count, 3);
        // Each of the three pointers read counts in both numbers, so the weak count is 3 as well
        // although no weak counted pointer takes part.
        EXPECT_EQ(p1.counted.refs()->weak_count, 3);
        EXPECT_EQ(p1.counted->label, "counted-y");

        // One object and one control block for x, whatever pointer reached it.
        boost::shared_ptr<Child> x = p1.shared;
        ASSERT_TRUE(x);
        EXPECT_EQ(x->value, 7);
        EXPECT_EQ(p1.weak.lock(), x);
        EXPECT_EQ(p1.by_name.at("xkey"), x);
        EXPECT_EQ(p2.owned.front(), x);
        ASSERT_EQ(p2.watchers.size(), 2u);
        EXPECT_EQ(p2.watchers[0].lock(), x);
        // The second watcher refers to no living object and must come back expired, not be
        // dropped: the vector still has two elements.
        EXPECT_TRUE(p2.watchers[1].expired());
        EXPECT_EQ(p3.shared, x);
        // Equal addresses do not prove common ownership. Two pointers of which neither orders
        // before the other by owner share one control block, so this would catch a second block
        // made for the same object.
        EXPECT_FALSE(p1.weak.owner_before(p3.shared) || p3.shared.owner_before(p1.weak));
        // p1.shared, p1.by_name, p2.owned, p3.shared and the local copy.
        EXPECT_EQ(x.use_count(), 5);
    }
    EXPECT_EQ(live_children(), 0);
}

// Reads a weak pointer whose owner comes later in the stream. At that moment nothing in the
// program owns the object, so the stream has to keep it alive until the shared pointer is read or
// the stream ends.
TEST(ObjectStreamGraph, WeakPointerReadFirstLivesUntilItsOwnersAreRead) {
    // No header is written here and none is read; both streams work with the settings they are
    // constructed with.
    std::stringbuf buffer;
    {
        auto x = boost::make_shared<Child>(1);
        boost::weak_ptr<Child> weak = x;
        io::OStream out(&buffer);
        io::write_item(out, weak);
        io::write_item(out, x);
    }
    // Both pointers are declared outside the stream's block, so the checks after it see them
    // without the share that the stream held.
    boost::weak_ptr<Child> weak;
    boost::shared_ptr<Child> owner;
    {
        io::IStream in(&buffer);
        io::read_item(in, weak);
        EXPECT_FALSE(weak.expired());  // held by the stream
        io::read_item(in, owner);
    }
    EXPECT_EQ(weak.lock(), owner);
    // The owner must be the last share. Had the stream's share survived the stream, the weak
    // pointer would not expire here and the child would stay alive.
    owner.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(live_children(), 0);
}

// Objects unlike the usual ones that a read makes for shared pointers: one aligned more strictly
// than the heap aligns, one too large to share memory with others.
struct alignas(64) Wide : io::Object {
    io::OStream& save(io::OStream& out) const override {
        out.write_int(value);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        in.read_int(value);
        return in;
    }
    std::int32_t value = 0;
};

struct Bulky : io::Object {
    io::OStream& save(io::OStream& out) const override {
        out.write_int(value);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        in.read_int(value);
        return in;
    }
    std::int32_t value = 0;
    // Never saved: it only gives the object its size. The record's body is the four bytes of
    // value.
    char room[20000] = {};
};

// A plain aggregate without a record, marker or identity of its own; only the objects behind its
// pointers have those. load() has to read the vectors in the order save() writes them, because
// nothing in the stream names them.
struct Mixed {
    std::vector<boost::shared_ptr<Child>> children;
    std::vector<boost::shared_ptr<Wide>> wide;
    std::vector<boost::shared_ptr<Bulky>> bulky;
    void save(io::OStream& out) const {
        io::write_item(out, children);
        io::write_item(out, wide);
        io::write_item(out, bulky);
    }
    void load(io::IStream& in) {
        io::read_item(in, children);
        io::read_item(in, wide);
        io::read_item(in, bulky);
    }
};

}  // namespace

// The unnamed namespace is closed before these macros and opened again after them, so they expand
// at global scope. The name given is the one stored in the records, and the registered factory is
// what lets a reader make the object from it.
QUILL_TYPE_NAME(Wide, "class Wide")
QUILL_REGISTER_FACTORY(Wide)
QUILL_TYPE_NAME(Bulky, "class Bulky")
QUILL_REGISTER_FACTORY(Bulky)

namespace {

// Many objects read for shared pointers (their memory taken in large pieces the objects share)
// outlive the stream, die in any order while weak pointers to them live on, and are all deleted
// once; a stream cut anywhere, or read twice, leaves nothing behind (the sanitised build reports
// leaks).
TEST(ObjectStreamGraph, ObjectsReadForSharedPointersOutliveTheStreamInAnyOrder) {
    constexpr int kChildren = 5000;
    std::string bytes;
    {
        Mixed graph;
        // Each child's value is its index, so the loops below can tell that the memory of a living
        // child was not disturbed by the deaths around it.
        for (int i = 0; i < kChildren; ++i) graph.children.push_back(boost::make_shared<Child>(i, "c"));
        for (int i = 0; i < 3; ++i) {
            graph.wide.push_back(boost::make_shared<Wide>());
            graph.wide.back()->value = 10 + i;
            graph.bulky.push_back(boost::make_shared<Bulky>());
            graph.bulky.back()->value = 20 + i;
        }
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        graph.save(out);
        // Ends the graph before the bytes are taken. The same bytes are later joined to themselves
        // and cut, so they must form a complete stream.
        out.finish();
        ASSERT_TRUE(out.good());
        bytes = buffer.str();
    }
    ASSERT_EQ(live_children(), 0);

    // Graph and watchers are declared outside the stream's block: from here on the objects live
    // without the stream that made them.
    Mixed graph;
    std::vector<boost::weak_ptr<Child>> watchers;
    {
        std::stringbuf buffer(bytes);
        io::IStream in(&buffer);
        in.read_header();
        graph.load(in);
        ASSERT_TRUE(in.good());
    }
    ASSERT_EQ(graph.children.size(), std::size_t{kChildren});
    EXPECT_EQ(live_children(), kChildren);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(graph.wide[i]->value, 10 + i);
        // The address must be a multiple of 64, whatever place the memory for the object was taken
        // from.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(graph.wide[i].get()) % alignof(Wide), 0u);
        EXPECT_EQ(graph.bulky[i]->value, 20 + i);
    }
    // Every other child dies now, a weak pointer outliving each; then the rest, from the end.
    for (int i = 0; i < kChildren; i += 2) {
        EXPECT_EQ(graph.children[i]->value, i);
        // The watcher is taken before the reset, so the child is destroyed while a weak pointer
        // still needs its control block.
        watchers.push_back(graph.children[i]);
        graph.children[i].reset();
    }
    // Indices 0, 2 ... 4998 are gone, which is 2500 of 5000, and the odd ones remain.
    EXPECT_EQ(live_children(), kChildren / 2);
    // Runs over the odd indices 4999, 4997 ... 1, against the order of reading. A count of 1 shows
    // that neither the stream nor a neighbour kept a share.
    for (int i = kChildren - 1; i > 0; i -= 2) {
        EXPECT_EQ(graph.children[i]->value, i);
        EXPECT_EQ(graph.children[i].use_count(), 1);
        graph.children[i].reset();
    }
    EXPECT_EQ(live_children(), 0);
    for (const auto& watcher : watchers) EXPECT_TRUE(watcher.expired());

    // Read twice through one stream, both graphs alive together; then cut at several places.
    {
        // The second copy repeats the header and the same identity numbers as the first.
        std::stringbuf buffer(bytes + bytes);
        io::IStream in(&buffer);
        // Declared after the stream and so destroyed before it: here the objects lose their owners
        // while the stream still exists, the reverse of the case above.
        Mixed graphs[2];
        for (Mixed& again : graphs) {
            in.read_header();
            again.load(in);
            EXPECT_TRUE(in.good());
            // Ends the first graph, so that the identities repeated in the second copy name new
            // objects. Without that separation they would lead back to the children of the first
            // graph, which the comparison of children[7] below rules out.
            in.finish();
        }
        EXPECT_EQ(live_children(), 2 * kChildren);
        EXPECT_NE(graphs[0].children[7], graphs[1].children[7]);
        EXPECT_EQ(graphs[1].bulky[2]->value, 22);
    }
    // Two cuts fall at a third and at two thirds of the bytes; the last loses only three bytes,
    // less than one stored integer. Each must fail the stream, and what had been read by then must
    // still be freed.
    for (std::size_t keep : {bytes.size() / 3, bytes.size() * 2 / 3, bytes.size() - 3}) {
        std::stringbuf buffer(bytes.substr(0, keep));
        io::IStream in(&buffer);
        in.read_header();
        Mixed cut;
        cut.load(in);
        EXPECT_FALSE(in) << keep;
    }
    EXPECT_EQ(live_children(), 0);
}

// The exact bytes of a small stream: header, a counted pointer written twice, a null one.
TEST(ObjectStreamLayout, BytesFollowTheRecordLayouts) {
    ScratchFolder folder;
    std::string path = folder.at("layout.sav");
    {
        SharedRef<Child> p(new Child(5, "ab"));
        SharedRef<Child> q = p;
        SharedRef<Child> none;
        // Nothing here calls write_header(), yet the expected bytes begin with a header: the file
        // stream writes it by itself, unlike an OStream over a buffer. The end of the block closes
        // the file before its bytes are compared.
        io::OFStream out(path.c_str());
        io::write_item(out, p);
        io::write_item(out, q);
        io::write_item(out, none);
        EXPECT_EQ(p.use_count(), 2);
    }
    // The marker word stands at the start of each record, whether it holds an object, refers to an
    // earlier one or is null.
    const std::string marker = le32(0xFFFFFF01u);
    const std::string name = "class quill_test::Child";
    // A child's body is a 0, the value and the label with its length in front: 4 + 4 + 4 + 2 = 14
    // bytes, which is the body length stored before it.
    const std::string body = le32(0) + le32(5) + le32(2) + "ab";
    // The word after the header text holds the flags; the 2 in it says that records carry body
    // lengths. Identities of new objects start at 2, as 0 stands for null: the child gets 2 and
    // its count 3.
    std::string expected = std::string("quill::io::Stream") + le32(2);
    // The object record: marker, identity, reserved, class reference (new name), length, body.
    expected += marker + le32(2) + le32(0) + le32(0) + le32(name.size()) + name + le32(body.size()) + body;
    // The count record: a new type name "long", size 4 and the count 0.
    expected += marker + le32(3) + le32(0) + le32(0) + le32(4) + "long" + le32(4) + le32(0);
    // The second pointer: two 12-byte references; the null pointer: two null records.
    expected += marker + le32(2) + le32(0) + marker + le32(3) + le32(0);
    expected += marker + le32(0) + le32(0) + marker + le32(0) + le32(0);
    EXPECT_EQ(file_bytes(path), expected);
}

// Shared and weak pointers in containers: every pointer to one object goes out through one
// counted block, so the object and its count are stored once and then referred to.
TEST(ObjectStreamLayout, SharedPointersInContainersShareOneCountRecord) {
    std::stringbuf buffer;
    auto x = boost::make_shared<Child>(5, "ab");
    {
        // The stream gets its own block because its table holds a share of x; the count of 1 is
        // true only after the stream is destroyed.
        io::OStream out(&buffer);
        out.write_header();
        io::write_item(out, std::vector<boost::shared_ptr<Child>>{x, x, nullptr});
        io::write_item(out, std::map<std::string, boost::weak_ptr<Child>>{{"k", x}});
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(x.use_count(), 1);  // the stream's table let go of its copy
    const std::string m = le32(0xFFFFFF01u);
    const std::string name = "class quill_test::Child";
    const std::string body = le32(0) + le32(5) + le32(2) + "ab";
    // What a pointer to an object already stored comes to: a reference to the object and one to
    // its count, 12 bytes each, without class or body.
    const std::string again = m + le32(2) + le32(0) + m + le32(3) + le32(0);
    // The last word is the element count of the vector, which counts the null pointer too.
    std::string expected = std::string("quill::io::Stream") + le32(2) + le32(3);
    expected += m + le32(2) + le32(0) + le32(0) + le32(name.size()) + name + le32(body.size()) + body;
    expected += m + le32(3) + le32(0) + le32(0) + le32(4) + "long" + le32(4) + le32(0);
    expected += again;
    expected += m + le32(0) + le32(0) + m + le32(0) + le32(0);
    // The map is its count 1, the key with its length, then the pointer. A weak pointer has the
    // same bytes as a shared one; only the type that reads it makes the difference.
    expected += le32(1) + le32(1) + "k" + again;
    EXPECT_EQ(buffer.str(), expected);

    std::vector<boost::shared_ptr<Child>> items;
    std::map<std::string, boost::weak_ptr<Child>> watchers;
    {
        io::IStream in(&buffer);
        in.read_header();
        io::read_item(in, items);
        io::read_item(in, watchers);
        EXPECT_TRUE(in.good());
    }
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(items[0]);
    // Reading makes a new object and never finds the original, which is still alive. That is why
    // two children are expected at the end.
    EXPECT_NE(items[0], x);
    EXPECT_EQ(items[0], items[1]);
    EXPECT_FALSE(items[2]);
    // Only items[0] and items[1] own the object; the weak pointer in the map adds nothing to this
    // count.
    EXPECT_EQ(items[0].use_count(), 2);
    EXPECT_EQ(watchers.at("k").lock(), items[0]);
    EXPECT_EQ(live_children(), 2);
}

TEST(ObjectStreamLayout, MinusTwoAnnouncesTheRealCount) {
    // A count of -2 is followed by the real count: here -2, 3 and then three strings, each with
    // its length in front.
    std::string bytes = le32(static_cast<std::uint32_t>(-2)) + le32(3);
    for (const char* s : {"a", "bc", "def"}) bytes += le32(std::strlen(s)) + s;
    // A second sequence follows directly, so the string vector must stop exactly at its end. It is
    // read through read_item into a list, which must know the same announcement.
    std::string sequence = le32(static_cast<std::uint32_t>(-2)) + le32(2) + le32(11) + le32(12);
    std::stringbuf buffer(bytes + sequence);
    io::IStream in(&buffer);
    std::vector<std::string> strings;
    EXPECT_TRUE(in.read_string_vector(strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "bc", "def"}));
    std::list<std::int32_t> numbers;
    io::read_item(in, numbers);
    EXPECT_EQ(numbers, (std::list<std::int32_t>{11, 12}));
    EXPECT_TRUE(in.good());
}

TEST(ObjectStreamLayout, StringOfLengthMinusOneReadsEmpty) {
    // A length of -1 has no characters after it. The 42 behind it would be lost or misread if the
    // reader took any further bytes.
    std::stringbuf buffer(le32(0xFFFFFFFFu) + le32(42));
    io::IStream in(&buffer);
    std::string s = "old";
    EXPECT_TRUE(in.read_string(s));
    EXPECT_EQ(s, "");
    std::int32_t next = 0;
    in.read_int(next);
    EXPECT_EQ(next, 42);
}

// Class references of A, B, A in both spellings.
struct ClassA : io::Object {
    io::OStream& save(io::OStream& out) const override { return out; }
    io::IStream& load(io::IStream& in) override { return in; }
};

// Writes three objects and returns the bytes, so that two registries can be compared on the same
// input. The registry passed to the stream decides how class references are spelled.
std::string references_for(io::Registry* registry) {
    std::stringbuf buffer;
    io::OStream out(&buffer, registry);
    out.flags = 0;  // no body lengths: the bytes are references only
    // Three separate objects, since a repeated one would be written as a bare reference without
    // its class. All have one C++ type: the name passed to write_object decides the class, so A,
    // B, A gives a new name, another new name and a known one.
    ClassA a1, b, a2;
    out.write_object(&a1, "A");
    out.write_object(&b, "B");
    out.write_object(&a2, "A");
    return buffer.str();
}

TEST(StreamRegistry, ClassReferencesSpellAsEachRegistrySays) {
    const std::string m = le32(0xFFFFFF01u);
    // In this spelling a 0 announces a new name, followed by its length and text, and a known
    // class is just its number. Numbers start at 1, so the second A is the single word 1.
    io::Registry2 current;
    EXPECT_EQ(references_for(&current), m + le32(2) + le32(0) + le32(0) + le32(1) + "A" +      //
                                            m + le32(3) + le32(0) + le32(0) + le32(1) + "B" +  //
                                            m + le32(4) + le32(0) + le32(1));
    // Here the 0 has the opposite meaning: a new name starts at once with its length, and a known
    // class is a 0 followed by its number. The second A is therefore the two words 0 and 1.
    io::Registry1 legacy;
    EXPECT_EQ(references_for(&legacy), m + le32(2) + le32(0) + le32(1) + "A" +      //
                                           m + le32(3) + le32(0) + le32(1) + "B" +  //
                                           m + le32(4) + le32(0) + le32(0) + le32(1));
}

// Has no registered factory, so a reader that meets its name cannot make it.
struct Unknown : Child {};

TEST(ObjectRecords, UnknownClassIsSkippedByItsLength) {
    std::stringbuf buffer;
    Unknown stranger;
    {
        io::OStream out(&buffer);
        out.write_header();
        out.write_object(&stranger, "class quill_test::Unknown");
        out.write_int(std::int32_t{1234});
        // The same object again, so only its identity goes out. The reader must remember the
        // skipped identity as null rather than take it for an error.
        out.write_object(&stranger, "class quill_test::Unknown");
    }
    ScratchFolder folder;
    // The log is built on the folder, so the folder is declared first and destroyed last.
    CapturedLog log(folder);
    io::IStream in(&buffer);
    // The skipped bit is left out of the mask: passing over an unknown object sets it but must not
    // throw.
    in.exceptions(io::bad | io::fail);
    in.read_header();
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_TRUE(in.rdstate() & io::skipped);
    EXPECT_NE(log.text().find("[quill.io] warning: `class quill_test::Unknown' factory not found.\n"),
              std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("[quill.io] warning: Object skipped.\n"), std::string::npos) << log.text();
    EXPECT_TRUE(in);
    std::int32_t sentinel = 0;
    // Reading 1234 here proves that the skip ended exactly behind the body. One byte too few or
    // too many would give another number.
    in.read_int(sentinel);
    EXPECT_EQ(sentinel, 1234);
    EXPECT_EQ(in.read_object(), nullptr);  // a later reference to it
    EXPECT_TRUE(in);
}

// Writes 10 bytes, reads only 6.
struct Short : io::Object {
    io::OStream& save(io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{1});
        out.write_bool(true);
        out.write_bool(true);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        std::int32_t v;
        bool b;
        in.read_int(v);
        // The two flags are read from the first two bytes of the second integer, 01 and 00. Four
        // of the ten body bytes are left over, which the stream can tell from the stored length.
        in.read_bool(b);
        in.read_bool(b);
        return in;
    }
};

}  // namespace

// With a factory registered the object is really made and loaded, so the failure comes from
// comparing lengths and not from skipping an unknown class.
QUILL_TYPE_NAME(Short, "class Short")
QUILL_REGISTER_FACTORY(Short)

namespace {

TEST(ObjectRecords, BodyThatReadsLessFailsTheStream) {
    std::stringbuf buffer;
    {
        Short s;
        io::OStream out(&buffer);
        out.write_header();
        out.write_object(&s, type_name<Short>());
    }
    std::string bytes = buffer.str();
    {
        ScratchFolder folder;
        CapturedLog log(folder);
        std::stringbuf copy(bytes);
        io::IStream in(&copy);
        in.read_header();
        // The stream fails but may still hand out the object it made. It then belongs to the
        // caller, hence the delete below, which does nothing for a null pointer.
        io::Object* object = in.read_object();
        EXPECT_EQ(in.rdstate() & (io::bad | io::fail), io::bad | io::fail);
        EXPECT_NE(log.text().find("[] error: Object: class Short - loaded less than must\n"), std::string::npos)
            << log.text();
        delete object;
    }
    // The same bytes through a fresh stream, this time with a mask: the mismatch that only set
    // bits above must now throw out of read_object.
    std::stringbuf copy(bytes);
    io::IStream in(&copy);
    in.exceptions(io::bad | io::fail | io::skipped);
    in.read_header();
    EXPECT_THROW(in.read_object(), io::Failure);
}

TEST(ObjectRecords, LegacyStreamReadsRecordsWithoutMarker) {
    // Identity 5, a new class in the legacy spelling (length, name), no body length, the body.
    std::string name = "class quill_test::Child";
    // The words are identity 5, the name's length, the name, and the body 0, 3, 1, "z". There is
    // no marker, no reserved word and no body length.
    std::string bytes = le32(5) + le32(name.size()) + name + le32(0) + le32(3) + le32(1) + "z";
    bytes += le32(5);  // a second reference to the same identity
    std::stringbuf buffer(bytes);
    io::IStream in(&buffer);
    // All three bits throw, so neither the fallback to legacy reading nor a record without marker
    // may raise one of them, even for a moment.
    in.exceptions(io::bad | io::fail | io::skipped);
    in.read_header();
    EXPECT_TRUE(in.legacy());
    EXPECT_EQ(in.rdstate(), 0u);
    auto* first = dynamic_cast<Child*>(in.read_object());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 3);
    EXPECT_EQ(first->label, "z");
    // The lone 5 must lead to the object already made. Both calls return one pointer, so it is
    // deleted once.
    EXPECT_EQ(in.read_object(), first);
    delete first;
}

TEST(StreamHeader, HeaderDecidesCurrentOrLegacy) {
    const std::string header = "quill::io::Stream";
    // Each case gives the bytes, whether they count as legacy and the length flag expected. The
    // legacy ones are too short for a header, or share its first four letters and then differ, so
    // a match of the beginning alone must not be enough.
    struct Case {
        std::string bytes;
        bool legacy;
        std::uint32_t lengths;
    } cases[] = {
        {header + le32(2) + "rest", false, io::has_lengths}, {header + le32(0), false, 0},           {"abc", true, 0},
        {"quilt::io::Stream-other-bytes", true, 0},          {"quilXXXXXXXXXXXXXXXXXXXXX", true, 0},
    };
    for (const Case& c : cases) {
        std::stringbuf buffer(c.bytes);
        io::IStream in(&buffer);
        in.read_header();
        EXPECT_EQ(in.legacy(), c.legacy) << c.bytes;
        EXPECT_EQ(in.flags & io::has_lengths, c.lengths) << c.bytes;
        // Bytes without a header are a valid legacy stream, not an error: no bit may be left
        // behind from trying to read one, not even for the three bytes of "abc".
        EXPECT_EQ(in.rdstate(), 0u) << c.bytes;
        if (c.legacy) {
            EXPECT_EQ(in.tell(), 0);  // read from its start
        }
    }
}

TEST(StreamHeader, HeaderWithoutItsFlagsWord) {
    // The full header text, followed by fewer than the four bytes of a flags word.
    std::string bytes = std::string("quill::io::Stream") + "\x02\x00";
    {
        std::stringbuf buffer(bytes);
        io::IStream in(&buffer);
        // With fail in the mask the broken header throws. Without a mask, as below, the stream
        // goes back to its start and is read as legacy.
        in.exceptions(io::fail);
        EXPECT_THROW(in.read_header(), io::Failure);
    }
    std::stringbuf buffer(bytes);
    io::IStream in(&buffer);
    in.read_header();
    EXPECT_TRUE(in.legacy());
    EXPECT_EQ(in.tell(), 0);
}

TEST(StreamState, FailedStreamsStopReadingAndWriting) {
    std::stringbuf buffer;
    io::OStream out(&buffer);
    // Any of the stopping bits is enough, not just fail: after eof a write does nothing and
    // reports nothing new.
    out.set_state(io::eof);
    out.write_int(std::int32_t{1});
    EXPECT_EQ(out.rdstate(), std::uint32_t{io::eof});  // nothing written, no bit added
    EXPECT_EQ(buffer.str(), "");

    std::stringbuf input(le32(9));
    io::IStream in(&input);
    in.set_state(io::skipped);
    std::int32_t v = 0;
    EXPECT_TRUE(in.read_int(v));  // skipped alone stops nothing
    EXPECT_EQ(v, 9);
    // A stopped read returns false and must leave its target alone, so v keeps its 5.
    in.set_state(io::fail);
    v = 5;
    EXPECT_FALSE(in.read_int(v));
    EXPECT_EQ(v, 5);
    // The stream now has skipped and fail set. A mask of bad matches neither and is accepted
    // quietly, while the next one matches fail.
    in.exceptions(io::bad);
    EXPECT_THROW(in.exceptions(io::fail), io::Failure);  // a mask on a failed stream throws at once
}

// A saved float that becomes a position, a size or a time must be a number within its range;
// any other fails the stream as damage and leaves the target as it was.
TEST(StreamState, SavedFloatsOutsideTheirRangeFailTheStream) {
    // The limit itself is still accepted: 1.0e6 reads, 1.0001e6 does not, and negative values such
    // as -1 are fine. Infinities and NaN need cases of their own because NaN compares false with
    // every bound.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        bool read;
    } cases[] = {{0.0f, true},       {-1.0f, true},    {1.0e6f, true},
                 {1.0001e6f, false}, {-2.0e6f, false}, {1.6e34f, false},
                 {inf, false},       {-inf, false},    {std::numeric_limits<float>::quiet_NaN(), false}};
    ScratchFolder folder;
    CapturedLog log(folder);
    for (const auto& c : cases) {
        std::string bytes(4, '\0');
        std::memcpy(&bytes[0], &c.value, 4);
        std::stringbuf input(bytes);
        io::IStream in(&input);
        // A value that no case stores, so a refused read that wrote to the target anyway would
        // show.
        float target = 7.0f;
        EXPECT_EQ(in.read_coordinate(target, "test point"), c.read) << c.value;
        EXPECT_EQ(bool(in), c.read) << c.value;
        EXPECT_EQ(target, c.read ? c.value : 7.0f) << c.value;
    }
    EXPECT_NE(log.text().find("A saved test point is out of its range (nan)."), std::string::npos) << log.text();
    // The length is given explicitly because the bytes begin with zeros, which would otherwise end
    // the text at once.
    std::stringbuf throwing(std::string("\0\0\x80\xff", 4));  // minus infinity
    io::IStream in(&throwing);
    in.exceptions(io::fail);
    float target = 0.0f;
    EXPECT_THROW(in.read_seconds(target, "test time"), io::Failure);
}

}  // namespace

namespace {

// A record in the stream form of the action record: version 0, name, parameter map.
struct ActionRecord {
    // A value type, not an io::Object: it is written in place, without marker, identity or class.
    // load() must take the fields in the same order, including the leading integer, whose value it
    // ignores.
    void save(io::OStream& out) const {
        out.write_int(std::int32_t{0});
        out.write_std_string(name);
        io::write_item(out, params);
    }
    void load(io::IStream& in) {
        std::int32_t ignored;
        in.read_int(ignored);
        in.read_string(name);
        io::read_item(in, params);
    }
    std::string name;
    std::map<std::string, std::string> params;
};

TEST(ContainerRecords, MapOfActionListsRoundTrips) {
    std::map<std::string, std::list<ActionRecord>> actions;
    actions["on_click"].push_back({"play", {{"sound", "bell"}, {"volume", "0.50"}}});
    actions["on_click"].push_back({"hide", {}});
    // Indexing alone inserts the key with an empty list, which must survive the round trip as an
    // entry.
    actions["empty"];
    std::stringbuf buffer;
    io::OStream out(&buffer);
    // The 17 bytes compared below are the map's count 2, the key's length 5, its five letters and
    // the list's count: 4 + 4 + 5 + 4.
    io::write_item(out, actions);
    // "empty" comes first in key order: its key, then the list count 0.
    EXPECT_EQ(buffer.str().substr(0, 17), le32(2) + le32(5) + "empty" + le32(0));

    io::IStream in(&buffer);
    std::map<std::string, std::list<ActionRecord>> back;
    io::read_item(in, back);
    ASSERT_TRUE(in.good());
    // Checked before the entries are looked up, since back["empty"] would insert the key if it
    // were missing and then pass.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back["empty"].empty());
    ASSERT_EQ(back["on_click"].size(), 2u);
    EXPECT_EQ(back["on_click"].front().name, "play");
    EXPECT_EQ(back["on_click"].front().params.at("volume"), "0.50");
    EXPECT_EQ(back["on_click"].back().name, "hide");
}

TEST(ContainerRecords, MapReadStopsAtTheFirstFailureAndKeepsEarlierEntries) {
    // The map announces three entries. The first is whole, "a" with "x"; the second has key "b"
    // and a value of length 5 with only two bytes left; the third is not there at all.
    std::string bytes = le32(3) + le32(1) + "a" + le32(1) + "x" + le32(1) + "b" + le32(5) + "yy";
    std::stringbuf buffer(bytes);
    io::IStream in(&buffer);
    std::map<std::string, std::string> m{{"old", "gone"}};
    io::read_item(in, m);
    EXPECT_FALSE(in);
    // The old entry is gone, the complete one is kept, and "b" must not appear with half a value.
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"a", "x"}}));
}

// Sets and maps are written in order and read in at the end; files whose elements come in any
// other order, or twice, must still read whole (a map keeps a repeated key's later value).
TEST(ContainerRecords, SetsAndMapsReadInAnyStoredOrder) {
    auto text = [](const char* s) { return le32(static_cast<std::uint32_t>(std::strlen(s))) + s; };
    struct Case {
        std::vector<const char*> items;  // map entries: key, value, key, value ...
        std::set<std::string> set;
        std::map<std::string, std::string> map;
    };
    // The same items are read once as a set and once as pairs. In the third row b=2, a=1, b=9
    // gives a set of five strings, as b occurs twice, and a map in which b ends as 9.
    const Case cases[] = {
        {{"a", "1", "b", "2", "c", "3"}, {"1", "2", "3", "a", "b", "c"}, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {{"c", "3", "b", "2", "a", "1"}, {"1", "2", "3", "a", "b", "c"}, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {{"b", "2", "a", "1", "b", "9"}, {"1", "2", "9", "a", "b"}, {{"a", "1"}, {"b", "9"}}},
        {{"a", "1", "a", "1"}, {"1", "a"}, {{"a", "1"}}},
    };
    for (const Case& c : cases) {
        std::string set_bytes = le32(static_cast<std::uint32_t>(c.items.size()));
        std::string map_bytes = le32(static_cast<std::uint32_t>(c.items.size() / 2));
        for (const char* item : c.items) set_bytes += text(item), map_bytes += text(item);
        // Set and map lie in one buffer, so the set must take in its repeated elements too and
        // stop exactly where the map's count begins.
        std::stringbuf buffer(set_bytes + map_bytes);
        io::IStream in(&buffer);
        // Both targets start with a stale entry, which reading has to remove.
        std::set<std::string> set{"stale"};
        std::map<std::string, std::string> map{{"stale", "x"}};
        in.read_string_set(set);
        io::read_item(in, map);
        ASSERT_TRUE(in.good()) << c.items.size();
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(map, c.map);
    }
}
TEST(ContainerRecords, NegativeCountsFailInsteadOfRunningOn) {
    // The value -2 is missing here because it announces a count that follows. The smallest integer
    // is included because negating it overflows.
    for (std::int32_t count : {-1, -3, std::numeric_limits<std::int32_t>::min()}) {
        std::stringbuf buffer(le32(static_cast<std::uint32_t>(count)));
        io::IStream in(&buffer);
        std::list<std::string> items;
        io::read_item(in, items);
        EXPECT_FALSE(in) << count;
        EXPECT_TRUE(items.empty());
    }
}

}  // namespace

namespace {

// A buffer that cannot tell positions, like a pipe.
class Unseekable : public std::stringbuf {
protected:
    // Every request for a position answers -1, the stream buffer's sign of failure, while writing
    // works as usual.
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }
};

TEST(StreamHeader, UnseekableOutputStoresNoLengths) {
    Unseekable buffer;
    io::OStream out(&buffer);
    // A body's length stands in front of the body. Without positions the header's flags word is 0,
    // and the record goes straight from the class name to the body.
    out.write_header();
    Child child(4);
    out.write_object(&child, type_name<Child>());
    std::string name = type_name<Child>();
    const std::string body = le32(0) + le32(4) + le32(0);
    EXPECT_EQ(buffer.str(), std::string("quill::io::Stream") + le32(0) + le32(0xFFFFFF01u) + le32(2) + le32(0) +
                                le32(0) + le32(name.size()) + name + body);
}

}  // namespace

namespace {

TEST(FileStreams, MissingFileFailsWithItsName) {
    ScratchFolder folder;
    std::string path = folder.at("missing.sav");
    // The exception is caught by hand because its text matters: it must begin with the path. FAIL
    // is reached only if the constructor does not throw.
    try {
        io::IFStream in(path.c_str());
        FAIL();
    } catch (const io::Failure& e) {
        EXPECT_EQ(std::string(e.what()).find(path), 0u) << e.what();
    }
    // With a mask of 0 the same missing file leaves a failed, closed stream instead of an
    // exception.
    io::IFStream quiet(path.c_str(), kModeIn, 0);
    EXPECT_FALSE(quiet);
    EXPECT_FALSE(quiet.is_open());
}

// A file several read-ahead blocks long reads back whole, values straddling the blocks' ends, after
// a seek back across them, and through the same stream opened on a second file.
TEST(FileStreams, LongFilesReadAcrossReadAheadBlocks) {
    ScratchFolder folder;
    const std::string paths[] = {folder.at("long1.sav"), folder.at("long2.sav")};
    constexpr std::int32_t kValues = 60000;  // about three and a half blocks with the texts
    // Lengths run from 0 to 6, so an entry takes 8 to 14 bytes, about 660,000 in all. The changing
    // lengths keep values from lining up with the ends of the blocks.
    auto text = [](std::int32_t i) { return std::string(std::size_t(i % 7), char('a' + i % 26)); };
    for (const std::string& path : paths) {
        io::OFStream out(path.c_str());
        for (std::int32_t i = 0; i < kValues; ++i) {
            // Values of the second file are one higher, so data left in the stream from the first
            // file would be noticed.
            out.write_int(i * 3 + (&path == &paths[1]));
            out.write_std_string(text(i));
        }
        out.close();
    }
    // One stream serves both files; open() after close() must start without the read-ahead or the
    // position of the file before.
    io::IFStream in;
    for (const std::string& path : paths) {
        in.open(path.c_str());
        const std::int32_t odd = &path == &paths[1];
        std::int64_t marked = -1;
        for (int pass = 0; pass < 2; ++pass) {
            for (std::int32_t i = pass == 0 ? 0 : 20000; i < kValues; ++i) {
                // Remembers the position just before entry 20000, about 220,000 bytes in. The
                // first pass reads on to the end, and the second starts again from this mark.
                if (pass == 0 && i == 20000) marked = in.tell();
                std::int32_t v = -1;
                std::string s;
                ASSERT_TRUE(in.read_int(v) && in.read_string(s)) << path << " " << i;
                ASSERT_EQ(v, i * 3 + odd);
                ASSERT_EQ(s, text(i));
            }
            // The seek goes back from the end over several blocks and must report the position
            // asked for. Wrongly kept read-ahead would show up in the first values of the next
            // pass.
            ASSERT_EQ(in.seek(marked), marked);
        }
        in.close();
    }
}

}  // namespace

namespace {

TEST(StreamRegistry, BadClassReferencesNameTheirValues) {
    ScratchFolder folder;
    CapturedLog log(folder);
    const std::string m = le32(0xFFFFFF01u);
    struct Case {
        std::string bytes;
        // Logged and thrown texts are kept apart because their wording differs. The first case
        // announces a new class whose name has length 4097, the second refers to class 5 in a
        // stream that has named none.
        std::string logged, thrown;
    } cases[] = {
        {m + le32(2) + le32(0) + le32(0) + le32(4097), "Invalid factory name length (4097).",
         "Invalid factory name length (4097)."},
        {m + le32(2) + le32(0) + le32(5),
         "Invalid factory id (5) while loading object. There are 0 factories loaded at the time.",
         "Invalid factory id (5) while loading object. There are 0 factories loaded at this time."},
    };
    for (const Case& c : cases) {
        std::stringbuf buffer(c.bytes);
        io::IStream in(&buffer);
        in.exceptions(io::fail);
        try {
            in.read_object();
            FAIL();
        } catch (const io::Failure& e) {
            // The exception only has to begin with the expected text, whereas the log must contain
            // it as a full line with its prefix.
            EXPECT_EQ(std::string(e.what()).find(c.thrown), 0u) << e.what();
        }
        EXPECT_NE(log.text().find("[quill.io] error: " + c.logged + "\n"), std::string::npos) << log.text();
    }
}

}  // namespace

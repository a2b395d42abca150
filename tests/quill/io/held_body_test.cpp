// Body lengths are patched in memory while a body is held: the bytes are those of patching by
// seeking back, whatever the sizes of the bodies against the file buffer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "quill/io/file_stream.h"
#include "quill/io/registry.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

struct Blob : io::Object {
    io::OStream& save(io::OStream& out) const override {
        // A body that moves the stream itself sends what is held to the buffer first.
        if (seek_in_save) out.seek(out.tell());
        out.write_int(std::int32_t{0});
        if (throw_in_save) throw std::runtime_error("no save");
        out.write_std_string(payload);
        io::write_item(out, inner);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(payload);
        io::read_item(in, inner);
        return in;
    }
    std::string payload;
    std::vector<SharedRef<Blob>> inner;
    bool seek_in_save = false;
    bool throw_in_save = false;
};

// The same shapes through shared and weak pointers of the Boost library, each inner shelf
// pointing back at its holder.
struct Shelf : io::Object {
    io::OStream& save(io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_std_string(payload);
        io::write_item(out, inner);
        io::write_item(out, back);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(payload);
        io::read_item(in, inner);
        io::read_item(in, back);
        return in;
    }
    std::string payload;
    std::vector<boost::shared_ptr<Shelf>> inner;
    boost::weak_ptr<Shelf> back;
};

// A registry of another class: the stream writes shared pointers through counted pointers.
class PlainRegistry : public io::Registry2 {};

}  // namespace

QUILL_TYPE_NAME(Blob, "class Blob")
QUILL_REGISTER_FACTORY(Blob)
QUILL_TYPE_NAME(Shelf, "class Shelf")
QUILL_REGISTER_FACTORY(Shelf)

namespace {

using Blobs = std::vector<SharedRef<Blob>>;

// Bodies smaller than the 4096-byte buffer, about as large and larger, nested three deep.
Blobs make_blobs(bool seek_in_save) {
    const std::size_t sizes[] = {0, 1, 4070, 4079, 4080, 4096, 4097, 8192, 9000, 20000};
    Blobs top;
    int n = 0;
    for (std::size_t size : sizes) {
        SharedRef<Blob> blob(new Blob);
        blob->payload.assign(size, char('a' + n++ % 26));
        for (std::size_t inner_size : {std::size_t{3}, size / 2, size}) {
            SharedRef<Blob> inner(new Blob);
            inner->payload.assign(inner_size, 'x');
            SharedRef<Blob> innermost(new Blob);
            innermost->payload.assign(size % 4099, 'y');
            innermost->seek_in_save = seek_in_save && size == 4096;
            inner->inner = {innermost, innermost};
            blob->inner.push_back(inner);
        }
        top.push_back(blob);
    }
    top.push_back(top[3]);
    return top;
}

std::string save_to(const std::string& path, const Blobs& blobs) {
    io::OFStream out(path.c_str());
    io::write_item(out, blobs);
    out.close();
    return file_bytes(path);
}

TEST(HeldBodies, SaveLoadSaveIsByteIdenticalAcrossBufferSizes) {
    ScratchFolder folder;
    const std::string first = save_to(folder.at("first.sav"), make_blobs(false));
    Blobs loaded;
    {
        io::IFStream in(folder.at("first.sav").c_str());
        io::read_item(in, loaded);
        ASSERT_TRUE(in.good());
    }
    ASSERT_EQ(loaded.size(), 11u);
    EXPECT_EQ(loaded[9]->payload.size(), 20000u);
    EXPECT_EQ(loaded[9]->inner[2]->inner[1]->payload.size(), 20000u % 4099);
    EXPECT_EQ(loaded[10].get(), loaded[3].get());
    EXPECT_EQ(save_to(folder.at("second.sav"), loaded), first);

    // Bodies that seek have their lengths patched by seeking back: the same bytes.
    EXPECT_EQ(save_to(folder.at("seeking.sav"), make_blobs(true)), first);
    // And so does a stream over a string buffer.
    std::stringbuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    io::write_item(out, make_blobs(false));
    EXPECT_EQ(buffer.str(), first);
}

// Counts the buffer's calls, and takes at most `room` bytes in all (a full disk).
class CountingBuffer : public std::stringbuf {
public:
    std::size_t room = SIZE_MAX;
    std::size_t calls = 0;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        ++calls;
        const std::size_t left = room - std::min(room, str().size());
        return std::stringbuf::xsputn(
            s, std::min(n, static_cast<std::streamsize>(std::min<std::size_t>(left, PTRDIFF_MAX))));
    }
    int_type overflow(int_type c) override {
        if (str().size() >= room) return traits_type::eof();
        return std::stringbuf::overflow(c);
    }
};

// Small bodies by the hundred, and bodies larger than a batch's piece, some nested.
Blobs make_many_blobs() {
    Blobs top;
    for (int i = 0; i < 400; ++i) {
        SharedRef<Blob> blob(new Blob);
        blob->payload.assign(static_cast<std::size_t>(i * 7 % 900), char('a' + i % 26));
        if (i % 50 == 0) {
            SharedRef<Blob> inner(new Blob);
            inner->payload.assign(io::kBatchBytes + static_cast<std::size_t>(i), 'z');
            blob->inner.push_back(inner);
        }
        // One body seeks midway: the run goes to the buffer and holding starts again after it.
        blob->seek_in_save = i == 230;
        top.push_back(blob);
    }
    top.push_back(top[7]);
    return top;
}

// The bytes of each element written on its own (each outermost body handed over as it ends).
std::string one_by_one(const Blobs& blobs) {
    std::stringbuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    out.write_int(static_cast<std::int32_t>(blobs.size()));
    for (const auto& blob : blobs) io::write_item(out, blob);
    out.finish();
    return buffer.str();
}

TEST(HeldBodies, BatchedContainersWriteTheBytesOfOneByOneInFewPieces) {
    ScratchFolder folder;
    const Blobs blobs = make_many_blobs();
    const std::string expected = one_by_one(blobs);
    ASSERT_GT(expected.size(), 8 * io::kBatchBytes);
    EXPECT_EQ(save_to(folder.at("many.sav"), blobs), expected);

    CountingBuffer buffer;
    io::OStream out(&buffer);
    out.write_header();
    io::write_item(out, blobs);
    // Everything is in the buffer once the container is written, without finishing.
    EXPECT_EQ(buffer.str(), expected);
    // One call per piece, plus the small writes of the body that seeks (one by one, thousands).
    EXPECT_LT(buffer.calls, expected.size() / io::kBatchBytes + 20);

    // A map of them: the same bytes batched or not.
    std::map<std::string, SharedRef<Blob>> by_name;
    for (std::size_t i = 0; i < blobs.size(); ++i) by_name["k" + std::to_string(i)] = blobs[i];
    std::stringbuf batched, single;
    for (std::stringbuf* target : {&batched, &single}) {
        io::OStream map_out(target);
        map_out.write_header();
        if (target == &batched) {
            io::write_item(map_out, by_name);
            continue;
        }
        map_out.write_int(static_cast<std::int32_t>(by_name.size()));
        for (const auto& entry : by_name) {
            map_out.write_std_string(entry.first);
            io::write_item(map_out, entry.second);
        }
    }
    EXPECT_EQ(batched.str(), single.str());
}

TEST(HeldBodies, AFailedWriteInABatchFailsTheContainersWrite) {
    const Blobs blobs = make_many_blobs();
    const std::string expected = one_by_one(blobs);
    // Room for: nothing after the header, part of the first piece, part of a later piece, and
    // a small container whose only piece goes at its end.
    for (std::size_t room : {std::size_t{21}, std::size_t{5000}, 3 * io::kBatchBytes + 100}) {
        CountingBuffer buffer;
        buffer.room = room;
        io::OStream out(&buffer);
        out.write_header();
        io::write_item(out, blobs);
        EXPECT_TRUE(out.rdstate() & io::fail) << room;
        EXPECT_EQ(buffer.str(), expected.substr(0, buffer.str().size())) << room;
    }
    CountingBuffer buffer;
    buffer.room = 40;
    io::OStream out(&buffer);
    out.write_header();
    io::write_item(out, Blobs(blobs.begin(), blobs.begin() + 3));
    EXPECT_TRUE(out.rdstate() & io::fail);
}

TEST(HeldBodies, AnExceptionInABatchLeavesTheStreamBad) {
    Blobs objects = make_many_blobs();
    objects.push_back(SharedRef<Blob>(new Blob));
    objects.back()->throw_in_save = true;
    std::stringbuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    EXPECT_THROW(io::write_item(out, objects), std::runtime_error);
    EXPECT_TRUE(out.rdstate() & io::bad);
    out.write_int(std::int32_t{1});  // a failed stream writes nothing more
    const std::size_t size = buffer.str().size();
    out.finish();
    EXPECT_EQ(buffer.str().size(), size);
}

using Shelves = std::vector<boost::shared_ptr<Shelf>>;

Shelves make_shelves() {
    const std::size_t sizes[] = {0, 1, 4070, 4080, 4096, 4097, 9000, 20000};
    Shelves top;
    for (std::size_t size : sizes) {
        auto shelf = boost::make_shared<Shelf>();
        shelf->payload.assign(size, 'a');
        for (std::size_t inner_size : {std::size_t{3}, size / 2, size}) {
            auto inner = boost::make_shared<Shelf>();
            inner->payload.assign(inner_size, 'x');
            inner->back = shelf;  // written while its holder's body is still open
            auto innermost = boost::make_shared<Shelf>();
            innermost->payload.assign(size % 4099, 'y');
            innermost->back = top.empty() ? boost::shared_ptr<Shelf>() : top.front();
            inner->inner = {innermost, innermost, nullptr};
            shelf->inner.push_back(inner);
        }
        top.push_back(shelf);
    }
    top.push_back(top[2]);
    return top;
}

std::string save_shelves(const std::string& path, const Shelves& shelves) {
    io::OFStream out(path.c_str());
    io::write_item(out, shelves);
    out.close();
    return file_bytes(path);
}

TEST(HeldBodies, SharedPointersWriteTheBytesOfCountedPointersAndRoundTrip) {
    ScratchFolder folder;
    const Shelves shelves = make_shelves();
    const std::string first = save_shelves(folder.at("first.sav"), shelves);

    // Through a registry of another class the records go through counted pointers: same bytes,
    // also for an object whose record came before its first shared pointer.
    std::stringbuf buffer;
    {
        PlainRegistry registry;
        io::OStream out(&buffer, &registry);
        out.write_header();
        io::write_item(out, shelves);
        out.finish();
    }
    EXPECT_EQ(buffer.str(), first);
    std::stringbuf direct, plain;
    for (std::stringbuf* target : {&direct, &plain}) {
        PlainRegistry registry;
        io::OStream out(target, target == &plain ? &registry : nullptr);
        out.write_header();
        out.write_object(shelves[1].get(), "class Shelf");
        io::write_item(out, shelves);
        out.finish();
    }
    EXPECT_EQ(direct.str(), plain.str());

    Shelves loaded;
    {
        io::IFStream in(folder.at("first.sav").c_str());
        io::read_item(in, loaded);
        ASSERT_TRUE(in.good());
    }
    ASSERT_EQ(loaded.size(), 9u);
    EXPECT_EQ(loaded[8], loaded[2]);
    EXPECT_EQ(loaded[7]->inner[2]->back.lock(), loaded[7]);
    EXPECT_EQ(loaded[7]->inner[1]->inner[0]->back.lock(), loaded[0]);
    EXPECT_EQ(loaded[7]->inner[1]->inner[1], loaded[7]->inner[1]->inner[0]);
    EXPECT_EQ(loaded[7]->inner[0]->inner[2], nullptr);
    EXPECT_EQ(save_shelves(folder.at("second.sav"), loaded), first);
}

}  // namespace

// Saved games must read back as they always did: the bytes a graph is written as are pinned, so
// a faster write path that changes one byte fails here.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"
#include "quill/io/registry.h"
#include "stream_fixtures.h"

using namespace quill;
using namespace quill_test;

namespace {

// Six classes, more than a writer keeps at hand at once, each holding its own leaf, a weak
// pointer back, one object all share, and (every third) a counted child.
template <int K>
struct Kind : io::Object {
    io::OStream& save(io::OStream& out) const override {
        out.write_int(std::int32_t{K});
        out.write_std_string(name);
        io::write_item(out, own);
        io::write_item(out, back);
        out.write_string_set(tags);
        io::write_item(out, common);
        io::write_item(out, counted);
        return out;
    }
    io::IStream& load(io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        io::read_item(in, own);
        io::read_item(in, back);
        in.read_string_set(tags);
        io::read_item(in, common);
        io::read_item(in, counted);
        return in;
    }
    std::string name;
    boost::shared_ptr<Child> own;
    boost::weak_ptr<io::Object> back;
    std::set<std::string> tags;
    std::map<std::string, boost::shared_ptr<Child>> common;
    SharedRef<Child> counted;
};

using Items = std::vector<boost::shared_ptr<io::Object>>;

template <int K>
boost::shared_ptr<io::Object> make_kind(int i, const Items& before, const boost::shared_ptr<Child>& common,
                                        const SharedRef<Child>& counted) {
    auto item = boost::make_shared<Kind<K>>();
    item->name = "item-" + std::to_string(i);
    if (i % 5) item->own = boost::make_shared<Child>(i, i % 2 ? "odd" : "");
    if (!before.empty()) item->back = before[static_cast<std::size_t>(i) / 2];
    if (i % 4 == 0) item->tags = {"t", "tag-" + std::to_string(i % 3)};
    item->common["c"] = common;
    if (i % 3 == 0) item->common["own"] = item->own;
    if (i % 3 == 1) item->counted = counted;
    return item;
}

Items make_items() {
    auto common = boost::make_shared<Child>(-1, "common");
    SharedRef<Child> counted(new Child(42, "counted"));
    Items items;
    for (int i = 0; i < 40; ++i) {
        using Make = boost::shared_ptr<io::Object> (*)(int, const Items&, const boost::shared_ptr<Child>&,
                                                       const SharedRef<Child>&);
        static const Make makers[] = {make_kind<1>, make_kind<2>, make_kind<3>,
                                      make_kind<4>, make_kind<5>, make_kind<6>};
        items.push_back(makers[(i * 7 / 3) % 6](i, items, common, counted));
    }
    items.push_back(nullptr);
    items.push_back(items[3]);
    return items;
}

// The stream written twice over one buffer, finished in between, so the second run names its
// classes again.
std::string save_twice(const Items& items, io::Registry* registry = nullptr) {
    std::stringbuf buffer;
    io::OStream out(&buffer, registry);
    for (int run = 0; run < 2; ++run) {
        out.write_header();
        io::write_item(out, items);
        make_graph().save(out);
        out.finish();
    }
    EXPECT_TRUE(out.good());
    return buffer.str();
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

class OtherRegistry : public io::Registry2 {};

TEST(SavedBytes, AGraphIsWrittenAsEarlierSavesWroteIt) {
    const Items items = make_items();
    const std::string bytes = save_twice(items);
    EXPECT_EQ(bytes.size(), 18608u);
    EXPECT_EQ(fnv1a(bytes), 2756111632849346017ull);
    // Each run names every class once.
    for (const char* name : {"class Kind<1>", "class Kind<6>", "long", "class quill_test::Parent"}) {
        std::size_t count = 0;
        for (auto at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) ++count;
        EXPECT_EQ(count, 2u) << name;
    }
    // Through a registry of another class shared pointers go the long way: the same bytes.
    OtherRegistry registry;
    EXPECT_EQ(save_twice(items, &registry), bytes);

    // Read back and written again: the same bytes, whether the records are read through the
    // registry (a string buffer) or straight from a file buffer's get area, whole (a read-ahead
    // block larger than the file) or straddling the ends of 4 KiB buffer loads.
    std::string first;
    {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        io::write_item(out, items);
        out.finish();
        first = buffer.str();
    }
    ASSERT_GT(first.size(), 2u * 4096);
    ScratchFolder folder;
    write_bytes(folder.at("first.sav"), first);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Items loaded;
        std::stringbuf text(first);
        io::FileBuf file;
        std::unique_ptr<io::IStream> in;
        if (way == 0) {
            in = std::make_unique<io::IStream>(&text);
            in->read_header();
        } else if (way == 1) {
            in = std::make_unique<io::IFStream>(folder.at("first.sav").c_str());
        } else {
            file.open(folder.at("first.sav").c_str(), kModeIn | kModeBinary);
            in = std::make_unique<io::IStream>(&file);
            in->read_header();
        }
        io::read_item(*in, loaded);
        ASSERT_TRUE(in->good());
        in->finish();
        ASSERT_EQ(loaded.size(), items.size());
        EXPECT_EQ(loaded[41], loaded[3]);
        EXPECT_FALSE(loaded[40]);
        std::stringbuf again;
        io::OStream out(&again);
        out.write_header();
        io::write_item(out, loaded);
        out.finish();
        EXPECT_EQ(again.str(), first);
    }
}

}  // namespace

QUILL_TYPE_NAME(Kind<1>, "class Kind<1>")
QUILL_TYPE_NAME(Kind<2>, "class Kind<2>")
QUILL_TYPE_NAME(Kind<3>, "class Kind<3>")
QUILL_TYPE_NAME(Kind<4>, "class Kind<4>")
QUILL_TYPE_NAME(Kind<5>, "class Kind<5>")
QUILL_TYPE_NAME(Kind<6>, "class Kind<6>")
QUILL_REGISTER_FACTORY(Kind<1>)
QUILL_REGISTER_FACTORY(Kind<2>)
QUILL_REGISTER_FACTORY(Kind<3>)
QUILL_REGISTER_FACTORY(Kind<4>)
QUILL_REGISTER_FACTORY(Kind<5>)
QUILL_REGISTER_FACTORY(Kind<6>)

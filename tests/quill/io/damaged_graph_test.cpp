// A damaged stream of a small graph (a node holding a leaf through a counted pointer), replayed
// as a fuzzer found it: each object read is freed once, through its own class.
#include <gtest/gtest.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace fzobj {

int& live() {
    static int n = 0;
    return n;
}

struct Leaf : quill::io::Object {
    Leaf() { ++live(); }
    ~Leaf() override { --live(); }
    quill::io::OStream& save(quill::io::OStream& out) const override { return out; }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_int(amount);
        in.read_string(label);
        in.read_wide_string(title);
        in.read_pod8(stamp);
        in.read_bool(flag);
        return in;
    }
    std::int32_t amount = 0;
    std::string label;
    std::u16string title;
    std::uint64_t stamp = 0;
    bool flag = false;
};

struct Node : quill::io::Object {
    Node() { ++live(); }
    ~Node() override { --live(); }
    quill::io::OStream& save(quill::io::OStream& out) const override { return out; }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        quill::io::read_item(in, counted);
        return in;
    }
    std::string name;
    quill::SharedRef<Leaf> counted;
};

}  // namespace fzobj

QUILL_TYPE_NAME(fzobj::Leaf, "class fzobj::Leaf")
QUILL_TYPE_NAME(fzobj::Node, "class fzobj::Node")
QUILL_REGISTER_FACTORY(fzobj::Leaf)
QUILL_REGISTER_FACTORY(fzobj::Node)

namespace {

std::string from_hex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

const std::string kStream = from_hex(
    "037175696c6c3a3a696f3a3a53747265616d02000000000000000f6200000000000001ffffff040000000000000000000000040000006c"
    "6f6e67040000000000000001ff00000000000011000000636c61737320667a6f626a3a3a4e6f64650b03000001000000030000006f6e"
    "6501ffff000000000011000000636c61737320667a6f626a3a3a4c65616622000000030000000900000009000000636f756e7465642d"
    "7900000000000000000001ffffff04000000");

// The first byte picked the exception mask (odd: throwing); the stream follows, holding the
// version and a list of shared pointers to nodes: a null one, whose count record files an empty
// block, then a node whose leaf's count record names that empty block, and whose own record
// ends short. The leaf once got a block of its own beside the stream's ownership and was
// deleted twice when the stream closed.
TEST(DamagedGraph, ALeafNamingTheBlockOfANullPointerIsFreedOnce) {
    for (std::uint32_t mask : {0u, std::uint32_t{quill::io::bad | quill::io::fail | quill::io::skipped}}) {
        std::vector<boost::shared_ptr<fzobj::Node>> nodes;
        {
            std::stringbuf input(kStream.substr(1));
            quill::io::IStream in(&input);
            in.exceptions(mask);
            const auto read = [&] {
                in.read_header();
                std::int32_t version = 0;
                in.read_int(version);
                quill::io::read_item(in, nodes);
            };
            if (mask) {
                EXPECT_THROW(read(), quill::io::Failure);
            } else {
                read();
                EXPECT_FALSE(in);
            }
            in.finish();
        }
        for (const auto& node : nodes) EXPECT_FALSE(node && node->counted) << mask;
        nodes.clear();
        EXPECT_EQ(fzobj::live(), 0) << mask;
    }
}

}  // namespace

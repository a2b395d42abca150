// Object streams (current and legacy) read into a graph with every pointer kind and container:
// counted, shared and weak pointers, a raw object and a typed value, sequences, string-keyed
// maps, string vectors and sets. The graph read is written back out.
#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quill/abstract_factory.h"
#include "quill/allocator.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace fuzz {

// Owns nothing: no owning cycle can be built from these classes.
struct Leaf : quill::io::Object {
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_int(amount);
        out.write_std_string(label);
        out.write_wide_block(title);
        out.write_pod8(stamp);
        out.write_bool(flag);
        return out;
    }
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

struct Action {
    void save(quill::io::OStream& out) const {
        out.write_int(std::int32_t{0});
        out.write_std_string(name);
        quill::io::write_item(out, params);
    }
    void load(quill::io::IStream& in) {
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        quill::io::read_item(in, params);
    }
    std::string name;
    std::map<std::string, std::string> params;
};

// Owns leaves only; refers to other nodes by weak pointers.
struct Node : quill::io::Object {
    quill::io::OStream& save(quill::io::OStream& out) const override {
        using quill::io::write_item;
        out.write_int(std::int32_t{0});
        out.write_std_string(name);
        write_item(out, counted);
        write_item(out, own);
        write_item(out, peer);
        write_item(out, watchers);
        write_item(out, leaves);
        write_item(out, by_name);
        write_item(out, actions);
        out.write_string_set(tags);
        write_item(out, counted_list);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        using quill::io::read_item;
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        read_item(in, counted);
        read_item(in, own);
        read_item(in, peer);
        read_item(in, watchers);
        read_item(in, leaves);
        read_item(in, by_name);
        read_item(in, actions);
        in.read_string_set(tags);
        read_item(in, counted_list);
        return in;
    }
    std::string name;
    quill::SharedRef<Leaf> counted;
    boost::shared_ptr<Leaf> own;
    boost::weak_ptr<Node> peer;
    std::vector<boost::weak_ptr<Node>> watchers;
    std::list<boost::shared_ptr<Leaf>> leaves;
    std::map<std::string, boost::shared_ptr<Leaf>> by_name;
    std::map<std::string, std::list<Action>> actions;
    std::set<std::string> tags;
    std::vector<quill::SharedRef<Leaf>> counted_list;
};

// What a saved game's outermost object holds: written by its own save, without a record.
struct Root {
    void save(quill::io::OStream& out) const {
        using quill::io::write_item;
        out.write_int(std::int32_t{0});
        out.write_object(raw, quill::type_name<Leaf>());
        out.write_value(&value, sizeof value, "long");
        write_item(out, nodes);
        write_item(out, counted);
        write_item(out, strings);
    }
    void load(quill::io::IStream& in) {
        using quill::io::read_item;
        std::int32_t version;
        in.read_int(version);
        raw = in.read_object();
        // The first value of a stream is always new: this reader owns it. Its size is the
        // record's, so it is freed unread.
        quill::Allocator::free(in.read_value(nullptr));
        read_item(in, nodes);
        read_item(in, counted);
        in.read_string_vector(strings);
    }
    ~Root() { delete raw; }

    quill::io::Object* raw = nullptr;  // the first record of the stream: this reader owns it
    std::int32_t value = 0;
    std::vector<boost::shared_ptr<Node>> nodes;
    std::map<std::string, quill::SharedRef<Leaf>> counted;
    std::vector<std::string> strings;
};

}  // namespace fuzz

QUILL_TYPE_NAME(fuzz::Leaf, "class fuzz::Leaf")
QUILL_TYPE_NAME(fuzz::Node, "class fuzz::Node")
QUILL_REGISTER_FACTORY(fuzz::Leaf)
QUILL_REGISTER_FACTORY(fuzz::Node)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the exception mask: throwing streams, or streams that go on
    // failed (every later read then does nothing).
    const std::uint32_t mask = (data[0] & 1) ? quill::io::bad | quill::io::fail | quill::io::skipped : 0;
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    fuzz::Root root;
    try {
        quill::io::IStream in(&input);
        in.exceptions(mask);
        in.read_header();
        root.load(in);
    } catch (const quill::io::Failure&) {
    }
    // Whatever was read is a graph the writer must take.
    std::stringbuf output;
    quill::io::OStream out(&output);
    out.write_header();
    root.save(out);
    return 0;
}

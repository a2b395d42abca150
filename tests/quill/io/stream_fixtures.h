// Serialisable classes and helpers shared by the object-stream tests.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/object.h"
#include "quill/io/stream.h"
#include "support/scratch_folder.h"

namespace quill_test {

using sunvale_test::file_bytes;
using sunvale_test::ScratchFolder;
using sunvale_test::write_bytes;

// Counts live objects, so tests see every object deleted exactly once.
inline int& live_children() {
    static int n = 0;
    return n;
}

struct Child : quill::io::Object {
    Child() { ++live_children(); }
    explicit Child(std::int32_t v, std::string l = "") : value(v), label(std::move(l)) { ++live_children(); }
    ~Child() override { --live_children(); }
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_int(value);
        out.write_std_string(label);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_int(value);
        in.read_string(label);
        return in;
    }
    std::int32_t value = 0;
    std::string label;
};

struct Parent : quill::io::Object {
    quill::io::OStream& save(quill::io::OStream& out) const override {
        using quill::io::write_item;
        out.write_int(std::int32_t{1});
        out.write_std_string(name);
        write_item(out, counted);
        write_item(out, shared);
        write_item(out, weak);
        write_item(out, watchers);
        write_item(out, owned);
        write_item(out, by_name);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        using quill::io::read_item;
        std::int32_t version;
        in.read_int(version);
        in.read_string(name);
        read_item(in, counted);
        read_item(in, shared);
        read_item(in, weak);
        read_item(in, watchers);
        read_item(in, owned);
        read_item(in, by_name);
        return in;
    }
    std::string name;
    quill::SharedRef<Child> counted;
    boost::shared_ptr<Child> shared;
    boost::weak_ptr<Child> weak;
    std::vector<boost::weak_ptr<Child>> watchers;
    std::list<boost::shared_ptr<Child>> owned;
    std::map<std::string, boost::shared_ptr<Child>> by_name;
};

// The outermost object of a file: written by its own save, without a record around it.
struct Root {
    void save(quill::io::OStream& out) const {
        out.write_int(std::int32_t{0});
        quill::io::write_item(out, parents);
    }
    void load(quill::io::IStream& in) {
        std::int32_t version;
        in.read_int(version);
        quill::io::read_item(in, parents);
    }
    std::vector<boost::shared_ptr<Parent>> parents;
};

// Three parents sharing child x through shared and weak pointers and every container, and
// child y through counted pointers.
inline Root make_graph() {
    auto x = boost::make_shared<Child>(7, "shared-x");
    quill::SharedRef<Child> y(new Child(9, "counted-y"));
    Root root;
    for (int i = 0; i < 3; ++i) root.parents.push_back(boost::make_shared<Parent>());
    Parent& p1 = *root.parents[0];
    Parent& p2 = *root.parents[1];
    Parent& p3 = *root.parents[2];
    p1.name = "parent-one";
    p1.counted = y;
    p1.weak = x;  // a weak pointer written before any owner of x
    p1.shared = x;
    p1.by_name["xkey"] = x;
    p2.name = "parent-two";
    p2.counted = y;
    p2.owned.push_back(x);
    p2.watchers.push_back(x);
    p2.watchers.push_back(boost::weak_ptr<Child>());  // expired
    p3.name = "parent-three";
    p3.counted = y;
    p3.shared = x;
    return root;
}

inline std::string le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

// Opens every log filter and sends the default log into a file of the test's own; puts the
// filters back as the program runs (all lowered) afterwards.
class CapturedLog {
public:
    explicit CapturedLog(const ScratchFolder& folder);
    ~CapturedLog();
    std::string text() const;

private:
    std::string path_;
};

}  // namespace quill_test

QUILL_TYPE_NAME(quill_test::Child, "class quill_test::Child")
QUILL_TYPE_NAME(quill_test::Parent, "class quill_test::Parent")

// Controllers: the time mapping, controller lists (order, detaching, cloning) and the records.
#include "kestrel/a3d/controlled_obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../log_capture.h"
#include "a3d_fixtures.h"
#include "kestrel/a3d/material.h"
#include "kestrel/a3d/method_controllers.h"
#include "quill/abstract_factory.h"
#include "quill/clone_registry.h"

using namespace quill;
using namespace quill::kestrel::a3d;
using namespace a3d_test;

namespace a3d_test {

// Counts its updates and remembers its label in the order it ran.
struct Probe : g::Controller {
    void update(float t) override {
        if (!enabled()) return;
        local_time(t);
        ++updates;
        if (log) log->push_back(label);
    }
    int label = 0;
    int updates = 0;
    std::vector<int>* log = nullptr;
};

}  // namespace a3d_test

QUILL_TYPE_NAME(a3d_test::Probe, "class a3d_test::Probe")
QUILL_REGISTER_FACTORY(a3d_test::Probe)

namespace {

const float kInf = std::numeric_limits<float>::infinity();

struct TimeCase {
    std::int32_t mode;
    float begin, end, t, expected;
};

g::ControllerRef probe(int label, std::vector<int>* log = nullptr) {
    auto* p = new Probe;
    p->label = label;
    p->log = log;
    return g::ControllerRef(p);
}

}  // namespace

TEST(Controller, TimeMapping) {
    const TimeCase cases[] = {
        // Defaults: the global time with a lower bound only.
        {1, 0, kInf, 3.5f, 3.5f},
        {1, 0, kInf, -2, 0},
        // Looping over 0..2.
        {1, 0, 2, 5, 1},
        {1, 0, 2, 4, 0},
        {1, 0, 2, -0.5f, 1.5f},
        // Back and forth over 0..2.
        {2, 0, 2, 1, 1},
        {2, 0, 2, 3, 1},
        {2, 0, 2, 2.5f, 1.5f},
        {2, 0, 2, 4.5f, 0.5f},
        {7, 0, 2, 3, 1},
        // Clamped to 1..3.
        {0, 1, 3, 0, 1},
        {0, 1, 3, 10, 3},
        // An empty range gives its begin.
        {1, 2, 2, 9, 2},
        {2, 3, 1, 9, 3},
    };
    for (const TimeCase& c : cases) {
        Probe p;
        p.set_mode(c.mode);
        p.set_begin(c.begin);
        p.set_end(c.end);
        EXPECT_FLOAT_EQ(p.local_time(c.t), c.expected) << "mode " << c.mode << " t " << c.t;
    }
    Probe shifted;
    shifted.set_start_time(10);
    shifted.set_speed(2);
    shifted.set_offset(1);
    EXPECT_FLOAT_EQ(shifted.local_time(11.5f), 4);
}

TEST(Controller, ADisabledControllerKeepsItsTimeAndLeavesItsTarget) {
    Material material;
    auto* alpha = new MaterialAlphaController;
    material.add_controller(g::ControllerRef(alpha));
    alpha->set_constant(0.25f);
    material.update(3);
    EXPECT_EQ(material.alpha(), 0.25f);
    EXPECT_EQ(alpha->local_time(), 3.f);
    alpha->set_enabled(false);
    alpha->set_constant(0.75f);
    material.update(8);
    EXPECT_EQ(material.alpha(), 0.25f);
    EXPECT_EQ(alpha->local_time(8), 3.f);
}

TEST(ControllerList, NewestFirstDetachedLeaveEmptyEntriesAreSkipped) {
    std::vector<int> order;
    g::ControlledObj owner;
    g::ControllerRef a = probe(1, &order), b = probe(2, &order);
    owner.add_controller(a);
    owner.add_controller(g::ControllerRef());
    owner.add_controller(b);
    EXPECT_EQ(a->target(), &owner);
    owner.update(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    b->set_detached(true);
    owner.update(2);
    owner.update(3);
    EXPECT_EQ(static_cast<Probe&>(*b).updates, 1);
    EXPECT_EQ(static_cast<Probe&>(*a).updates, 3);
    EXPECT_EQ(owner.controllers().size(), 2u);

    owner.remove_controller(a.get());
    owner.remove_controller(a.get());  // no longer there: nothing happens
    EXPECT_EQ(owner.controllers().size(), 1u);
}

TEST(ControllerList, CopyingClonesInReverseOrderAndOncePerController) {
    g::ControlledObj owner;
    g::ControllerRef a = probe(1), b = probe(2);
    owner.add_controller(b);
    owner.add_controller(a);  // list: a, b
    g::ControlledObj copy(owner);
    std::vector<int> labels;
    for (const g::ControllerRef& c : copy.controllers()) {
        EXPECT_NE(c.get(), a.get());
        EXPECT_NE(c.get(), b.get());
        EXPECT_EQ(c->target(), &copy);
        labels.push_back(static_cast<Probe&>(*c).label);
    }
    EXPECT_EQ(labels, (std::vector<int>{2, 1}));

    // Within one copy operation a controller shared by two lists gets one clone.
    g::ControlledObj other;
    other.add_controller(a);
    CloneRegistry registry;
    g::ControlledObj copy1(owner), copy2(other);
    EXPECT_EQ(copy1.controllers().back().get(), copy2.controllers().front().get());

    // An assignment shares the controllers themselves.
    g::ControlledObj shared;
    shared = owner;
    EXPECT_EQ(shared.controllers().front().get(), a.get());
}

TEST(ControllerList, CloningAClassWithoutFactoryThrows) {
    struct Unregistered : g::Controller {
        void update(float) override {}
    };
    EXPECT_THROW(g::clone_controller(Unregistered()), FactoryExc);
}

TEST(ControllerRecord, FullFormRoundTripsAndOlderFormsRead) {
    Probe original;
    original.set_enabled(false);
    original.set_detached(true);
    original.set_mode(2);
    original.set_begin(0.5f);
    original.set_end(4);
    original.set_offset(-1);
    original.set_speed(3);
    const std::string bytes = saved(original);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\xFF\x00\x01", 4));
    Probe copy;
    ASSERT_TRUE(load_bytes(copy, bytes));
    EXPECT_EQ(saved(copy), bytes);
    EXPECT_TRUE(copy.detached());

    // Without the detached flag.
    std::string no_detach = bytes;
    no_detach.erase(3, 1);
    no_detach[0] = '\x01';
    ASSERT_TRUE(load_bytes(copy, no_detach));
    EXPECT_FALSE(copy.detached());
    EXPECT_EQ(copy.mode(), 2);
    EXPECT_EQ(copy.speed(), 3.f);

    // No marker: the oldest form from the first byte (enabled, a null reference, no more).
    Probe oldest;
    oldest.set_mode(0);
    ASSERT_TRUE(load_bytes(oldest, le32(0) + le32(0)));
    EXPECT_FALSE(oldest.enabled());
    EXPECT_EQ(oldest.mode(), 0);
    ASSERT_TRUE(load_bytes(oldest, std::string("\x00\xFF", 2) + le32(5) + le32(0)));
    EXPECT_TRUE(oldest.enabled());
}

TEST(ControllerList, RecordKeepsOrderSharingAndSkipsUnknownClasses) {
    g::ControlledObj owner;
    g::ControllerRef a = probe(1), b = probe(2);
    owner.add_controller(a);
    owner.add_controller(b);
    owner.add_controller(a);  // twice in one list
    const std::string bytes = saved(owner);
    g::ControlledObj copy;
    ASSERT_TRUE(load_bytes(copy, bytes));
    ASSERT_EQ(copy.controllers().size(), 3u);
    EXPECT_EQ(copy.controllers().front().get(), copy.controllers().back().get());
    EXPECT_EQ(static_cast<Probe&>(*copy.controllers().front()).label, 0);  // the label is not stored
    EXPECT_EQ(saved(copy), bytes);

    // A class no factory knows becomes an empty entry; the rest still read.
    std::string unknown = bytes;
    const std::string name = "class a3d_test::Probe";
    unknown.replace(unknown.find(name), name.size(), "class a3d_test::Gone!");
    g::ControlledObj partial;
    std::stringbuf buffer(unknown);
    io::IStream in(&buffer);
    partial.load(in);
    EXPECT_TRUE(bool(in));
    ASSERT_EQ(partial.controllers().size(), 3u);
    for (const g::ControllerRef& c : partial.controllers()) EXPECT_FALSE(c);
    partial.update(1);
}

namespace {

// Writes itself as a controller list whose entry is another list holder, `depth` deep.
struct NestedLists : io::Object {
    explicit NestedLists(int depth) : depth(depth) {}
    io::OStream& save(io::OStream& out) const override {
        out.write_int(std::uint32_t{depth > 0 ? 1u : 0u});
        if (depth > 0) {
            NestedLists inner(depth - 1);
            out.write_object(&inner, "class quill::kestrel::a3d::Material");
        }
        return out;
    }
    io::IStream& load(io::IStream& in) override { return in; }
    int depth;
};

}  // namespace

TEST(ControllerList, DamagedListsFailTheStream) {
    sunvale_test::ScratchFolder folder;
    kestrel_test::LogCapture log(folder);
    // An entry that is not a controller.
    g::ControlledObj owner;
    EXPECT_FALSE(load_bytes(owner, saved(NestedLists(1))));
    EXPECT_TRUE(owner.controllers().empty());
    EXPECT_NE(log.text().find("not a controller"), std::string::npos);
    // Lists inside list entries stop at a fixed depth.
    EXPECT_FALSE(load_bytes(owner, saved(NestedLists(40))));
    EXPECT_NE(log.text().find("nest too deeply"), std::string::npos);
}

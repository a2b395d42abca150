// The factory map: newest registration wins, removal restores, aliases resolve.
#include <gtest/gtest.h>

#include "quill/abstract_factory.h"
#include "quill/io/object.h"

using namespace quill;

namespace {

// Builds factories, which register themselves under a type name when constructed and leave the map
// when destroyed, and looks them up with find_factory. Stub factories carry a name and are
// compared by address, while Factory<Thing> is used to make and copy real objects. The last test
// checks the spelling of type names that serves as the key.
struct Thing {
    int value = 4;
};

class NamedFactory : public Factory<Thing> {};

struct Registered : AbstractFactory {
    explicit Registered(const char* name) : AbstractFactory(name) {}
    void* allocate() override { return nullptr; }
    void destroy(void*) override {}
    void* create_obj() override { return nullptr; }
    void* uninitialized_copy(void*, const void*) override { return nullptr; }
    std::size_t value_size() const override { return 0; }
};

TEST(FactoryMap, NewestWinsAndRemovalRestores) {
    // Made on the heap so that the test picks the order in which they leave the map.
    auto* first = new Registered("class test::Twice");
    auto* second = new Registered("class test::Twice");
    EXPECT_EQ(find_factory("class test::Twice"), second);
    // The newer factory keeps a link to the one it hides, which is found again after the delete.
    EXPECT_EQ(second->previous(), first);
    delete second;
    EXPECT_EQ(find_factory("class test::Twice"), first);
    delete first;
    EXPECT_EQ(find_factory("class test::Twice"), nullptr);
}

TEST(FactoryMap, UnnamedFactoriesStayOut) {
    {
        Registered unnamed("");
        EXPECT_EQ(find_factory(""), nullptr);
    }
    EXPECT_EQ(find_factory(""), nullptr);
}

TEST(FactoryMap, LongNamespaceNamesFindShortOnes) {
    Registered g("class quill::g::Foo");
    Registered two("class quill::g::Foo<class quill::math::Bar>");
    Registered twice("class quill::g::A<class quill::g::B>");
    EXPECT_EQ(find_factory("class quill::graphics::Foo"), &g);
    // Aliases apply inside template arguments too: graphics becomes g and mathematics becomes math
    // in one name.
    EXPECT_EQ(find_factory("class quill::graphics::Foo<class quill::mathematics::Bar>"), &two);
    EXPECT_EQ(find_factory("class quill::graphics::A<class quill::graphics::B>"), &twice);
    EXPECT_EQ(find_factory("class quill::g::Missing"), nullptr);
    EXPECT_EQ(find_factory("class quill::g::Foo"), &g);
    std::string name = "class quill::scene_graph::X";
    // Rewrites the string in place and returns true when it changed something.
    EXPECT_TRUE(apply_namespace_aliases(name));
    EXPECT_EQ(name, "class quill::sg::X");
}

TEST(FactoryMap, GenericFactoryMakesAndCopies) {
    Factory<Thing> factory;
    EXPECT_EQ(find_factory(type_name<Thing>()), &factory);
    auto* made = static_cast<Thing*>(factory.create_obj());
    EXPECT_EQ(made->value, 4);
    made->value = 9;
    void* storage = factory.allocate();
    // The copy is built in raw storage, so its destructor and the release of the storage are two
    // steps below; destroy does both for an object from create_obj.
    auto* copy = static_cast<Thing*>(factory.uninitialized_copy(storage, made));
    EXPECT_EQ(copy->value, 9);
    copy->~Thing();
    ::operator delete(storage);
    factory.destroy(made);
}

TEST(TypeName, RunTimeFormFollowsTheStoredConvention) {
    EXPECT_EQ(rtti_type_name(typeid(io::Object)), "class quill::io::Object");
    // Both std::pair and Thing are structs, yet the stored form writes "class" for each; position
    // 0 means the name starts that way.
    EXPECT_EQ(rtti_type_name(typeid(std::pair<Thing, float>)).find("class std::pair<class "), 0u);
}

}  // namespace

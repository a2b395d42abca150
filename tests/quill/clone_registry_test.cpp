// The clone registry: one copy per source, nesting like the copies.
#include <gtest/gtest.h>

#include <memory>

#include "quill/clone_registry.h"

using namespace quill;

namespace {

// Copies small graphs of nodes through a clone registry, which maps the identity of a source to
// its copy so that a node reached twice is copied once. A registry becomes current when
// constructed and hands over to the outer one when destroyed.
struct Node {
    SharedRef<Node> left, right;
    int value = 0;
};

// Copies a graph the way the animation controllers do, sharing kept.
SharedRef<Node> copy_node(const SharedRef<Node>& source) {
    if (!source) return SharedRef<Node>();
    std::unique_ptr<CloneRegistry> own;
    // Just the outermost call makes a registry; the recursive calls find it current and share it.
    // It ends with that call.
    if (!current_clone_registry()) own = std::make_unique<CloneRegistry>();
    CloneRegistry& registry = *current_clone_registry();
    auto id = CloneRegistry::identity_of(source.get());
    SharedRef<void> found = registry.find_counted_copy(id);
    if (found) {
        SharedRef<Node> copy;
        // Shares the reference count of the found copy instead of starting a second one, which
        // would delete the node twice.
        copy.reset(static_cast<Node*>(found.get()), found.refs());
        return copy;
    }
    SharedRef<Node> copy(new Node);
    // Registered before the children are copied, so a child that leads back to this node finds the
    // copy and the recursion ends.
    registry.register_copy(id, copy);
    copy->value = source->value;
    copy->left = copy_node(source->left);
    copy->right = copy_node(source->right);
    return copy;
}

TEST(CloneRegistry, SharingSurvivesTheCopy) {
    SharedRef<Node> shared(new Node);
    shared->value = 3;
    SharedRef<Node> root(new Node);
    root->left = shared;
    root->right = shared;
    SharedRef<Node> copy = copy_node(root);
    EXPECT_EQ(current_clone_registry(), nullptr);
    ASSERT_TRUE(copy->left);
    EXPECT_NE(copy->left.get(), shared.get());
    EXPECT_EQ(copy->left.get(), copy->right.get());
    EXPECT_EQ(copy->left->value, 3);
}

TEST(CloneRegistry, NestedRegistriesRestoreTheOuter) {
    CloneRegistry outer;
    {
        CloneRegistry inner;
        EXPECT_EQ(current_clone_registry(), &inner);
    }
    EXPECT_EQ(current_clone_registry(), &outer);
    // Its address alone matters, as an identity to register under.
    int source = 0;
    SharedRef<void> copy(SharedRef<int>(new int(5)));
    outer.register_copy(CloneRegistry::identity_of(&source), copy);
    EXPECT_EQ(outer.find_raw_copy(CloneRegistry::identity_of(&source)), copy.get());
    // One reference is held here and one by the registry.
    EXPECT_EQ(copy.use_count(), 2);
}

}  // namespace

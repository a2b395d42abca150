// Memory for the nodes of one loaded document, taken in large blocks instead of one
// allocation per node.
#pragma once

#include "kestrel/xml/node.h"
#include "quill/io/identity_tables.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <tuple>
#include <utility>

namespace quill::kestrel::xml {

// Hands out node blocks from a few large ones and frees them all together once the last node
// made from it is gone (and its maker has let go). Nodes are shared pointers that may outlive
// their document, so each node counts as an owner: a node kept alive keeps its arena's blocks.
// Made on one thread; nodes may be released on any thread.
class NodeArena {
public:
    // A new arena owned by the caller until release().
    static NodeArena* create() { return new NodeArena(); }

    // A node made in this arena; it holds the arena until it is destroyed.
    NodePtr make_node();
    // Gives the empty map of a node made here an array for `count` attributes. The node keeps
    // the arena, and the map never lets the array leave the node (see AttributeMap).
    void lend_attributes(AttributeMap& attributes, size_t count) {
        if (count == 0 || attributes.data_) return;
        attributes.data_ = static_cast<AttributeMap::value_type*>(
            take(count * sizeof(AttributeMap::value_type), alignof(AttributeMap::value_type)));
        attributes.capacity_ = static_cast<uint32_t>(count);
        attributes.arena_ = this;
    }

    // Adds an entry to a map lent an array here, with room left for it; its name sorts after
    // every name there.
    static void append_attribute(AttributeMap& attributes, std::string_view name, std::u16string_view value) {
        new (attributes.data_ + attributes.size_)
            AttributeMap::value_type(std::piecewise_construct, std::forward_as_tuple(name.data(), name.size()),
                                     std::forward_as_tuple(value.data(), value.size()));
        ++attributes.size_;
    }
    // The same with a value given as bytes, each the character of the same value.
    static void append_attribute(AttributeMap& attributes, std::string_view name, std::string_view bytes) {
        const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
        new (attributes.data_ + attributes.size_)
            AttributeMap::value_type(std::piecewise_construct, std::forward_as_tuple(name.data(), name.size()),
                                     std::forward_as_tuple(first, first + bytes.size()));
        ++attributes.size_;
    }

    // The maker lets go; the arena goes with its last node. The nodes made so far become
    // owners here (see allocate).
    void release() {
        const size_t settle = kMakerHold - made_;
        if (owners_.fetch_sub(settle, std::memory_order_acq_rel) == settle) delete this;
    }

    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

private:
    template <typename T>
    friend class NodeArenaAllocator;

    struct Block {
        Block* next;
        size_t bytes;
    };
    static constexpr size_t kFirstBlock = 4096;
    static constexpr size_t kLargestBlock = 256 * 1024;

    NodeArena() = default;
    ~NodeArena() {
        while (blocks_) {
            Block* next = blocks_->next;
            if (blocks_->bytes < io::kSpareMinBytes) ::operator delete(blocks_);
            else io::SparePool::give(blocks_, blocks_->bytes);
            blocks_ = next;
        }
    }

    void* take(size_t bytes, size_t alignment) {
        size_t at = (used_ + alignment - 1) & ~(alignment - 1);
        if (!blocks_ || at + bytes > size_) {
            grow(bytes + alignment);
            at = (used_ + alignment - 1) & ~(alignment - 1);
        }
        used_ = at + bytes;
        return reinterpret_cast<char*>(blocks_) + at;
    }
    // Memory for one owner of the arena. Only the maker makes nodes, so they are counted
    // plainly instead of with an atomic add per node: while the maker holds the arena its hold
    // keeps the count far above zero, whatever nodes go meanwhile.
    void* allocate(size_t bytes, size_t alignment) {
        ++made_;
        return take(bytes, alignment);
    }
    void deallocate() {
        if (owners_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    void grow(size_t least) {
        size_t size = next_size_;
        if (next_size_ < kLargestBlock) next_size_ *= 2;
        if (size < least + sizeof(Block)) size = least + sizeof(Block);
        // Large blocks come from the process's spare pool and go back to it: a document's
        // teardown then frees no large block, which would make the heap sort through every small
        // block freed before it, and the next document takes them without fresh pages.
        auto* block = static_cast<Block*>(size < io::kSpareMinBytes ? ::operator new(size) : io::SparePool::take(size));
        block->bytes = size;
        block->next = blocks_;
        blocks_ = block;
        size_ = size;
        used_ = sizeof(Block);
    }

    // The maker's hold, settled against the nodes made when it lets go.
    static constexpr size_t kMakerHold = size_t{1} << 62;

    // kMakerHold less the nodes gone while the maker holds; afterwards the nodes left.
    std::atomic<size_t> owners_{kMakerHold};
    size_t made_ = 0;
    Block* blocks_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
    size_t next_size_ = kFirstBlock;
};

// The allocator a node's shared block is made with. Copies share the arena without counting:
// the arena counts the blocks it handed out instead.
template <typename T>
class NodeArenaAllocator {
public:
    using value_type = T;

    explicit NodeArenaAllocator(NodeArena* arena) : arena_(arena) {}
    template <typename U>
    NodeArenaAllocator(const NodeArenaAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(size_t count) { return static_cast<T*>(arena_->allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, size_t) { arena_->deallocate(); }
    // A node is default-initialised: its members set themselves up, so the block needs no
    // clearing first.
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) ::new (static_cast<void*>(place)) U;
        else ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const NodeArenaAllocator<U>& other) const {
        return arena_ == other.arena_;
    }
    template <typename U>
    bool operator!=(const NodeArenaAllocator<U>& other) const {
        return arena_ != other.arena_;
    }

private:
    template <typename U>
    friend class NodeArenaAllocator;

    NodeArena* arena_;
};

inline NodePtr NodeArena::make_node() { return std::allocate_shared<Node>(NodeArenaAllocator<Node>(this)); }

}  // namespace quill::kestrel::xml

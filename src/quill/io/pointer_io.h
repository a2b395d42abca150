// Counted pointers in object streams: an object record and a "long" count record per pointer.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "quill/abstract_factory.h"
#include "quill/io/object.h"
#include "quill/io/stream.h"
#include "quill/shared_ref.h"
#include "quill/type_name.h"

namespace quill::io {

// Rebuilds the counted block of the object just read; lives for one read, never registered.
template <class T>
class RefsIoFactory : public AbstractFactory {
public:
    using Block = PtrRefsImpl<T*, CheckedDeleter<T>>;

    explicit RefsIoFactory(T* object) : object_(object) {}

    void* allocate() override { return ::operator new(sizeof(Block)); }
    // Gives one owner back. A block whose count read failed was never joined: it goes alone,
    // without its object, which the pointer being read has not adopted.
    void destroy(void* counts) override {
        if (!counts) return;
        auto* block = static_cast<PtrRefs*>(static_cast<PtrRefsData*>(counts));
        if (block->use_count <= 0 && block->weak_count <= 0) {
            block->destroy();
            return;
        }
        block->release_strong();
    }
    // A block holding the bound object with both counts 0; answers its count part.
    void* create_obj() override {
        auto* block = new Block(object_);
        return static_cast<PtrRefsData*>(block);
    }
    void* uninitialized_copy(void*, const void*) override {
        throw_factory_exception("q::Factory::uninitialized_copy(): The factory does not support this method.");
    }
    std::size_t value_size() const override { return sizeof(std::int32_t); }

private:
    T* object_;
};

template <class T>
OStream& write_item(OStream& out, const SharedRef<T>& p) {
    const Object* object = p.get();
    out.write_object(object, object ? dynamic_type_name(typeid(*p.get())) : type_name<T>());
    PtrRefs* block = p.refs();
    // The stored count is 0 whatever the block holds: the reader counts the pointers it reads.
    struct Restore {
        PtrRefs* block;
        std::int32_t count;
        ~Restore() {
            if (block) block->use_count = count;
        }
    } restore{block, block ? block->use_count : 0};
    if (block) block->use_count = 0;
    out.write_value(block ? static_cast<PtrRefsData*>(block) : nullptr, sizeof(std::int32_t), "long");
    return out;
}

template <class T>
IStream& read_item(IStream& in, SharedRef<T>& target) {
    bool created = false;
    Object* read = in.read_object(nullptr, created);
    T* object = nullptr;
    if (read) {
        object = dynamic_cast<T*>(read);
        if (!object) {
            if (created) in.adopt_orphan(read);
            in.fail_logged("A counted pointer's object is not of the pointer's class.");
            return in;
        }
    }
    RefsIoFactory<T> factory(object);
    void* counts = nullptr;
    try {
        counts = in.read_value(&factory);
    } catch (...) {
        // The stream throws on failure: the object this read made stays owned by the stream.
        if (created) in.adopt_orphan(read);
        throw;
    }
    PtrRefs* block = counts ? static_cast<PtrRefs*>(static_cast<PtrRefsData*>(counts)) : nullptr;
    const void* key = object ? complete_address(object) : nullptr;
    if (!block && !in) {
        // The count record failed: the target stays empty and the object stays owned.
        if (created) in.adopt_orphan(read);
        target.release();
        return in;
    }
    if (block) {
        PtrRefs* known = key ? in.read_block(key) : nullptr;
        if (block->address() != key || (known && known != block)) {
            if (created) in.adopt_orphan(read);
            in.fail_logged("A counted block does not belong to the object read with it.");
            return in;
        }
        if (!known) in.add_read_block(key ? key : block, block);
    } else if (object) {
        // A record without block: the block made for this object earlier, else a new one.
        block = in.read_block(key);
        if (!block) {
            block = new typename RefsIoFactory<T>::Block(object);
            in.add_read_block(key, block);
        }
    }
    target.reset(object, block);
    return in;
}

template <class T>
OStream& operator<<(OStream& out, const SharedRef<T>& p) {
    return write_item(out, p);
}
template <class T>
IStream& operator>>(IStream& in, SharedRef<T>& p) {
    return read_item(in, p);
}

}  // namespace quill::io

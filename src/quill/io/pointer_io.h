// Counted pointers in object streams: an object record and a "long" count record per pointer.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
    // Gives one owner back. A block nobody joined goes alone, without its object.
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

namespace detail {

template <class T, class = void>
struct PlainDowncast : std::false_type {};
template <class T>
struct PlainDowncast<T, std::void_t<decltype(static_cast<T*>(std::declval<Object*>()))>> : std::true_type {};

// The object as a T, or null: an object of exactly class T (the usual case) is cast without a
// search of its class tree.
template <class T>
T* object_as(Object* object) {
    if constexpr (PlainDowncast<T>::value) {
        // The same type_info object answers at once; the comparison by name only when not.
        const std::type_info& type = typeid(*object);
        if (&type == &typeid(T) || type == typeid(T)) return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

// The object and block of one counted pointer of T; false (the stream failed) when a record
// fails or the object is not a T.
template <class T>
bool read_counted(IStream& in, IStream::CountedUse use, Object*& read, T*& object, PtrRefs*& block) {
    read = in.read_counted_object(use);
    if (!in) return false;
    object = nullptr;
    if (read) {
        object = object_as<T>(read);
        if (!object) {
            in.fail_logged("A counted pointer's object is not of the pointer's class.");
            return false;
        }
    }
    RefsIoFactory<T> factory(object);
    block = in.read_counted_block(factory, read, use);
    // An object always comes with the block that owns it: a pointer never makes a second owner.
    if (in && read && !block) in.fail_logged("A counted pointer's object came without its block.");
    return bool(in);
}

}  // namespace detail

// On failure the target is left empty; the object read stays with the stream, which lets it
// go when it is finished unless another record claims it.
template <class T>
IStream& read_item(IStream& in, SharedRef<T>& target) {
    Object* read = nullptr;
    T* object = nullptr;
    PtrRefs* block = nullptr;
    if (!detail::read_counted(in, IStream::CountedUse::counted, read, object, block)) {
        target.release();
        return in;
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

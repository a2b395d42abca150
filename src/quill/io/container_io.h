// Boost shared and weak pointers, sequences and string-keyed maps in object streams.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "quill/io/boost_registry.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"

namespace quill::io {

// Every item kind is declared first, so containers of containers find each other.
template <class T>
OStream& write_item(OStream& out, const boost::shared_ptr<T>& p);
template <class T>
IStream& read_item(IStream& in, boost::shared_ptr<T>& p);
template <class T>
OStream& write_item(OStream& out, const boost::weak_ptr<T>& p);
template <class T>
IStream& read_item(IStream& in, boost::weak_ptr<T>& p);
template <class E, class A>
OStream& write_item(OStream& out, const std::vector<E, A>& v);
template <class E, class A>
IStream& read_item(IStream& in, std::vector<E, A>& v);
template <class E, class A>
OStream& write_item(OStream& out, const std::list<E, A>& v);
template <class E, class A>
IStream& read_item(IStream& in, std::list<E, A>& v);
template <class V, class C, class A>
OStream& write_item(OStream& out, const std::map<std::string, V, C, A>& m);
template <class V, class C, class A>
IStream& read_item(IStream& in, std::map<std::string, V, C, A>& m);

inline OStream& write_item(OStream& out, const std::string& s) {
    out.write_std_string(s);
    return out;
}
inline IStream& read_item(IStream& in, std::string& s) {
    in.read_string(s);
    return in;
}
inline OStream& write_item(OStream& out, std::int32_t v) {
    out.write_int(v);
    return out;
}
inline IStream& read_item(IStream& in, std::int32_t& v) {
    in.read_int(v);
    return in;
}
inline OStream& write_item(OStream& out, float v) {
    out.write_int(v);
    return out;
}
inline IStream& read_item(IStream& in, float& v) {
    in.read_int(v);
    return in;
}

// Records with their own save and load (such as action records) write themselves.
template <class T>
auto write_item(OStream& out, const T& record) -> decltype(record.save(out), out) {
    record.save(out);
    return out;
}
template <class T>
auto read_item(IStream& in, T& record) -> decltype(record.load(in), in) {
    record.load(in);
    return in;
}

template <class T>
OStream& write_item(OStream& out, const boost::shared_ptr<T>& p) {
    if (out.writes_shared_directly()) {
        const Object* object = p.get();
        // The object's class first: its first line (and the counts made with it) then comes in
        // while the table is searched, not after.
        const std::type_info* type = object ? &typeid(*p) : nullptr;
        // So do the counts of an object made with them (make_shared, or a stream's read), just
        // before it: the copy kept below changes them.
        if (object) __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(object) - 24), 1);
        WrittenTable::Slot* slot = out.shared_slot(object);
        if (slot && !slot->counts) {
            slot->counts = 1;
            out.keep(boost::shared_ptr<const void>(p));
        }
        out.write_shared(object, type, slot);
        return out;
    }
    stream::BoostRegistry& registry = out.boost_registry();
    const Object* object = p.get();
    SharedRef<T> counted;
    SharedRef<Object> found = registry.find_shared(object);
    if (found) counted.reset(p.get(), found.refs());
    if (!counted && p) {
        counted.reset(p.get());
        registry.add_shared(boost::shared_ptr<Object>(p), SharedRef<Object>(counted));
    }
    return write_item(out, counted);
}

namespace detail {

// A shared pointer, or with `weak` use the pointer a weak one takes its object from.
template <class T>
void read_shared(IStream& in, boost::shared_ptr<T>& target, IStream::CountedUse use) {
    Object* read = nullptr;
    T* object = nullptr;
    PtrRefs* block = nullptr;
    if (!detail::read_counted(in, use, read, object, block) || !read) {
        target.reset();
        return;
    }
    // One control block for every shared pointer read for this object, kept by the stream.
    const boost::shared_ptr<Object>* owner = in.shared_owner(read);
    if (!owner) {
        target.reset();
        return;
    }
    target = boost::shared_ptr<T>(*owner, object);
}

}  // namespace detail

template <class T>
IStream& read_item(IStream& in, boost::shared_ptr<T>& target) {
    detail::read_shared(in, target, IStream::CountedUse::shared);
    return in;
}

template <class T>
OStream& write_item(OStream& out, const boost::weak_ptr<T>& p) {
    return write_item(out, p.lock());
}

template <class T>
IStream& read_item(IStream& in, boost::weak_ptr<T>& target) {
    // The object stays alive until the stream is finished: the stream keeps its shared pointer.
    // A weak pointer owns nothing, so it may refer back to an object whose record holds it.
    boost::shared_ptr<T> p;
    detail::read_shared(in, p, IStream::CountedUse::weak);
    target = p;
    return in;
}

namespace detail {

template <class Sequence>
void write_sequence(OStream& out, const Sequence& items) {
    OStream::Batch batch(out);
    out.write_int(static_cast<std::int32_t>(items.size()));
    if (!out) return;
    for (const auto& item : items) {
        write_item(out, item);
        if (!out) return;
        batch.step();
    }
    batch.end();
}

// Reads count elements (with the -2 rule); a negative count fails the stream, and the read
// stops at the first element that fails, so a damaged count never runs on.
template <class Sequence>
void read_sequence(IStream& in, Sequence& items) {
    items.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, true)) return;
    if constexpr (std::is_same_v<Sequence,
                                 std::vector<typename Sequence::value_type, typename Sequence::allocator_type>>)
        items.reserve(static_cast<std::size_t>(std::min(count, kMaxReserve)));
    for (std::int32_t i = 0; i < count; ++i) {
        items.emplace_back();
        read_item(in, items.back());
        if (!in) return;
    }
}

}  // namespace detail

template <class E, class A>
OStream& write_item(OStream& out, const std::vector<E, A>& v) {
    detail::write_sequence(out, v);
    return out;
}
template <class E, class A>
IStream& read_item(IStream& in, std::vector<E, A>& v) {
    detail::read_sequence(in, v);
    return in;
}
template <class E, class A>
OStream& write_item(OStream& out, const std::list<E, A>& v) {
    detail::write_sequence(out, v);
    return out;
}
template <class E, class A>
IStream& read_item(IStream& in, std::list<E, A>& v) {
    detail::read_sequence(in, v);
    return in;
}

template <class V, class C, class A>
OStream& write_item(OStream& out, const std::map<std::string, V, C, A>& m) {
    OStream::Batch batch(out);
    out.write_int(static_cast<std::int32_t>(m.size()));
    if (!out) return out;
    for (const auto& entry : m) {
        out.write_std_string(entry.first);
        write_item(out, entry.second);
        if (!out) return out;
        batch.step();
    }
    batch.end();
    return out;
}

template <class V, class C, class A>
IStream& read_item(IStream& in, std::map<std::string, V, C, A>& m) {
    m.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, false)) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key;
        if (!in.read_string(key)) break;
        V value{};
        read_item(in, value);
        if (!in) break;
        // Maps are stored in key order: each entry goes in at the end without a search. A key
        // stored twice keeps its later value.
        const std::size_t before = m.size();
        auto at = m.try_emplace(m.end(), std::move(key), std::move(value));
        if (m.size() == before) at->second = std::move(value);
    }
    return in;
}

// A map of saved quantities: a value that is not finite or lies beyond kMaxSavedAmount fails
// the stream as damage.
template <class C, class A>
IStream& read_amounts(IStream& in, std::map<std::string, float, C, A>& m, const char* what) {
    read_item(in, m);
    for (const auto& entry : m) {
        if (!in || !in.check_float_in(entry.second, -kMaxSavedAmount, kMaxSavedAmount, what)) break;
    }
    return in;
}

template <class T>
OStream& operator<<(OStream& out, const boost::shared_ptr<T>& p) {
    return write_item(out, p);
}
template <class T>
IStream& operator>>(IStream& in, boost::shared_ptr<T>& p) {
    return read_item(in, p);
}
template <class T>
OStream& operator<<(OStream& out, const boost::weak_ptr<T>& p) {
    return write_item(out, p);
}
template <class T>
IStream& operator>>(IStream& in, boost::weak_ptr<T>& p) {
    return read_item(in, p);
}

}  // namespace quill::io

// Object streams: state and failures, header detection, plain values and records.
#include "quill/io/stream.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "quill/abstract_factory.h"
#include "quill/allocator.h"
#include "quill/exception.h"
#include "quill/io/boost_registry.h"
#include "quill/io/file_buf.h"
#include "quill/io/object.h"
#include "quill/io/registry.h"
#include "quill/io/stream_buf_ex.h"
#include "quill/log/log_channel.h"
#include "quill/shared_ref.h"
#include "quill/type_name.h"

namespace quill::io {

namespace {

SizeHint& owned_sizes() {
    static SizeHint sizes;
    return sizes;
}

// Lengths are read in chunks of this size, so a damaged length can never allocate more than
// the bytes that are actually there plus one chunk.
constexpr std::size_t kReadChunk = 64 * 1024;

// The count part of an object that a shared pointer of the stream owns from its making. Nothing
// of the program ever joins it: it only answers the object's count record, never deletes the
// object, and lives in the stream's pool until the stream is finished.
class StreamPooledBlock final : public PtrRefs {
public:
    explicit StreamPooledBlock(const Object* object) : object_(object) {}
    void dispose() override {}
    void destroy() override {}
    const void* address() const override { return dynamic_cast<const void*>(object_); }

private:
    const Object* object_;
};

// Pooled blocks come in chunks of this size (large enough for the spare pool to recycle them).
constexpr std::size_t kBlockChunkBytes = kSpareMinBytes;

// An object read for a shared pointer and that pointer's control block share one piece of
// memory: the control block in the first kOwnerHeaderBytes, the object after it.
constexpr std::size_t kOwnerHeaderBytes = 48;
static_assert(kOwnerHeaderBytes % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0, "the object stays aligned");

// Destroys the object and leaves its memory to the control block, which frees the piece.
struct OwnerChunkDelete {
    void operator()(Object* object) const { object->~Object(); }
};

// Hands the control block its place at the start of the piece, and frees the piece with the
// block: back to its slab, or to the heap when it was allocated alone.
template <class T>
struct OwnerChunkAllocator {
    using value_type = T;
    template <class U>
    struct rebind {  // NOLINT(readability-identifier-naming): the name allocators answer to
        using other = OwnerChunkAllocator<U>;
    };
    OwnerChunkAllocator(void* chunk, detail::ReadSlabs::Slab* slab) : chunk(chunk), slab(slab) {}
    template <class U>
    OwnerChunkAllocator(const OwnerChunkAllocator<U>& other) : chunk(other.chunk), slab(other.slab) {}
    T* allocate(std::size_t) {
        static_assert(sizeof(T) <= kOwnerHeaderBytes && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "the control block fits before the object");
        return static_cast<T*>(chunk);
    }
    void deallocate(T* p, std::size_t) noexcept {
        if (slab) detail::ReadSlabs::release(slab);
        else ::operator delete(static_cast<void*>(p));
    }
    template <class U>
    bool operator==(const OwnerChunkAllocator<U>& other) const {
        return chunk == other.chunk;
    }
    template <class U>
    bool operator!=(const OwnerChunkAllocator<U>& other) const {
        return chunk != other.chunk;
    }
    void* chunk;
    detail::ReadSlabs::Slab* slab;  // null: the piece was allocated alone
};

// A new object of the factory's class; with `owner`, also the shared pointer that owns it, in
// one piece of a slab (or one allocation, for a large object) when the factory makes objects in
// place.
Object* make_read_object(AbstractFactory& factory, boost::shared_ptr<Object>* owner, detail::ReadSlabs& slabs) {
    if (!owner) return static_cast<Object*>(factory.create_obj());
    const std::size_t align = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    const std::size_t bytes = (kOwnerHeaderBytes + factory.value_size() + align - 1) & ~(align - 1);
    detail::ReadSlabs::Slab* slab = nullptr;
    void* chunk = slabs.room(bytes, slab);
    const bool alone = chunk == nullptr;
    if (alone) chunk = ::operator new(bytes);
    Object* object = nullptr;
    try {
        object = static_cast<Object*>(factory.create_at(static_cast<char*>(chunk) + kOwnerHeaderBytes));
    } catch (...) {
        if (alone) ::operator delete(chunk);
        throw;
    }
    if (object) {
        if (!alone) slabs.taken(bytes);
        // The control block is built in place: nothing here allocates or throws.
        *owner = boost::shared_ptr<Object>(object, OwnerChunkDelete{}, OwnerChunkAllocator<char>(chunk, slab));
        return object;
    }
    if (alone) ::operator delete(chunk);
    object = static_cast<Object*>(factory.create_obj());
    try {
        *owner = boost::shared_ptr<Object>(object);
    } catch (...) {
        factory.destroy(object);
        throw;
    }
    return object;
}

}  // namespace

// ---- Slabs of objects read for shared pointers ----

namespace detail {

// A slab's header; its pieces follow. `users` counts the pieces not yet freed, plus kHeld while
// the stream still takes room from it: pieces taken are counted only when the stream lets it go,
// so taking one costs no atomic operation.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) ReadSlabs::Slab {
    static constexpr std::size_t kHeld = std::size_t{1} << (sizeof(std::size_t) * 8 - 2);
    std::atomic<std::size_t> users{kHeld};
};

namespace {

std::atomic<std::size_t> live_slabs{0};

void free_slab(ReadSlabs::Slab* slab) {
    slab->~Slab();
    ::operator delete(slab);
    live_slabs.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

std::size_t ReadSlabs::live() { return live_slabs.load(std::memory_order_relaxed); }

void* ReadSlabs::room(std::size_t bytes, Slab*& slab) {
    if (bytes > kMaxPiece) return nullptr;
    if (!slab_ || kSlabBytes - used_ < bytes) {
        retire();
        slab_ = new (::operator new(kSlabBytes)) Slab;
        live_slabs.fetch_add(1, std::memory_order_relaxed);
        used_ = sizeof(Slab);
        pieces_ = 0;
    }
    slab = slab_;
    return reinterpret_cast<char*>(slab_) + used_;
}

void ReadSlabs::retire() {
    Slab* slab = slab_;
    if (!slab) return;
    slab_ = nullptr;
    // The hold becomes the count of pieces taken; none taken, or all freed already: it goes now.
    if (slab->users.fetch_sub(Slab::kHeld - pieces_, std::memory_order_acq_rel) == Slab::kHeld - pieces_)
        free_slab(slab);
}

void ReadSlabs::release(Slab* slab) noexcept {
    if (slab->users.fetch_sub(1, std::memory_order_acq_rel) == 1) free_slab(slab);
}

}  // namespace detail

// ---- Stream ----

Stream::Stream(std::streambuf* buffer, Registry* registry)
    : buffer_(buffer),
      fast_buf_(dynamic_cast<BasicFileBuf*>(buffer)),
      registry_(registry),
      state_(buffer ? 0u : std::uint32_t{bad}) {}

Stream::~Stream() {
    release_tables();
    if (owns_registry_) delete registry_;
}

void Stream::attach_buffer(std::streambuf* buffer, StreamBufEx* buffer_ex) {
    buffer_ = buffer;
    buffer_ex_ = buffer_ex;
    fast_buf_ = dynamic_cast<BasicFileBuf*>(buffer);
    state_ = buffer ? 0u : std::uint32_t{bad};
}

void Stream::set_state(std::uint32_t bits) {
    state_ |= bits;
    if (!buffer_) state_ |= bad;
    mask_test();
}

void Stream::clear() {
    state_ = buffer_ ? 0u : std::uint32_t{bad};
    mask_test();
}

void Stream::exceptions(std::uint32_t mask) {
    exception_mask_ = mask;
    mask_test();
}

void Stream::fail_with(const ErrorInfo* record) {
    state_ |= fail;
    if (!buffer_) state_ |= bad;
    if (state_ & exception_mask_) throw_failure_(record);
}

void Stream::fail_logged(const char* text) {
    io_log_error().open() << text << '\n';
    TextualErrorInfo record(text);
    fail_with(&record);
}

void Stream::throw_failure_(const ErrorInfo* record) {
    TextualErrorInfo fallback("i/o error");
    if (!record) record = &fallback;
    ErrorInfo wrapper(nullptr, record);
    std::string description;
    if (!record->subject || !*record->subject) {
        if (buffer_ex_) description = buffer_ex_->name();
        else if (buffer_) description = dynamic_type_name(typeid(*buffer_));
        else description = name;
        wrapper.subject = description.c_str();
    }
    Failure failure(wrapper);
    report_and_throw(SourceLocation{"..\\src\\quill\\stream", 75, "quill::io::Stream::throw_failure_"}, failure);
}

stream::BoostRegistry& Stream::boost_registry() {
    if (!boost_registry_) boost_registry_ = std::make_unique<stream::BoostRegistry>();
    return *boost_registry_;
}

stream::HoldingSet& Stream::holding_set() {
    if (!holding_set_) holding_set_ = std::make_unique<stream::HoldingSet>();
    return *holding_set_;
}

void Stream::release_tables() {
    boost_registry_.reset();
    holding_set_.reset();
}

void Stream::reset() {
    release_tables();
    if (registry_) registry_->reset();
}

void Stream::set_registry(Registry* registry, bool owned) {
    release_tables();
    if (owns_registry_ && registry_ != registry) delete registry_;
    registry_ = registry;
    owns_registry_ = owned;
}

// ---- IStream ----

IStream::IStream(std::streambuf* buffer, Registry* registry) : Stream(buffer, registry) {}

IStream::~IStream() {
    if (legacy_registry_ && registry_ == static_cast<Registry*>(legacy_registry_)) registry_ = nullptr;
    IStream::release_tables();
    delete legacy_registry_;
}

void IStream::release_tables() {
    Stream::release_tables();
    TableVector<Owned> owned;
    owned.swap(owned_);
    owned_sizes().remember(owned.capacity());
    owned_index_.clear();
    indexed_ = false;
    last_owned_ = 0;
    // First the shared pointers made for objects go, with the extra shares of their blocks.
    for (Owned& entry : owned) {
        if (!entry.owner) continue;
        if (!entry.made_shared) entry.block->release_weak();
        entry.owner.reset();
    }
    // Then the stream's share of each block (the object with it when nobody joined the
    // block); an object nothing claimed goes with the stream.
    for (Owned& entry : owned) {
        if (entry.made_shared) continue;
        if (entry.block) entry.block->release_strong();
        else if (entry.object && !entry.handed_out) delete entry.object;
    }
    slabs_.retire();
    release_pool();
}

void IStream::release_pool() {
    // Pooled blocks hold nothing to give back: their memory goes at once.
    for (char* chunk : pool_chunks_) TableAllocator<char>().deallocate(chunk, kBlockChunkBytes);
    pool_chunks_.clear();
    pool_left_ = 0;
}

PtrRefs* IStream::new_block(AbstractFactory& factory, Owned& entry) {
    if (entry.made_shared) {
        if (pool_left_ < sizeof(StreamPooledBlock)) {
            pool_chunks_.push_back(TableAllocator<char>().allocate(kBlockChunkBytes));
            pool_left_ = kBlockChunkBytes;
        }
        char* at = pool_chunks_.back() + (kBlockChunkBytes - pool_left_);
        pool_left_ -= (sizeof(StreamPooledBlock) + alignof(StreamPooledBlock) - 1) & ~(alignof(StreamPooledBlock) - 1);
        return new (at) StreamPooledBlock(entry.object);
    }
    auto* block = static_cast<PtrRefs*>(static_cast<PtrRefsData*>(factory.create_obj()));
    block->add_strong();  // the stream's share, given up when it is finished
    return block;
}

IStream::Owned* IStream::owned_by_index(const Object* object) {
    if (!indexed_) {
        for (std::size_t i = 0; i < owned_.size(); ++i)
            if (owned_[i].object) owned_index_.insert(owned_[i].object, static_cast<std::uint32_t>(i + 1));
        indexed_ = true;
    }
    std::uint32_t at = owned_index_.find(object);
    return at ? &owned_[at - 1] : nullptr;
}

bool IStream::read_bytes(void* dst, std::size_t n) {
    if (n == 0) return true;
    if (!buffer_) {
        set_state(eof | fail);
        return false;
    }
    if (fast_buf_ && fast_buf_->take(dst, n)) return true;
    std::streamsize got;
    try {
        got = buffer_->sgetn(static_cast<char*>(dst), static_cast<std::streamsize>(n));
    } catch (...) {
        state_ |= bad | fail;
        throw;
    }
    if (got < static_cast<std::streamsize>(n)) {
        set_state(eof | fail);
        return false;
    }
    return true;
}

bool IStream::read_checked_slow(void* dst, std::size_t n) {
    if (!good()) {
        set_state(fail);
        return false;
    }
    return read_bytes(dst, n);
}

bool IStream::read_bool(bool& v) {
    char c = 0;
    if (!read_checked(&c, 1)) return false;
    v = c != 0;
    return true;
}

bool IStream::read_char(char& v) { return read_checked(&v, 1); }

bool IStream::read_chunked(std::string& s, std::size_t n) {
    // A small length is read at once; a large one only as far as bytes arrive.
    if (n <= kReadChunk) {
        s.resize(n);
        return read_bytes(&s[0], n);
    }
    std::size_t done = 0;
    while (done < n) {
        std::size_t part = std::min(kReadChunk, n - done);
        s.resize(done + part);
        if (!read_bytes(&s[done], part)) {
            s.clear();
            return false;
        }
        done += part;
    }
    return true;
}

bool IStream::read_string(std::string& s) {
    // The length and the characters straight from the buffer when it holds them.
    if (const char* at = peek(4)) {
        const std::uint32_t length = load_le32(at);
        if (length <= kReadChunk && length != 0xFFFFFFFFu) {
            if (const char* text = peek(4 + std::size_t{length})) {
                s.assign(text + 4, length);
                pass(4 + std::size_t{length});
                return true;
            }
        }
    }
    s.clear();
    std::uint32_t length = 0;
    if (!read_int(length)) return false;
    if (length == 0xFFFFFFFFu || length == 0) return true;
    if (!read_chunked(s, length)) {
        s.clear();
        return false;
    }
    return true;
}

bool IStream::read_wide_string(std::u16string& s) {
    s.clear();
    std::uint32_t length = 0;
    if (!read_int(length)) return false;
    if (length == 0xFFFFFFFFu || length == 0) return true;
    std::string bytes;
    if (!read_chunked(bytes, static_cast<std::size_t>(length) * 2)) return false;
    s.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return true;
}

bool IStream::read_count(std::int32_t& count, bool minus_two_rule) {
    count = 0;
    if (!read_int(count)) return false;
    if (minus_two_rule && count == -2 && !read_int(count)) return false;
    if (count < 0) {
        std::string text = "Invalid element count (" + std::to_string(count) + ").";
        count = 0;
        fail_logged(text.c_str());
        return false;
    }
    return count > 0;
}

bool IStream::read_float_in(float& v, float low, float high, const char* what) {
    float read = 0.0f;
    if (!read_int(read) || !check_float_in(read, low, high, what)) return false;
    v = read;
    return true;
}

bool IStream::check_float_in(float v, float low, float high, const char* what) {
    if (std::isfinite(v) && v >= low && v <= high) return true;
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(v));
    const std::string text = std::string("A saved ") + what + " is out of its range (" + value + ").";
    fail_logged(text.c_str());
    return false;
}

bool IStream::read_string_vector(std::vector<std::string>& v) {
    v.clear();
    std::int32_t count = 0;
    if (!read_count(count, true)) return bool(*this);
    v.reserve(static_cast<std::size_t>(std::min(count, kMaxReserve)));
    for (std::int32_t i = 0; i < count; ++i) {
        v.emplace_back();
        if (!read_string(v.back())) {
            v.pop_back();
            return false;
        }
    }
    return true;
}

bool IStream::read_string_set(std::set<std::string>& set) {
    set.clear();
    std::int32_t count = 0;
    if (!read_count(count, false)) return bool(*this);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string s;
        if (!read_string(s)) return false;
        // Sets are stored in order: each element goes in at the end without a search.
        set.insert(set.end(), std::move(s));
    }
    return true;
}

std::int64_t IStream::tell() {
    if (!buffer_ || (state_ & fail)) return kInvalidPosition;
    if (fast_buf_) {
        const std::int64_t position = fast_buf_->plain_read_position();
        if (position >= 0) return position;
    }
    return buffer_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

std::int64_t IStream::seek(std::int64_t position) {
    if (!buffer_ || (state_ & fail) || position < 0) return kInvalidPosition;
    return buffer_->pubseekpos(position, std::ios_base::in);
}

void IStream::read_header() {
    std::int64_t p0 = tell();
    if (p0 == kInvalidPosition) flags &= ~std::uint32_t{has_lengths};

    if (legacy_registry_) {
        if (registry_ == static_cast<Registry*>(legacy_registry_)) registry_ = nullptr, owns_registry_ = false;
        delete legacy_registry_;
        legacy_registry_ = nullptr;
    }
    set_registry(nullptr, false);

    // The probe: 4 bytes read with the caller's state and mask put back afterwards.
    std::uint32_t saved_state = state_, saved_mask = exception_mask_;
    exception_mask_ = bad;
    mask_test();
    char probe[4];
    bool probed = read_checked(probe, 4);
    state_ = saved_state;
    if (!buffer_) state_ |= bad;
    exception_mask_ = saved_mask;
    mask_test();

    bool current = false;
    if (probed && std::memcmp(probe, kHeaderText, 4) == 0) {
        char rest[kHeaderLength - 4];
        std::streamsize got = 0;
        if (good()) {
            got = buffer_->sgetn(rest, sizeof rest);
            if (got < static_cast<std::streamsize>(sizeof rest)) set_state(got == 0 ? (eof | fail) : eof);
        } else {
            set_state(fail);
        }
        if (got == static_cast<std::streamsize>(sizeof rest) && std::memcmp(rest, kHeaderText + 4, sizeof rest) == 0) {
            std::uint32_t stored = 0;
            if (read_int(stored)) {
                flags = (stored & ~std::uint32_t{1}) | (flags & ~std::uint32_t{has_lengths});
                current = true;
            }
        }
    }
    if (current) return;

    clear();
    legacy_registry_ = new Registry1;
    registry_ = legacy_registry_;
    owns_registry_ = false;
    flags &= ~std::uint32_t{has_lengths};
    if (!buffer_ || p0 == kInvalidPosition || buffer_->pubseekpos(p0, std::ios_base::in) == std::streampos(-1)) {
        state_ |= fail;
        if (!buffer_) state_ |= bad;
        if (state_ & exception_mask_) {
            TextualErrorInfo record("Failed to open legacy stream.");
            throw_failure_(&record);
        }
    }
}

bool IStream::skip(std::int32_t length) {
    const char* error = nullptr;
    if (!(flags & has_lengths)) error = "Failed to skip object.";
    else if (length == -1) error = "Data length is not available for skipping.";
    else if (length < 0) error = "Invalid data length for skipping.";
    else if (!buffer_ || (state_ & fail) ||
             buffer_->pubseekoff(length, std::ios_base::cur, std::ios_base::in) == std::streampos(-1))
        error = "Seek failed while skipping data.";
    if (!error) return true;
    fail_logged(error);
    return false;
}

Registry& IStream::ensure_registry() {
    // Made on first use; the per-stream tables already in use stay.
    if (!registry_) registry_ = new Registry2, owns_registry_ = true;
    return *registry_;
}

bool IStream::read_reference(Registry& registry, Reference& reference, std::uint32_t& identity) {
    // Marker, identity, reserved word and, when a body follows, a known class's id: the
    // registry of current streams reads these so, and so does this without its calls.
    const char* at = &typeid(registry) == &typeid(Registry2) ? peek(16) : nullptr;
    if (at && load_le32(at) == kRecordMarker) {
        auto& current = static_cast<BasicRegistry&>(registry);
        const std::uint32_t word = load_le32(at + 4);
        if (word == 0) {
            identity = 0;
            pass(12);
            return false;
        }
        if (word != 1) {
            if (const BasicRegistry::Entry* found = current.objects.find(word)) {
                identity = word;
                reference.object = found->object;
                reference.kind = found->kind;
                reference.slot = found->slot;
                pass(12);
                return false;
            }
        }
        const std::uint32_t id = load_le32(at + 12);
        if (id != 0 && id <= current.factories.size()) {
            identity = word;
            if (!reference.factory) reference.factory = current.factories[id - 1];
            pass(16);
            return true;
        }
    }
    return registry.read_reference(*this, reference, identity);
}

Object* IStream::read_object(AbstractFactory* factory) {
    bool created = false;
    Object* object = read_object_record(factory, created);
    Owned* entry = owned(object);
    if (!entry) return object;
    if (refuse_loading(*entry)) return nullptr;
    if (entry->block || entry->owner) {
        if (!created) return object;  // counted pointers own it; this is a reference
        fail_logged("An object read is owned twice.");
        return nullptr;
    }
    entry->handed_out = true;
    return object;
}

void IStream::skip_object_record() {
    bool created = false;
    read_object_record(nullptr, created);
}

bool IStream::refuse_loading(const Owned& entry) {
    if (!entry.loading) return false;
    // An object that owned itself (directly or through the objects inside it) would never be
    // freed, and code that walks what it holds would never end.
    fail_logged("A pointer refers to an object whose own record is still being read.");
    return true;
}

Object* IStream::read_back_reference() {
    bool created = false, body = false;
    Object* object = read_object_record(nullptr, created, false, &body);
    if (!body) return object;
    fail_logged("A reference back to an object holds an object of its own.");
    return nullptr;
}

Object* IStream::read_object_record(AbstractFactory* factory, bool& created, bool shared, bool* body) {
    created = false;
    if (body) *body = false;
    Registry& registry = ensure_registry();
    Reference reference;
    reference.factory = factory;
    std::uint32_t identity = 0;
    const bool has_body = read_reference(registry, reference, identity);
    if (body) *body = has_body;
    if (!has_body) {
        if (reference.object && reference.kind != RecordKind::object) {
            fail_logged("An object record refers to a value.");
            return nullptr;
        }
        if (reference.slot && reference.slot <= owned_.size()) last_owned_ = reference.slot;
        return static_cast<Object*>(reference.object);
    }
    if (!reference.factory) {
        std::int32_t length = 0;
        if (!read_int(length)) return nullptr;
        if (!skip(length)) return nullptr;
        registry.register_object(nullptr, identity, RecordKind::object);
        io_log_warning().open() << "Object skipped.\n";
        set_state(skipped);
        return nullptr;
    }
    Object* object = load_object(reference.factory, identity, shared);
    created = object != nullptr;
    return object;
}

Object* IStream::load_object(AbstractFactory* factory, std::uint32_t identity, bool shared) {
    std::int32_t length = 0;
    const bool lengths = (flags & has_lengths) != 0;
    if (lengths && !read_int(length)) return nullptr;
    if (depth_ >= kMaxNesting) {
        fail_logged("Objects nest too deeply.");
        return nullptr;
    }
    std::int64_t start = lengths ? tell() : 0;
    reserve_one_more(owned_, owned_sizes());
    boost::shared_ptr<Object> owner;
    Object* object = make_read_object(*factory, shared ? &owner : nullptr, slabs_);
    // Filed before loading, so that records inside the body that refer back to it find it.
    owned_.emplace_back();
    owned_.back().object = object;
    if (owner) {
        owned_.back().shared = owned_.back().made_shared = true;
        owned_.back().owner = std::move(owner);
    }
    const auto at = static_cast<std::uint32_t>(owned_.size());
    if (indexed_) owned_index_.insert(object, at);
    Registry& registry = ensure_registry();
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++depth_};
    // Cleared however the body ends; the table may grow meanwhile, so its entry is found anew.
    struct Loading {
        TableVector<Owned>& owned;
        std::uint32_t at;
        ~Loading() { owned[at - 1].loading = false; }
    } loading{owned_, at};
    owned_.back().loading = true;
    try {
        registry.register_object(object, identity, RecordKind::object, at);
        object->load(*this);
        last_owned_ = at;
        if (lengths) {
            std::int64_t end = tell();
            if (end == kInvalidPosition || start == kInvalidPosition || end - start != length) {
                bool more = end != kInvalidPosition && start != kInvalidPosition && end - start > length;
                log_error().open() << "Object: " << factory->name() << " - "
                                   << (more ? "loaded more than must" : "loaded less than must") << '\n';
                set_state(bad | fail);
            }
        }
    } catch (...) {
        registry.forget_object(identity);
        // An object that a counted pointer inside its own body already claimed stays with
        // its block; one that nobody claimed goes now.
        Owned* entry = owned(object);
        if (entry && entry->made_shared) {
            // Its shared pointer owns it since its making: it goes with the last copy.
            entry->object = nullptr;
            entry->owner.reset();
        } else if (entry && !entry->block) {
            entry->object = nullptr;
            factory->destroy(object);
        }
        throw;
    }
    return object;
}

Object* IStream::read_counted_object(CountedUse use) {
    bool created = false;
    Object* object = read_object_record(nullptr, created, use != CountedUse::counted);
    if (!object) return nullptr;
    Owned* entry = owned(object);
    if (!entry || entry->handed_out) {
        fail_logged("A counted pointer refers to an object owned elsewhere.");
        return nullptr;
    }
    if (use != CountedUse::weak && refuse_loading(*entry)) return nullptr;
    if (use == CountedUse::counted && entry->shared) {
        fail_logged("A counted pointer refers to an object that a shared pointer owns.");
        return nullptr;
    }
    return object;
}

PtrRefs* IStream::unstored_block(AbstractFactory& factory, Owned& entry, CountedUse use) {
    PtrRefs* block = entry.block;
    if (!block) {
        block = new_block(factory, entry);
        entry.block = block;
    }
    if (use == CountedUse::counted) entry.counted = true;
    return block;
}

PtrRefs* IStream::counted_block_of(AbstractFactory& factory, Object* object) {
    Owned* entry = owned(object);
    // An object that shared pointers own never joins counted pointers of the program.
    if (!entry || entry->shared) return nullptr;
    return unstored_block(factory, *entry, CountedUse::counted);
}

PtrRefs* IStream::read_counted_block(AbstractFactory& factory, Object* object, CountedUse use) {
    Registry& registry = ensure_registry();
    Reference reference;
    reference.factory = &factory;
    std::uint32_t identity = 0;
    Owned* entry = owned(object);
    if (object && !entry) return nullptr;
    // A weak pointer inside the object's own body may have handed it to a shared pointer since
    // its object record was read.
    if (entry && use == CountedUse::counted && entry->shared) {
        fail_logged("A counted pointer refers to an object that a shared pointer owns.");
        return nullptr;
    }
    const char* mismatch = "A counted block does not belong to the object read with it.";
    if (!read_reference(registry, reference, identity)) {
        if (state_ & fail) return nullptr;
        PtrRefs* block = nullptr;
        if (identity != 0) {
            // A block read before (null for the block of a skipped object).
            if (reference.kind != RecordKind::counts) {
                fail_logged("A count record refers to another record.");
                return nullptr;
            }
            block = reference.object ? static_cast<PtrRefs*>(static_cast<PtrRefsData*>(reference.object)) : nullptr;
            // The empty block of a skipped object or a null pointer never answers for an object
            // read: its pointer would make a block of its own beside the stream's ownership.
            if (object ? !block || entry->block != block : block != nullptr) {
                fail_logged(mismatch);
                return nullptr;
            }
        } else if (object) {
            // A pointer stored without its block.
            return unstored_block(factory, *entry, use);
        }
        if (block && use == CountedUse::counted) entry->counted = true;
        return block;
    }
    std::int32_t size = 0;
    if (!read_int(size)) return nullptr;
    if (size < 0 || static_cast<std::size_t>(size) != factory.value_size()) {
        std::string text = "Invalid value size (" + std::to_string(size) + ").";
        fail_logged(text.c_str());
        return nullptr;
    }
    // A new block: its object must have none yet, and the stored count is always 0 (the
    // reader counts the pointers it reads).
    if (entry && entry->block) {
        fail_logged(mismatch);
        return nullptr;
    }
    std::int32_t count = 0;
    if (!read_int(count)) return nullptr;
    if (count != 0) {
        std::string text = "Invalid use count (" + std::to_string(count) + ") in a counted pointer.";
        fail_logged(text.c_str());
        return nullptr;
    }
    if (!object) {
        // The block of a skipped object: later references to it read as empty too.
        registry.register_object(nullptr, identity, RecordKind::counts);
        return nullptr;
    }
    PtrRefs* block = new_block(factory, *entry);
    entry->block = block;
    if (use == CountedUse::counted) entry->counted = true;
    registry.register_object(static_cast<PtrRefsData*>(block), identity, RecordKind::counts);
    return block;
}

bool IStream::hand_to_shared(Object* object) {
    Owned* entry = owned(object);
    if (!entry || !entry->block || entry->counted) {
        fail_logged("A shared pointer refers to an object that counted pointers own.");
        return false;
    }
    entry->shared = true;
    return true;
}

const boost::shared_ptr<Object>* IStream::shared_owner(Object* object) {
    Owned* entry = owned(object);
    if (entry && entry->owner) return &entry->owner;
    if (!hand_to_shared(object)) return nullptr;
    entry = owned(object);
    entry->owner = boost::shared_ptr<Object>(object);
    entry->block->add_strong();
    return &entry->owner;
}

void* IStream::read_value(AbstractFactory* factory) {
    Registry& registry = ensure_registry();
    Reference reference;
    reference.factory = factory;
    std::uint32_t identity = 0;
    if (!read_reference(registry, reference, identity)) {
        if (reference.object && reference.kind != RecordKind::value) {
            fail_logged("A value record refers to another record.");
            return nullptr;
        }
        return reference.object;
    }
    std::int32_t size = 0;
    if (!read_int(size)) return nullptr;
    if (size < 0 || (reference.factory && static_cast<std::size_t>(size) != reference.factory->value_size())) {
        // The stored size must be the size of the value the factory makes.
        std::string text = "Invalid value size (" + std::to_string(size) + ").";
        fail_logged(text.c_str());
        return nullptr;
    }
    void* value = nullptr;
    if (reference.factory) {
        value = reference.factory->create_obj();
        bool read;
        try {
            read = read_bytes(value, static_cast<std::size_t>(size));
        } catch (...) {
            reference.factory->destroy(value);
            throw;
        }
        if (!read) {
            reference.factory->destroy(value);
            return nullptr;
        }
    } else {
        std::string bytes;
        if (!read_chunked(bytes, static_cast<std::size_t>(size))) return nullptr;
        value = Allocator::allocate(size ? static_cast<std::size_t>(size) : 1);
        if (size) std::memcpy(value, bytes.data(), bytes.size());
    }
    registry.register_object(value, identity, RecordKind::value);
    return value;
}

// ---- OStream ----

OStream::OStream(std::streambuf* buffer, Registry* registry) : Stream(buffer, registry) {}

OStream::~OStream() {
    OStream::release_tables();
    if (held_) TableAllocator<char>().deallocate(held_, hold_capacity_);
}

SizeHint& OStream::kept_hint() {
    static SizeHint sizes;
    return sizes;
}

void OStream::release_tables() {
    Stream::release_tables();
    kept_hint().remember(kept_.capacity());
    decltype(kept_)().swap(kept_);
    direct_ = -1;
    written_ = nullptr;
}

bool OStream::write_bytes(const void* src, std::size_t n) {
    if (n == 0) return true;
    if (holding_) {
        hold(src, n);
        return true;
    }
    return put_to_buffer(src, n);
}

void OStream::hold(const void* src, std::size_t n) {
    if (n > hold_capacity_ - held_size_) {
        std::size_t capacity = std::max<std::size_t>({held_size_ + n, hold_capacity_ * 2, 4096});
        char* larger = TableAllocator<char>().allocate(capacity);
        if (held_size_) std::memcpy(larger, held_, held_size_);
        if (held_) TableAllocator<char>().deallocate(held_, hold_capacity_);
        held_ = larger;
        hold_capacity_ = capacity;
    }
    std::memcpy(held_ + held_size_, src, n);
    held_size_ += n;
}

void OStream::drop_held() {
    holding_ = false;
    held_size_ = 0;
}

bool OStream::put_to_buffer(const void* src, std::size_t n) {
    if (n == 0) return true;
    if (!buffer_) {
        set_state(eof | fail);
        return false;
    }
    if (fast_buf_ && fast_buf_->put(src, n)) return true;
    std::streamsize put;
    try {
        put = buffer_->sputn(static_cast<const char*>(src), static_cast<std::streamsize>(n));
    } catch (...) {
        state_ |= bad | fail;
        throw;
    }
    if (put < static_cast<std::streamsize>(n)) {
        set_state(eof | fail);
        return false;
    }
    return true;
}

void OStream::spill() {
    if (!holding_) return;
    holding_ = false;
    if (!(state_ & fail)) put_to_buffer(held_, held_size_);
    held_size_ = 0;
}

bool OStream::begin_batch() {
    if (holding_ || (state_ & fail) || !buffer_) return false;
    std::int64_t position = tell();
    if (position == kInvalidPosition) return false;
    holding_ = true;
    held_base_ = position;
    held_size_ = 0;
    ++hold_serial_;
    return true;
}

void OStream::batch_step() {
    // Every body begun inside the batch has ended, so no length waits in the held bytes.
    if (!holding_) {
        // A body that seeks sent the batch's bytes to the buffer: hold again from here.
        std::int64_t position = tell();
        if (position == kInvalidPosition || (state_ & fail)) return;
        holding_ = true;
        held_base_ = position;
        held_size_ = 0;
        ++hold_serial_;
        return;
    }
    if (held_size_ < kBatchBytes) return;
    if (!(state_ & fail)) put_to_buffer(held_, held_size_);
    held_base_ += static_cast<std::int64_t>(held_size_);
    held_size_ = 0;
    ++hold_serial_;
}

OStream::Batch::~Batch() {
    if (!owner_) return;
    try {
        out_.spill();
    } catch (...) {
        // Reached while unwinding or after a failure: put_to_buffer marked the stream bad.
    }
}

bool OStream::write_checked_slow(const void* src, std::size_t n) {
    if (!good()) return false;
    if (!buffer_) {
        set_state(bad | fail);
        return false;
    }
    return write_bytes(src, n);
}

void OStream::write_block_slow(const void* data, std::size_t n) {
    write_int(static_cast<std::uint32_t>(n));
    if (good()) write_bytes(data, n);
}

void OStream::write_wide_block(const char16_t* data, std::size_t n) {
    write_int(static_cast<std::uint32_t>(n));
    if (!good() || n == 0) return;
    std::string bytes(n * 2, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        bytes[2 * i] = static_cast<char>(data[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(data[i] >> 8);
    }
    write_bytes(bytes.data(), bytes.size());
}

void OStream::write_string_set(const std::set<std::string>& set) {
    write_int(static_cast<std::uint32_t>(set.size()));
    for (const std::string& s : set) {
        if (state_ & fail) break;
        write_std_string(s);
    }
}

std::int64_t OStream::tell() {
    if (!buffer_ || (state_ & fail)) return kInvalidPosition;
    if (holding_) return held_base_ + static_cast<std::int64_t>(held_size_);
    return buffer_->pubseekoff(0, std::ios_base::cur, std::ios_base::out);
}

std::int64_t OStream::seek(std::int64_t position) {
    if (!buffer_ || (state_ & fail) || position < 0) return kInvalidPosition;
    spill();
    if (state_ & fail) return kInvalidPosition;
    return buffer_->pubseekpos(position, std::ios_base::out);
}

void OStream::write_header() {
    if (tell() == kInvalidPosition) flags &= ~std::uint32_t{has_lengths};
    if (good()) {
        if (buffer_) {
            if (buffer_->sputn(kHeaderText, kHeaderLength) < static_cast<std::streamsize>(kHeaderLength))
                set_state(eof | fail);
        } else {
            set_state(bad | fail);
        }
    }
    write_int(flags);
}

Registry& OStream::ensure_registry() {
    if (!registry_) registry_ = new Registry2, owns_registry_ = true;
    return *registry_;
}

void OStream::write_object(const Object* object, const char* class_name, bool untracked) {
    if (!object) untracked = false;  // a null object is a null record, never a body
    Registry& registry = ensure_registry();
    if (!registry.write_reference(*this, object, class_name, untracked)) return;
    write_guarded_body(*object);
}

void OStream::write_guarded_body(const Object& object) {
    try {
        write_body(object);
    } catch (...) {
        state_ |= bad | fail;
        drop_held();
        throw;
    }
}

void OStream::write_body(const Object& object) {
    if (depth_ >= kMaxNesting) {
        fail_logged("Objects nest too deeply.");
        return;
    }
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++depth_};
    if (!(flags & has_lengths)) {
        object.save(*this);
        return;
    }
    bool owner = false;
    std::int64_t p1 = tell();
    if (!holding_ && p1 != kInvalidPosition) {
        holding_ = owner = true;
        held_base_ = p1;
        held_size_ = 0;
        ++hold_serial_;
    }
    const bool in_memory = holding_;
    const std::uint32_t serial = hold_serial_;
    write_int(std::int32_t{-1});
    if (state_ & fail) {
        if (owner) drop_held();
        return;
    }
    object.save(*this);
    if (in_memory && holding_ && hold_serial_ == serial) {
        // Still held: the length goes over its placeholder in memory.
        if (state_ & fail) {
            if (owner) drop_held();
            set_state(skipped);
            return;
        }
        std::size_t at = static_cast<std::size_t>(p1 - held_base_);
        store_le32(held_ + at, static_cast<std::uint32_t>(held_size_ - at - 4));
        if (owner) {
            holding_ = false;
            put_to_buffer(held_, held_size_);
            held_size_ = 0;
        }
        return;
    }
    // The held bytes went to the buffer (or nothing could be held): seek back to the length.
    std::int64_t p2 = tell();
    if (seek(p1) == kInvalidPosition) {
        set_state(skipped);
        return;
    }
    write_int(static_cast<std::int32_t>(p2 - p1 - 4));
    if (!(state_ & fail) && seek(p2) == kInvalidPosition) set_state(fail);
}

void OStream::write_value(const void* address, std::size_t size, const char* type_name, bool untracked) {
    if (!address) untracked = false;
    Registry& registry = ensure_registry();
    if (!registry.write_reference(*this, address, type_name, untracked)) return;
    write_int(static_cast<std::uint32_t>(size));
    if (good()) {
        if (!buffer_) set_state(bad | fail);
        else write_bytes(address, size);
    }
}

bool OStream::decide_direct() {
    Registry& registry = ensure_registry();
    direct_ = typeid(registry) == typeid(Registry2);
    written_ = direct_ ? &static_cast<Registry2&>(registry).written : nullptr;
    return direct_ != 0;
}

template <class... Words>
void OStream::write_words(Words... words) {
    constexpr std::size_t kBytes = 4 * sizeof...(Words);
    // Each word stored where it goes: words gathered on the stack and copied from there would
    // wait for the stores that put them there.
    if (holding_ && (state_ & ~std::uint32_t{skipped}) == 0 && kBytes <= hold_capacity_ - held_size_) {
        char* at = held_ + held_size_;
        std::size_t i = 0;
        (store_le32(at + 4 * i++, static_cast<std::uint32_t>(words)), ...);
        held_size_ += kBytes;
        return;
    }
    char bytes[kBytes];
    std::size_t i = 0;
    (store_le32(bytes + 4 * i++, static_cast<std::uint32_t>(words)), ...);
    write_checked_slow(bytes, kBytes);
}

void OStream::write_shared(const Object* object, const std::type_info* type, WrittenTable::Slot* slot) {
    auto& registry = *static_cast<Registry2*>(registry_);
    if (!object) {
        // A null object record and a null count record.
        write_words(kRecordMarker, 0u, 0u, kRecordMarker, 0u, 0u);
        return;
    }
    if (slot->identity) {
        if (slot->counts > 1) {
            // Both records refer back: the common case, written at once.
            write_words(kRecordMarker, slot->identity, 0, kRecordMarker, slot->counts, 0);
            return;
        }
        write_words(kRecordMarker, slot->identity, 0);
    } else {
        const std::uint32_t identity = registry.next_identity;
        // A class met before is its id: the reference and the id in one write, no name looked up.
        if (const std::uint32_t id = registry.type_ids.find(type)) {
            write_words(kRecordMarker, identity, 0, id);
            if (!*this) return;
        } else {
            write_words(kRecordMarker, identity, 0);
            const char* name = dynamic_type_name(*type);
            if (!*this || !registry.write_factory(*this, name)) return;
            registry.type_ids.insert(type, registry.class_id_of(name));
        }
        slot->identity = identity;
        ++registry.next_identity;
        const std::uint32_t moves = written_->moves();
        write_guarded_body(*object);
        if (written_->moves() != moves) slot = &written_->slot(object);  // the body grew the table
        if (slot->counts > 1) {
            write_words(kRecordMarker, slot->counts, 0);
            return;
        }
    }
    const std::uint32_t counts = registry.next_identity;
    if (registry.long_id) {
        // The count record whole: its reference, the id of "long", the size of the count and
        // the count itself (always 0, the reader counts the pointers).
        write_words(kRecordMarker, counts, 0, registry.long_id, 4, 0);
        if (!*this) return;
        slot->counts = counts;
        ++registry.next_identity;
        return;
    }
    write_words(kRecordMarker, counts, 0);
    if (!*this || !registry.write_factory(*this, "long")) return;
    registry.long_id = registry.class_id_of("long");
    slot->counts = counts;
    ++registry.next_identity;
    write_words(4, 0);
}

}  // namespace quill::io

// Object streams: state bits and failures, the stream header, and plain values.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <streambuf>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "quill/error_info.h"
#include "quill/io/file_buf.h"
#include "quill/io/identity_tables.h"

namespace quill {
class AbstractFactory;
class PtrRefs;
}  // namespace quill

namespace quill::io {

class BasicFileBuf;
class Object;
class Registry;
class Registry1;
struct Reference;
class StreamBufEx;
namespace stream {
class BoostRegistry;
class HoldingSet;
}  // namespace stream

// State bits; a stream is good when no bit other than `skipped` is set.
enum StateBits : std::uint32_t { bad = 1, eof = 2, fail = 4, skipped = 8 };
// Bits of the flags word.
enum StreamFlags : std::uint32_t { has_lengths = 2 };

// The characters that open every stored stream, followed by the 4-byte flags word.
constexpr char kHeaderText[] = "quill::io::Stream";
constexpr std::size_t kHeaderLength = 17;

constexpr std::int64_t kInvalidPosition = -1;
// Containers reserve at most this many elements up front; they grow as elements arrive, so a
// damaged count never allocates more than the elements actually there.
constexpr std::int32_t kMaxReserve = 4096;
// Object records nest at most this deep (a body inside a body ...), on writing as on reading:
// each level is a recursion, and a damaged stream must not run the stack out.
constexpr int kMaxNesting = 1000;
// A batch of records hands its held bytes to the buffer once they reach this size.
constexpr std::size_t kBatchBytes = std::size_t{256} << 10;
// Bounds of saved floats that become positions, offsets or sizes (pixels, also angles) and times
// (seconds): far beyond any field, scene or clock, and every value within them converts to a
// 32-bit integer.
constexpr float kMaxSavedCoordinate = 1.0e6f;
constexpr float kMaxSavedSeconds = 1.0e7f;
// Bound of other saved quantities (a life, an opacity, a factor): far beyond any the game
// reaches, and within it a value converts to an integer even scaled to 0..255 or a percentage.
constexpr float kMaxSavedAmount = 1.0e6f;

// Copies n bytes; the short strings of saved objects (names, keys) without a call.
inline void copy_short(char* dst, const char* src, std::size_t n) {
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(dst, src, n);
            return;
        }
        // Two 8-byte moves that overlap in the middle.
        std::memcpy(dst, src, 8);
        std::memcpy(dst + n - 8, src + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
    }
}

// Stored numbers are little-endian: on such a processor they are copied as they are.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

inline void store_le32(char* out, std::uint32_t v) {
    if constexpr (kLittleEndian) {
        std::memcpy(out, &v, 4);
    } else {
        out[0] = static_cast<char>(v);
        out[1] = static_cast<char>(v >> 8);
        out[2] = static_cast<char>(v >> 16);
        out[3] = static_cast<char>(v >> 24);
    }
}

inline std::uint32_t load_le32(const char* in) {
    if constexpr (kLittleEndian) {
        std::uint32_t v;
        std::memcpy(&v, in, 4);
        return v;
    } else {
        const auto* b = reinterpret_cast<const unsigned char*>(in);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
}

// The state, failure rules and per-stream tables shared by input and output streams.
class Stream {
public:
    virtual std::string description() const { return std::string(); }
    virtual ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    void set_state(std::uint32_t bits);
    void clear();
    void exceptions(std::uint32_t mask);
    std::uint32_t exceptions() const { return exception_mask_; }
    std::uint32_t rdstate() const { return state_; }
    bool good() const { return (state_ & ~std::uint32_t{skipped}) == 0; }
    explicit operator bool() const { return (state_ & fail) == 0; }
    bool operator!() const { return (state_ & fail) != 0; }

    // Sets `fail` (and `bad` without buffer); throws the failure with `record` when the mask
    // asks for it.
    void fail_with(const ErrorInfo* record);
    // Logs `text` as an error on "quill.io", then fails as fail_with does with it as the record.
    void fail_logged(const char* text);
    // NOLINTNEXTLINE(readability-identifier-naming): the name the failure reports carry
    [[noreturn]] void throw_failure_(const ErrorInfo* record);

    stream::BoostRegistry& boost_registry();
    stream::HoldingSet& holding_set();
    // Releases the per-stream tables and clears every table of the registry.
    void reset();

    Registry* registry() const { return registry_; }
    void set_registry(Registry* registry, bool owned);
    std::streambuf* buffer() const { return buffer_; }
    StreamBufEx* buffer_ex() const { return buffer_ex_; }

    std::string name;
    std::uint32_t flags = has_lengths;

protected:
    Stream(std::streambuf* buffer, Registry* registry);
    void attach_buffer(std::streambuf* buffer, StreamBufEx* buffer_ex);
    // Releases the per-stream tables (input streams also what they own of the objects read).
    virtual void release_tables();
    void mask_test() {
        if (state_ & exception_mask_) throw_failure_(nullptr);
    }

    std::streambuf* buffer_;
    BasicFileBuf* fast_buf_;  // the buffer when it is a file buffer: small values skip its virtual calls
    StreamBufEx* buffer_ex_ = nullptr;
    Registry* registry_;
    bool owns_registry_ = false;
    std::uint32_t state_;
    std::uint32_t exception_mask_ = 0;
    std::unique_ptr<stream::BoostRegistry> boost_registry_;
    std::unique_ptr<stream::HoldingSet> holding_set_;
};

namespace detail {

// Memory for the objects a read makes for shared pointers, each with its pointer's control block
// just before it: carved out of slabs, so a large graph costs a few large allocations instead of
// one per object, and destroying it frees whole slabs rather than one chunk per object (which
// made the allocator merge its free chunks again and again). A slab goes when the stream has
// moved past it and the last control block carved from it is destroyed, that is when every
// object in it is gone and no weak pointer to one is left: a long-lived object keeps its whole
// slab, so the memory held is at most one slab per surviving object.
class ReadSlabs {
public:
    struct Slab;
    static constexpr std::size_t kSlabBytes = std::size_t{32} << 10;
    // Larger pieces are allocated alone.
    static constexpr std::size_t kMaxPiece = kSlabBytes / 8;

    ReadSlabs() = default;
    ~ReadSlabs() { retire(); }
    ReadSlabs(const ReadSlabs&) = delete;
    ReadSlabs& operator=(const ReadSlabs&) = delete;

    // Room for `bytes` (a multiple of 16, 16-aligned) in the current slab, a new one when it is
    // full; null when they exceed kMaxPiece. The room is only taken by taken(), once used.
    void* room(std::size_t bytes, Slab*& slab);
    void taken(std::size_t bytes) {
        used_ += bytes;
        ++pieces_;
    }
    // Lets the current slab go once its pieces are freed.
    void retire();
    // Frees one piece of `slab` (from any thread); the last one frees the slab.
    static void release(Slab* slab) noexcept;
    // Slabs of the process not yet freed: none once every stream is finished and every object
    // read for a shared pointer is gone, so a read that leaves one behind leaks an object.
    static std::size_t live();

private:
    Slab* slab_ = nullptr;
    std::size_t used_ = 0;    // bytes of the current slab taken, its header included
    std::size_t pieces_ = 0;  // pieces taken from it
};

}  // namespace detail

class IStream : public virtual Stream {
public:
    explicit IStream(std::streambuf* buffer, Registry* registry = nullptr);
    ~IStream() override;

    // Moves n bytes into dst; fewer set `eof` and `fail`.
    bool read_bytes(void* dst, std::size_t n);
    // The next n bytes when a good stream's file buffer holds them all, else null; they stay
    // unread until pass(n). Lets a record's fixed fields be read with one check.
    const char* peek(std::size_t n) const {
        if ((state_ & ~std::uint32_t{skipped}) != 0 || !fast_buf_) return nullptr;
        return fast_buf_->peek(n);
    }
    void pass(std::size_t n) { fast_buf_->advance(n); }

    bool read_int(std::int32_t& v) { return read_raw(&v); }
    bool read_int(std::uint32_t& v) { return read_raw(&v); }
    bool read_int(float& v) { return read_raw(&v); }
    template <class E, class = std::enable_if_t<std::is_enum_v<E> && sizeof(E) == 4>>
    bool read_int(E& v) {
        return read_raw(&v);
    }
    // A float that later becomes a position, a size, a time or an index: one that is not finite
    // or lies outside [low, high] fails the stream as damage (logged, naming `what`), and `v`
    // keeps its value.
    bool read_float_in(float& v, float low, float high, const char* what);
    // The same check of a float read otherwise (inside a container, say).
    bool check_float_in(float v, float low, float high, const char* what);
    // A position, offset or size, within kMaxSavedCoordinate either way.
    bool read_coordinate(float& v, const char* what) {
        return read_float_in(v, -kMaxSavedCoordinate, kMaxSavedCoordinate, what);
    }
    // A time, timer or duration, within kMaxSavedSeconds either way (a timer may have run out
    // below 0).
    bool read_seconds(float& v, const char* what) {
        return read_float_in(v, -kMaxSavedSeconds, kMaxSavedSeconds, what);
    }
    // Any other quantity, within kMaxSavedAmount either way.
    bool read_amount(float& v, const char* what) { return read_float_in(v, -kMaxSavedAmount, kMaxSavedAmount, what); }
    // A plain 8-byte value (two 32-bit numbers, a double, a 64-bit integer).
    template <class T>
    bool read_pod8(T& v) {
        static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>, "an 8-byte plain value");
        char bytes[8];
        if (!read_checked(bytes, 8)) return false;
        if constexpr (std::is_class_v<T>) {
            // Two 4-byte fields, each little-endian.
            std::uint32_t words[2] = {load_le32(bytes), load_le32(bytes + 4)};
            std::memcpy(&v, words, 8);
        } else {
            std::uint64_t w = load_le32(bytes) | (static_cast<std::uint64_t>(load_le32(bytes + 4)) << 32);
            std::memcpy(&v, &w, 8);
        }
        return true;
    }
    bool read_bool(bool& v);
    bool read_char(char& v);

    bool read_string(std::string& s);
    bool read_wide_string(std::u16string& s);
    bool read_string_vector(std::vector<std::string>& v);
    bool read_string_set(std::set<std::string>& set);

    // Reads a count of a container: -2 announces the real count; a negative count fails the
    // stream. Answers false (count 0) when nothing follows.
    bool read_count(std::int32_t& count, bool minus_two_rule);

    void read_header();
    std::int64_t tell();
    std::int64_t seek(std::int64_t position);
    bool skip(std::int32_t length);

    // One object record: the object (new or read earlier) or null. A factory given replaces
    // the one the record names. An object this call makes passes to the caller; a known one is
    // answered as it is (the caller of its first read, or its counted pointers, own it).
    Object* read_object(AbstractFactory* factory = nullptr);
    // Reads one object record and claims nothing: an object it makes stays with the stream,
    // which lets it go when it is finished unless a later record claims it.
    void skip_object_record();
    // One object record that must refer back to an object read earlier (a plant's part naming
    // its plant), or be null. A record that holds a new object instead fails the stream as
    // damage (the object stays with the stream, which lets it go) and gives null.
    Object* read_back_reference();
    // One typed-value record: the address of the value (new or read earlier) or null.
    void* read_value(AbstractFactory* factory);

    // Who reads a counted pointer: a counted pointer of the program, the table of shared
    // pointers (whose objects the shared pointers own), or a weak pointer (which owns nothing:
    // its object is a shared pointer's as for `shared`).
    enum class CountedUse { counted, shared, weak };
    // A counted pointer is an object record, then a count record. Every object read stays
    // alive until the stream is finished, owned by exactly one of: the stream (while nothing
    // claimed it), one counted block (of which the stream holds a share), a shared pointer
    // (through the stream's table), or the caller of read_object. A record that would give an
    // object a second owner fails the stream, and so does one that would make an object own
    // itself: a counted or shared pointer (or read_object) read inside a body never takes an
    // object whose own body is still being read. Only weak pointers and back references
    // (read_back_reference) refer back to those.
    //
    // The object of a counted pointer (null for a null record or a failure).
    Object* read_counted_object(CountedUse use);
    // Its block: one read before, or a new one that `factory` makes for `object`. Null for an
    // empty pointer or a failure (the stream tells which).
    PtrRefs* read_counted_block(AbstractFactory& factory, Object* object, CountedUse use);
    // Hands the object of a pointer read with `shared` use to a shared pointer; false (the
    // stream failed) when counted pointers of the program own it.
    bool hand_to_shared(Object* object);
    // The shared pointer that owns an object read with `shared` use: the one made for its first
    // shared pointer, else a new one (the object then passes to it as hand_to_shared does).
    // Null (the stream failed) when counted pointers of the program own it.
    const boost::shared_ptr<Object>* shared_owner(Object* object);
    // The block of an object read by read_counted_object for a format that stores no count
    // record (lists of counted pointers written as object records only): the block an earlier
    // pointer made, else a new one. Null when the stream does not hold the object.
    PtrRefs* counted_block_of(AbstractFactory& factory, Object* object);

    void finish() { reset(); }

    bool legacy() const { return legacy_registry_ != nullptr; }

private:
    template <class T>
    bool read_raw(T* v) {
        static_assert(sizeof(T) == 4, "a 4-byte value");
        char bytes[4];
        if (!read_checked(bytes, 4)) return false;
        std::uint32_t w = load_le32(bytes);
        std::memcpy(v, &w, 4);
        return true;
    }
    // The check before every plain read, then read_bytes; a file buffer holding the bytes hands
    // them over without a call.
    __attribute__((always_inline)) bool read_checked(void* dst, std::size_t n) {
        if ((state_ & ~std::uint32_t{skipped}) == 0 && fast_buf_ && fast_buf_->take(dst, n)) return true;
        return read_checked_slow(dst, n);
    }
    bool read_checked_slow(void* dst, std::size_t n);
    bool read_chunked(std::string& s, std::size_t n);
    Registry& ensure_registry();
    // With `shared`, an object the record makes is owned by a shared pointer of the stream
    // from the start (see Owned::pooled).
    // `body`, when given, tells whether the record held a body (a new object, or one skipped).
    Object* read_object_record(AbstractFactory* factory, bool& created, bool shared = false, bool* body = nullptr);
    Object* load_object(AbstractFactory* factory, std::uint32_t identity, bool shared);
    // A record reference as the registry reads it (true: a body follows); a current stream's
    // usual references are read straight from the file buffer.
    bool read_reference(Registry& registry, Reference& reference, std::uint32_t& identity);
    void release_tables() override;

    // What the stream knows of each object it made, by the object's address.
    struct Owned {
        Object* object = nullptr;
        PtrRefs* block = nullptr;  // the counted block that owns it; the stream holds one share
        bool handed_out = false;   // read_object gave it to its caller
        bool shared = false;       // a shared pointer owns it; its block never deletes it
        bool counted = false;      // counted pointers of the program joined its block
        // Made for a shared pointer: `owner` owns it from its making (often in one allocation
        // with it), and its block, taken from the stream's pool, only answers its count record.
        bool made_shared = false;
        // Its body is being read: records inside it may refer back to it, but never own it.
        bool loading = false;
        // The shared pointer made for it; the block then holds one more share, so it never
        // deletes the object.
        boost::shared_ptr<Object> owner;
    };
    // Fails the stream as damage when `entry` is of an object whose body is still being read.
    bool refuse_loading(const Owned& entry);
    // The entry of an object the stream made (null for any other): the entry of the record
    // just read is at hand, others are found through an index made on first need.
    Owned* owned(const Object* object) {
        if (!object) return nullptr;
        if (last_owned_ && owned_[last_owned_ - 1].object == object) return &owned_[last_owned_ - 1];
        return owned_by_index(object);
    }
    Owned* owned_by_index(const Object* object);
    PtrRefs* unstored_block(AbstractFactory& factory, Owned& entry, CountedUse use);
    // A new block for an entry: the factory's, or for an object made shared, one from the pool
    // that never deletes it.
    PtrRefs* new_block(AbstractFactory& factory, Owned& entry);
    void release_pool();
    detail::ReadSlabs slabs_;         // the memory of objects made shared
    std::vector<char*> pool_chunks_;  // the pooled blocks, freed with the stream's tables
    std::size_t pool_left_ = 0;       // bytes left in the last chunk
    TableVector<Owned> owned_;
    AddressTable<std::uint32_t> owned_index_;  // object -> position in owned_ + 1, once indexed_
    bool indexed_ = false;
    std::uint32_t last_owned_ = 0;  // position + 1 of the entry of the last record read
    int depth_ = 0;                 // object bodies being loaded

    Registry1* legacy_registry_ = nullptr;
};

inline bool read_bool(IStream& in, bool& v) { return in.read_bool(v); }

class OStream : public virtual Stream {
public:
    explicit OStream(std::streambuf* buffer, Registry* registry = nullptr);

    // Moves n bytes from src; answers whether all were written.
    bool write_bytes(const void* src, std::size_t n);

    void write_int(std::int32_t v) { write_raw(static_cast<std::uint32_t>(v)); }
    void write_int(std::uint32_t v) { write_raw(v); }
    void write_int(float v) {
        std::uint32_t w;
        std::memcpy(&w, &v, 4);
        write_raw(w);
    }
    template <class E, class = std::enable_if_t<std::is_enum_v<E> && sizeof(E) == 4>>
    void write_int(E v) {
        std::uint32_t w;
        std::memcpy(&w, &v, 4);
        write_raw(w);
    }
    template <class T>
    void write_pod8(const T& v) {
        static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>, "an 8-byte plain value");
        char bytes[8];
        if constexpr (std::is_class_v<T>) {
            std::uint32_t words[2];
            std::memcpy(words, &v, 8);
            store_le32(bytes, words[0]);
            store_le32(bytes + 4, words[1]);
        } else {
            std::uint64_t w;
            std::memcpy(&w, &v, 8);
            store_le32(bytes, static_cast<std::uint32_t>(w));
            store_le32(bytes + 4, static_cast<std::uint32_t>(w >> 32));
        }
        write_checked(bytes, 8);
    }
    void write_bool(bool v) {
        char b = v ? 1 : 0;
        write_checked(&b, 1);
    }
    void write_char(char c) { write_checked(&c, 1); }

    // The count n, then n bytes when the stream is still good.
    void write_block(const void* data, std::size_t n) {
        // Held with room: count and bytes go straight to memory.
        const std::size_t room = hold_capacity_ - held_size_;
        if (holding_ && (state_ & ~std::uint32_t{skipped}) == 0 && room >= 4 && n <= room - 4) {
            store_le32(held_ + held_size_, static_cast<std::uint32_t>(n));
            copy_short(held_ + held_size_ + 4, static_cast<const char*>(data), n);
            held_size_ += 4 + n;
            return;
        }
        write_block_slow(data, n);
    }
    void write_std_string(const std::string& s) { write_block(s.data(), s.size()); }
    void write_wide_block(const char16_t* data, std::size_t n);
    void write_wide_block(const std::u16string& s) { write_wide_block(s.data(), s.size()); }
    void write_string_set(const std::set<std::string>& set);

    void write_header();
    std::int64_t tell();
    std::int64_t seek(std::int64_t position);

    // One object record; `untracked` objects are always written in full with identity 1.
    void write_object(const Object* object, const char* class_name, bool untracked = false);
    // One typed-value record for a plain block of memory.
    void write_value(const void* address, std::size_t size, const char* type_name, bool untracked = false);

    // Shared pointers of the Boost library. With the stream's own registry their records go
    // straight through its tables (the bytes of an object record and a count record, as for a
    // counted pointer); otherwise the caller writes them through a counted pointer.
    bool writes_shared_directly() { return direct_ > 0 || (direct_ < 0 && decide_direct()); }
    // The table slot of the object of a shared pointer (null for none), found once for both
    // records: its `counts` is 0 the first time the object is met, and the caller then marks it
    // and keeps a copy of the pointer with keep(), so no other object takes its address while
    // the stream runs. Only while shared pointers are written directly.
    WrittenTable::Slot* shared_slot(const Object* object) { return object ? &written_->slot(object) : nullptr; }
    void keep(boost::shared_ptr<const void> pointer) {
        if (kept_.size() == kept_.capacity()) reserve_one_more(kept_, kept_hint());
        kept_.push_back(std::move(pointer));
    }
    // The object record (the body when it is new) and the count record of a shared pointer to
    // `object`, of dynamic type `type`; `slot` is its shared_slot().
    void write_shared(const Object* object, const std::type_info* type, WrittenTable::Slot* slot);

    // A run of records (the elements of a container) written into memory and handed to the
    // buffer in large pieces: a file then takes few large writes instead of one per buffer
    // load. Only the outermost batch holds; after it ends its bytes are all in the buffer.
    class Batch {
    public:
        explicit Batch(OStream& out) : out_(out), owner_(out.begin_batch()) {}
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Between two records: hands a large enough run to the buffer.
        void step() {
            if (owner_) out_.batch_step();
        }
        // Hands the rest to the buffer (the destructor does too, keeping any failure in the
        // stream's state only).
        void end() {
            if (owner_) {
                owner_ = false;
                out_.spill();
            }
        }

    private:
        OStream& out_;
        bool owner_;
    };

    void finish() {
        spill();
        reset();
    }
    ~OStream() override;

protected:
    // Hands held bytes to the buffer: the lengths still open are then patched by seeking.
    void spill();
    void release_tables() override;

private:
    void write_raw(std::uint32_t v) {
        char bytes[4];
        store_le32(bytes, v);
        write_checked(bytes, 4);
    }
    // The check before every plain write, then write_bytes; held bytes go straight to memory.
    // Always inlined, so that the copy of a fixed-size value is a plain move, not a call.
    __attribute__((always_inline)) bool write_checked(const void* src, std::size_t n) {
        if (holding_ && (state_ & ~std::uint32_t{skipped}) == 0 && n <= hold_capacity_ - held_size_) {
            std::memcpy(held_ + held_size_, src, n);
            held_size_ += n;
            return true;
        }
        return write_checked_slow(src, n);
    }
    bool write_checked_slow(const void* src, std::size_t n);
    void write_block_slow(const void* data, std::size_t n);
    bool decide_direct();
    static SizeHint& kept_hint();
    // Several 4-byte values with one check and one copy.
    template <class... Words>
    __attribute__((always_inline)) inline void write_words(Words... words);
    void hold(const void* src, std::size_t n);
    // Starts holding for a batch; false when something already holds (or nothing can be held).
    bool begin_batch();
    void batch_step();
    void drop_held();
    bool put_to_buffer(const void* src, std::size_t n);
    Registry& ensure_registry();
    void write_body(const Object& object);
    void write_guarded_body(const Object& object);

    // The outermost open body with lengths is held here with everything inside it until its
    // length is known, so lengths are patched in memory and the buffer never seeks back.
    char* held_ = nullptr;
    std::size_t held_size_ = 0;
    std::size_t hold_capacity_ = 0;
    bool holding_ = false;
    std::int64_t held_base_ = 0;  // stream position of held_[0]
    std::uint32_t hold_serial_ = 0;
    int depth_ = 0;  // object bodies being written

    int direct_ = -1;                  // whether shared pointers are written directly (-1: not known yet)
    WrittenTable* written_ = nullptr;  // the registry's table while they are
    TableVector<boost::shared_ptr<const void>> kept_;
};

}  // namespace quill::io

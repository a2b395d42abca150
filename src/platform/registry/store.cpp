// The registry file: loading with bounds checks, atomic saving, and the key and value operations.
#include "platform/registry/store.h"

#include "platform/os/debug_output.h"
#include "platform/os/error.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/path.h"
#include "platform/os/safe_save.h"
#include "platform/os/special_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>

namespace platform::registry {

namespace {

// The array has no terminator, so sizeof magic is 4, and save and load can use that size directly
// when they write, compare and skip the header.
constexpr char magic[4] = {'S', 'V', 'R', 'G'};
constexpr std::uint32_t format_version = 1;
// Settings are a few hundred bytes; anything near this is not a registry file.
constexpr std::size_t max_file_size = 16 * 1024 * 1024;

void log_problem(const std::string& text) { os::debug_output("registry: " + text + "\n"); }

// Bitwise CRC-32, lowest bit first. The factor 0u - (crc & 1u) is a mask: all ones when the low
// bit is set, so the polynomial is mixed in, and zero otherwise. save and load must both use this
// form, or every stored file would be refused as damaged.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Keys and names are matched by their small letters. Small rather than capital letters fix the
// order in which keys are written, so files stay byte for byte what they were.
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = os::lower_case(c);
    return out;
}

// Windows' own limits on key paths; they also keep the work per key small.
bool path_within_limits(const std::string& normal) {
    // The depth test counts separators, and a normal path has one fewer of them than segments. Up
    // to 511 separators pass, so a path may have 512 segments. The length is in bytes.
    constexpr std::size_t max_length = 32767, max_depth = 512;
    return normal.size() <= max_length &&
           static_cast<std::size_t>(std::count(normal.begin(), normal.end(), '\\')) < max_depth;
}

// The path with empty segments dropped: "\A\\B\" is "A\B".
std::string normal_path(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    // For "\A\\B\" (6 bytes) the pieces begin at 0, 1, 3, 4 and 6. Those at 0, 3 and 6 are empty
    // and add nothing; "A" and "B" are joined by one separator. After the last piece start is size
    // + 1, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) {
            if (!out.empty()) out += '\\';
            out.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Shifting fixes the byte order whatever the machine's own is: 0x0102 is written as 02 01 00 00.
// Reader::u32 is the exact reverse.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put_bytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    put_u32(out, static_cast<std::uint32_t>(size));
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// Bounds-checked reading of the file's bytes; every failure throws with the offset.
class Reader {
public:
    // base: the file offset of data, for the messages.
    Reader(const std::uint8_t* data, std::size_t size, std::size_t base = 0) : data_(data), size_(size), base_(base) {}

    std::uint32_t u32() {
        need(4, "a number");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::string text(const char* what) {
        std::uint32_t n = u32();
        need(n, what);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    std::vector<std::uint8_t> bytes(const char* what) {
        std::uint32_t n = u32();
        need(n, what);
        std::vector<std::uint8_t> v(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return v;
    }
    std::size_t left() const { return size_ - pos_; }

private:
    // Invariant: pos_ never exceeds size_, so the subtraction cannot wrap. Comparing with what is
    // left, rather than adding n to pos_, also keeps a huge length from the file from overflowing
    // the test. It must run before the bytes are touched or a buffer of n bytes is made.
    void need(std::size_t n, const char* what) {
        if (n > size_ - pos_)
            throw std::runtime_error(std::string(what) + " of " + std::to_string(n) + " bytes at offset " +
                                     std::to_string(base_ + pos_) + " passes the end");
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t base_;
    std::size_t pos_ = 0;
};

}  // namespace

// ---- Key ----

std::optional<Value> Key::value(std::string_view name) const { return store_->value(path_, name); }

// The typed setters all end here. The bytes are copied into a Value before the store is called, so
// the caller's buffer is free again on return. With size 0 an empty value is stored.
bool Key::set_value(std::string_view name, ValueType type, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    return store_->set_value(path_, name, Value{type, std::vector<std::uint8_t>(p, p + size)});
}

bool Key::delete_value(std::string_view name) { return store_->delete_value(path_, name); }

std::string Key::get_string(std::string_view name, std::string_view fallback) const {
    std::optional<Value> v = value(name);
    if (!v || v->type != ValueType::string) return std::string(fallback);
    // Only NULs at the end are dropped: the bytes 'a', 0, 'b', 0, 0 give a string of three bytes,
    // with the inner NUL kept. Data of nothing but NULs gives an empty string, not the fallback.
    std::size_t n = v->data.size();
    while (n > 0 && v->data[n - 1] == 0) --n;
    return std::string(v->data.begin(), v->data.begin() + static_cast<std::ptrdiff_t>(n));
}

std::uint32_t Key::get_number(std::string_view name, std::uint32_t fallback) const {
    std::optional<Value> v = value(name);
    if (!v || v->type != ValueType::number || v->data.size() != 4) return fallback;
    // Lowest byte first, as set_number writes it: 10 27 00 00 (hex) reads as 0x2710, which is
    // 10000. The size test above guarantees that the four indexes exist.
    return static_cast<std::uint32_t>(v->data[0]) | static_cast<std::uint32_t>(v->data[1]) << 8 |
           static_cast<std::uint32_t>(v->data[2]) << 16 | static_cast<std::uint32_t>(v->data[3]) << 24;
}

std::vector<std::uint8_t> Key::get_binary(std::string_view name, std::vector<std::uint8_t> fallback) const {
    std::optional<Value> v = value(name);
    if (!v || v->type != ValueType::binary) return fallback;
    return std::move(v->data);
}

bool Key::set_string(std::string_view name, std::string_view text) {
    return set_value(name, ValueType::string, text.data(), text.size());
}

bool Key::set_number(std::string_view name, std::uint32_t number) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                   static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
    return set_value(name, ValueType::number, bytes, 4);
}

bool Key::set_binary(std::string_view name, const void* data, std::size_t size) {
    return set_value(name, ValueType::binary, data, size);
}

// ---- Store ----

Store::Store(std::string file_path) : file_path_(std::move(file_path)) {
    // The root key is made before loading, so it is there on every path out of load, including a
    // missing or refused file.
    keys_[""];
    load();
}

// Walks the path one prefix at a time: "A\B\C" visits "A", "A\B" and "A\B\C". A prefix that exists
// keeps its first spelling; only a new one takes the caller's. An empty path skips the loop and
// gives the root. The reference points into keys and lasts as long as that entry does.
Store::KeyData& Store::ensure_key(Keys& keys, const std::string& path) {
    KeyData* data = &keys[""];
    for (std::size_t end = 0; end < path.size();) {
        end = path.find('\\', end + 1);
        if (end == std::string::npos) end = path.size();
        std::string prefix = path.substr(0, end);
        auto [it, added] = keys.try_emplace(folded(prefix));
        if (added) it->second.path = prefix;
        data = &it->second;
    }
    return *data;
}

std::optional<Key> Store::open_key(std::string_view path) {
    std::string normal = normal_path(path);
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = keys_.find(folded(normal));
    if (it == keys_.end()) return std::nullopt;
    // The Key carries the path as stored, not as asked for, and no pointer to the entry. Each
    // later operation looks the path up again under the lock, which is why a Key may outlive its
    // entry.
    return Key(*this, it->second.path);
}

std::optional<Key> Store::create_key(std::string_view path) {
    std::string normal = normal_path(path);
    if (!path_within_limits(normal)) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = keys_.find(folded(normal));
    if (it != keys_.end()) return Key(*this, it->second.path);
    // Every change takes this course: copy the whole map, alter the copy, save it, and only then
    // put it in place of keys_. Swapping before the save would leave memory ahead of the disk
    // after a failed write. The lock is held throughout, so no other change can slip in between
    // the copy and the swap and be lost.
    Keys next = keys_;
    std::string created = ensure_key(next, normal).path;
    if (!save(next)) return std::nullopt;
    keys_ = std::move(next);
    return Key(*this, created);
}

bool Store::key_exists(std::string_view path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_.count(folded(normal_path(path))) != 0;
}

bool Store::delete_key(std::string_view path) {
    std::string key = folded(normal_path(path));
    // Paths such as "\\" also come out empty here, so they count as the root and are refused.
    if (key.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!keys_.count(key)) return false;
    Keys next = keys_;
    next.erase(key);
    // Sub-keys sort together after the prefix; a sibling such as "a\b-x" may sort between.
    std::string prefix = key + '\\';
    // Starting at the prefix with its separator jumps over such siblings. Deleting "a\b" removes
    // "a\b\c" but leaves "a\b-x", which sorts before the prefix, and "a\bc", which sorts after it
    // and stops the loop.
    auto it = next.lower_bound(prefix);
    while (it != next.end() && it->first.compare(0, prefix.size(), prefix) == 0) it = next.erase(it);
    if (!save(next)) return false;
    keys_ = std::move(next);
    return true;
}

// The lock is taken here and is not recursive, so code that already holds it must search keys_
// directly. The result is a copy, which later changes do not touch.
std::optional<Value> Store::value(const std::string& key, std::string_view name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto k = keys_.find(folded(key));
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.values.find(folded(name));
    if (v == k->second.values.end()) return std::nullopt;
    return v->second.value;
}

bool Store::set_value(const std::string& key, std::string_view name, Value value) {
    // A first bound of 8 MiB for one value, tested before the map is copied. save still checks the
    // size of the whole file.
    if (value.data.size() > max_file_size / 2) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    std::string folded_key = folded(key);
    // Without this test the index operator below would quietly bring a deleted key back, with an
    // empty path.
    if (!keys_.count(folded_key)) return false;
    Keys next = keys_;
    auto [it, added] = next[folded_key].values.try_emplace(folded(name));
    if (added) it->second.name = std::string(name);
    it->second.value = std::move(value);
    if (!save(next)) return false;
    keys_ = std::move(next);
    return true;
}

bool Store::delete_value(const std::string& key, std::string_view name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto k = keys_.find(folded(key));
    if (k == keys_.end() || !k->second.values.count(folded(name))) return false;
    Keys next = keys_;
    // k points into keys_, not into the copy, so it stays valid while next changes. The key itself
    // remains even when its last value goes.
    next[k->first].values.erase(folded(name));
    if (!save(next)) return false;
    keys_ = std::move(next);
    return true;
}

void Store::load() {
    if (file_path_.empty()) return;
    os::File file;
    if (!file.open(file_path_, os::FileAccess::read, os::FileCreation::open_existing)) {
        const int code = os::last_error();
        // Only a file that does not exist counts as a fresh start. Any other error sets refused_,
        // which makes save move the file aside first.
        if (code == ENOENT) return;
        // Whatever is there may hold settings: keep it from being written over.
        refused_ = true;
        log_problem("cannot read \"" + file_path_ + "\": " + os::error_text(code));
        return;
    }
    std::vector<std::uint8_t> bytes;
    const std::int64_t size = file.size();
    // The sign is tested before the cast, and the limit before the buffer is sized, so an absurd
    // size never leads to an allocation.
    const bool ok = size >= 0 && static_cast<std::uint64_t>(size) <= max_file_size;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t got = 0;
        // A read may give fewer bytes than asked for, so it is repeated until the buffer is full.
        // An early end or an error leaves a shorter buffer, which the header and checksum tests
        // below then judge.
        while (got < bytes.size()) {
            const std::int64_t n = file.read(bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    file.close();
    if (!ok) {
        refused_ = true;
        log_problem("\"" + file_path_ + "\" is not a registry file (size); read as empty");
        return;
    }

    try {
        // The least size is 16 bytes: magic, version, key count and checksum, 4 each. It must be
        // tested first, since the comparison and the subtractions below rely on it.
        if (bytes.size() < sizeof magic + 12 || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
            throw std::runtime_error("no registry header");
        Reader crc_reader(bytes.data() + bytes.size() - 4, 4);
        if (crc_reader.u32() != crc32(bytes.data(), bytes.size() - 4))
            throw std::runtime_error("checksum does not match (damaged or truncated)");
        // This reader covers what lies between the magic and the checksum. Its base of 4 makes the
        // offsets in messages count from the start of the file.
        Reader in(bytes.data() + sizeof magic, bytes.size() - sizeof magic - 4, sizeof magic);
        std::uint32_t version = in.u32();
        if (version != format_version)
            throw std::runtime_error("format version " + std::to_string(version) + " unknown");
        // Parsing fills a local map, so an error halfway drops all of it and keys_ still holds
        // just the root.
        Keys keys;
        keys[""];
        // Paths read so far are kept apart from keys, because ensure_key also makes parents. If
        // "a\b" came before "a", then "a" would already be in keys without having been stored
        // twice.
        std::set<std::string> seen;
        std::uint32_t key_count = in.u32();
        // The counts are not used to reserve memory. A false, huge count simply runs on until a
        // read passes the end and throws.
        for (std::uint32_t k = 0; k < key_count; ++k) {
            std::string path = in.text("key path");
            std::string normal = normal_path(path);
            if (normal != path || !path_within_limits(path)) throw std::runtime_error("a key path is malformed");
            if (!seen.insert(folded(path)).second) throw std::runtime_error("key \"" + path + "\" stored twice");
            KeyData& data = ensure_key(keys, path);
            std::uint32_t value_count = in.u32();
            for (std::uint32_t v = 0; v < value_count; ++v) {
                NamedValue named;
                named.name = in.text("value name");
                named.value.type = static_cast<ValueType>(in.u32());
                named.value.data = in.bytes("value data");
                if (!data.values.emplace(folded(named.name), std::move(named)).second)
                    throw std::runtime_error("a value of key \"" + path + "\" stored twice");
            }
        }
        if (in.left() != 0) throw std::runtime_error("bytes left after the last key");
        keys_ = std::move(keys);
    } catch (const std::exception& e) {
        refused_ = true;
        log_problem("\"" + file_path_ + "\" is damaged (" + e.what() + "); read as empty");
    }
}

bool Store::move_refused_aside() const {
    const os::WriteTarget kind = os::write_target(file_path_);
    if (kind == os::WriteTarget::missing) return true;
    // A device (the settings sent to /dev/null) is never moved away: the save writes it in place.
    if (kind == os::WriteTarget::stream) return true;
    if (kind != os::WriteTarget::regular) {
        log_problem("\"" + file_path_ + "\" " + os::write_target_refusal(kind) + "; not written over");
        return false;
    }
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = file_path_ + ".refused" + (n > 1 ? "-" + std::to_string(n) : std::string());
        if (os::rename_file(file_path_, aside)) {
            log_problem("the unreadable \"" + file_path_ + "\" is kept as \"" + aside + "\"");
            return true;
        }
        const int code = os::last_error();
        if (code == ENOENT) return true;  // gone meanwhile: nothing to keep
        if (code != EEXIST) {
            log_problem("cannot move the unreadable \"" + file_path_ + "\" aside (" + os::error_text(code) +
                        "); not written over");
            return false;
        }
    }
    log_problem("no free name to keep the unreadable \"" + file_path_ + "\"; not written over");
    return false;
}

// Called with mutex_ held. It changes nothing in keys_, but it does update the mutable flags that
// outlast the call.
bool Store::save(const Keys& keys) const {
    if (file_path_.empty()) return false;
    std::vector<std::uint8_t> out(magic, magic + sizeof magic);
    put_u32(out, format_version);
    put_u32(out, static_cast<std::uint32_t>(keys.size()));
    for (const auto& [folded_path, key] : keys) {
        put_bytes(out, key.path.data(), key.path.size());
        put_u32(out, static_cast<std::uint32_t>(key.values.size()));
        for (const auto& [folded_name, named] : key.values) {
            put_bytes(out, named.name.data(), named.name.size());
            put_u32(out, static_cast<std::uint32_t>(named.value.type));
            put_bytes(out, named.value.data.data(), named.value.data.size());
        }
    }
    // The 4 bytes held back are for the checksum, so the finished file never exceeds the size that
    // load accepts.
    if (out.size() > max_file_size - 4) {
        log_problem("\"" + file_path_ + "\" would grow past its limit; not written");
        return false;
    }
    put_u32(out, crc32(out.data(), out.size()));

    // A file the reader refused may hold settings of a newer version, or what damage left:
    // it is kept under a new name before the first change writes a fresh file.
    if (refused_) {
        if (!move_refused_aside()) return false;
        // Cleared even if the write below fails: by now the refused file no longer needs moving,
        // and a second attempt must not take a later file for it.
        refused_ = false;
    }
    const std::size_t slash = file_path_.find_last_of('/');
    // A slash at position 0 means the file sits in the root folder, which needs no creating.
    if (slash != std::string::npos && slash > 0) os::create_folders(file_path_.substr(0, slash));
    if (!os::save_file(file_path_, out.data(), out.size())) {
        // A folder that refuses writes refuses every change: said once, not at each of them.
        if (!write_failure_told_)
            log_problem("cannot write \"" + file_path_ + "\": " + os::error_text(os::last_error()));
        write_failure_told_ = true;
        return false;
    }
    write_failure_told_ = false;
    return true;
}

// ---- the current user's store ----

namespace {

std::mutex current_mutex;
std::unique_ptr<Store> current;

}  // namespace

std::string default_path() {
    const std::string folder = os::program_folder_in(os::SpecialFolder::config);
    // With no folder the path is empty, and a store made from it starts empty and refuses every
    // change.
    if (folder.empty()) return {};
    return folder + "/registry.dat";
}

Store& current_user() {
    // Making the store under the lock means that threads arriving together share one store and one
    // read of the file. The lock covers only the pointer; work on the store itself relies on the
    // store's own mutex.
    std::lock_guard<std::mutex> lock(current_mutex);
    if (!current) current = std::make_unique<Store>(default_path());
    return *current;
}

void reset_current_user() {
    std::lock_guard<std::mutex> lock(current_mutex);
    current.reset();
}

}  // namespace platform::registry

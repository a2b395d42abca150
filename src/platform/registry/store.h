// The registry stand-in: typed values under case-insensitive key paths, kept in one file.
//
// A store is read once when it is made and written whole, atomically, on every change, through
// a safe save (platform/os/safe_save.h): a failed write leaves the previous file as it was. A
// missing file is an empty store. A file the reader refuses (damaged, of a newer format
// version, unreadable) is logged and read as empty; the first change moves it aside, as
// "<file>.refused" (or "<file>.refused-2", ...), logs where, and then writes a sound file.
//
// File format (integers are 32-bit little-endian, text is windows-1251 without terminator):
//   "SVRG"  magic
//   1       format version
//   K       number of keys, then K times:
//     n, n bytes     key path, segments joined by "\" ("" is the root key)
//     V              number of values, then V times:
//       n, n bytes   value name ("" is the key's default value)
//       type         ValueType
//       n, n bytes   data
//   crc             CRC-32 (the zlib polynomial) of every byte before it
// Every count and length is checked against the bytes left before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// The numbers are those of the Windows registry, so recorded values keep their meaning.
// Any other number may be stored too; it is kept as it is.
enum class ValueType : std::uint32_t { string = 1, binary = 3, number = 4 };

struct Value {
    ValueType type = ValueType::binary;
    std::vector<std::uint8_t> data;

    bool operator==(const Value& other) const { return type == other.type && data == other.data; }
};

class Store;

// An open key: its store and its path. Value names compare case-insensitively and keep the
// spelling they were first written with; "" names the key's default value. The setters
// answer whether the change reached the disk; on false nothing changed. A key deleted
// after it was opened refuses changes. Valid while its store lives.
class Key {
public:
    const std::string& path() const { return path_; }

    std::optional<Value> value(std::string_view name) const;
    bool set_value(std::string_view name, ValueType type, const void* data, std::size_t size);
    bool delete_value(std::string_view name);  // false when missing or not written

    // Typed access. A string is read without its trailing NULs; a number is 4 bytes. A value
    // that is missing or of another type or size gives the fallback.
    std::string get_string(std::string_view name, std::string_view fallback = {}) const;
    std::uint32_t get_number(std::string_view name, std::uint32_t fallback = 0) const;
    std::vector<std::uint8_t> get_binary(std::string_view name, std::vector<std::uint8_t> fallback = {}) const;
    bool set_string(std::string_view name, std::string_view text);  // stored without a NUL
    bool set_number(std::string_view name, std::uint32_t number);
    bool set_binary(std::string_view name, const void* data, std::size_t size);

private:
    friend class Store;
    Key(Store& store, std::string path) : store_(&store), path_(std::move(path)) {}

    Store* store_;
    std::string path_;
};

// One registry file. Key paths are segments separated by "\" ("Software\Quillon77\SunVale2");
// empty segments are ignored and letters compare without case (Latin and Cyrillic).
// Thread-safe.
class Store {
public:
    // Reads the file; a missing, unreadable or damaged file gives an empty store. An empty
    // path gives a store that keeps nothing: every change answers false.
    explicit Store(std::string file_path);

    const std::string& file_path() const { return file_path_; }

    // The key when it exists (the root key "" always does).
    std::optional<Key> open_key(std::string_view path);
    // Opens the key, creating it and its missing parents; nullopt when that could not be
    // written.
    std::optional<Key> create_key(std::string_view path);
    bool key_exists(std::string_view path) const;
    // Deletes the key with all its sub-keys and values; false for a missing key, for the
    // root key, or when the change could not be written.
    bool delete_key(std::string_view path);

private:
    friend class Key;

    struct NamedValue {
        std::string name;  // as first written
        Value value;
    };
    struct KeyData {
        std::string path;                          // as first created
        std::map<std::string, NamedValue> values;  // by folded name
    };
    using Keys = std::map<std::string, KeyData>;  // by folded path

    // The key, after its missing parents, made when missing; path is in normal form.
    static KeyData& ensure_key(Keys& keys, const std::string& path);

    std::optional<Value> value(const std::string& key, std::string_view name) const;
    bool set_value(const std::string& key, std::string_view name, Value value);
    bool delete_value(const std::string& key, std::string_view name);

    void load();
    bool save(const Keys& keys) const;  // writes the file; false (logged) on failure
    bool move_refused_aside() const;    // false (logged) when the refused file stays in the way

    std::string file_path_;
    mutable bool refused_ = false;             // the file on disk was not read: keep it before writing
    mutable bool write_failure_told_ = false;  // said once until a write works again
    mutable std::mutex mutex_;
    Keys keys_;
};

// "<configuration folder>/sunvale/registry.dat".
std::string default_path();

// The current user's store at default_path(), made on first use.
Store& current_user();

// Drops the current user's store, so that the next current_user() reads the file again
// (from default_path() as it is then). No reference to the old store may be in use.
void reset_current_user();

}  // namespace platform::registry

// Stream registries: record references, object identities and the two spellings of class references.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quill/error_info.h"
#include "quill/io/identity_tables.h"

namespace quill {
class AbstractFactory;
}

namespace quill::io {

class IStream;
class OStream;

// The word that opens every record current streams write.
constexpr std::uint32_t kRecordMarker = 0xFFFFFF01u;

// What an identity stands for on the reading side; a record of one kind never answers a
// pointer filed under another: objects, plain values, and the count parts of counted blocks.
enum class RecordKind : std::uint8_t { object, value, counts };

// What read_reference found: the object read earlier for a known identity, or the factory of
// a record whose body follows.
struct Reference {
    void* object = nullptr;
    AbstractFactory* factory = nullptr;
    RecordKind kind = RecordKind::object;
    std::uint32_t slot = 0;  // what the reader filed with the object (0: nothing)
};

class Registry {
public:
    virtual ~Registry() = default;
    virtual void reset() {
        clear_objects();
        clear_classes();
    }
    virtual void clear_objects() = 0;
    virtual void clear_classes() = 0;
    // Writes marker, identity, reserved word and, for a body that follows, the class
    // reference; true when the body must follow.
    virtual bool write_reference(OStream& out, const void* object, const char* name, bool untracked) = 0;
    // Reads the same fields; true when a body follows.
    virtual bool read_reference(IStream& in, Reference& reference, std::uint32_t& identity) = 0;
    // `slot` is the reader's own note about the object, answered with later references to it.
    virtual void register_object(void* object, std::uint32_t identity, RecordKind kind, std::uint32_t slot = 0) = 0;
    virtual void forget_object(std::uint32_t identity) = 0;
    virtual bool skip_reference(IStream& in) = 0;
};

class BasicRegistry : public Registry {
public:
    static constexpr int id_size = 4;

    void clear_objects() override;
    void clear_classes() override;
    bool write_reference(OStream& out, const void* object, const char* name, bool untracked) override;
    bool read_reference(IStream& in, Reference& reference, std::uint32_t& identity) override;
    void register_object(void* object, std::uint32_t identity, RecordKind kind, std::uint32_t slot = 0) override;
    void forget_object(std::uint32_t identity) override;
    bool skip_reference(IStream& in) override;

    virtual bool write_factory(OStream& out, const char* name) = 0;
    virtual AbstractFactory* read_factory(IStream& in, bool must_find) = 0;

    // The id of a name written before, or the id it would get.
    std::uint32_t class_id_of(const char* name) const;
    // Writes the name's characters and files it under the next id.
    bool add_name(OStream& out, const char* name, std::size_t length);

protected:
    AbstractFactory* read_name(IStream& in, std::uint32_t length, bool must_find);
    void invalid_id(IStream& in, std::int32_t id);

    struct Entry {
        void* object = nullptr;
        std::uint32_t slot = 0;
        RecordKind kind = RecordKind::object;
        bool used = false;
    };
    ReadTable<Entry> objects;                 // identity -> object read (null: skipped)
    std::vector<AbstractFactory*> factories;  // class id k -> entry k - 1
    // Writing side: identities are numbered per stream from 2 on, so they never depend on
    // addresses (which do not fit in 32 bits).
    WrittenTable written;
    std::uint32_t next_identity = 2;
    std::unordered_map<std::string_view, std::uint32_t> class_ids;  // names are borrowed
    // Writing side: the class id of each type written through shared pointers, and the id of
    // "long" (0: none yet), so that a class name is looked up once per stream, not per object.
    AddressTable<std::uint32_t> type_ids;
    std::uint32_t long_id = 0;

private:
    friend class OStream;  // writes the records of shared pointers straight through the tables
    friend class IStream;  // reads the references of current streams straight from its buffer
    bool read_marker_and_identity(IStream& in, std::uint32_t& identity);
};

// Current streams and every output stream: a known class is its id, a new one 0, length, name.
class Registry2 : public BasicRegistry {
public:
    bool write_factory(OStream& out, const char* name) override;
    AbstractFactory* read_factory(IStream& in, bool must_find) override;
};

// Legacy input streams: a new class is length, name; a known one 0, id.
class Registry1 : public BasicRegistry {
public:
    bool write_factory(OStream& out, const char* name) override;
    AbstractFactory* read_factory(IStream& in, bool must_find) override;
};

class InvalidFactoryNameLengthError : public ErrorInfo {
public:
    explicit InvalidFactoryNameLengthError(std::int64_t length) : length(length) {}
    std::size_t format(char* buffer, std::size_t size) const override;
    std::int64_t length;
};

class InvalidFactoryIdError : public ErrorInfo {
public:
    InvalidFactoryIdError(std::int32_t id, std::int32_t count) : id(id), count(count) {}
    std::size_t format(char* buffer, std::size_t size) const override;
    std::int32_t id;
    std::int32_t count;
};

}  // namespace quill::io

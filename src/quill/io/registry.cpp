// Record references and class references of the two registries.
#include "quill/io/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"

namespace quill::io {

namespace {

// Encodes and decodes the head of each stream record: marker, identity and, when a body follows, a
// class reference. Writing turns addresses into identities and class names into ids; reading turns
// them back into objects and factories through tables that must grow in the same order as the
// writer's. The base class handles markers and identities and calls the virtual write_factory or
// read_factory for the class reference, which the two registries spell differently. Callers load
// or save the body themselves and file what they read with register_object, so later references
// find it.
constexpr std::uint32_t kMarkerOld = 0xFFFFFF00u;
constexpr std::uint32_t kMarker = kRecordMarker;
constexpr std::uint32_t kMarkerAlt = 0xFFFFFF02u;
constexpr std::uint32_t kMaxNameLength = 4096;

// Needs size of at least 1, which both callers check. snprintf returns the length it wanted, not
// what it wrote: with size 16 and n 40, used is capped at 15 and the base text gets the one byte
// left.
std::size_t append_base(const ErrorInfo& info, char* buffer, std::size_t size, int n) {
    if (n < 0) n = 0;
    std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(n), size - 1);
    // The qualified call bypasses the virtual format, which would otherwise call back into this
    // function without end.
    return used + info.ErrorInfo::format(buffer + used, size - used);
}

}  // namespace

std::size_t InvalidFactoryNameLengthError::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return 0;
    int n = std::snprintf(buffer, size, "Invalid factory name length (%lld).", static_cast<long long>(length));
    return append_base(*this, buffer, size, n);
}

std::size_t InvalidFactoryIdError::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0) return 0;
    int n = std::snprintf(buffer, size,
                          "Invalid factory id (%d) while loading object. There are %d factories loaded at this time.",
                          id, count);
    return append_base(*this, buffer, size, n);
}

void BasicRegistry::clear_objects() {
    objects.clear();
    written.clear();
    next_identity = 2;
}

// type_ids and long_id cache ids handed out by class_ids, so they must go with it; a stale one
// would name a class the reader has not met.
void BasicRegistry::clear_classes() {
    factories.clear();
    class_ids.clear();
    type_ids.clear();
    long_id = 0;
}

// False means that no body follows, either because the reference was enough or because the stream
// failed; the stream state tells which. Identity 0 stands for null and 1 for an untracked object,
// whose body is written each time.
bool BasicRegistry::write_reference(OStream& out, const void* object, const char* name, bool untracked) {
    out.write_int(kMarker);
    std::uint32_t identity = 0;
    bool known = false;
    if (untracked) {
        identity = 1;
    } else if (object) {
        identity = written.find(object);
        known = identity != 0;
        if (!known) identity = next_identity;
    }
    out.write_int(identity);
    if (!out) return false;
    out.write_int(std::uint32_t{0});
    if (!out) return false;
    if (!untracked && (!object || known)) return false;
    if (!write_factory(out, name)) return false;
    if (!untracked) {
        // Filed before the caller writes the body, so a pointer inside the body back to this
        // object becomes a plain reference. A failed class reference returns earlier and uses up
        // no identity.
        written.insert(object, identity);
        ++next_identity;
    }
    return true;
}

bool BasicRegistry::read_marker_and_identity(IStream& in, std::uint32_t& identity) {
    // The usual reference, marker, identity and reserved word, with one check.
    if (const char* at = in.peek(12)) {
        // Peeking consumes nothing, so any other marker, or too few buffered bytes, falls through
        // to the word-by-word path below.
        if (load_le32(at) == kMarker) {
            identity = load_le32(at + 4);
            in.pass(12);
            return true;
        }
    }
    std::uint32_t word = 0;
    in.read_int(word);
    if (!in) return false;
    if (word != kMarkerOld && word != kMarker && word != kMarkerAlt) {
        // A record without marker: the word was the identity.
        if (!in.buffer() || in.buffer()->pubseekoff(-4, std::ios_base::cur, std::ios_base::in) == std::streampos(-1)) {
            in.fail_logged("Failed to step back over a record without marker.");
            return false;
        }
        word = kMarkerOld;
    }
    identity = 0;
    in.read_int(identity);
    if (!in) return false;
    // Only this marker is followed by a reserved word; reading one after the others would swallow
    // the start of the class reference.
    if (word == kMarker) {
        std::uint32_t reserved;
        in.read_int(reserved);
        if (!in) return false;
    }
    return true;
}

// A false return covers failure, null (identity_out 0) and an object already filed, whose entry is
// copied into the reference.
bool BasicRegistry::read_reference(IStream& in, Reference& reference, std::uint32_t& identity_out) {
    identity_out = 0;
    std::uint32_t identity = 0;
    if (!read_marker_and_identity(in, identity)) return false;
    if (identity == 0) return false;
    identity_out = identity;
    if (identity != 1) {
        if (const Entry* found = objects.find(identity)) {
            reference.object = found->object;
            reference.kind = found->kind;
            reference.slot = found->slot;
            return false;
        }
    }
    // The class reference is read even when the caller supplies a factory, since it must be
    // consumed and may add a name to the id table. The caller's factory still wins, and an unknown
    // name is then no cause for a warning.
    AbstractFactory* factory = read_factory(in, reference.factory == nullptr);
    if (!reference.factory) reference.factory = factory;
    return true;
}

bool BasicRegistry::skip_reference(IStream& in) {
    std::uint32_t identity = 0;
    if (!read_marker_and_identity(in, identity) || identity == 0) return false;
    if (identity != 1 && objects.find(identity)) return true;
    read_factory(in, false);
    return true;
}

void BasicRegistry::register_object(void* object, std::uint32_t identity, RecordKind kind, std::uint32_t slot) {
    // Untracked records all share identity 1, so filing one would make it answer for the others.
    if (identity == 1) return;
    objects.set(identity, Entry{object, slot, kind, true});
}

void BasicRegistry::forget_object(std::uint32_t identity) {
    if (identity == 1) return;
    objects.erase(identity);
}

// An unknown name gets size + 1, which is how write_factory recognizes a new class: with two names
// filed, a third yields 3 > 2.
std::uint32_t BasicRegistry::class_id_of(const char* name) const {
    auto found = class_ids.find(std::string_view(name ? name : ""));
    if (found != class_ids.end()) return found->second;
    return static_cast<std::uint32_t>(class_ids.size() + 1);
}

bool BasicRegistry::add_name(OStream& out, const char* name, std::size_t length) {
    if (out.good()) out.write_bytes(name, length);
    if (!out) return false;
    // The key borrows the caller's characters, which must outlive the entry. It is filed only
    // after a successful write, so a failure leaves the id free.
    class_ids.emplace(std::string_view(name, length), static_cast<std::uint32_t>(class_ids.size() + 1));
    return true;
}

AbstractFactory* BasicRegistry::read_name(IStream& in, std::uint32_t length, bool must_find) {
    if (length == 0 || length > kMaxNameLength) {
        io_log_error().open() << "Invalid factory name length (" << length << ").\n";
        InvalidFactoryNameLengthError record(length);
        in.fail_with(&record);
        return nullptr;
    }
    // The extra zeroed byte keeps the name terminated for the log even at the full 4096
    // characters.
    char name[kMaxNameLength + 1] = {};
    if (!in.read_bytes(name, length)) {
        io_log_error().open() << "Reading factory name failed.\n";
        return nullptr;
    }
    AbstractFactory* factory = find_factory(std::string(name, length));
    // An unknown class is filed as null to keep later ids aligned: if the second of three names
    // has no factory, id 3 must still reach the third.
    factories.push_back(factory);
    if (!factory && must_find) io_log_warning().open() << '`' << name << "' factory not found.\n";
    return factory;
}

void BasicRegistry::invalid_id(IStream& in, std::int32_t id) {
    std::int32_t count = static_cast<std::int32_t>(factories.size());
    io_log_error().open() << "Invalid factory id (" << id << ") while loading object. There are " << count
                          << " factories loaded at the time.\n";
    InvalidFactoryIdError record(id, count);
    in.fail_with(&record);
}

bool Registry2::write_factory(OStream& out, const char* name) {
    std::uint32_t id = class_id_of(name);
    if (id > class_ids.size()) {
        if (!name || !*name)
            report_and_throw(SourceLocation{"..\\src\\quill\\Registry2", 45, "quill::io::Registry2::write_factory"},
                             Exception("Invalid attempt to store empty factory name."));
        std::size_t length = std::strlen(name);
        // The leading 0 cannot be mistaken for an id, as ids start at 1. A first "long" is written
        // as 0, 4, "long", and later ones as just its id.
        out.write_int(std::uint32_t{0});
        if (out) out.write_int(static_cast<std::uint32_t>(length));
        if (out && add_name(out, name, length)) return true;
        io_log_error().open() << "Failed to write factory name.\n";
        return false;
    }
    out.write_int(id);
    if (out) return true;
    io_log_error().open() << "Failed to write factory id.\n";
    return false;
}

AbstractFactory* Registry2::read_factory(IStream& in, bool must_find) {
    std::uint32_t d = 0;
    if (!in.read_int(d)) return nullptr;
    if (d != 0) {
        // d is unsigned and not 0 here, so the upper bound is the only check needed before d - 1
        // becomes an index.
        if (d <= factories.size()) return factories[d - 1];
        invalid_id(in, static_cast<std::int32_t>(d));
        return nullptr;
    }
    std::uint32_t length = 0;
    if (!in.read_int(length)) {
        io_log_error().open() << "Failed to read factory name length.\n";
        return nullptr;
    }
    return read_name(in, length, must_find);
}

bool Registry1::write_factory(OStream& out, const char* name) {
    std::uint32_t id = class_id_of(name);
    if (id > class_ids.size()) {
        if (!name || !*name)
            report_and_throw(SourceLocation{"..\\src\\quill\\Registry1", 43, "quill::io::Registry1::write_factory"},
                             Failure("Invalid attempt to store empty factory name."));
        std::size_t length = std::strlen(name);
        // The length itself announces a new name; it is never 0 because empty names were refused
        // above, which leaves 0 free to introduce a known id.
        out.write_int(static_cast<std::uint32_t>(length));
        if (out && add_name(out, name, length)) return true;
        io_log_error().open() << "Failed to write factory name.\n";
        return false;
    }
    out.write_int(std::uint32_t{0});
    if (out) out.write_int(id);
    if (out) return true;
    io_log_error().open() << "Failed to write factory id.\n";
    return false;
}

AbstractFactory* Registry1::read_factory(IStream& in, bool must_find) {
    std::uint32_t e = 0;
    if (!in.read_int(e)) return nullptr;
    if (e != 0) return read_name(in, e, must_find);
    std::int32_t g = 0;
    if (!in.read_int(g)) {
        io_log_error().open() << "Failed to read factory id.\n";
        return nullptr;
    }
    // g is signed, so the lower bound must be tested before the cast, which would turn a negative
    // id into a huge index.
    if (g >= 1 && static_cast<std::size_t>(g) <= factories.size()) return factories[g - 1];
    invalid_id(in, g);
    return nullptr;
}

}  // namespace quill::io

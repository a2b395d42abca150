// Interned action names: every name gets one running id for the whole run.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::logic {

// The one process-wide table of action names, made on first use. It takes no lock: interning
// happens during static initialisation and on the thread that reads streams.
class ActionIdRegistry {
public:
    static ActionIdRegistry& instance();

    // The name's id, the next running one (from 0) when the name is new.
    std::int32_t intern(const std::string& name);
    // The name of an id the registry gave out.
    const std::string& name(std::int32_t id) const;

    const std::map<std::string, std::int32_t>& by_name() const { return by_name_; }
    std::int32_t next_id() const { return next_id_; }

private:
    ActionIdRegistry() = default;

    std::map<std::string, std::int32_t> by_name_;
    std::map<std::int32_t, std::string> by_id_;
    std::int32_t next_id_ = 0;
};

// An action or message kind: equal names give equal ids, letter case counts. Streams carry the
// name, never the number, which depends on the order of interning.
class ActionId {
public:
    explicit ActionId(const std::string& name) : id_(ActionIdRegistry::instance().intern(name)) {}
    explicit ActionId(const char* name) : ActionId(std::string(name ? name : "")) {}

    std::int32_t id() const { return id_; }
    const std::string& name() const { return ActionIdRegistry::instance().name(id_); }

    bool operator==(const ActionId& o) const { return id_ == o.id_; }
    bool operator!=(const ActionId& o) const { return id_ != o.id_; }
    bool operator<(const ActionId& o) const { return id_ < o.id_; }
    bool operator>(const ActionId& o) const { return id_ > o.id_; }

    // A 4-byte version 0, then the name as a stream string.
    io::OStream& save(io::OStream& out) const;
    // A 4-byte version (not checked), then the name, interned; a failed read keeps the old id.
    io::IStream& load(io::IStream& in);

private:
    std::int32_t id_;
};

io::OStream& operator<<(io::OStream& out, const ActionId& id);
io::IStream& operator>>(io::IStream& in, ActionId& id);

}  // namespace quill::kestrel_game::logic

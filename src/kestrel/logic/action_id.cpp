// The action name registry and the stream form of action ids.
#include "kestrel/logic/action_id.h"

#include "quill/io/stream.h"

namespace quill::kestrel_game::logic {

ActionIdRegistry& ActionIdRegistry::instance() {
    static ActionIdRegistry registry;
    return registry;
}

std::int32_t ActionIdRegistry::intern(const std::string& name) {
    const auto found = by_name_.find(name);
    if (found != by_name_.end()) return found->second;
    const std::int32_t id = next_id_++;
    by_name_.emplace(name, id);
    by_id_.emplace(id, name);
    return id;
}

const std::string& ActionIdRegistry::name(std::int32_t id) const {
    static const std::string unknown;
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? unknown : found->second;
}

io::OStream& ActionId::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name());
    return out;
}

io::IStream& ActionId::load(io::IStream& in) {
    std::int32_t version = 0;
    std::string name;
    if (in.read_int(version) && in.read_string(name)) id_ = ActionIdRegistry::instance().intern(name);
    return in;
}

io::OStream& operator<<(io::OStream& out, const ActionId& id) { return id.save(out); }
io::IStream& operator>>(io::IStream& in, ActionId& id) { return id.load(in); }

}  // namespace quill::kestrel_game::logic

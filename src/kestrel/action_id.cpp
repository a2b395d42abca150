// The action name registry.
#include "kestrel/action_id.h"

namespace quill::kestrel_game::logic {

// Numbers action names in the order they are first asked for and maps numbers back to names.
// intern fills both maps together, so they agree; a number never handed out answers an empty name.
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

}  // namespace quill::kestrel_game::logic

// Action records and their stream form.
#include "game_base/logic/action.h"

#include <cstdio>

#include "quill/io/container_io.h"
#include "quill/properties/value_text.h"

namespace quill::kestrel_game::logic {

void Action::set_param(const std::string& name, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    params_[name] = text;
}

bool Action::get_float_parameter(const std::string& name, float& value) const {
    const auto found = params_.find(name);
    if (found == params_.end()) return false;
    value = properties::text_to_float(found->second);
    return true;
}

io::OStream& Action::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    io::write_item(out, params_);
    return out;
}

io::IStream& Action::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    io::read_item(in, params_);
    return in;
}

io::OStream& operator<<(io::OStream& out, const Action& action) { return action.save(out); }
io::IStream& operator>>(io::IStream& in, Action& action) { return action.load(in); }

namespace {

// Made on first use, so messages built during static initialisation get the right id too.
const ActionId& custom_action_id() {
    static const ActionId id("custom_action");
    return id;
}

}  // namespace

ActionMessage::ActionMessage(const Action& action) : BaseAction(custom_action_id()), action(action) {}

}  // namespace quill::kestrel_game::logic

// Action records and their stream form.
#include "game_base/logic/action.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "quill/io/container_io.h"
#include "quill/properties/value_text.h"

namespace quill::kestrel_game::logic {

// Holds every parameter as text in one map: the setters format numbers on the way in and the
// getters parse them on the way out, so a value can be read as another type than it was set.
// Saving and loading go through the same three parts in the same order, and the stream operators
// only forward to them.
void Action::set_param(const std::string& name, float value) {
    // Room for the largest float, which takes 39 digits before the point, plus sign, decimals and
    // terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    params_[name] = text;
}

void Action::set_param(const std::string& name, std::int32_t value) { params_[name] = std::to_string(value); }

bool Action::get_string_param(const std::string& name, std::string& value) const {
    const auto found = params_.find(name);
    if (found == params_.end()) return false;
    value = found->second;
    return true;
}

bool Action::get_int(const std::string& name, std::int32_t& value) const {
    const auto found = params_.find(name);
    if (found == params_.end()) return false;
    // atoi's reading without its overflow: white space, a sign, then digits, clamped to 32 bits.
    const char* text = found->second.c_str();
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    // Steps over the sign in either case, but only '-' sets the flag.
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    std::int64_t number = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        number = number * 10 + (*text - '0');
        // Past 2^32 the clamp below gives the limit whatever follows, so stopping here changes no
        // result and keeps the 64-bit number from overflowing.
        if (number > std::int64_t{1} << 32) break;
    }
    // Negated before the clamp, so "-2147483648" comes out exactly; "-12.50" stops at the point
    // and gives -12.
    if (negative) number = -number;
    value = static_cast<std::int32_t>(std::clamp<std::int64_t>(number, INT32_MIN, INT32_MAX));
    return true;
}

bool Action::get_bool_param(const std::string& name, bool& value) const {
    const auto found = params_.find(name);
    if (found == params_.end()) return false;
    // Any other text, "True" and "1" included, stores false, and the call still returns true
    // because the parameter exists.
    value = found->second == "true";
    return true;
}

bool Action::get_float_parameter(const std::string& name, float& value) const {
    const auto found = params_.find(name);
    if (found == params_.end()) return false;
    value = properties::text_to_float(found->second);
    return true;
}

io::OStream& Action::save(io::OStream& out) const {
    // The cast-free 32-bit zero fixes the width that load reads back into its own 32-bit
    // `version`.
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

// In the initialiser the name in brackets is the parameter, so the message holds its own copy of
// the record.
ActionMessage::ActionMessage(const Action& action) : BaseAction(custom_action_id()), action(action) {}

}  // namespace quill::kestrel_game::logic

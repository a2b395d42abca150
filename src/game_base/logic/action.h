// Action records (a scripted action: a name with text parameters) and the base of every
// dispatched message.
#pragma once

#include <boost/function.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kestrel/logic/action_id.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::logic {

// The data form of a scripted action, as quests, dialogs and scenes store it: a name, text
// parameters and their stream form, with the float form that timed commands use.
class Action {
public:
    using Params = std::map<std::string, std::string>;

    Action() = default;
    explicit Action(const std::string& name) : name_(name) {}

    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    const Params& params() const { return params_; }
    Params& params() { return params_; }
    // Each setter inserts the parameter or replaces its value.
    void set_param(const std::string& name, const std::string& value) { params_[name] = value; }
    // Spelled out so a literal stays a text rather than becoming a flag.
    void set_param(const std::string& name, const char* value) { params_[name] = value; }
    // "true" or "false".
    void set_param(const std::string& name, bool value) { params_[name] = value ? "true" : "false"; }
    // Decimal text with a leading "-" when negative.
    void set_param(const std::string& name, std::int32_t value);
    // Stored with two decimals ("%0.2f"), so the value keeps a resolution of 0.01.
    void set_param(const std::string& name, float value);
    void set_int(const std::string& name, std::int32_t value) { set_param(name, value); }

    // Each getter returns false, with `value` untouched, when the parameter is missing; a present
    // parameter always converts.
    bool get_string_param(const std::string& name, std::string& value) const;
    // The leading integer as atoi reads it ("12.50" is 12, text without a number 0).
    bool get_int(const std::string& name, std::int32_t& value) const;
    // True exactly for the text "true".
    bool get_bool_param(const std::string& name, bool& value) const;
    bool get_float_parameter(const std::string& name, float& value) const;

    // A 4-byte version 0, the name, then the parameter count and the pairs in key order.
    io::OStream& save(io::OStream& out) const;
    // The version (not checked), the name, then the pairs; a name met twice keeps the later
    // value, and a read that fails keeps the pairs read before it.
    io::IStream& load(io::IStream& in);

private:
    std::string name_;
    Params params_;
};

using ActionList = std::vector<Action>;
// Fills `out` (replacing what it held) from an action list text whose actions are described
// under the holder path of the manager.
using ActionListReader = boost::function<void(const std::string& text, const std::string& holder_path,
                                              const std::string& manager_id, ActionList& out)>;

io::OStream& operator<<(io::OStream& out, const Action& action);
io::IStream& operator>>(io::IStream& in, Action& action);

// The first member of every message. Each message kind derives from it and adds its payload;
// handlers compare `id` with the ids they know and downcast to the matching kind.
struct BaseAction {
    explicit BaseAction(const ActionId& id) : id(id) {}

    ActionId id;
};

// The message of every scripted action. Built from a record it carries "custom_action"; built
// from an id alone it carries an empty record.
struct ActionMessage : BaseAction {
    explicit ActionMessage(const Action& action);
    explicit ActionMessage(const ActionId& id) : BaseAction(id) {}

    Action action;
};

}  // namespace quill::kestrel_game::logic

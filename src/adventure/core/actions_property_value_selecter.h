// The designer's chooser of action kinds for an "actions" property: the reader's kinds, the
// lantern switches, and the kinds a game mode adds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quill/properties/property_value_selecter.h"

namespace quill::wander_trail {

class ActionsPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    bool first_option() const override { return false; }
    bool second_option() const override { return true; }
    bool third_option() const override { return true; }

    // The 88 built-in names, then what the installed name callback appends, listed at the first
    // count and kept from then on: a callback installed later is not seen.
    int count() const override;
    const char* item(int index) const override;

private:
    mutable std::vector<std::string> names_;
};

// A game mode's callback that appends its own kinds to the chooser's list.
using ExtraActionNames = std::function<void(std::vector<std::string>& names)>;
// Installs the process's one callback, replacing an earlier one; an empty function removes it.
void set_extra_action_names(ExtraActionNames names);

// The one shared chooser, made on the first call and kept for the run.
const std::shared_ptr<ActionsPropertyValueSelecter>& actions_selecter();

}  // namespace quill::wander_trail

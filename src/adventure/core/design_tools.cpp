// The registry of the design tools the model asks for.
#include "adventure/core/design_tools.h"

#include <map>
#include <utility>

#include "quill/wired_slot.h"

namespace quill::wander_trail {

namespace {

// Keeps two process-wide registries, a struct of function pointers and a map from list name to
// maker. Both are function-local statics made at first use, so another file may register before
// this one is initialised. Makers enter through add_design_list and run when design_list or
// set_design_list asks for their name.
std::map<std::string, DesignListMaker>& design_list_makers() {
    static std::map<std::string, DesignListMaker> makers;
    return makers;
}

}  // namespace

DesignTools& design_tools() {
    static DesignTools tools;
    return tools;
}

namespace {

// Holds only when all four pointers are set; a pointer added to DesignTools must be added here to
// be covered.
const WiredSlot design_tools_slot("design_tools()", "wire_adventure", [] {
    const DesignTools& tools = design_tools();
    return tools.clip_scene_pictures && tools.glue_scene_pictures && tools.forward_action &&
           tools.register_action_lists;
});
const WiredSlot design_lists_slot("add_design_list", "wire_adventure", [] {
    const auto& makers = design_list_makers();
    for (const char* name : {"scenes", "conditions", "transition_kinds", "cursors"})
        if (!makers.count(name)) return false;
    return true;
});

}  // namespace

void add_design_list(const std::string& name, DesignListMaker maker) { design_list_makers()[name] = std::move(maker); }

// The maker runs again on every call. An unknown name and an empty maker both give null, as
// calling an empty std::function would throw.
properties::PropertyValueSelecterPtr design_list(const std::string& name) {
    const auto& makers = design_list_makers();
    const auto found = makers.find(name);
    return found != makers.end() && found->second ? found->second() : nullptr;
}

void set_design_list(const std::string& holder, const std::string& property, const std::string& name) {
    if (!properties::property_selecters()) return;
    if (auto list = design_list(name)) properties::set_selecter(holder, property, list);
}

}  // namespace quill::wander_trail

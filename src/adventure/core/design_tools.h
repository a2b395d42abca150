// What the model asks of the design tools: the designer's value lists, the scene's picture
// cutting and gluing, and the actions debugger. The adventure's wiring (`wire_adventure`) fills
// this registry with the tools' functions (a folder above the model); without a tool the model
// goes on without it.
#pragma once

#include <functional>
#include <string>

#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel_game::logic {
class Action;
}

namespace quill::wander_trail {

class WanderTrailScene;

struct DesignTools {
    // Registers the lists and choosers for an action record of that kind at `path` (and its two
    // condition nodes).
    void (*register_action_lists)(const std::string& kind, const std::string& path, const std::string& conditions_path,
                                  const std::string& marked_path) = nullptr;
    // Every object picture of the scene cut to the screen; true when a file changed.
    bool (*clip_scene_pictures)(WanderTrailScene& scene) = nullptr;
    // The runs of plain decoration pictures glued into one; true when a run was glued.
    bool (*glue_scene_pictures)(WanderTrailScene& scene) = nullptr;
    // Hands an action record about to run to the actions debugger, when one is loaded.
    void (*forward_action)(const kestrel_game::logic::Action& action) = nullptr;
};

// The registry: a tool sets its own entries and leaves the others.
DesignTools& design_tools();

// The designer's list of that name ("scenes", "conditions", "transition_kinds", "cursors"), which
// the objects hand to the property window; the adventure's wiring adds the tools' makers.
using DesignListMaker = std::function<properties::PropertyValueSelecterPtr()>;
void add_design_list(const std::string& name, DesignListMaker maker);
// A list made by the maker of that name; null when no tool added one.
properties::PropertyValueSelecterPtr design_list(const std::string& name);
// Sets the list of that name as the property's chooser, when the designer's registry exists and a
// tool made the list.
void set_design_list(const std::string& holder, const std::string& property, const std::string& name);

}  // namespace quill::wander_trail

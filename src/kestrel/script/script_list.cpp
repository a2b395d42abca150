// The list of started scripts.
#include "kestrel/script/script_list.h"

#include <cstddef>

#include "kestrel/script/script.h"

namespace quill::sun_vale {

ScriptList::ScriptList() = default;
ScriptList::~ScriptList() = default;

void ScriptList::start_script(const std::string& function_name) {
    auto script = std::make_shared<Script>(true);
    scripts_.push_back(script);
    script->start(function_name);
}

void ScriptList::update() {
    // Scripts started during the pass wait for the next one; a script only appends to the list
    // or clears it, so the one at `index` is still the one just resumed.
    const std::uint64_t generation = generation_;
    std::size_t remaining = scripts_.size();
    std::size_t index = 0;
    while (remaining-- > 0 && index < scripts_.size()) {
        // Held here: stop_all_scripts may drop the list's reference while the script runs.
        const std::shared_ptr<Script> script = scripts_[index];
        script->on_update();
        if (generation != generation_) return;
        if (script->done()) scripts_.erase(scripts_.begin() + static_cast<std::ptrdiff_t>(index));
        else ++index;
    }
}

void ScriptList::stop_all_scripts() {
    scripts_.clear();
    ++generation_;
}

}  // namespace quill::sun_vale

// The list of started scripts.
#include "kestrel/script/script_list.h"

#include <cstddef>
#include <iterator>

#include "kestrel/script/script.h"
#include "kestrel/script/script_step.h"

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
    // or clears it, so the one at `index` is still the one just resumed. A script that stops them
    // all is kept in stopped_ until the pass ends, so the pass holds plain pointers (a counted one
    // would cost two atomic operations a resume).
    struct Pass {
        ScriptList& list;
        explicit Pass(ScriptList& l) : list(l) { ++list.updating_; }
        ~Pass() {
            if (--list.updating_ == 0) list.stopped_.clear();
        }
    } pass(*this);
    const std::uint64_t generation = generation_;
    std::size_t remaining = scripts_.size();
    std::size_t index = 0;
    while (remaining-- > 0 && index < scripts_.size()) {
        Script* script = scripts_[index].get();
        ScriptStep::run(*script);
        if (generation != generation_) return;
        if (script->done()) scripts_.erase(scripts_.begin() + static_cast<std::ptrdiff_t>(index));
        else ++index;
    }
}

void ScriptList::stop_all_scripts() {
    if (updating_ > 0) {
        stopped_.insert(stopped_.end(), std::make_move_iterator(scripts_.begin()),
                        std::make_move_iterator(scripts_.end()));
    }
    scripts_.clear();
    ++generation_;
}

}  // namespace quill::sun_vale

// The cached parameters of condition nodes: each node is bound to a property holder once, and its
// parameters are read from the record afterwards, following the designer's edits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game_base/logic/action.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

// One condition node: the parameters read so far (name to text) and the holder whose value
// updaters keep them current.
struct ConditionData {
    quill::kestrel_game::logic::Action parameters;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
};

// Node path to its data; a path stays bound to the manager id it was first asked with.
using ConditionDataCache = std::map<std::string, ConditionData>;

// The process's cache, filled on demand; the game's destructor empties it.
ConditionDataCache& condition_data_cache();
void clear_condition_data();

// The parameter's text. Its first read enters it with an empty text and registers it with the
// node's holder (default and a value updater), which delivers the node's value, or the default
// when the node lacks it; a holder without a node delivers nothing, so the text stays empty.
std::string read_condition_string(ConditionData& data, const std::string& name, const std::string& default_text);
// The leading decimal number of the text (0 without one).
std::int32_t read_condition_int(ConditionData& data, const std::string& name, std::int32_t default_value);
// True only for the text "true".
bool read_condition_bool(ConditionData& data, const std::string& name, bool default_value);

namespace utils {

// The path's data, made on first use with a holder of the path in the manager of that id.
ConditionData& get_condition_data(const std::string& path, const std::string& manager_id);

}  // namespace utils
}  // namespace sun_vale

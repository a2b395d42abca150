// The condition nodes' cache and the typed reads of their parameters.
#include "farm/rules/conditions/condition_data.h"

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"
#include "quill/properties/value_text.h"

namespace sun_vale {

namespace {

enum class ConditionParameterType { text, integer, flag };

// The record's text of the parameter, registered with the holder on its first read.
const std::string& condition_parameter_text(ConditionData& data, const std::string& name, ConditionParameterType type,
                                            const std::string& default_text) {
    auto& parameters = data.parameters.params();
    const auto found = parameters.find(name);
    if (found != parameters.end()) return found->second;
    parameters.emplace(name, std::string());
    if (data.holder) {
        quill::kestrel_game::logic::Action* record = &data.parameters;
        // A new value replaces the old text (or enters the name when it went missing).
        const auto updater = quill::properties::make_property_value_updater<const std::string&>(
            [record, name](const std::string& text) { record->set_param(name, text); });
        switch (type) {
        case ConditionParameterType::text: data.holder->get_string(name, default_text, updater); break;
        case ConditionParameterType::integer:
            data.holder->get_int(name, quill::properties::text_to_int(default_text), updater);
            break;
        case ConditionParameterType::flag: data.holder->get_bool(name, default_text == "true", updater); break;
        }
    }
    // The map's node stays where it is, whatever the updater did to its text.
    return parameters[name];
}

}  // namespace

ConditionDataCache& condition_data_cache() {
    static ConditionDataCache cache;
    return cache;
}

void clear_condition_data() { condition_data_cache().clear(); }

std::string read_condition_string(ConditionData& data, const std::string& name, const std::string& default_text) {
    return condition_parameter_text(data, name, ConditionParameterType::text, default_text);
}

std::int32_t read_condition_int(ConditionData& data, const std::string& name, std::int32_t default_value) {
    return quill::properties::text_to_int(condition_parameter_text(data, name, ConditionParameterType::integer,
                                                                   quill::properties::int_to_text(default_value)));
}

bool read_condition_bool(ConditionData& data, const std::string& name, bool default_value) {
    return condition_parameter_text(data, name, ConditionParameterType::flag, default_value ? "true" : "false") ==
           "true";
}

ConditionData& utils::get_condition_data(const std::string& path, const std::string& manager_id) {
    quill::ProfileScope scope("utils::get_condition_data");
    ConditionDataCache& cache = condition_data_cache();
    const auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    ConditionData& data = cache[path];
    data.holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path, manager_id);
    return data;
}

}  // namespace sun_vale

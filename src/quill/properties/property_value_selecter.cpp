// Value selecters: item lists and the designer's registry.
#include "quill/properties/property_value_selecter.h"

#include <locale>

namespace quill::properties {

namespace {

std::unique_ptr<PropertySelecters>& registry() {
    static std::unique_ptr<PropertySelecters> instance;
    return instance;
}

std::string trimmed(const std::string& text) {
    const std::locale locale;
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(text[first], locale)) ++first;
    while (last > first && std::isspace(text[last - 1], locale)) --last;
    return text.substr(first, last - first);
}

}  // namespace

std::vector<std::string> split_selecter_items(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        items.push_back(trimmed(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
        // A run of separators is one separator, unless it ends the text.
        while (start < text.size() && text[start] == ';') ++start;
    }
    return items;
}

std::shared_ptr<StringsContainerPropertyValueSelecter> make_strings_selecter(const std::string& text, bool first,
                                                                             bool second, bool third) {
    return std::make_shared<StringsContainerPropertyValueSelecter>(split_selecter_items(text), first, second, third);
}

std::shared_ptr<StringsContainerPropertyValueSelecter> make_strings_container_selecter(
    const std::vector<std::string>& items, bool first, bool second, bool third) {
    return std::make_shared<StringsContainerPropertyValueSelecter>(items, first, second, third);
}

PropertySelecters* property_selecters() { return registry().get(); }

void create_property_selecters() { registry() = std::make_unique<PropertySelecters>(); }

void destroy_property_selecters() { registry().reset(); }

void set_selecter(const std::string& holder, const std::string& property, const PropertyValueSelecterPtr& selecter) {
    if (PropertySelecters* selecters = property_selecters()) (*selecters)[holder][property] = selecter;
}

PropertyValueSelecterPtr selecter(const std::string& holder, const std::string& property) {
    const PropertySelecters* selecters = property_selecters();
    if (!selecters) return nullptr;
    const auto by_holder = selecters->find(holder);
    if (by_holder == selecters->end()) return nullptr;
    const auto found = by_holder->second.find(property);
    return found == by_holder->second.end() ? nullptr : found->second;
}

}  // namespace quill::properties

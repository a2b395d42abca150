// Value selecters: how the property window lets the designer edit a property, and their registry.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quill::properties {

class PropertyValueSelecter {
public:
    virtual ~PropertyValueSelecter() = default;
};

using PropertyValueSelecterPtr = std::shared_ptr<PropertyValueSelecter>;

// A choice from a list of strings. The meaning of the four options is the property window's.
class StringListPropertyValueSelecter : public PropertyValueSelecter {
public:
    virtual bool first_option() const { return false; }
    virtual bool second_option() const { return false; }
    virtual bool third_option() const { return false; }
    virtual bool fourth_option() const { return true; }
    virtual int count() const = 0;
    // A zero-terminated text valid while the selecter lives unchanged; null past the end.
    virtual const char* item(int index) const = 0;
};

class StringsContainerPropertyValueSelecter : public StringListPropertyValueSelecter {
public:
    StringsContainerPropertyValueSelecter(std::vector<std::string> items, bool first, bool second, bool third)
        : items_(std::move(items)), first_(first), second_(second), third_(third) {}

    bool first_option() const override { return first_; }
    bool second_option() const override { return second_; }
    bool third_option() const override { return third_; }
    int count() const override { return static_cast<int>(items_.size()); }
    const char* item(int index) const override {
        if (index < 0 || index >= count()) return nullptr;
        return items_[static_cast<std::size_t>(index)].c_str();
    }
    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
    bool first_;
    bool second_;
    bool third_;
};

// A number in a range, changed in steps.
class ValueRangePropertyValueSelecter : public PropertyValueSelecter {
public:
    ValueRangePropertyValueSelecter(float step, float minimum, float maximum)
        : step(step), minimum(minimum), maximum(maximum) {}
    float step;
    float minimum;
    float maximum;
};

// A value picked by an interaction of the game's own; the property window begins it, polls
// has_result and cancelled, reads result and ends it.
class CustomPropertyValueSelecter : public PropertyValueSelecter {
public:
    virtual void begin_select(const std::string& current) = 0;
    virtual void end_select() = 0;
    virtual bool has_result() = 0;
    virtual std::string result() = 0;
    virtual bool cancelled() = 0;
};

// The base of choosers of text keys.
class TextPropertyValueSelecter : public PropertyValueSelecter {};

// Items of a text separated by ';': runs of separators count as one, and blanks around each item
// go. "default; fade; zoom; none" gives four items; a leading or trailing ';' gives an empty
// first or last item.
std::vector<std::string> split_selecter_items(const std::string& text);

std::shared_ptr<StringsContainerPropertyValueSelecter> make_strings_selecter(const std::string& text, bool first,
                                                                             bool second, bool third);
std::shared_ptr<StringsContainerPropertyValueSelecter> make_strings_container_selecter(
    const std::vector<std::string>& items, bool first, bool second, bool third);

// Holder name to (property name to selecter). Exists only in designer mode.
using PropertySelecters = std::map<std::string, std::map<std::string, PropertyValueSelecterPtr>>;

// The registry, or null when it was not created.
PropertySelecters* property_selecters();
// A new empty registry, replacing any previous one.
void create_property_selecters();
// Drops the registry (shut-down and tests).
void destroy_property_selecters();
// Stores or replaces; nothing without a registry.
void set_selecter(const std::string& holder, const std::string& property, const PropertyValueSelecterPtr& selecter);
// The selecter, or null.
PropertyValueSelecterPtr selecter(const std::string& holder, const std::string& property);

}  // namespace quill::properties

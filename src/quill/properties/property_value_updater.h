// Updaters that turn a property's text into a typed value for a callback or a variable.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "quill/math/point2.h"
#include "quill/properties/property_types.h"
#include "quill/properties/property_value_updater_base.h"
#include "quill/properties/value_text.h"

namespace quill::properties {

// How a text becomes a value of type T for a PropertyValueUpdater; false leaves the target
// untouched and the callback uncalled. The engine adds the types of its own layers (colours,
// fonts) by specialising this template.
template <class T>
struct ValueConversion;

template <>
struct ValueConversion<std::string> {
    static bool read(const std::string& text, std::string& out) {
        out = text;
        return true;
    }
};

template <>
struct ValueConversion<int> {
    static bool read(const std::string& text, int& out) {
        out = text_to_int(text);
        return true;
    }
};

template <>
struct ValueConversion<unsigned int> {
    static bool read(const std::string& text, unsigned int& out) {
        out = static_cast<unsigned int>(text_to_int(text));
        return true;
    }
};

template <>
struct ValueConversion<float> {
    static bool read(const std::string& text, float& out) {
        out = text_to_float(text);
        return true;
    }
};

template <>
struct ValueConversion<bool> {
    static bool read(const std::string& text, bool& out) {
        out = text == "true";
        return true;
    }
};

// Two-number values take a text of exactly two numbers (a third makes it no value at all).
template <class Value, class Assign>
bool read_two_numbers(const std::string& text, Value& out, Assign assign) {
    int numbers[3];
    if (read_number_list(text, numbers, 3) != 2) return false;
    assign(out, numbers[0], numbers[1]);
    return true;
}

template <>
struct ValueConversion<math::Point2<int>> {
    static bool read(const std::string& text, math::Point2<int>& out) {
        return read_two_numbers(text, out, [](math::Point2<int>& p, int a, int b) { p = math::Point2<int>(a, b); });
    }
};

template <>
struct ValueConversion<math::Vector2<int>> {
    static bool read(const std::string& text, math::Vector2<int>& out) {
        return read_two_numbers(text, out, [](math::Vector2<int>& v, int a, int b) { v = math::Vector2<int>(a, b); });
    }
};

template <>
struct ValueConversion<math::Dimensions2<int>> {
    static bool read(const std::string& text, math::Dimensions2<int>& out) {
        return read_two_numbers(text, out, [](math::Dimensions2<int>& d, int a, int b) {
            d.width = a;
            d.height = b;
        });
    }
};

// The rule of a ValueUpdater: the same as a PropertyValueUpdater's unless specialised (colours
// differ: a variable takes exactly three or four numbers).
template <class T>
struct VariableConversion : ValueConversion<T> {};

// Calls the callback with the converted value, at registration and after every change.
template <class T>
class PropertyValueUpdater : public PropertyValueUpdaterBase {
public:
    using Value = std::remove_cv_t<std::remove_reference_t<T>>;
    using Callback = std::function<void(T)>;

    explicit PropertyValueUpdater(Callback callback) : callback_(std::move(callback)) {}

    void update(const std::string& value) override {
        Value converted{};
        if (ValueConversion<Value>::read(value, converted) && callback_) callback_(converted);
    }

private:
    Callback callback_;
};

// Writes the converted value into the variable, then calls the optional callback.
template <class T>
class ValueUpdater : public PropertyValueUpdaterBase {
public:
    using Callback = std::function<void()>;

    ValueUpdater(T* target, Callback callback) : target_(target), callback_(std::move(callback)) {}

    void update(const std::string& value) override {
        T converted{};
        if (!VariableConversion<T>::read(value, converted)) return;
        if (target_) *target_ = converted;
        if (callback_) callback_();
    }

private:
    T* target_;
    Callback callback_;
};

template <class T>
PropertyValueUpdaterPtr make_property_value_updater(std::function<void(T)> callback) {
    return std::make_shared<PropertyValueUpdater<T>>(std::move(callback));
}

template <class T>
PropertyValueUpdaterPtr make_value_updater(T* target, std::function<void()> callback = std::function<void()>()) {
    return std::make_shared<ValueUpdater<T>>(target, std::move(callback));
}

}  // namespace quill::properties

// Configuration values: static objects that name a key of a store, carry its default and apply it.
#pragma once

#include <stdexcept>
#include <string>

#include "kestrel/config/config.h"

namespace quill::kestrel {

class BasicConfigValue {
public:
    // Registers with the store, in construction order.
    BasicConfigValue(Config& store, std::string key);
    // Leaves the store (which, made by the first value, outlives every static value).
    virtual ~BasicConfigValue();
    BasicConfigValue(const BasicConfigValue&) = delete;
    BasicConfigValue& operator=(const BasicConfigValue&) = delete;

    // Makes sure the key is in the store; true when this wrote its default.
    virtual bool apply() = 0;

    // The key, form section/@attr.
    const std::string& key() const { return key_; }
    Config& store() const { return *store_; }

private:
    Config* store_;
    std::string key_;
};

// A value of the application store read once when the store is applied (bool, int, unsigned
// int, float or std::string).
template <class T>
class ConfigValueReadOnly : public BasicConfigValue {
public:
    ConfigValueReadOnly(const char* key, T default_value) : ConfigValueReadOnly(app_config(), key, default_value) {}
    ConfigValueReadOnly(Config& store, const char* key, T default_value)
        : BasicConfigValue(store, key), default_(std::move(default_value)) {}

    // Writes the default when the key is missing, then takes the stored value; a stored text
    // that does not convert throws std::domain_error.
    bool apply() override {
        const bool missing = !store().has_value(key());
        if (missing) store().set(key(), default_);
        value_ = store().get(key(), T());
        return missing;
    }

    // The stored value once applied; zero, false or empty before.
    const T& value() const { return value_; }
    const T& default_value() const { return default_; }
    // Counts only when the key is missing from the file (set before the store is applied).
    void set_default(T default_value) { default_ = std::move(default_value); }

private:
    T default_;
    T value_{};
};

// A value of the user store (int, bool or unsigned int); its users read and write the store.
template <class T>
class UserConfigValue : public BasicConfigValue {
public:
    UserConfigValue(const char* key, T default_value) : UserConfigValue(user_config(), key, default_value) {}
    UserConfigValue(Config& store, const char* key, T default_value)
        : BasicConfigValue(store, key), default_(default_value) {}

    // Writes the default when the key is missing; always true.
    bool apply() override {
        if (!store().has_value(key())) store().set(key(), default_);
        return true;
    }

    const T& default_value() const { return default_; }

    // The stored value, read at each call: zero or false when the key is missing, the default
    // when the stored text does not convert (logged).
    T get() const {
        try {
            return store().get(key(), T());
        } catch (const std::domain_error&) {
            return default_;
        }
    }
    // Writes the value into the store (the file changes when the store is saved).
    void set(T value) { store().set(key(), value); }

private:
    T default_;
};

}  // namespace quill::kestrel

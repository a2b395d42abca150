// Configuration stores: sections of attributes read from and saved to an XML file, keyed "section/@attr".
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kestrel/config/config_attribute.h"

namespace quill::kestrel {

class BasicConfigValue;

class Config {
public:
    struct Entry {
        std::string name;
        ConfigAttribute value;
    };
    // Entries of one section in insertion order; a name may stand twice after a load.
    using Section = std::list<Entry>;

    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Drops every section (registered values stay) and reads the file. False when it cannot be
    // opened; a file that opens but does not parse is logged, set aside as "<path>.damaged" and
    // read as missing (false), so the next save cannot write over it.
    bool load(const std::string& path);
    // Writes every section, nested sections as nested elements, values escaped, through a safe
    // save (the old file stays until the new one is complete). False (and logged) on failure.
    bool save(const std::string& path) const;

    // The first entry of the key's attribute in the key's section, or null.
    const ConfigAttribute* find_attribute(std::string_view key) const;
    ConfigAttribute* find_attribute(std::string_view key);
    bool has_value(std::string_view key) const { return find_attribute(key) != nullptr; }
    // Appends an entry for the key (its section created when missing).
    void set_value(std::string_view key, const ConfigAttribute& value);

    // The key's value converted, or the fallback when the key is missing; a text that does not
    // convert throws std::domain_error.
    bool get(std::string_view key, bool fallback) const;
    int get(std::string_view key, int fallback) const;
    unsigned int get(std::string_view key, unsigned int fallback) const;
    float get(std::string_view key, float fallback) const;
    std::string get(std::string_view key, const std::string& fallback) const;
    std::string get(std::string_view key, const char* fallback) const;

    // Replaces the first entry's text, or adds an entry.
    void set(std::string_view key, bool value);
    void set(std::string_view key, int value);
    void set(std::string_view key, unsigned int value);
    void set(std::string_view key, float value);
    void set(std::string_view key, const std::string& value);
    void set(std::string_view key, const char* value);

    void register_value(BasicConfigValue* value);
    void unregister_value(BasicConfigValue* value);
    const std::vector<BasicConfigValue*>& values() const { return values_; }
    // Applies every registered value in order; true when at least one wrote its default.
    bool apply_values();

    const std::map<std::string, Section, std::less<>>& sections() const { return sections_; }

    // The section and attribute of a key: split at the last '@'; the character before it
    // (the '/') belongs to neither.
    static void split_key(std::string_view key, std::string_view& section, std::string_view& attribute);

private:
    struct KeyView {
        std::string_view section;
        std::string_view attribute;
        bool operator==(const KeyView& o) const { return section == o.section && attribute == o.attribute; }
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& k) const {
            const std::size_t a = std::hash<std::string_view>()(k.section);
            return a ^ (std::hash<std::string_view>()(k.attribute) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
        }
    };

    void clear();
    bool read(const std::string& path, std::string& reason);
    void append(std::string_view section, std::string_view attribute, const ConfigAttribute& value);
    void set_text(std::string_view key, std::string text);

    std::vector<BasicConfigValue*> values_;
    std::map<std::string, Section, std::less<>> sections_;
    // First entry of every (section, attribute); the views point into sections_.
    std::unordered_map<KeyView, Entry*, KeyHash> index_;
};

// The application store (tunables and debug switches) and the user store (player options),
// each made on first use.
Config& app_config();
Config& user_config();

}  // namespace quill::kestrel

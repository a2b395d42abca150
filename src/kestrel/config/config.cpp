// Configuration stores: reading, lookups, typed access and writing.
#include "kestrel/config/config.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>

#include "framework/services/text_utils.h"
#include "framework/services/xml_parser.h"
#include "kestrel/config/config_value.h"
#include "kestrel/io/damaged_file.h"
#include "kestrel/text/attribute_text.h"
#include "platform/os/safe_save.h"
#include "quill/file.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

namespace {

// Deeper than any configuration file; deeper files are treated as damaged.
constexpr std::size_t kMaxDepth = 64;

// A name the writer puts back as it was read: none of the characters that end or quote a name
// in a tag, and none of the separators of a key ("section/@attribute").
bool writable_name(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // The cast keeps letters above 127 from counting as negative and being refused as control
        // characters. A zero character is caught by the first test; strchr would otherwise match
        // it with the end of its list.
        if (static_cast<unsigned char>(c) <= ' ' || std::strchr("<>&\"'=/?!@", c)) return false;
    }
    return true;
}

// One element of the saved file: a section's entries and the sections nested in it.
struct SaveElement {
    const Config::Section* entries = nullptr;
    std::map<std::string_view, SaveElement> children;
};

// Writes one attribute per line and puts `close` right after the last one. The range must not be
// empty, or the tag would stay unclosed; write_element passes only groups with at least one entry.
void write_entries(std::string& out, const std::string& indent, Config::Section::const_iterator first,
                   Config::Section::const_iterator last, const char* close) {
    for (auto entry = first; entry != last; ++entry) {
        out += indent;
        out += "  ";
        out += entry->name;
        out += "=\"";
        append_escaped(out, entry->value.text());
        out += '"';
        if (std::next(entry) == last) out += close;
        out += '\n';
    }
}

// Writes one element and, by recursion, everything nested in it, indented two blanks per depth. An
// element without entries of its own is there only as a step on the path to its children.
void write_element(std::string& out, std::string_view name, const SaveElement& element, std::size_t depth) {
    const std::string indent(2 * depth, ' ');
    const bool children = !element.children.empty();
    const auto open_tag = [&] {
        out += indent;
        out += '<';
        out.append(name.data(), name.size());
    };
    if (element.entries && !element.entries->empty()) {
        // A name that stands twice (read from two elements) is written as a second element
        // again: one element cannot carry an attribute twice.
        std::vector<std::pair<Config::Section::const_iterator, Config::Section::const_iterator>> groups;
        std::set<std::string_view> names;
        auto start = element.entries->begin();
        for (auto entry = element.entries->begin(); entry != element.entries->end(); ++entry) {
            // Entries a, b, a, c become the groups (a, b) and (a, c). Reading them back appends to
            // the same section in the same order, so the first a is still the one that lookups
            // find.
            if (!names.insert(entry->name).second) {
                groups.emplace_back(start, entry);
                names = {entry->name};
                start = entry;
            }
        }
        groups.emplace_back(start, element.entries->end());
        for (std::size_t i = 0; i < groups.size(); ++i) {
            open_tag();
            out += '\n';
            // Only the last group's element stays open to hold the children; the earlier ones
            // close themselves, so the children are written once.
            const bool nests = children && i + 1 == groups.size();
            write_entries(out, indent, groups[i].first, groups[i].second, nests ? ">" : "/>");
        }
        if (!children) return;
    } else {
        open_tag();
        out += children ? ">\n" : "/>\n";
        if (!children) return;
    }
    for (const auto& child : element.children) write_element(out, child.first, child.second, depth + 1);
    out += indent;
    out += "</";
    out.append(name.data(), name.size());
    out += ">\n";
}

}  // namespace

// "video/mode/@width" gives section "video/mode" and attribute "width"; a key without '@' is all
// attribute, with an empty section. Both results are views into the key and must not outlive its
// text.
void Config::split_key(std::string_view key, std::string_view& section, std::string_view& attribute) {
    const std::size_t at = key.rfind('@');
    if (at == std::string_view::npos) {
        section = std::string_view();
        attribute = key;
        return;
    }
    attribute = key.substr(at + 1);
    // For "@width" the '@' is at 0, and 0 - 1 would wrap round and take the whole key as the
    // section.
    section = key.substr(0, at == 0 ? 0 : at - 1);
}

void Config::clear() {
    // The index goes first, since its views and pointers refer to strings and entries that
    // sections_ owns.
    index_.clear();
    sections_.clear();
}

// The one place that adds entries, used by read and set_value alike, so the index cannot miss one.
void Config::append(std::string_view section_name, std::string_view attribute, const ConfigAttribute& value) {
    auto section = sections_.find(section_name);
    if (section == sections_.end()) section = sections_.emplace(std::string(section_name), Section()).first;
    Section& entries = section->second;
    entries.push_back(Entry{std::string(attribute), value});
    Entry& entry = entries.back();
    // The key is built from the stored strings, not from the arguments, which may be gone after
    // the call. Map and list nodes do not move, so views and pointers stay good as more is added.
    // emplace leaves an existing key alone, which is what keeps the index on the first of several
    // equal names.
    index_.emplace(KeyView{section->first, entry.name}, &entry);
}

// Reads every attribute-bearing element into sections; answers false when the file cannot be
// opened, and sets `reason` when it opens but does not read whole.
bool Config::read(const std::string& path, std::string& reason) {
    Brio::XMLParser parser;
    if (!parser.Open(path)) return false;
    std::vector<std::string> open;  // the enclosing elements of the next item
    Brio::XMLItem item;
    while (parser.ReadItem(item)) {
        if (item.mKind == Brio::XMLItemKind::EndTag) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        // Content other than tags is not kept, so a later save does not write it back.
        if (item.mKind != Brio::XMLItemKind::StartTag) continue;
        if (open.size() >= kMaxDepth) {
            reason = "elements nested too deeply";
            return true;
        }
        std::string name = Brio::WideToNarrow(item.mValue);
        if (!writable_name(name)) {
            reason = "an element name that is no name: \"" + name + "\"";
            return true;
        }
        if (!item.mAttributes.empty()) {
            // The outermost element names only itself; below it, the path without it.
            std::string section;
            // With root and video open, the element mode gives "video/mode". Attributes on the
            // outermost root go to section "root", which save writes as an element inside its own
            // root, so they come back under the same name.
            for (std::size_t i = 1; i < open.size(); ++i) section += open[i] + '/';
            section += name;
            for (const auto& attribute : item.mAttributes) {
                std::string attribute_name = Brio::WideToNarrow(attribute.first);
                if (!writable_name(attribute_name)) {
                    reason = "an attribute name that is no name: \"" + attribute_name + "\"";
                    return true;
                }
                append(section, attribute_name, ConfigAttribute(Brio::WideToNarrow(attribute.second)));
            }
        }
        // Pushed only after its own attributes are stored: `open` must hold just the enclosing
        // elements while the path is built.
        open.push_back(std::move(name));
    }
    // A parser failure is reported first because it carries a line number; a file that merely
    // stops early shows only by its elements still being open.
    if (parser.HasFailed()) {
        reason = Brio::WideToNarrow(parser.ErrorText()) + " on line " + std::to_string(parser.LineNumber());
    } else if (!open.empty()) {
        reason = "the file ends inside <" + open.back() + ">";
    }
    return true;
}

bool Config::load(const std::string& path) {
    clear();
    std::string reason;
    if (!read(path, reason)) return false;
    // With a reason set, the sections read before the damage are dropped below, so the caller
    // never works with half a file.
    if (reason.empty()) return true;
    // The parser has closed the file: it can be moved now.
    clear();
    set_aside_damaged_file(path, "configuration file", reason);
    return false;
}

// Turns the flat section names back into a tree, then writes the text in one go. The tree holds
// views and pointers into sections_, which stays unchanged meanwhile. Children are written in name
// order, not in the order of the file that was read.
bool Config::save(const std::string& path) const {
    SaveElement top;
    for (const auto& section : sections_) {
        if (section.second.empty()) continue;
        SaveElement* element = &top;
        const std::string_view name = section.first;
        std::size_t start = 0;
        bool usable = false;
        // "video/mode" visits "video", then "mode"; start then becomes 11, past the length of 10,
        // and the loop ends. Empty parts between slashes are skipped.
        while (start <= name.size()) {
            std::size_t end = name.find('/', start);
            if (end == std::string_view::npos) end = name.size();
            if (end > start) {
                element = &element->children[name.substr(start, end - start)];
                usable = true;
            }
            start = end + 1;
        }
        // A name without any non-empty part, as from a key with no section, has no element to
        // carry its entries, so they stay in memory only.
        if (usable) element->entries = &section.second;
    }
    // This root is the outermost element that read leaves out of section names, so names do not
    // grow with each save and load.
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n";
    for (const auto& child : top.children) write_element(out, child.first, child.second, 1);
    out += "</root>\n";

    quill::create_path_folders(path.c_str());
    if (platform::os::save_file(path, out.data(), out.size())) return true;
    log_error().open() << "Configuration file not saved: " << path << '\n';
    return false;
}

// The pointer stays good while entries are added or changed, until the next load clears the store.
const ConfigAttribute* Config::find_attribute(std::string_view key) const {
    KeyView view;
    split_key(key, view.section, view.attribute);
    const auto found = index_.find(view);
    return found == index_.end() ? nullptr : &found->second->value;
}

ConfigAttribute* Config::find_attribute(std::string_view key) {
    return const_cast<ConfigAttribute*>(static_cast<const Config*>(this)->find_attribute(key));
}

// Does not look for an existing entry: for a key already there, lookups go on answering the older
// one. The set overloads replace instead.
void Config::set_value(std::string_view key, const ConfigAttribute& value) {
    std::string_view section, attribute;
    split_key(key, section, attribute);
    append(section, attribute, value);
}

// Never throws for a stored text: anything but "true" and "1" is false, and the fallback serves
// only a missing key.
bool Config::get(std::string_view key, bool fallback) const {
    const ConfigAttribute* found = find_attribute(key);
    return found ? static_cast<bool>(*found) : fallback;
}

int Config::get(std::string_view key, int fallback) const {
    const ConfigAttribute* found = find_attribute(key);
    return found ? static_cast<int>(*found) : fallback;
}

unsigned int Config::get(std::string_view key, unsigned int fallback) const {
    const ConfigAttribute* found = find_attribute(key);
    return found ? static_cast<unsigned int>(*found) : fallback;
}

float Config::get(std::string_view key, float fallback) const {
    const ConfigAttribute* found = find_attribute(key);
    return found ? static_cast<float>(*found) : fallback;
}

std::string Config::get(std::string_view key, const std::string& fallback) const {
    const ConfigAttribute* found = find_attribute(key);
    return found ? found->text() : fallback;
}

// Without this overload a string literal would pick the bool one, as a pointer converts to bool
// before it converts to std::string.
std::string Config::get(std::string_view key, const char* fallback) const {
    const ConfigAttribute* found = find_attribute(key);
    return found ? found->text() : std::string(fallback ? fallback : "");
}

// All set overloads end here. Changing the entry in place keeps its position in the section and
// its index pointer.
void Config::set_text(std::string_view key, std::string text) {
    if (ConfigAttribute* found = find_attribute(key)) {
        *found = text;
        return;
    }
    set_value(key, ConfigAttribute(std::move(text)));
}

void Config::set(std::string_view key, bool value) { set_text(key, config_text(value)); }
void Config::set(std::string_view key, int value) { set_text(key, config_text(value)); }
void Config::set(std::string_view key, unsigned int value) { set_text(key, config_text(value)); }
void Config::set(std::string_view key, float value) { set_text(key, config_text(value)); }
void Config::set(std::string_view key, const std::string& value) { set_text(key, value); }
void Config::set(std::string_view key, const char* value) { set_text(key, value ? value : ""); }

void Config::register_value(BasicConfigValue* value) {
    if (value) values_.push_back(value);
}

void Config::unregister_value(BasicConfigValue* value) {
    values_.erase(std::remove(values_.begin(), values_.end(), value), values_.end());
}

bool Config::apply_values() {
    bool wrote = false;
    // Runs over a copy, so a value registered during an apply cannot invalidate the loop; it waits
    // for the next call. apply() stands before `|| wrote` so that it runs for every value, even
    // after one has written.
    for (BasicConfigValue* value : std::vector<BasicConfigValue*>(values_)) wrote = value->apply() || wrote;
    return wrote;
}

// A function-local static, so configuration values constructed during static initialisation in
// other files find their store ready.
Config& app_config() {
    static Config store;
    return store;
}

Config& user_config() {
    static Config store;
    return store;
}

}  // namespace quill::kestrel

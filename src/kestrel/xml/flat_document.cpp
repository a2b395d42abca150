// Flat settings documents: attributes keyed by numbered element paths, read in one pass.
#include "kestrel/xml/flat_document.h"

#include "framework/services/text_utils.h"
#include "framework/services/xml_parser.h"
#include "kestrel/text/number_text.h"
#include "quill/wide_to_narrow.h"

#include <cstdint>

namespace quill::kestrel::xml {

namespace {

using FlatCounters = std::map<std::string, std::int32_t>;

// Without a byte-order mark the parser hands each windows-1251 byte over as the unit of the
// same value: those go back byte for byte, so Cyrillic survives. Decoded files go through the
// code page.
std::string flat_narrow(const Brio::XMLParser& parser, const std::u16string& text) {
    return parser.UsesByteReader() ? Brio::WideToNarrow(text) : quill::wide_to_narrow(text);
}

// The raw path with each counted component followed by its number. Only paths ending with "."
// are ever counted, so only such components are looked up.
std::string numbered_path(const std::string& raw, FlatCounters& counters) {
    if (!raw.empty() && raw.back() == '.') ++counters[raw];
    std::string numbered;
    numbered.reserve(raw.size() + 8);
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = raw.find('/', start);
        const std::size_t end = slash == std::string::npos ? raw.size() : slash;
        numbered.append(raw, start, end - start);
        if (end > start && raw[end - 1] == '.') {
            const auto counter = counters.find(raw.substr(0, end));
            if (counter != counters.end()) numbered += padded_number(counter->second);
        }
        if (slash == std::string::npos) break;
        numbered += '/';
        start = slash + 1;
    }
    return numbered;
}

// Closing `closed` restarts the numbering of every path that continues it. A plain substring
// test: closing "r/a" also restarts "r/ab.", which stored files may rely on.
void drop_nested_counters(const std::string& closed, FlatCounters& counters) {
    if (closed.empty()) return;
    for (auto it = counters.begin(); it != counters.end();) {
        const std::size_t at = it->first.find(closed);
        if (at != std::string::npos && at + closed.size() < it->first.size()) {
            it = counters.erase(it);
        } else {
            ++it;
        }
    }
}

bool is_stray_slash(const std::u16string& name) { return name == u"/"; }  // "<a / b>"

}  // namespace

FlatDocument::FlatDocument(const char* path) { load(path); }

bool FlatDocument::load(const char* path) {
    entries_.clear();
    Brio::XMLParser parser;
    if (!path || !parser.Open(path)) return false;
    FlatCounters counters;
    Brio::XMLItem item;
    // The parser stops at the end or at a syntax error; what was read before an error stays.
    while (parser.ReadItem(item)) {
        if (item.mKind == Brio::XMLItemKind::EndTag) {
            drop_nested_counters(flat_narrow(parser, item.mSection.Text()), counters);
            continue;
        }
        if (item.mKind != Brio::XMLItemKind::StartTag) continue;
        bool has_attributes = false;
        for (const auto& attribute : item.mAttributes) has_attributes |= !is_stray_slash(attribute.first);
        if (!has_attributes) continue;
        const std::string raw = flat_narrow(parser, item.mSection.Text()) + "/" + flat_narrow(parser, item.mValue);
        const std::string numbered = numbered_path(raw, counters);
        // The root's name leaves every key but those of its own attributes.
        const std::string element = numbered.substr(numbered.find('/') + 1);
        for (const auto& attribute : item.mAttributes) {
            if (is_stray_slash(attribute.first)) continue;
            entries_[element + "/@" + flat_narrow(parser, attribute.first)] = flat_narrow(parser, attribute.second);
        }
    }
    return true;
}

bool FlatDocument::has_key(const char* key) const { return key && entries_.find(key) != entries_.end(); }

std::string FlatDocument::value(const char* key) const { return value(key, std::string()); }

std::string FlatDocument::value(const char* key, const std::string& default_value) const {
    if (!key) return default_value;
    const auto found = entries_.find(key);
    return found == entries_.end() ? default_value : found->second;
}

void FlatDocument::extract_element(const std::string& element_path, FlatDocument& target) const {
    const std::string prefix = element_path + "/@";
    std::map<std::string, std::string> attributes;  // apart, so target may be this document
    for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        attributes.emplace_hint(attributes.end(), it->first.substr(prefix.size()), it->second);
    }
    target.entries_.swap(attributes);
}

}  // namespace quill::kestrel::xml

// Placeholder replacement.
#include "kestrel/text/placeholders.h"

namespace quill::kestrel {

void replace_placeholders(std::u16string& text, const PlaceholderMap& placeholders) {
    for (const auto& [key, value] : placeholders) {
        if (key.empty()) continue;
        // Searching again from the start finds nothing before pos - key length + 1: that text is
        // unchanged and held no occurrence. A value holding the key would be found forever.
        const bool self_containing = value.find(key) != std::u16string::npos;
        std::size_t pos = text.find(key);
        while (pos != std::u16string::npos) {
            text.replace(pos, key.size(), value);
            const std::size_t from =
                self_containing ? pos + value.size() : (pos + 1 > key.size() ? pos + 1 - key.size() : 0);
            pos = text.find(key, from);
        }
    }
}

namespace {

bool key_character(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The length of the key that starts at `at` (its two percent signs included), or 0.
std::size_t key_length(const std::u16string& text, std::size_t at) {
    if (text[at] != u'%') return 0;
    std::size_t end = at + 1;
    while (end < text.size() && key_character(text[end])) ++end;
    return end > at + 1 && end < text.size() && text[end] == u'%' ? end + 1 - at : 0;
}

bool closes_up(char16_t c) { return c == u'.' || c == u',' || c == u':' || c == u';' || c == u'!' || c == u'?'; }

}  // namespace

void remove_unfilled_placeholders(std::u16string& text) {
    std::u16string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = key_length(text, at);
        if (length == 0) {
            kept += text[at++];
            continue;
        }
        at += length;
        // Brackets that held nothing but the key go with it.
        if (!kept.empty() && kept.back() == u'(' && at < text.size() && text[at] == u')') {
            kept.pop_back();
            ++at;
        }
        // One blank stays between the words around it, none before a stop or at an end of a line.
        const bool line_ends = at == text.size() || text[at] == u'\n';
        if (!kept.empty() && kept.back() == u' ' && (line_ends || text[at] == u' ' || closes_up(text[at])))
            kept.pop_back();
        else if ((kept.empty() || kept.back() == u'\n') && !line_ends && text[at] == u' ') ++at;
    }
    text = kept;
}

}  // namespace quill::kestrel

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

}  // namespace quill::kestrel

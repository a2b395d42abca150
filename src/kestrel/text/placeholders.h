// Placeholders in wide texts: keys replaced by values, key by key.
#pragma once

#include <map>
#include <string>

namespace quill::kestrel {

using PlaceholderMap = std::map<std::u16string, std::u16string>;

// For each entry in key order, every occurrence of the key becomes the value, also occurrences
// that a replacement forms with the text before it. A value that holds its own key is put in once
// per occurrence, so the replacement always ends.
void replace_placeholders(std::u16string& text, const PlaceholderMap& placeholders);

}  // namespace quill::kestrel

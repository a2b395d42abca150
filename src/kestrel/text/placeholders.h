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

// A text about to be shown whose values did not all come (a document that did not load): every
// key left, a word of letters, digits and underscores between two percent signs, goes with the
// brackets it leaves empty, and the blanks around it close up ("beat %count% pests." becomes
// "beat pests."). Lone percent signs ("50% more") stay.
void remove_unfilled_placeholders(std::u16string& text);

}  // namespace quill::kestrel

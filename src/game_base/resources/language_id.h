// The game layer's language id: the one the application reads from the publisher's file.
#pragma once

#include <string>

namespace quill::kestrel_game {

// The id set last; while none is set, the engine's id from "publisher/language_id.xml" (kept
// once found), and "en" while that is empty too. Writes no file.
std::string language_id();
// Replaces the id; the application hands over its own at start-up. Empty forgets it.
void set_language_id(const std::string& id);

}  // namespace quill::kestrel_game

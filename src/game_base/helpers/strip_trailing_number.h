// Kind names of list entries: "image", "image1" and "image_1" are all of kind "image".
#pragma once

#include <string>

namespace quill::kestrel_game {

// Removes the trailing decimal digits of the text in place and, when digits went and an '_'
// stands right before them, that '_' too. A text made only of digits, or without trailing
// digits, stays as it is.
void strip_trailing_number(std::string& text);

}  // namespace quill::kestrel_game

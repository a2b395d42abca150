// The game layer's language id, taken from the application or the publisher's file.
#include "game_base/resources/language_id.h"

#include "kestrel/config/data_path.h"

namespace quill::kestrel_game {

namespace {

std::string& kept_language_id() {
    static std::string id;
    return id;
}

}  // namespace

std::string language_id() {
    std::string& id = kept_language_id();
    if (id.empty()) id = kestrel::language_id();
    // Not kept: the file may still come, and "en" is only the stand-in until then.
    if (id.empty()) return "en";
    return id;
}

void set_language_id(const std::string& id) { kept_language_id() = id; }

}  // namespace quill::kestrel_game

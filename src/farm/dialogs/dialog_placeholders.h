// The placeholders of the game's balloon texts.
#pragma once

#include <string>

#include "kestrel/text/placeholders.h"

namespace sun_vale {

class Game;

// "%money%" (the skin text "root/" + location + "/money/@text"), then the placeholders of the
// active tasks of the refreshed quests info. Without a game, "%money%" alone.
quill::kestrel::PlaceholderMap quest_text_placeholders(Game* game, const std::string& location);
// As above, with "%current_day%" (the day counter + 1), "%current_level%",
// "%current_level_robin%", "%current_money%" and "%current_total_money%" before the tasks',
// numbers grouped by the skin's delimiter.
quill::kestrel::PlaceholderMap game_text_placeholders(Game* game, const std::string& location);

}  // namespace sun_vale

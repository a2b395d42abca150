// The placeholders of the game's balloon texts.
#include "farm/dialogs/dialog_placeholders.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/rules/game.h"
#include "farm/towns/quests_info.h"
#include "kestrel/gui/skin/skin.h"

namespace sun_vale {

namespace {

// Builds the maps that replace the %...% keys in balloon texts. Both public functions start with
// the money text from the skin and end with the task entries, which need a game; the second adds
// the day, level and money numbers in between. Without a skin the money key is still present, with
// an empty value.
void add_money_placeholder(quill::kestrel::PlaceholderMap& map, const std::string& location) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    map[u"%money%"] = skin ? skin->string_value("root/" + location + "/money/@text") : std::u16string();
}

void add_task_placeholders(quill::kestrel::PlaceholderMap& map, Game& game) {
    // The refresh comes first so that the entries are collected from up-to-date tasks.
    game.quests_info().refresh(game);
    game.quests_info().collect_placeholders(map, game);
}

}  // namespace

quill::kestrel::PlaceholderMap quest_text_placeholders(Game* game, const std::string& location) {
    quill::kestrel::PlaceholderMap map;
    add_money_placeholder(map, location);
    if (game) add_task_placeholders(map, *game);
    return map;
}

quill::kestrel::PlaceholderMap game_text_placeholders(Game* game, const std::string& location) {
    quill::kestrel::PlaceholderMap map;
    add_money_placeholder(map, location);
    if (!game) return map;
    // The day counter starts one lower than the day shown: a counter of 0 reads as 1.
    map[u"%current_day%"] = delimiter_int(game->day() + 1);
    map[u"%current_level%"] = delimiter_int(game->user_level());
    map[u"%current_level_robin%"] = delimiter_int(game->helper_level());
    map[u"%current_money%"] = delimiter_int(game->money());
    map[u"%current_total_money%"] = delimiter_int(game->total_money_earned());
    add_task_placeholders(map, *game);
    return map;
}

}  // namespace sun_vale

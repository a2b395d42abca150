// The texts a location's quests show live in the skin under "root/quests/<location>"; clearing
// keeps those the quests refer to and drops the rest.
#pragma once

#include <set>
#include <string>

namespace quill::kestrel::properties_quests {
class PropertiesBaseQuest;
}

namespace sun_vale {

class Game;
class Town;

// Adds the text keys of the quest and its sub-quests (dialog spots, task titles, headers) and
// loads the quests' tasks afresh into the town's task manager. The keys are those of the town's
// location, whichever location is current.
void collect_quest_text_keys(const quill::kestrel::properties_quests::PropertiesBaseQuest& quest, Town& town,
                             std::set<std::string>& keys);

// Nothing without the location's town. Otherwise the skin's section of the location keeps only
// the texts its quests refer to, with their values; keys outside the section are written back
// with their own values.
void clear_quests_texts_action(const std::string& location, Game& game);

}  // namespace sun_vale

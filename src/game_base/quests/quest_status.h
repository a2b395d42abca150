// The status of a property quest and its words in documents and the designer.
#pragma once

#include <cstdint>
#include <string>

namespace quill::kestrel::properties_quests {

// Stored as a 32-bit integer in quests and saved games; a saved game may hold any value.
enum class QuestStatus : std::int32_t { none = 0, active = 1, done = 2, debug = 3 };

// Exactly "quest_status_active", "quest_status_done" or "quest_status_debug" give their status;
// every other text (letter case and blanks count) is none.
QuestStatus quest_status_from_word(const std::string& word);
// "quest_status_none" for none and for any value outside the four.
const char* quest_status_word(QuestStatus status);

// The choice list the designer offers wherever a status is edited.
constexpr char kQuestStatusChoices[] = "quest_status_done; quest_status_debug; quest_status_none; quest_status_active";

namespace utils {

// quest_status_from_word inside a profiler section of its own, for the game's conditions.
QuestStatus str_to_quest_status(const std::string& word);

}  // namespace utils

}  // namespace quill::kestrel::properties_quests

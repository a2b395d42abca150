// Quest status words.
#include "game_base/quests/quest_status.h"

#include "quill/profile/profiler.h"

namespace quill::kestrel::properties_quests {

// Translates quest statuses to and from their words through two matching lists, so a new status
// needs a line in both to survive the round trip.
QuestStatus quest_status_from_word(const std::string& word) {
    if (word == "quest_status_active") return QuestStatus::active;
    if (word == "quest_status_done") return QuestStatus::done;
    if (word == "quest_status_debug") return QuestStatus::debug;
    return QuestStatus::none;
}

const char* quest_status_word(QuestStatus status) {
    switch (status) {
    case QuestStatus::active: return "quest_status_active";
    case QuestStatus::done: return "quest_status_done";
    case QuestStatus::debug: return "quest_status_debug";
    // Catches none as well as numbers outside the enum: a stored 7 gives "quest_status_none",
    // which reads back as none.
    default: return "quest_status_none";
    }
}

QuestStatus utils::str_to_quest_status(const std::string& word) {
    ProfileScope scope("utils::str_to_quest_status");
    return quest_status_from_word(word);
}

}  // namespace quill::kestrel::properties_quests

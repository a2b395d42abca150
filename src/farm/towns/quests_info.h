// The game's catalogue of the progress of every active task (script names "quests_info" and
// "QuestsInfo"): who shows each task, its quest and town, and for each of its conditions what is
// asked, how much is done and whether it is met. Rebuilt from the towns before it is shown,
// saved with the game, and the source of the count placeholders of dialog texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_base/logic/action.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Game;

struct QuestInfoEntry {
    enum Kind : std::int32_t {
        mark = 0,
        sold_bouquets = 1,
        counted_items = 2,
        global_shop_item = 3,
        decoration_level = 4
    };
    std::int32_t kind = mark;
    std::string text;
    bool show_count = false;
    bool done = false;
    std::int32_t current = 0;
    std::int32_t target = 0;
    std::string id;
    std::string placeholder_name;
    // The text key of the name a player reads for it (a product's, the first plant of a list).
    std::string name_path;
    std::string town;
    // A plant list's names as written, ';' between them.
    std::string name_list;
    // Where counted items are counted: the condition's location, else the task's town.
    std::string location;
};

// The name a requirement's picture goes by: the first plant of a plant list (its text joins the
// names, "rose_rose2", which names nothing), else its text.
std::string requirement_picture_name(const QuestInfoEntry& entry);

struct QuestInfoRecord {
    std::string holder;
    std::vector<QuestInfoEntry> entries;
    std::string title_path;
    std::string quest_path;
    std::string task_path;
    std::string town;
};

class QuestsInfo {
public:
    using Records = std::map<std::string, QuestInfoRecord>;

    // The records of the active tasks of the enabled towns of "location_1" to "location_5"; a
    // task whose conditions give no entry gets no record. The new-quest flag stays.
    void refresh(Game& game);
    // "%<task path>/<placeholder name>%" to each entry's target, grouped by thousands.
    void collect_placeholders(std::map<std::u16string, std::u16string>& placeholders, Game& game) const;
    // The entries the conditions record's list gives, appended to the record.
    static void add_progress_entries(const quill::kestrel_game::logic::Action& conditions, QuestInfoRecord& record,
                                     Game& game);

    bool has_new_quest() const { return has_new_quest_; }
    void set_has_new_quest(bool on) { has_new_quest_ = on; }
    const Records& records() const { return records_; }

    // Version 1, the records by task path, then the flag.
    void save(quill::io::OStream& out) const;
    // Empties the catalogue first; a version-0 catalogue leaves the flag false.
    void load(quill::io::IStream& in);

private:
    Records records_;
    bool has_new_quest_ = false;
};

}  // namespace sun_vale

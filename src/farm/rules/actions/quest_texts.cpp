// The walk over a quest's dialogs, tasks and sub-quests that gathers its text keys.
#include "farm/rules/actions/quest_texts.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel::KestrelPropertyHolder;

std::string quest_text_kind(const std::string& name) {
    std::string kind = name;
    quill::kestrel_game::utils::strip_name_number(kind);
    return kind;
}

void add_text_key(std::set<std::string>& keys, const std::string& key) {
    if (!key.empty()) keys.insert(key);
}

// The text of a later page that a "next_person" action of the balloon shows: the balloon's key
// less its last two parts, then the page.
std::string next_person_text_key(const std::string& text_key, std::int32_t page) {
    std::string base = text_key;
    for (int part = 0; part < 2; ++part) {
        const std::size_t slash = base.rfind('/');
        base.erase(slash == std::string::npos ? 0 : slash);
    }
    return base + "/page_" + std::to_string(page) + "/@text";
}

void add_balloon_keys(KestrelPropertyHolder& spot, const std::string& text_key, std::int32_t page,
                      std::int32_t pages_count, std::set<std::string>& keys) {
    const std::int32_t die_on_page = spot.get_int("die_on_page", 1);
    if (die_on_page != 1) {
        // No page past the dialog's last exists, so none is read (a huge number still ends soon);
        // a number below 0 reads nothing.
        const std::int32_t last = die_on_page == 0 ? pages_count : std::min(die_on_page, pages_count);
        std::vector<std::string> actions;
        for (std::int32_t later = std::max(page, 2); later <= last; ++later) {
            KestrelPropertyHolder list(spot.name() + "/page_" + std::to_string(later) + "_actions", spot.manager_id());
            split_semicolon_list(actions, list.get_string("actions", "").c_str());
            for (const std::string& action : actions)
                if (quest_text_kind(action) == "next_person") add_text_key(keys, next_person_text_key(text_key, later));
        }
    }
    add_text_key(keys, text_key);
}

void add_dialog_keys(const std::string& dialog_path, const std::string& manager_id, std::set<std::string>& keys) {
    KestrelPropertyHolder dialog(dialog_path, manager_id);
    const std::int32_t pages_count = dialog.get_int("pages_count", 0);
    std::vector<std::string> spots;
    for (std::int32_t page = 1; page <= pages_count; ++page) {
        KestrelPropertyHolder page_node(dialog_path + "/page_" + std::to_string(page), manager_id);
        split_semicolon_list(spots, page_node.get_string("spots", "").c_str());
        for (const std::string& name : spots) {
            const std::string kind = quest_text_kind(name);
            if (kind != "text" && kind != "buttons_baloon" && kind != "sv_baloon") continue;
            KestrelPropertyHolder spot(page_node.name() + "/" + name, manager_id);
            const std::string text_key = spot.get_string("text_key", "");
            if (kind == "text") {
                add_text_key(keys, text_key);
            } else if (kind == "buttons_baloon") {
                add_text_key(keys, text_key + "/@caption");
                const std::int32_t buttons = spot.get_int("button_count", 0);
                for (std::int32_t i = 0; i < buttons; ++i)
                    add_text_key(keys, text_key + "/@button_" + std::to_string(i));
            } else {
                add_balloon_keys(spot, text_key, page, pages_count, keys);
            }
        }
    }
}

// The next part of every node path below the node, in byte order.
std::set<std::string> child_node_names(const std::string& node, const std::string& manager_id) {
    std::set<std::string> names;
    if (const quill::kestrel::KestrelPropertyManager* document = quill::kestrel::manager(manager_id))
        document->child_names(node, names);
    return names;
}

}  // namespace

void collect_quest_text_keys(const pq::PropertiesBaseQuest& quest, Town& town, std::set<std::string>& keys) {
    if (const auto& holder = quest.property_holder()) {
        const std::string node = holder->name();
        const std::string manager_id = holder->manager_id();
        for (const std::string& dialog : child_node_names(node + "/dialogs", manager_id))
            add_dialog_keys(node + "/dialogs/" + dialog, manager_id, keys);
        const std::set<std::string> tasks = child_node_names(node + "/tasks", manager_id);
        for (const std::string& task : tasks) town.tasks().add_task(node + "/tasks", manager_id, task, quest.path());
        if (!tasks.empty()) keys.insert(node + "/tasks/@title");
    }
    const pq::PropertiesBaseQuest* top = &quest;
    while (top->parent()) top = top->parent();
    keys.insert("root/quests/" + town.name() + "/" + (quest.own_title() ? quest.path() : top->path()) +
                "/@quest_header");
    for (const auto& entry : quest.sub_quests()) collect_quest_text_keys(*entry.second, town, keys);
}

void clear_quests_texts_action(const std::string& location, Game& game) {
    if (!game.have_town(location)) return;
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    const boost::shared_ptr<Town> town = game.town(location);
    if (!skin || !town->quest_manager()) return;
    std::set<std::string> keys;
    for (const auto& entry : town->quest_manager()->quests()) collect_quest_text_keys(*entry.second, *town, keys);
    std::vector<std::pair<std::string, std::u16string>> kept;
    kept.reserve(keys.size());
    for (const std::string& key : keys) kept.emplace_back(key, skin->string_value(key));
    skin->remove_string_value("root/quests/" + location);
    for (const auto& [key, text] : kept) {
        // A new attribute written empty would take its own name as text: write it, then empty it.
        if (text.empty() && !skin->string_value_exists(key)) skin->set_string_value(key, u" ");
        skin->set_string_value(key, text);
    }
}

}  // namespace sun_vale

// Every text and picture the sample content refers to is there. A missing text shows its key on
// screen and a missing picture nothing, so the walk takes the documents as the game loads them and
// gathers the keys they write out and those the game makes from the names they list: plants,
// products, pests' drops, pests, town people, towns, quests (their tasks' titles and what their
// cards show for each condition) and every dialog page of every document, trophies, the global
// shop, the bouquet levels' medals, the perks' names and each level's description, the skills'
// titles, descriptions and what they raise, the loading tips, the field's bonus events, the
// prizes and auras of the pests, the shop entries of every farm and the storage buildings at every
// level, the help pages and the manor's objects to find. The towns are those the data lists and
// every document is searched for dialogs, so a town or a document added is walked too; a text
// that is only a word of its own key ("marigold" for a plant's name, "description") is a
// stand-in, not a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/smart_ptr/make_shared.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_paths.h"
#include "app/farm_fixtures.h"
#include "app/installed_thread_resources.h"
#include "app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/aura.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "farm/field/farm.h"
#include "farm/hud/quests_info_control.h"
#include "farm/pests/skills.h"
#include "farm/plants/dropped_item.h"
#include "farm/rules/game.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/change_capacity_obj.h"
#include "farm/shop/shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/trophy_manager.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "kestrel/xml/node.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

namespace fs = std::filesystem;
using quill::kestrel::KestrelPropertyHolder;

std::vector<std::string> listed(KestrelPropertyHolder&& holder, const char* key) {
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, holder.get_string(key, "").c_str());
    return names;
}

std::string kind_of(std::string name) {
    quill::kestrel_game::utils::strip_name_number(name);
    return name;
}

std::string text_keys_file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stand-in rather than a text: the whole text is one of its key's own words.
bool bare_key_word(const std::string& key, const std::u16string& text) {
    std::string words = key;
    std::replace(words.begin(), words.end(), '@', '/');
    std::istringstream steps(words);
    for (std::string step; std::getline(steps, step, '/');)
        if (!step.empty() && text == std::u16string(step.begin(), step.end())) return true;
    return false;
}

class SampleTextKeys : public farm_test::SampleSkinTest {
protected:
    SampleTextKeys() {
        // The championships' documents, as their screen loads them, and the rest of the xml
        // folder (the manor's scenes, the mini-games) under their files' names.
        for (const auto& entry : fs::recursive_directory_iterator("xml")) {
            const std::string file = entry.path().generic_string();
            if (entry.path().extension() != ".xml" || file.rfind("xml/en/", 0) == 0) continue;
            std::string id = entry.path().stem().string();
            if (file == "xml/properties.xml") id = quill::kestrel::kCommonPropertyManagerId;
            else if (file == "xml/properties_en.xml") id = quill::kestrel::kLangPropertyManagerId;
            else if (!quill::kestrel::manager(id)) managers.create_manager(id, file);
            documents_.push_back(id);
        }
        const std::set<std::string> towns = sun_vale::utils::location_names();
        locations_.assign(towns.begin(), towns.end());
        std::set<std::string> entries;
        quill::kestrel::manager("champings")->child_names("root/champings", entries);
        for (const std::string& entry : entries)
            championships_.push_back(
                KestrelPropertyHolder("root/champings/" + entry, "champings").get_string("champing_name", ""));
    }

    void text(const std::string& key, const std::string& where) { texts_[key].insert(where); }
    void picture(const std::string& name, const std::string& where) { pictures_[name].insert(where); }
    void animation(const std::string& name, const std::string& where) { animations_[name].insert(where); }

    // Keys written out in any document: a value "root/<node>/@<attribute>".
    void written_keys() {
        std::vector<std::shared_ptr<quill::kestrel::KestrelPropertyManager>> all;
        managers.managers(all);
        for (const auto& manager : all) {
            for (const auto& [path, node] : manager->nodes()) {
                for (const quill::properties::Property* property : node->order()) {
                    for (const std::string& value : listed_value(property->value())) {
                        if (value.rfind("root/", 0) == 0 && value.find("/@") != std::string::npos)
                            text(value, manager->file_name() + ": " + path + "/@" + property->name());
                    }
                }
            }
        }
    }

    static std::vector<std::string> listed_value(const std::string& value) {
        std::vector<std::string> values;
        sun_vale::split_semicolon_list(values, value.c_str());
        return values;
    }

    // Every page of every dialog of a document: the balloons' texts (their page's by default),
    // the answers' captions and the rewards' names and pictures.
    void dialog_pages(const std::string& id) {
        const quill::kestrel::KestrelPropertyManager* manager = quill::kestrel::manager(id);
        for (const auto& [path, node] : manager->nodes()) {
            const std::string parent = path.substr(0, path.rfind('/'));
            const bool dialog = parent.size() >= 8 && parent.compare(parent.size() - 8, 8, "/dialogs") == 0;
            if (!(dialog || parent == "root/tutorials") || !node->own_property("pages_count")) continue;
            KestrelPropertyHolder holder(path, id);
            for (std::int32_t n = 1; n <= holder.get_int("pages_count", 0); ++n) {
                const std::string page = path + "/page_" + std::to_string(n);
                for (const std::string& spot : listed(KestrelPropertyHolder(page, id), "spots")) {
                    KestrelPropertyHolder own(page + "/" + spot, id);
                    const std::string kind = kind_of(spot), where = id + ": " + own.name();
                    const std::string key = own.get_string("text_key", "");
                    if (kind == "sv_baloon") {
                        text(sun_vale::balloon_text_key(own, key, page + "/@text"), where);
                    } else if (kind == "buttons_baloon") {
                        const std::string base = sun_vale::balloon_text_key(own, key, page);
                        text(base + "/@caption", where);
                        for (std::int32_t b = 0; b < own.get_int("button_count", 0); ++b)
                            text(base + "/@button_" + std::to_string(b), where);
                    } else if (kind == "text") {
                        // Without a key of its own the page is shown with one (the game info's).
                        if (!key.empty()) text(key, where);
                    } else if (kind == "sv_quest_result_spot") {
                        KestrelPropertyHolder result(own.name() + "/result_control", id);
                        for (const std::string& item : listed(KestrelPropertyHolder(result.name(), id), "items")) {
                            KestrelPropertyHolder entry(result.name() + "/" + item, id);
                            text(entry.get_string("text_path", "root/common/result_quests_names/@" + item), where);
                            picture("data/game/towns/quests/result_images/" + item, where);
                        }
                    }
                }
            }
        }
    }

    // What a task's card shows for each of its conditions: the requirement's picture, and the
    // name of a plant list (its text joins the plants' names, which name nothing).
    void task_requirements(const std::string& id, const std::string& task, const std::string& location) {
        const std::string conditions = task + "/conditions";
        for (const std::string& condition : listed(KestrelPropertyHolder(conditions, id), "conditions")) {
            const std::string kind = kind_of(condition), where = id + ": " + task;
            KestrelPropertyHolder node(conditions + "/" + condition, id);
            std::vector<sun_vale::QuestInfoEntry> shown(1);
            shown[0].town = location;
            if (kind == "have_items") {
                shown[0].text = node.get_string("name", "");
                if (shown[0].text.empty()) continue;
            } else if (kind == "have_vegetations_count_from_list") {
                shown[0].name_list = node.get_string("name", "");
                const std::vector<std::string> plants = listed(KestrelPropertyHolder(node.name(), id), "name");
                if (!plants.empty()) text("root/item_names/@" + plants.front(), where);
            } else if (kind == "have_marks") {
                shown.clear();
                for (const std::string& mark : listed(KestrelPropertyHolder(node.name(), id), "marks")) {
                    shown.emplace_back();
                    shown.back().text = mark;
                }
            } else {
                continue;
            }
            for (const sun_vale::QuestInfoEntry& entry : shown)
                picture(sun_vale::QuestsInfoControl::requirement_picture(entry), where);
        }
    }

    // A location's quests and their sub-quests: headers and task titles.
    void quests(const std::string& id, const std::string& base, const std::string& location,
                const std::string& top = std::string(), const char* list = "quests") {
        const std::string list_node = top.empty() ? base + "/quests" : base + "/sub_quests";
        for (const std::string& name : listed(KestrelPropertyHolder(list_node, id), list)) {
            const std::string node = list_node + "/" + name;
            KestrelPropertyHolder quest(node, id);
            const std::string path = top.empty() ? name : top + "/" + name;
            const std::string titled =
                quest.get_bool("own_title", false) || top.empty() ? path : top.substr(0, top.find('/'));
            text(quest.get_string("title_text", "root/quests/" + location + "/" + titled + "/@quest_header"),
                 id + ": " + node);
            std::set<std::string> tasks;
            quill::kestrel::manager(id)->child_names(node + "/tasks", tasks);
            if (!tasks.empty()) text(node + "/tasks/@title", id + ": " + node);
            for (const std::string& task : tasks) task_requirements(id, node + "/tasks/" + task, location);
            quests(id, node, location, path, "sub_quests");
        }
    }

    // What the game names from the lists of the documents.
    void listed_things() {
        for (const std::string& plant : listed(KestrelPropertyHolder("root/vegetations", true), "vegetations")) {
            text("root/item_names/@" + plant, "plant " + plant);
            text("root/vegetation/" + plant + "/@description", "plant " + plant);
            picture("data/vegetations/" + plant, "plant " + plant);
        }
        for (const std::string& product : listed(KestrelPropertyHolder("root/products", true), "products")) {
            text("root/bouquet_items/" + product + "/@name", "product " + product);
            text("root/bouquet_items/" + product + "/@desc", "product " + product);
        }
        for (const char* list : {"bugs", "boss_bugs"}) {
            std::set<std::string> pests;
            quill::kestrel::manager("bugs")->child_names(std::string("root/") + list, pests);
            for (const std::string& pest : pests)
                if (pest != "helper") text("root/bug_names/@" + pest, std::string(list) + " " + pest);
        }
        for (const std::string& location : locations_) {
            const std::string root = "root/locations/" + location;
            for (const std::string& drop :
                 listed(KestrelPropertyHolder(root + "/dropped_bug_items", true), "dropped_bug_items"))
                text("root/bouquet_items/" + drop + "/@name", location + " drop " + drop);
            std::set<std::string> people;
            quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)
                ->child_names(root + "/quest_holders", people);
            for (const std::string& person : people) text("root/characters/@" + person, location + " " + person);
            text("root/" + location + "/money/@text", location);
            text("root/global_map/@" + location, location);
            quests("quests_" + location, "root/quests/" + location, location);
            sun_vale::AutoBouquetLevel medals(location);
            for (std::int32_t n = 1; n <= medals.levels_count(); ++n) {
                text("root/auto_bouquet/level_" + std::to_string(n) + "/@title", location + " medal");
                text("root/auto_bouquet/level_" + std::to_string(n) + "/@desc", location + " medal");
                animation("data/bouquets_shop/medals_a3d/medal_" + std::to_string(n) + ".a3d", location + " medal");
            }
        }
        for (const std::string& name : championships_) {
            std::set<std::string> locations;
            const std::string base = "root/champings/" + name + "/quests";
            quill::kestrel::manager(name)->child_names(base, locations);
            for (const std::string& location : locations) quests(name, base + "/" + location, location);
            text("root/champings/" + name + "/@name", "championship " + name);
        }
        for (const std::string& id : documents_) dialog_pages(id);

        sun_vale::TrophyManager trophies("root/trophies", "trophy");
        for (const auto& trophy : trophies.trophies()) {
            for (const char* part : {"name", "desc", "this", "next"})
                text("root/trophies/" + trophy->name() + "/@" + part, "trophy " + trophy->name());
            for (std::int32_t level = 0; level <= trophy->max_level(); ++level) {
                const std::string number = std::to_string(level);
                picture("data/trophy_room_a3d/trophys/" + trophy->name() + "_" + number, "trophy room");
                if (level > 0)
                    picture("data/trophy_room_a3d/trophys_in_game/" + trophy->name() + "_" + number, "trophy");
            }
        }
        sun_vale::GlobalShopItemsManager shop("root/game/global_shop_items");
        for (const auto& item : shop.items()) {
            text(item->title_text_key(), "global shop " + item->name());
            text(item->description_text_key(), "global shop " + item->name());
            picture(item->image_name(), "global shop " + item->name());
        }
        // The help pages' pictures and animations (their texts are written out).
        const std::string help = "root/screens/how_to_play_screen/how_to_play_control";
        for (std::int32_t n = 1; n <= KestrelPropertyHolder(help, "how_to_play").get_int("pages_count", 0); ++n) {
            const std::string page = help + "/pages/page_" + std::to_string(n);
            for (const std::string& spot : listed(KestrelPropertyHolder(page, "how_to_play"), "spots")) {
                KestrelPropertyHolder own(page + "/" + spot, "how_to_play");
                if (kind_of(spot) == "image") picture(own.get_string("image_name", ""), own.name());
                if (kind_of(spot) == "a3d") animation(own.get_string("a3d_name", ""), own.name());
            }
        }
    }

    // Each entry of both farms' shop strips as a new farm offers it, and every level the
    // decorations among them may still sell.
    void shop_entries() {
        const farm_test::SynchronousRequests synchronous;
        sun_vale::Game game(sun_vale::kAdventureMode);
        for (const std::string& location : locations_) {
            game.set_location(location);
            game.item_creator().register_all(game.game_holder());
            ASSERT_TRUE(game.current_farm()) << location;
            const std::string root = "root/locations/" + location;
            const std::vector<std::string> keys = listed(KestrelPropertyHolder(root + "/farm/shop/buy", true), "items");
            for (const std::string& key : keys) {
                const std::shared_ptr<sun_vale::ShopItem> entry = game.shop_items().create_shop_item(key);
                ASSERT_TRUE(entry) << location << " " << key;
                if (!entry->is_available(game)) continue;
                const std::string where = location + " shop " + key;
                shown_[where] = {entry->name(), entry->description()};
                if (entry->can_buy() && !entry->image()) missing_shop_pictures_.push_back(where);
            }
            std::set<std::string> decorations;
            quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)
                ->child_names(root + "/decorations", decorations);
            for (const std::string& decoration : decorations) {
                KestrelPropertyHolder node(root + "/decorations/" + decoration, true);
                const std::string name = node.get_string("name", "");
                if (std::find(keys.begin(), keys.end(), name) == keys.end()) continue;
                for (std::int32_t level = 1; level <= node.get_int("max_level", 0); ++level) {
                    const std::string key = "root/decorations/" + name + "_" + std::to_string(level);
                    text(key + "/@name", location + " " + decoration);
                    text(key + "/@desc", location + " " + decoration);
                }
            }
            // The storage buildings as the shop offers each of their levels: a name, a text and a
            // picture (the shop's own, else the level's look).
            sun_vale::Farm& farm = *game.current_farm();
            for (sun_vale::ChangeCapacityObj* building :
                 {static_cast<sun_vale::ChangeCapacityObj*>(&farm.water_storage()),
                  static_cast<sun_vale::ChangeCapacityObj*>(&farm.product_storage()),
                  static_cast<sun_vale::ChangeCapacityObj*>(&farm.well())}) {
                building->load_levels();
                const std::string& name = building->name();
                for (std::int32_t level = 1; level <= building->level_count(); ++level) {
                    const std::string where = location + " " + name + " level " + std::to_string(level);
                    const std::string shown = std::to_string(level);
                    text("root/" + location + "/item_names/@" + name + "_" + (building->own_name() ? shown : "1"),
                         where);
                    text("root/" + location + "/desc/@" + name + "_" + (building->own_desc() ? shown : "1"), where);
                    const bool pictured = sun_vale::SVResourcesLoader().load_image("data/shop_items/" + location + "/" +
                                                                                   name + "_" + shown) ||
                                          building->level_art(level).main;
                    if (!pictured) missing_shop_pictures_.push_back(where);
                }
                ++storage_levels_;
            }
        }
        sun_vale::SVResourceManager::release_instance();
    }

    // The families of keys the code builds from the names the documents list.
    void built_keys() {
        // The perks' names and the description of each level, as the perks screen shows them.
        {
            auto player = boost::make_shared<sun_vale::User>(u"Sample", "1");
            sun_vale::Game game(sun_vale::kAdventureMode);
            ASSERT_FALSE(player->perks().empty());
            for (const auto& perk : player->perks()) {
                perk->set_game(&game);
                perk->rebind();
                for (std::int32_t level = 0; level <= perk->levels_count(); ++level) {
                    perk->set_level(level);
                    const std::string where = "perk " + perk->name() + " level " + std::to_string(level);
                    if (!perk->name_text_key().empty()) text(perk->name_text_key(), where);
                    text(perk->desc_text_key(false), where);
                }
                picture(perk->image_path(), "perk " + perk->name());
                perk->set_game(nullptr);
            }
            sun_vale::SVResourceManager::release_instance();
        }
        // The skills' titles and descriptions on the level-up screens, and the names of what each
        // level raises, which the notice of a raised skill names.
        sun_vale::Skills skills = sun_vale::Skills::from_document();
        std::map<std::string, sun_vale::SkillLevelInfo> infos;
        skills.levels_info(infos);
        ASSERT_FALSE(infos.empty()) << "the skills' document lists skills";
        for (const auto& [skill, info] : infos) {
            text("root/level_titles/@" + skill, "skill " + skill);
            text("root/level_desc/@" + skill, "skill " + skill);
            for (std::int32_t level = 0; level < info.level_count; ++level) {
                sun_vale::Skills at = skills;
                at.set_skill_level(skill, level);
                std::map<std::string, sun_vale::SkillLevelInfo> next;
                at.levels_info(next);
                for (const auto& [raised, amount] : next.at(skill).next_level)
                    text("root/skill_characteristic_names/@" + raised, "skill " + skill);
            }
        }
        // The loading screen's tips, as many as it counts.
        const std::int32_t tips = KestrelPropertyHolder("root/loading", true).get_int("tips_count", 0);
        ASSERT_GT(tips, 0);
        for (std::int32_t n = 1; n <= tips; ++n)
            text("root/loading/tips/tips_" + std::to_string(n) + "/@text", "loading tip");
        // The field's bonus events: the keys the field's hints name, and the three grades of the
        // fast ones.
        static const std::regex bonus(R"re("root/bonus_events/@(\w+)")re");
        static const std::regex graded(R"re(fast_grade\("(\w+)")re");
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(SUNVALE_SOURCE_DATA) / ".." / "src/farm")) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string source = text_keys_file_text(entry.path());
            if (source.find("bonus_events") == std::string::npos) continue;
            const std::string where = entry.path().filename().string();
            for (std::sregex_iterator m(source.begin(), source.end(), bonus), end; m != end; ++m)
                text("root/bonus_events/@" + (*m)[1].str(), where);
            for (std::sregex_iterator m(source.begin(), source.end(), graded), end; m != end; ++m)
                for (const char* grade : {"", "_good", "_best"})
                    text("root/bonus_events/@" + (*m)[1].str() + grade, where);
        }
        // What a beaten pest may leave on each farm, and the rings of the pests' auras.
        for (const std::string& location : locations_) {
            const std::string set = "root/locations/" + location + "/farm/prizes_set";
            for (std::int32_t n = 1; n <= KestrelPropertyHolder(set, true).get_int("prizes_count", 0); ++n) {
                for (const std::string& prize :
                     listed(KestrelPropertyHolder(set + "/prize." + std::to_string(n), true), "prizes")) {
                    sun_vale::DroppedItem dropped;
                    dropped.init(prize);
                    if (!dropped.render()) missing_.push_back(location + " prize " + prize + ": no animation");
                    ++prizes_;
                }
            }
        }
        std::set<std::string> auras;
        quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)->child_names("root/aura", auras);
        for (const std::string& node : auras) {
            sun_vale::Aura aura;
            aura.set_aura_id(std::stoi(node.substr(node.rfind('_') + 1)));
            if (!aura.make_animation()) missing_.push_back("aura " + node + ": no ring");
        }
        // The manor's things to find by name, in the scenes' documents and their folders' layouts:
        // the farm's texts name them as the game shows them, the adventure's own for its tools.
        for (const auto& entry : fs::directory_iterator("xml/levels")) {
            const std::string scene = entry.path().stem().string();
            const quill::kestrel::xml::Document level(entry.path().generic_string());
            std::vector<std::string> sub_scenes{std::string()};
            if (const auto node =
                    quill::kestrel::xml::find_node(level.roots, quill::wander_trail::scene_sub_scenes_path(scene)))
                for (const auto& child : node->children) sub_scenes.push_back(child->name);
            for (const std::string& sub : sub_scenes) {
                std::vector<quill::kestrel::xml::NodePtr> objects;
                if (const auto node = quill::kestrel::xml::find_node(
                        level.roots, quill::wander_trail::scene_objects_path(scene, sub)))
                    objects = node->children;
                const quill::kestrel::xml::Document layout(quill::wander_trail::scene_folder(scene, sub) +
                                                           "/layer_positions.xml");
                if (!layout.roots.empty() && layout.roots.front())
                    objects.insert(objects.end(), layout.roots.front()->children.begin(),
                                   layout.roots.front()->children.end());
                for (const auto& object : objects) {
                    const auto* type = object->attribute("object_type");
                    if (!type || quill::kestrel::xml::attribute_text(*type) != u"item_by_name") continue;
                    const auto* multi = object->attribute("multi_object_name");
                    const std::u16string named = multi ? quill::kestrel::xml::attribute_text(*multi) : u"";
                    const std::string name = named.empty() ? object->name : std::string(named.begin(), named.end());
                    object_names_[quill::wander_trail::object_name_text_key(scene, sub, name)] = scene;
                }
            }
        }
    }

    std::vector<std::string> documents_;
    std::vector<std::string> locations_;
    std::vector<std::string> championships_;
    std::map<std::string, std::set<std::string>> texts_, pictures_, animations_;
    std::map<std::string, std::pair<std::u16string, std::u16string>> shown_;
    std::vector<std::string> missing_shop_pictures_;
    std::vector<std::string> missing_;
    std::map<std::string, std::string> object_names_;
    int storage_levels_ = 0;
    int prizes_ = 0;
};

TEST_F(SampleTextKeys, EveryTextAndPictureTheDocumentsReferToIsThere) {
    written_keys();
    listed_things();
    shop_entries();
    built_keys();
    // The walk must keep finding what it looks for.
    ASSERT_TRUE(texts_.count("root/item_names/@marigold"));
    ASSERT_TRUE(texts_.count("root/quests/location_2/quests/main/dialogs/welcome/page_1/@text"));
    ASSERT_TRUE(texts_.count("root/help/@water"));
    ASSERT_TRUE(pictures_.count("data/game/towns/quests/miniimages/need/rose"));
    ASSERT_TRUE(pictures_.count("data/interface/money/location_2"));
    ASSERT_TRUE(texts_.count("root/perks/sharp_beak_3/@desc"));
    ASSERT_TRUE(texts_.count("root/bonus_events/@fast_pour_best"));
    ASSERT_TRUE(texts_.count("root/location_1/item_names/@well_1"));
    ASSERT_TRUE(object_names_.count("root/object_names/garden/@rake"));
    ASSERT_TRUE(shown_.count("location_2 shop water_storage"));
    ASSERT_FALSE(championships_.empty());
    ASSERT_GE(locations_.size(), 2u);
    ASSERT_GE(storage_levels_, 3 * int(locations_.size()));
    ASSERT_GT(prizes_, 0);

    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    for (const auto& [key, where] : texts_) {
        EXPECT_TRUE(!key.empty() && skin.string_value_exists(key))
            << "no text \"" << key << "\" for " << *where.begin();
        if (!key.empty() && skin.string_value_exists(key)) {
            EXPECT_FALSE(bare_key_word(key, skin.string_value(key)))
                << "\"" << key << "\" for " << *where.begin() << " is a bare word";
        }
    }
    // The manor's names: in the farm's texts, which the game shows, and in the adventure's own.
    quill::kestrel::xml::Document adventure_texts(quill::wander_trail::language_texts_path());
    ASSERT_FALSE(adventure_texts.roots.empty());
    for (const auto& [key, scene] : object_names_) {
        EXPECT_TRUE(skin.string_value_exists(key) && !bare_key_word(key, skin.string_value(key)))
            << "no name \"" << key << "\" for the " << scene;
        const std::size_t at = key.find("/@");
        std::u16string name;
        EXPECT_TRUE(
            quill::kestrel::xml::get_attribute(adventure_texts.roots, key.substr(0, at), key.substr(at + 2), name) &&
            !name.empty())
            << "no name \"" << key << "\" for the " << scene << " in " << quill::wander_trail::language_texts_path();
    }
    for (const auto& [name, where] : pictures_)
        EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image(name))
            << "no picture " << name << " for " << *where.begin();
    for (const auto& [name, where] : animations_)
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(name, 0))
            << "no animation " << name << " for " << *where.begin();
    // A shop entry's texts are made as it is offered: a missing one is its key or its bare name.
    for (const auto& [where, words] : shown_) {
        const std::string entry = where.substr(where.rfind(' ') + 1);
        for (const std::u16string& text : {words.first, words.second})
            EXPECT_TRUE(!text.empty() && text.rfind(u"root/", 0) != 0 && !bare_key_word(entry, text))
                << where << ": \"" << std::string(text.begin(), text.end()) << "\"";
    }
    EXPECT_TRUE(missing_shop_pictures_.empty()) << "no picture for " << missing_shop_pictures_.front();
    for (const std::string& fault : missing_) ADD_FAILURE() << fault;
}

}  // namespace

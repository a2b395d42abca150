// The game's state for a scenario's dump, read from the model, and what the screens show, read
// from the controls and the drawing that show it.
#include "farm/app/scenario_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/close_up_strip_control.h"
#include "adventure/interface/interface_control.h"
#include "adventure/interface/wander_trail_game_screen.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"
#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"
#include "adventure/minigames/star_sky/star_sky_mini_game_scene_object.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "adventure/objects/solved_mini_game.h"
#include "adventure/objects/takeable_scene_object.h"
#include "adventure/objects/tasks_game_object.h"
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "farm/app/app.h"
#include "farm/app/game_session.h"
#include "farm/app/scenario_pages.h"
#include "farm/base/cursor_kinds.h"
#include "farm/base/cursor_manager.h"
#include "farm/base/score_table.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/base/visuals/heart_progress.h"
#include "farm/dialogs/dialog_placeholders.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_dialog_page_baloon_spot.h"
#include "farm/dialogs/sv_quest_results_dialog_spot.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/bouquet_item_info_control.h"
#include "farm/hud/days_holder_control.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/hud/farm_field_controls.h"
#include "farm/hud/field_control.h"
#include "farm/hud/flying_text_control.h"
#include "farm/hud/game_quest_panel_control.h"
#include "farm/hud/global_shop_items_buttons_control.h"
#include "farm/hud/high_scores_screen_control.h"
#include "farm/hud/hint_layer.h"
#include "farm/hud/interface_shop_items_control.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/levels_exp_control.h"
#include "farm/hud/money_holder_control.h"
#include "farm/hud/quests_info_control.h"
#include "farm/hud/screen_helpers.h"
#include "farm/hud/shop_control.h"
#include "farm/hud/shop_item_button_control.h"
#include "farm/hud/shop_item_info_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_text_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/hud/town_task_panel_control.h"
#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"
#include "farm/minigames/hidden_object/hidden_mini_game_scene.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/bug_mover.h"
#include "farm/pests/helper.h"
#include "farm/pests/skills.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/hidden_scene_game.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/rules/users.h"
#include "farm/screens/bouquets_screen.h"
#include "farm/screens/buy_ridges_screen.h"
#include "farm/screens/buy_water_screen.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/front_end/high_scores_screen.h"
#include "farm/screens/front_end/load_game_screen.h"
#include "farm/screens/front_end/save_game_screen.h"
#include "farm/screens/front_end/saved_slot_list.h"
#include "farm/screens/front_end/tutorial_screen.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/global_money_holder_control.h"
#include "farm/screens/quest_dialog_screen.h"
#include "farm/screens/sell_vegetation_screen.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/screens/travel/global_shop_buy_item_screen.h"
#include "farm/screens/travel/global_shop_screen.h"
#include "farm/screens/travel/select_quest_screen.h"
#include "farm/screens/travel/town_quest_holders.h"
#include "farm/screens/travel/town_screen.h"
#include "farm/screens/upgrade_vegetation_screen.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/bouquet_item.h"
#include "farm/shop/bouquet_items.h"
#include "farm/shop/ridges_shop_item.h"
#include "farm/shop/water_storage_obj.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/town.h"
#include "farm/towns/trophy_manager.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_manager.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/gui/spots_panel.h"
#include "game_base/gui/spots_panel_text_spot.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_scene.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_base_task.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/text/placeholders.h"
#include "platform/os/file_system.h"
#include "platform/os/special_folders.h"
#include "platform/text/conversion.h"
#include "quill/log/logged_errors.h"
#include "quill/type_name.h"

namespace sun_vale {

namespace {

using quill::kestrel_game::gui::DialogManager;

// Seconds and shares with one decimal; a negative zero reads as zero.
std::string scenario_decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return std::string(text) == "-0.0" ? std::string("0.0") : std::string(text);
}

std::string scenario_percent(float part, float whole) {
    if (whole <= 0.0f) return "-";
    return std::to_string(static_cast<int>(std::lround(100.0f * part / whole))) + "%";
}

std::string scenario_list(const std::vector<std::string>& items) {
    if (items.empty()) return "-";
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

template <class Set>
std::string scenario_sorted_list(const Set& items) {
    std::vector<std::string> sorted(items.begin(), items.end());
    std::sort(sorted.begin(), sorted.end());
    return scenario_list(sorted);
}

std::string without_prefix(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

std::string scenario_quoted(const std::string& text) { return "\"" + text + "\""; }

// "name count" per name of every inventory of the manager, by type, without removed items.
void write_inventories(std::ostringstream& out, const InventoryManager& manager, const std::string& indent) {
    bool any = false;
    for (const auto& [type, inventory] : manager.inventories()) {
        std::vector<std::string> items;
        for (const auto& [name, list] : inventory.items()) {
            const auto count = std::count_if(list.begin(), list.end(),
                                             [](const Inventory::Item& item) { return item && !item->is_removed(); });
            if (count > 0) items.push_back(name + " " + std::to_string(count));
        }
        if (items.empty()) continue;
        out << indent << type << ": " << scenario_list(items) << "\n";
        any = true;
    }
    if (!any) out << indent << "(empty)\n";
}

// A ridge's name as the beds show it: the last part of its node path, after the word of its
// group for a bed bought or given by a perk (each group numbers its beds from 1).
std::string bed_name(const Ridge& ridge) {
    const std::string& node = ridge.name();
    const std::size_t slash = node.find_last_of('/');
    const std::string name = slash == std::string::npos ? node : node.substr(slash + 1);
    if (name.empty()) return "-";
    const std::string group = slash == std::string::npos ? std::string() : node.substr(0, slash);
    const auto in_group = [&group](const std::string& word) {
        return group.size() >= word.size() && group.compare(group.size() - word.size(), word.size(), word) == 0;
    };
    if (in_group("/not_installed")) return "bought " + name;
    if (in_group("/install_for_perk_ridges")) return "perk " + name;
    return name;
}

std::string plant_text(const Vegetation& plant) {
    std::string text = plant.name() + " state " + plant.state_name();
    if (plant.upgrade_time_total() > 0.0f)
        text +=
            " grown " + scenario_percent(plant.upgrade_time_total() - plant.upgrade_time(), plant.upgrade_time_total());
    if (plant.upgrade_ready()) text += " ready";
    text += " products " + std::to_string(plant.product_on_vegetation().products().size());
    // The seconds until it dries out; "wanted" once it asks for water, when they are half gone.
    text += " water " + scenario_decimal(plant.thirst_left()) + " s";
    if (plant.wants_water()) text += " wanted";
    text += " health " + scenario_percent(plant.life(), plant.max_life());
    if (plant.is_dead()) text += " dead";
    else if (plant.is_dying()) text += " dying";
    return text;
}

// The farm's clock and its beds with their plants.
void write_beds(std::ostringstream& out, const std::string& location, Farm& farm) {
    out << "farm " << location << ": day clock " << scenario_decimal(farm.time_left()) << " of "
        << scenario_decimal(farm.total_time()) << " s left" << (farm.day_finished() ? ", day finished" : "")
        << ", days played " << farm.days_played() << ", weather " << farm.weather() << "\n";
    // The wave the day's start chose, once a day has started here.
    const BugArriver::DayWave& wave = farm.bug_arriver().day_wave();
    if (wave.chosen && !wave.started) out << "  pest wave: none\n";
    else if (wave.chosen)
        out << "  pest wave: " << scenario_quoted(wave.name) << ", farm quality " << wave.quality << " in range "
            << wave.min_quality << "-" << wave.max_quality << "\n";
    for (const Farm::RidgePtr& ridge : farm.ridges()) {
        if (!ridge) continue;
        out << "  bed " << bed_name(*ridge) << ": ";
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        out << (plant && !plant->is_removed() ? plant_text(*plant) : std::string("empty")) << "\n";
    }
}

void write_farm(std::ostringstream& out, const std::string& location, Farm& farm) {
    write_beds(out, location, farm);
    out << "  beds for sale: " << farm.not_installed_ridges().size() << "\n";
    std::vector<std::string> pests;
    for (const auto& bug : farm.bugs()) {
        if (!bug || bug->removed()) continue;
        pests.push_back(bug->name() + " health " + scenario_percent(bug->life(), bug->max_life()) +
                        (bug->alive() ? "" : " killed"));
    }
    std::sort(pests.begin(), pests.end());
    if (const auto boss = farm.boss_bug())
        pests.push_back("boss " + boss->name() + " health " + scenario_percent(boss->life(), boss->total_life()) +
                        (boss->killed() ? " killed" : ""));
    out << "  pests: " << scenario_list(pests) << "\n";
    std::vector<std::string> lying;
    for (const auto& [cell, item] : farm.dropped_items())
        if (item && !item->is_removed()) lying.push_back(item->name());
    for (const auto& [cell, item] : farm.prizes())
        if (item && !item->is_removed()) lying.push_back("prize " + item->name());
    std::sort(lying.begin(), lying.end());
    out << "  on the field: " << scenario_list(lying) << "\n";
    out << "  water storage: level " << farm.water_storage().level() << ", room for " << farm.water_storage().capacity()
        << "\n";
    out << "  product storage: level " << farm.product_storage().level() << ", "
        << farm.product_storage().stored_count() << " of " << farm.product_storage().capacity() << "\n";
    out << "  well: level " << farm.well().level() << ", " << farm.well().water_in_well() << " water\n";
    out << "  stored:\n";
    write_inventories(out, farm.inventory_manager(), "    ");
    out << "  bouquet orders: " << farm.bouquets_count() << ", sold " << farm.sold_bouquets() << "\n";
}

void write_quest(std::ostringstream& out, const quill::kestrel::properties_quests::PropertiesBaseQuest& quest,
                 const std::string& path, int depth) {
    out << std::string(2 + 2 * depth, ' ') << "quest " << path << ": "
        << without_prefix(quest.status_word(), "quest_status_") << "\n";
    for (const auto& [name, sub] : quest.sub_quests())
        if (sub) write_quest(out, *sub, path + "/" + name, depth + 1);
}

// The running dialog with its page, then what waits behind it.
std::string dialogs_text(const DialogManager& manager) {
    std::string text;
    if (const auto& control = manager.dialog_control()) {
        const int page = control->page_index();
        text = control->dialog_path() + " page " + std::to_string(page + 1) + " of " +
               std::to_string(page + static_cast<int>(control->pages().size()));
        if (control->finished()) text += ", finished";
    } else if (const DialogManager::PushedDialog* current = manager.current()) {
        text = current->dialog_path + " starting";
    } else {
        text = "none";
    }
    std::vector<std::string> queued;
    for (const auto& pushed : manager.queue()) queued.push_back(pushed.dialog_path);
    if (!queued.empty()) text += "; queued " + scenario_list(queued);
    return text;
}

void write_town(std::ostringstream& out, const std::string& location, Town& town, bool enabled) {
    out << "town " << location << (enabled ? "" : " (not enabled)") << ":\n";
    if (const auto& quests = town.quest_manager()) {
        for (const auto& [name, quest] : quests->quests())
            if (quest) write_quest(out, *quest, name, 0);
    }
    for (const auto& [path, task] : town.tasks().tasks())
        if (task)
            out << "  task " << path << ": "
                << without_prefix(quill::kestrel::properties_tasks::task_status_to_str(task->status()), "task_status_")
                << "\n";
    for (const auto& [screen, dialogs] : town.pending_dialogs()) {
        std::vector<std::string> paths;
        for (const PendingDialog& dialog : dialogs) paths.push_back(dialog.dialog_path);
        out << "  dialogs waiting for " << screen << ": " << scenario_list(paths) << "\n";
    }
    for (const auto& host : town.dialog_screens()) {
        const DialogManager* dialogs = host ? host->played_dialogs() : nullptr;
        if (dialogs) out << "  dialog shown: " << dialogs_text(*dialogs) << "\n";
    }
}

void write_tutorials(std::ostringstream& out, const SVTutorialManager& tutorials, const TutorialTracker& steps) {
    std::vector<std::string> lines;
    if (!steps.step().empty()) lines.push_back("step screen: " + steps.step());
    for (const auto& [screen, manager] : tutorials.dialog_managers()) {
        if (!manager) continue;
        const std::string text = dialogs_text(*manager);
        if (text != "none") lines.push_back(screen + ": " + text);
    }
    for (const auto& [screen, names] : tutorials.queues())
        if (!names.empty())
            lines.push_back(screen + ": waiting " +
                            scenario_list(std::vector<std::string>(names.begin(), names.end())));
    for (const auto& [screen, name] : tutorials.current_tutorials())
        if (!name.empty()) lines.push_back(screen + ": current " + name);
    std::sort(lines.begin(), lines.end());
    out << "tutorials:";
    if (lines.empty()) out << " none";
    out << "\n";
    for (const std::string& line : lines) out << "  " << line << "\n";
}

// The game's head-up display (purse, level box, buttons); null without one.
ItemStatControl* stat_panel(Game& game) { return dynamic_cast<ItemStatControl*>(game.item_stat_control().get()); }

// The figure the purse of the head-up display shows; "-" without one.
std::string purse_text(Game& game) {
    auto* panel = stat_panel(game);
    return panel ? platform::text::wide_to_utf8(panel->money_holder().amount_text()) : std::string("-");
}

// Whether the control lies, shown, inside the root control.
bool shown_inside(const quill::kestrel::Control& control, const quill::kestrel::Control& root) {
    for (const quill::kestrel::Control* at = &control; at; at = at->parent()) {
        if (!at->is_visible()) return false;
        if (at == &root) return true;
    }
    return false;
}

// The purse a player sees: the money holder of the highest screen that shows one (the head-up
// display's, the bouquet shop's own, or the map's and the global shop's, which shows each
// location's money), its text as its control draws it; "-" where none shows. Modal screens let
// the one beneath show through; a screen that is not modal covers those below it.
std::string shown_purse_text(const FarmScreenSystem& system, Game& game) {
    auto* panel = stat_panel(game);
    auto* global = dynamic_cast<GlobalMoneyHolderControl*>(game.global_money_holder());
    const auto& stack = system.stack();
    for (auto screen = stack.rbegin(); screen != stack.rend(); ++screen) {
        const auto* basic = dynamic_cast<const quill::kestrel::BasicScreen*>(*screen);
        if (!basic) continue;
        if (panel && shown_inside(panel->money_holder(), basic->control()))
            return platform::text::wide_to_utf8(panel->money_holder().amount_text());
        if (const auto* shop = dynamic_cast<const BouquetsScreen*>(basic))
            if (const MoneyHolderControl* holder = shop->money_holder();
                holder && shown_inside(*holder, basic->control()))
                return platform::text::wide_to_utf8(holder->amount_text());
        if (global && shown_inside(*global, basic->control())) {
            std::string text = platform::text::wide_to_utf8(global->text().text());
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        }
        if (!basic->is_modal()) break;
    }
    return "-";
}

// The day a player sees: the head-up display's day counter (the towns and the farm shop show it;
// the field shows the day's clock in its place) on the highest screen that shows it, as drawn; "-"
// where none shows it. Modal screens let the one beneath show through.
std::string shown_day_text(const FarmScreenSystem& system, Game& game) {
    auto* panel = stat_panel(game);
    if (!panel) return "-";
    const auto& stack = system.stack();
    for (auto screen = stack.rbegin(); screen != stack.rend(); ++screen) {
        const auto* basic = dynamic_cast<const quill::kestrel::BasicScreen*>(*screen);
        if (!basic) continue;
        if (shown_inside(panel->days_holder(), basic->control()))
            return platform::text::wide_to_utf8(panel->days_holder().day_text());
        if (!basic->is_modal()) break;
    }
    return "-";
}

// One half of the level box as it is drawn: its button's text and how far its bar's animation
// was wound, or "hidden" while the half is not shown.
std::string level_half_text(const std::u16string& text, const quill::kestrel::a3d::AnimationRender* bar, bool shown) {
    if (!shown) return "hidden";
    std::string line = scenario_quoted(platform::text::wide_to_utf8(text));
    if (!bar || bar->play_time() <= 0.0f) return line + " no bar";
    const long percent = std::lround(100.0f * bar->time() / bar->play_time());
    return line + " " + std::to_string(percent) + "% full";
}

// What the level box of the head-up display shows for the player and the helper; "-" without one.
std::string level_box_text(Game& game) {
    auto* panel = stat_panel(game);
    if (!panel) return "-";
    LevelsExpControl& levels = panel->levels();
    return "player " + level_half_text(levels.player_text(), levels.player_animation().get(), true) + ", helper " +
           level_half_text(levels.helper_text(), levels.helper_animation().get(), levels.helper_button().is_visible());
}

// A level reached and not yet taken shows as "+" on its half of the level box: while one does,
// the note says what the box draws.
void write_level_waiting(std::ostringstream& out, Game& game) {
    auto* panel = stat_panel(game);
    if (!panel) return;
    LevelsExpControl& levels = panel->levels();
    const bool helper_shown = levels.helper_button().is_visible();
    if (levels.player_text() == u"+" || (helper_shown && levels.helper_text() == u"+"))
        out << "level box: " << level_box_text(game) << "\n";
}

// What the purse and the level box show while a paid reward waits for the dialog that gives it,
// as their controls draw it.
void write_held_reward(std::ostringstream& out, Game& game, const std::string& indent) {
    if (!game.reward_held()) return;
    out << indent << "shown: money " << purse_text(game) << ", level box " << level_box_text(game)
        << " (a reward held back for its dialog)\n";
}

void write_game(std::ostringstream& out, Game& game) {
    const char* difficulty = game.difficulty() == 0 ? "casual" : game.difficulty() == 1 ? "hardcore" : "other";
    out << "game: " << (game.mode_name().empty() ? "-" : game.mode_name()) << ", " << difficulty << ", day "
        << game.day();
    if (!game.championship_name().empty()) out << ", championship " << game.championship_name();
    out << "\n";
    const LocationState& place = game.location();
    out << "place: " << (place.name.empty() ? "-" : place.name) << (place.in_town ? " town" : "")
        << (place.in_farm ? " farm" : "") << (place.in_shop ? " shop" : "") << (game.is_paused() ? ", paused" : "")
        << "\n";
    std::vector<std::string> money;
    std::set<std::string> locations(game.enabled_towns().begin(), game.enabled_towns().end());
    locations.insert(game.enabled_farms().begin(), game.enabled_farms().end());
    if (!place.name.empty()) locations.insert(place.name);
    for (const std::string& location : locations)
        money.push_back(location + " " + std::to_string(game.location_money(location)));
    out << "money: " << scenario_list(money) << "; earned " << game.total_money_earned() << "\n";
    out << "experience: player " << game.user_exp() << " level " << game.user_level() << ", helper "
        << game.helper_exp() << " level " << game.helper_level() << "\n";
    write_held_reward(out, game, "");
    out << "enabled towns: " << scenario_sorted_list(game.enabled_towns())
        << "; farms: " << scenario_sorted_list(game.enabled_farms()) << "\n";
    out << "marks: " << scenario_sorted_list(game.marks()) << "\n";
    if (!game.current_hidden_scene().empty() || !game.pending_mini_game().empty())
        out << "mini-game: " << (game.current_hidden_scene().empty() ? "-" : game.current_hidden_scene())
            << (game.pending_mini_game().empty() ? "" : ", pending " + game.pending_mini_game()) << "\n";
    out << "inventory:\n";
    write_inventories(out, game.inventory_manager(), "  ");
    for (const std::string& location : locations) {
        if (const auto farm = game.find_farm(location)) write_farm(out, location, *farm);
    }
    for (const std::string& location : locations) {
        if (const auto town = game.find_town(location))
            write_town(out, location, *town, game.is_town_enabled(location));
    }
    write_tutorials(out, game.tutorial_manager(), game.tutorial_tracker());
}

void write_profile(std::ostringstream& out, GameSession& session) {
    std::vector<std::string> names;
    for (const std::u16string& name : session.users().names()) names.push_back(platform::text::wide_to_utf8(name));
    std::sort(names.begin(), names.end());
    out << "profiles: " << scenario_list(names) << "\n";
    const boost::shared_ptr<User>& user = session.user();
    if (!user) {
        out << "player: -\n";
        return;
    }
    out << "player: " << scenario_quoted(platform::text::wide_to_utf8(user->name())) << ", level " << user->level()
        << " (" << user->exp() << " exp), helper level " << user->helper_level() << " (" << user->helper_exp()
        << " exp)\n";
    out << "  modes started: " << scenario_sorted_list(user->started_modes())
        << "; locations opened: " << scenario_sorted_list(user->opened_locations()) << "\n";
    std::vector<std::string> perks;
    for (const auto& perk : user->perks())
        if (perk && perk->level() > 0) perks.push_back(perk->name() + " " + std::to_string(perk->level()));
    std::sort(perks.begin(), perks.end());
    std::vector<std::string> trophies;
    for (const auto& trophy : user->trophies().trophies())
        if (trophy && trophy->level() > 0) trophies.push_back(trophy->name() + " " + std::to_string(trophy->level()));
    std::sort(trophies.begin(), trophies.end());
    out << "  perks: " << scenario_list(perks) << "; trophies: " << scenario_list(trophies) << "\n";
    // The skills the level-ups raised, when any is.
    std::map<std::string, SkillLevelInfo> skills;
    user->skills().levels_info(skills);
    std::vector<std::string> raised;
    for (const auto& [name, info] : skills)
        if (info.level > 0) raised.push_back(name + " " + std::to_string(info.level));
    if (!raised.empty()) out << "  skills: " << scenario_list(raised) << "\n";
    // The pests the player has learnt to beat: each one's attack multiplier, when it rose.
    std::vector<std::string> learnt;
    static const std::string k_pest = "attack_specific_";
    for (const auto& [name, value] : user->skills().values())
        if (name.compare(0, k_pest.size(), k_pest) == 0 && value != 1.0f) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", value);
            learnt.push_back(name.substr(k_pest.size()) + " " + text);
        }
    if (!learnt.empty()) out << "  pests learnt: " << scenario_list(learnt) << "\n";
    // The global shop's lasting upgrades bought, when any is.
    std::vector<std::string> bought;
    for (const auto& item : user->global_shop_items().items())
        if (item && item->is_bought()) bought.push_back(item->name());
    if (!bought.empty()) out << "  bought in the global shop: " << scenario_sorted_list(bought) << "\n";
    out << "  flags: " << scenario_sorted_list(user->flags()) << "\n";
}

std::string scenario_point(int x, int y);
std::string scene_object_point(const quill::wander_trail::RenderableSceneObject& object);

// The scene's own dialog (a puzzle's message, a question, a hint) with its page and the text
// keys it was given to say; nothing when none runs.
void write_scene_dialog(std::ostringstream& out, quill::wander_trail::WanderTrailScene& scene) {
    const DialogManager& dialogs = scene.dialog_manager();
    if (!dialogs.dialog_control() && !dialogs.current() && dialogs.queue().empty()) return;
    out << "  scene dialog: " << dialogs_text(dialogs);
    if (const DialogManager::PushedDialog* current = dialogs.current()) {
        std::set<std::string> keys;
        for (const auto& [spot, key] : current->overrides.baloon_text_keys) keys.insert(key);
        for (const auto& [spot, key] : current->overrides.text_keys) keys.insert(key);
        if (!keys.empty()) out << ", saying " << scenario_sorted_list(keys);
    }
    out << "\n";
}

// Each star sky in the scene: open, put away or closed once solved, and each constellation's pairs
// joined.
void write_star_skies(std::ostringstream& out, const quill::wander_trail::WanderTrailScene& scene) {
    namespace wt = quill::wander_trail;
    const quill::kestrel_game::logic::BaseScene& objects = scene;
    for (std::int32_t i = 0; i < objects.object_count(); ++i) {
        const auto* sky = dynamic_cast<const wt::StarSkyMiniGameSceneObject*>(objects.object_at(i).get());
        if (!sky) continue;
        out << "  star sky " << scenario_quoted(sky->name()) << ": "
            << (sky->is_solved()     ? "closed, solved"
                : sky->is_put_away() ? "put away"
                                     : "open");
        for (std::size_t c = 0; c < sky->constellation_count(); ++c) {
            const auto& constellation = sky->constellation(c);
            const std::vector<std::string>& chain = constellation.stars();
            std::size_t joined = 0;
            for (std::size_t s = 0; s + 1 < chain.size(); ++s)
                if (constellation.are_connected(chain[s], chain[s + 1])) ++joined;
            out << ", " << constellation.name() << " " << joined << " of " << (chain.empty() ? 0 : chain.size() - 1)
                << " joined";
        }
        out << "\n";
    }
}

// Each pipes board in the scene: open, put away or closed once solved, solved or not, and its
// pieces row by row, each as its four sides' connectors (top, right, bottom, left; 0 where none),
// so a turn shows.
void write_pipes(std::ostringstream& out, const quill::wander_trail::WanderTrailScene& scene) {
    namespace wt = quill::wander_trail;
    const quill::kestrel_game::logic::BaseScene& objects = scene;
    for (std::int32_t i = 0; i < objects.object_count(); ++i) {
        const auto* pipes = dynamic_cast<const wt::PipesMiniGameSceneObject*>(objects.object_at(i).get());
        if (!pipes) continue;
        const auto& board = pipes->board();
        out << "  pipes " << scenario_quoted(pipes->name()) << ": "
            << (pipes->is_closed_solved() ? "closed"
                : pipes->is_put_away()    ? "put away"
                                          : "open")
            << ", " << (board.is_solved() ? "solved" : "unsolved") << ", rows";
        for (std::uint32_t y = 0; y < board.height(); ++y) {
            out << (y == 0 ? " " : " / ");
            for (std::uint32_t x = 0; x < board.width(); ++x) {
                if (x > 0) out << " ";
                for (quill::kestrel_game::pipes::PipeDirection side = 0; side < 4; ++side)
                    out << board.at(x, y).connector(side);
            }
        }
        out << "\n";
    }
}

// Each find-the-differences board in the scene: open while its board shows, closed once solved,
// and the differences found of those shown.
void write_differences(std::ostringstream& out, const quill::wander_trail::WanderTrailScene& scene) {
    namespace wt = quill::wander_trail;
    const quill::kestrel_game::logic::BaseScene& objects = scene;
    for (std::int32_t i = 0; i < objects.object_count(); ++i) {
        const auto* board = dynamic_cast<const wt::FindDifferenciesMiniGameSceneObject*>(objects.object_at(i).get());
        if (!board) continue;
        out << "  differences " << scenario_quoted(board->name()) << ": "
            << (board->is_complete() ? "closed, solved"
                : board->control()   ? "open"
                                     : "waiting")
            << ", " << board->found_count() << " of " << board->total_count() << " found\n";
    }
}

// The mini-games the scene keeps solved, whose openers open nothing: the board games among its
// stored ones and the self-contained ones among its objects, by name.
void write_solved_mini_games(std::ostringstream& out, const quill::wander_trail::WanderTrailScene& scene) {
    namespace wt = quill::wander_trail;
    std::set<std::string> solved;
    for (const auto& [name, game] : scene.stored_mini_games())
        if (game && game->is_completed()) solved.insert(name);
    const quill::kestrel_game::logic::BaseScene& objects = scene;
    for (std::int32_t i = 0; i < objects.object_count(); ++i)
        if (const auto* kept = dynamic_cast<const wt::SolvedMiniGame*>(objects.object_at(i).get()))
            if (kept->is_solved_and_closed()) solved.insert(kept->mini_game_name());
    if (!solved.empty()) out << "  mini-games solved: " << scenario_sorted_list(solved) << "\n";
}

// Each memory game of plates in the scene: its phase, and whether its plates are lighting or
// wait for the player's clicks (with the plate to click next, and where it is, for a note).
void write_stones(std::ostringstream& out, const quill::wander_trail::WanderTrailScene& scene, bool with_points) {
    namespace wt = quill::wander_trail;
    const quill::kestrel_game::logic::BaseScene& objects = scene;
    for (std::int32_t i = 0; i < objects.object_count(); ++i) {
        const auto* stones = dynamic_cast<const wt::MonolithMiniGameSceneObject*>(objects.object_at(i).get());
        if (!stones) continue;
        const int phases = stones->phase() + static_cast<int>(stones->phases().size());
        out << "  stones " << scenario_quoted(stones->name()) << ": phase " << stones->phase() + 1 << " of " << phases;
        if (stones->demonstrating()) {
            out << ", lighting\n";
            continue;
        }
        out << ", " << stones->clicked() << " clicked";
        const std::string next = stones->next_plate();
        if (!next.empty()) {
            out << ", next " << next;
            if (with_points)
                if (const auto plate = scene.find_object(next)) out << " at " << scene_object_point(*plate);
        }
        out << "\n";
    }
}

void write_adventure(std::ostringstream& out, const quill::wander_trail::WanderTrailGame& game) {
    namespace wt = quill::wander_trail;
    const auto& scene = game.current_scene();
    out << "adventure: " << quill::dynamic_type_name(typeid(game)) << ", scene "
        << (scene ? scenario_quoted(scene->name()) : std::string("-"));
    if (game.next_scene()) out << ", next " << scenario_quoted(game.next_scene()->name());
    out << "\n";
    for (std::int32_t i = 0; i < game.object_count(); ++i) {
        const auto object = game.object_at(i);
        if (const auto* inventory = dynamic_cast<const wt::InventoryGameObject*>(object.get())) {
            std::vector<std::string> slots;
            for (const auto& slot : inventory->slots()) {
                if (slot.empty() || !slot.back()) continue;
                slots.push_back(slot.back()->slot_name() + " " + std::to_string(slot.size()));
            }
            out << "  inventory: " << scenario_list(slots) << "\n";
        } else if (const auto* tasks = dynamic_cast<const wt::TasksGameObject*>(object.get())) {
            std::vector<std::string> active;
            for (std::size_t i = 0; i < tasks->task_count(); ++i) active.push_back(tasks->task_at(i));
            out << "  tasks: " << scenario_list(active) << "; done " << scenario_sorted_list(tasks->completed_tasks())
                << "\n";
        }
    }
    if (!scene) return;
    std::vector<std::string> to_find;
    std::vector<std::string> left;
    const quill::kestrel_game::logic::BaseScene& scene_objects = *scene;
    for (std::int32_t i = 0; i < scene_objects.object_count(); ++i) {
        const auto object = scene_objects.object_at(i);
        if (const auto* by_name = dynamic_cast<const wt::NecessaryObjectsByNameSceneObject*>(object.get())) {
            for (const auto& item : by_name->task_items().items())
                if (item) to_find.push_back(item->name());
        } else if (const auto* by_contour =
                       dynamic_cast<const wt::NecessaryObjectsByContourSceneObject*>(object.get())) {
            for (const auto& item : by_contour->task_items().items())
                if (item) to_find.push_back(item->name());
        } else if (const auto* takeable = dynamic_cast<const wt::TakeableSceneObject*>(object.get())) {
            if (takeable->is_takeable()) left.push_back(takeable->name());
        }
    }
    std::sort(left.begin(), left.end());
    out << "  to find: " << scenario_list(to_find) << "\n";
    out << "  takeable in the scene: " << scenario_list(left) << "\n";
    out << "  marks: " << scenario_sorted_list(game.global_marks()) << "\n";
    write_stones(out, *scene, false);
    write_star_skies(out, *scene);
    write_pipes(out, *scene);
    write_differences(out, *scene);
    write_solved_mini_games(out, *scene);
    write_scene_dialog(out, *scene);
}

void write_logged_errors(std::ostringstream& out) {
    const quill::LoggedErrors errors = quill::logged_errors();
    std::string home = platform::os::special_folder(platform::os::SpecialFolder::home);
    const std::string data = platform::os::current_folder();
    out << "log errors: " << errors.count << "\n";
    for (const std::string& line : errors.last) out << "  " << normalised_log_line(line, data, home) << "\n";
}

void replace_every(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string scenario_point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The middle of the object's picture, where a player clicks it; its position without one.
std::string scene_object_point(const quill::wander_trail::RenderableSceneObject& object) {
    if (const auto& picture = object.renderable()) {
        const auto at = picture->position();
        const auto size = picture->dimensions();
        return scenario_point(at.x + size.width / 2, at.y + size.height / 2);
    }
    return scenario_point(object.position().x, object.position().y);
}

// A gauge on a button of the hidden-object game as the last frame drew it: the share of its
// animation it was posed at, or "hidden" while its button is not shown or it drew nothing.
std::string gauge_text(const SVUniversalSpotButton& button, const SVProgressA3DButtonSpot& gauge) {
    if (!shown_up_to_root(button) || gauge.drawn_fraction() < 0.0f) return "hidden";
    return scenario_percent(gauge.drawn_fraction(), 1.0f);
}

// The farm's hint and skip buttons of the hidden-object game; null in another game.
const HiddenMiniGameHintGameObjectControl* hint_buttons(const quill::wander_trail::WanderTrailGame& game) {
    for (std::int32_t i = 0; i < game.object_count(); ++i)
        if (const auto* hint = dynamic_cast<const quill::wander_trail::HintGameObject*>(game.object_at(i).get()))
            return dynamic_cast<const HiddenMiniGameHintGameObjectControl*>(hint->control().get());
    return nullptr;
}

// The hint once it has been used: its gauge as drawn while it fills again, and where its pointers
// stand while they show; nothing while the gauge stands full and no pointer shows.
void write_hint(std::ostringstream& out, const quill::wander_trail::WanderTrailGame& game) {
    namespace wt = quill::wander_trail;
    for (std::int32_t i = 0; i < game.object_count(); ++i) {
        const auto* hint = dynamic_cast<const wt::HintGameObject*>(game.object_at(i).get());
        if (!hint) continue;
        std::vector<std::string> points;
        for (const auto& renderable : hint->hint_renderables())
            if (const auto* pointer = dynamic_cast<const wt::BaseHintRenderable*>(renderable.get()))
                points.push_back(scenario_point(pointer->position().x, pointer->position().y));
        const auto* buttons = dynamic_cast<const HiddenMiniGameHintGameObjectControl*>(hint->control().get());
        const std::string gauge = buttons ? gauge_text(buttons->sv_hint_button(), buttons->hint_progress()) : "-";
        if (points.empty() && gauge == "100%") continue;
        out << "  hint: gauge " << gauge;
        if (!points.empty()) out << ", pointing at " << scenario_list(points);
        out << "\n";
    }
}

// The caption over an open close-up's strip, as the interface draws it.
void write_close_up_strip(std::ostringstream& out, const quill::wander_trail::WanderTrailGameScreen& screen) {
    const auto* panel = dynamic_cast<const quill::wander_trail::InterfaceControl*>(screen.interface_control().get());
    const auto& strip = panel ? panel->close_up_strip() : nullptr;
    if (!strip || !strip->is_visible()) return;
    const auto at = strip->absolute_position();
    const auto size = strip->dimensions();
    out << "  close-up strip: " << scenario_quoted(platform::text::wide_to_utf8(strip->caption())) << " at "
        << scenario_point(at.x, at.y) << " " << size.width << " x " << size.height << "\n";
}

// The adventure's scene as a player aims at it: its tasks, the find list as shown (in its order,
// which the draw makes) and every thing still to find with its name and point, sorted.
void write_adventure_aims(std::ostringstream& out, const quill::wander_trail::WanderTrailGame& game) {
    namespace wt = quill::wander_trail;
    const auto& scene = game.current_scene();
    if (!scene) return;
    out << "adventure scene " << scenario_quoted(scene->name()) << ":\n";
    // A skip that asks first: its gauge as drawn, the scene's own skip timer behind it (a debug
    // switch fills the gauge at once) and the game's skip mark.
    const auto* skipping = dynamic_cast<const HiddenMiniGameScene*>(scene.get());
    if (skipping && skipping->skip_asks()) {
        const auto* hidden = dynamic_cast<const HiddenSceneGame*>(&game);
        const HiddenMiniGameHintGameObjectControl* buttons = hint_buttons(game);
        out << "  skip asks first: gauge "
            << (buttons ? gauge_text(buttons->sv_skip_button(), buttons->skip_progress()) : std::string("-"))
            << ", timer " << scenario_decimal(skipping->skip_elapsed()) << " of "
            << scenario_decimal(skipping->skip_time()) << " s, game "
            << (hidden && hidden->skipped() ? "skipped" : "not skipped") << "\n";
    }
    for (std::int32_t i = 0; i < game.object_count(); ++i) {
        if (const auto* tasks = dynamic_cast<const wt::TasksGameObject*>(game.object_at(i).get())) {
            std::vector<std::string> active;
            for (std::size_t t = 0; t < tasks->task_count(); ++t) active.push_back(tasks->task_at(t));
            out << "  tasks: " << scenario_list(active) << "\n";
            // The task the hidden-object game's task line names, and its words as drawn.
            if (const auto* line = dynamic_cast<const HiddenMiniGameTasksControl*>(tasks->control().get())) {
                out << "  task line: " << (line->shown_task().empty() ? "-" : line->shown_task());
                if (!line->shown_task().empty())
                    out << " " << scenario_quoted(platform::text::wide_to_utf8(line->text().text()));
                out << "\n";
            }
        }
    }
    const quill::kestrel_game::logic::BaseScene& objects = *scene;
    std::vector<std::string> to_find;
    std::set<const wt::TakeableSceneObject*> parts;
    for (std::int32_t i = 0; i < objects.object_count(); ++i) {
        const auto object = objects.object_at(i);
        std::vector<std::string> shown;
        const wt::TaskItemList* list = nullptr;
        if (const auto* by_name = dynamic_cast<const wt::NecessaryObjectsByNameSceneObject*>(object.get()))
            list = &by_name->task_items();
        else if (const auto* by_contour = dynamic_cast<const wt::NecessaryObjectsByContourSceneObject*>(object.get()))
            list = &by_contour->task_items();
        if (list) {
            for (const auto& item : list->items())
                if (item) shown.push_back(item->name());
            out << "  list shown: " << scenario_list(shown) << "\n";
        }
        if (const auto* multi = dynamic_cast<const wt::MultiItemByNameSceneObject*>(object.get())) {
            std::vector<std::string> points;
            for (std::int32_t p = 0; p < multi->parts_count(); ++p) {
                const auto part = multi->part(p);
                if (!part) continue;
                parts.insert(part.get());
                if (part->is_takeable()) points.push_back(part->name() + " at " + scene_object_point(*part));
            }
            if (multi->is_takeable()) to_find.push_back(multi->name() + ": " + scenario_list(points));
        }
    }
    for (std::int32_t i = 0; i < objects.object_count(); ++i) {
        const auto object = objects.object_at(i);
        const auto* item = dynamic_cast<const wt::TakeableSceneObject*>(object.get());
        if (!item || !item->is_takeable() || parts.count(item) > 0) continue;
        if (dynamic_cast<const wt::MultiItemByNameSceneObject*>(item)) continue;
        if (!dynamic_cast<const wt::ItemByNameSceneObject*>(item) &&
            !dynamic_cast<const wt::ItemByContourSceneObject*>(item))
            continue;
        to_find.push_back(item->name() + " at " + scene_object_point(*item));
    }
    std::sort(to_find.begin(), to_find.end());
    for (const std::string& line : to_find) out << "  to find: " << line << "\n";
    write_stones(out, *scene, true);
    write_star_skies(out, *scene);
    write_pipes(out, *scene);
    write_differences(out, *scene);
    write_solved_mini_games(out, *scene);
    write_hint(out, game);
    write_scene_dialog(out, *scene);
}

// The bouquet shop as a player aims at it: each thing lying in the boxes with its kind and the
// point that picks it up, sorted, and each order in its slot with what its places ask for and
// where they are, all in window coordinates.
void write_bouquet_aims(std::ostringstream& out, const BouquetsScreen& shop) {
    const auto origin = shop.drag_control().absolute_position();
    // By box, kind, then top to bottom and left to right.
    std::vector<std::tuple<std::int32_t, std::string, int, int>> lying;
    for (const auto& [number, box] : shop.boxes()) {
        if (!box) continue;
        for (const auto& item : box->items())
            if (item)
                lying.emplace_back(number, item->inventory_item_name(), origin.y + item->position().y,
                                   origin.x + item->position().x);
    }
    std::sort(lying.begin(), lying.end());
    out << "bouquet shop:\n";
    if (lying.empty()) out << "  boxes: -\n";
    for (const auto& [number, kind, y, x] : lying)
        out << "  box " << number << ": " << kind << " at " << scenario_point(x, y) << "\n";
    Farm& farm = shop.farm();
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b) {
        const auto order = farm.bouquet(b);
        if (!order) continue;
        std::vector<std::string> places;
        for (std::int32_t i = 0; i < order->n_places(); ++i) {
            const auto at = order->global_place_position(i);
            places.push_back(order->request(i).inventory_item_name() + " at " +
                             scenario_point(origin.x + at.x, origin.y + at.y) +
                             (order->placed_item(i) ? " filled" : ""));
        }
        out << "  order " << (b + 1) << " " << order->bouquet_name() << ": " << scenario_list(places) << "\n";
    }
    // What the information box says, the sell button whose rim shows, and the words flying up.
    const BouquetItemInfoControl& info = shop.item_info_control();
    std::vector<std::string> lines;
    for (StaticTextSpotPropFarm* label : {&info.name_label(), &info.text_label(), &info.count_label(),
                                          &info.price_label(), &info.dropped_item_label()}) {
        const std::string text = platform::text::wide_to_utf8(label->text_spot().text());
        if (!text.empty() && shown_inside(*label, shop.control())) lines.push_back(scenario_quoted(text));
    }
    if (!lines.empty()) out << "  info box: " << scenario_list(lines) << "\n";
    const int mode = shop.drag_control().state();
    if (mode == DragBouquetItemControl::kSellOne) out << "  selling: one\n";
    if (mode == DragBouquetItemControl::kSellAll) out << "  selling: all\n";
    if (const auto* texts = dynamic_cast<const FlyingTextControl*>(shop.game().flying_text_control().get()))
        for (const FlyingTextControl::FlyingText& text : texts->texts())
            if (text.spot) out << "  says " << scenario_quoted(platform::text::wide_to_utf8(text.spot->text())) << "\n";
}

std::string field_point(const quill::math::Point2<float>& at) {
    return scenario_point(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

// The middle of the points where a click takes the boss (its body may be drawn away from its
// position), found by asking its hit test over the field around it; its position when no point
// takes it.
std::string boss_aim_point(const BossBug& boss) {
    const auto at = boss.position();
    constexpr int kStep = 4;
    long sum_x = 0;
    long sum_y = 0;
    long hits = 0;
    for (int y = static_cast<int>(at.y) - 400; y <= static_cast<int>(at.y) + 160; y += kStep)
        for (int x = static_cast<int>(at.x) - 160; x <= static_cast<int>(at.x) + 160; x += kStep)
            if (boss.hit_test(BossBug::PointI(x, y))) {
                sum_x += x;
                sum_y += y;
                ++hits;
            }
    if (hits == 0) return field_point(at);
    return scenario_point(static_cast<int>(std::lround(static_cast<double>(sum_x) / static_cast<double>(hits))),
                          static_cast<int>(std::lround(static_cast<double>(sum_y) / static_cast<double>(hits))));
}

// The field's hint layer, which draws the hearts and the water gauges over it; null without one.
HintLayer::Impl* field_marks(Farm& farm) {
    const auto* controls = dynamic_cast<const FarmFieldControls*>(farm.controls());
    const FieldControl* field = controls ? controls->field() : nullptr;
    HintLayer* layer = field ? field->hint_layer() : nullptr;
    return layer ? &layer->impl() : nullptr;
}

// A row of hearts as the last frame drew it: "health 2.5 hearts" ("fading" while it fades out),
// "health hidden" when it drew none.
std::string hearts_text(const HeartProgress* row) {
    if (!row || row->drawn_hearts() <= 0.0f) return "health hidden";
    return "health " + scenario_decimal(row->drawn_hearts()) + " hearts" + (row->alpha() < 1.0f ? " fading" : "");
}

// What the hint layer drew over a bed's plant in the last frame, each only where it shows: its
// hearts, and its water gauge with the share of water it showed left.
std::string plant_marks(HintLayer::Impl* marks, const Vegetation& plant) {
    if (!marks) return {};
    std::string text;
    const auto hearts = marks->vegetation_bars.find(HintLayer::Key<Vegetation>(plant));
    if (hearts != marks->vegetation_bars.end() && hearts->second.bar && hearts->second.bar->drawn_hearts() > 0.0f)
        text += ", " + hearts_text(hearts->second.bar.get());
    const auto gauge = marks->water_gauges.find(HintLayer::Key<Vegetation>(plant));
    if (gauge != marks->water_gauges.end() && gauge->second.drawn_left >= 0.0f && gauge->second.drawn_alpha > 0.0f)
        text += ", water gauge " + scenario_percent(gauge->second.drawn_left, 1.0f) + " left" +
                (gauge->second.drawn_alpha < 1.0f ? " fading" : "");
    return text;
}

// A storage building's counter on the field while it shows: the count as drawn and its button
// (`label` at its middle), the red one when the money is short, or `disabled` while it does
// nothing.
void write_counter(std::ostringstream& out, const char* name, const char* label, CapacityCountIndicator* indicator) {
    auto* counter = dynamic_cast<ChangeCapacityCountControl*>(indicator);
    if (!counter || !counter->is_visible() || !counter->parent()) return;
    if (counter->mode() == ChangeCapacityCountControl::fading) {
        out << "  " << name << " counter fading\n";
        return;
    }
    if (!counter->value().is_visible()) return;
    out << "  " << name
        << " counter: " << scenario_quoted(platform::text::wide_to_utf8(counter->value().text_spot().text()));
    for (SVUniversalSpotButton* button : {&counter->buy_button(), &counter->not_enough_money_button()}) {
        if (!button->is_visible()) continue;
        const auto at = control_centre(*button);
        out << ", " << label << " at " << scenario_point(at.x, at.y)
            << (button == &counter->not_enough_money_button() ? ", short of money" : "")
            << (button->is_enabled() ? "" : ", disabled");
    }
    out << "\n";
}

// The water tank's counter shows while the tank runs short of the day's need or the pointer rests
// on the tank, its "+" buying one water; the barn's while the barn is nearly full or the pointer
// rests on it, its button selling one product.
void write_storage_counters(std::ostringstream& out, Farm& farm) {
    write_counter(out, "tank", "buy", farm.water_storage().count_control());
    write_counter(out, "barn", "sell", farm.product_storage().count_control());
}

// The farm's field as a player aims at it: each bed's middle with the marks drawn over its plant,
// the fruit hanging on it, the pests (with what they eat; the boss with its hearts) and the things
// lying on the field, in window coordinates.
void write_field_aims(std::ostringstream& out, const std::string& location, Farm& farm) {
    out << "field " << location << ":\n";
    HintLayer::Impl* marks = field_marks(farm);
    for (const Farm::RidgePtr& ridge : farm.ridges()) {
        if (!ridge) continue;
        const auto middle = ridge->center_position();
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        const bool planted = plant && !plant->is_removed();
        out << "  bed " << bed_name(*ridge) << " at " << scenario_point(middle.x, middle.y)
            << (planted ? plant_marks(marks, *plant) : std::string()) << "\n";
        if (!planted) continue;
        const ProductOnVegetation& fruit = plant->product_on_vegetation();
        for (std::int32_t slot = 0; slot < fruit.slot_count(); ++slot)
            if (const auto& product = fruit.slots()[static_cast<std::size_t>(slot)])
                out << "    fruit " << product->name() << " at " << field_point(fruit.product_point(slot)) << "\n";
    }
    std::vector<std::string> pests;
    for (const auto& bug : farm.bugs()) {
        if (!bug || bug->removed() || !bug->alive()) continue;
        const Ridge* eaten = bug->mover().is_attacking() ? bug->mover().target_ridge() : nullptr;
        pests.push_back(bug->name() + " at " + field_point(bug->position()) +
                        (eaten ? ", eating " + bed_name(*eaten) : std::string()));
    }
    std::sort(pests.begin(), pests.end());
    for (const std::string& pest : pests) out << "  pest " << pest << "\n";
    if (const auto boss = farm.boss_bug()) {
        const Ridge* eaten = boss->target_ridge();
        const HeartProgress* hearts = nullptr;
        if (marks) {
            const auto bar = marks->boss_bars.find(HintLayer::Key<BossBug>(*boss));
            if (bar != marks->boss_bars.end()) hearts = bar->second.bar.get();
        }
        out << "  boss " << boss->name() << " at " << boss_aim_point(*boss) << ", " << hearts_text(hearts)
            << (eaten ? ", eating " + bed_name(*eaten) : std::string()) << "\n";
    }
    std::vector<std::string> lying;
    for (const FlyingProduct& record : farm.flying_products())
        if (const auto product = record.product())
            lying.push_back(product->name() + " at " + field_point(record.position()));
    for (const auto& [cell, item] : farm.dropped_items()) {
        if (!item || item->is_removed()) continue;
        if (const auto* quest = dynamic_cast<const QuestItem*>(item.get()))
            lying.push_back(item->name() + " at " +
                            scenario_point(quest->field_position().x, quest->field_position().y));
        else if (const auto* shell = dynamic_cast<const DroppedBugItem*>(item.get()))
            lying.push_back(item->name() + " at " +
                            scenario_point(shell->field_position().x, shell->field_position().y));
    }
    for (const auto& [cell, item] : farm.prizes()) {
        const auto* prize = dynamic_cast<const DroppedItem*>(item.get());
        if (prize && !prize->is_removed())
            lying.push_back("prize " + prize->name() + " at " +
                            scenario_point(prize->field_position().x, prize->field_position().y));
    }
    std::sort(lying.begin(), lying.end());
    for (const std::string& thing : lying) out << "  lying " << thing << "\n";
    // The helper after a click on it: boosted, running faster, until the boost wears off.
    const Helper* helper = farm.game() ? farm.game()->helper().get() : nullptr;
    if (helper && helper->is_boosted()) out << "  helper boosted\n";
    write_storage_counters(out, farm);
}

// A task card as it is drawn: its title, and each requirement with its counter's text where it
// counts, met (its tick drawn) or open.
std::string card_text(const QuestsInfoControl& card) {
    std::vector<std::string> rows;
    for (const QuestsInfoControl::TaskRow& row : card.rows()) {
        const QuestInfoEntry& entry = row.requirement;
        std::string text = entry.name_path.empty()
                               ? entry.text
                               : platform::text::wide_to_utf8(quill::kestrel::skin_text(entry.name_path));
        if (row.counter) text += " " + platform::text::wide_to_utf8(row.counter->text());
        rows.push_back(text + (row.done ? " met" : " open"));
    }
    return scenario_quoted(platform::text::wide_to_utf8(card.title().text())) + ": " + scenario_list(rows);
}

// The field's task panel while it announces: its state, and the card it shows with each
// requirement as the card draws it (its counter, met or open). Nothing while it is hidden.
void write_field_task_panel(std::ostringstream& out, Farm& farm) {
    const auto* controls = dynamic_cast<const FarmFieldControls*>(farm.controls());
    const FieldControl* field = controls ? controls->field() : nullptr;
    const GameQuestPanelControl* panel = field ? field->quest_panel() : nullptr;
    if (!panel) return;
    const int state = panel->panel_state();
    if (state == GameQuestPanelControl::kHidden) return;
    const char* names[] = {"shown", "hidden", "fading in", "fading out"};
    out << "  task panel: " << names[state] << "\n";
    if (const QuestsInfoControl* card = panel->card())
        out << "    card " << panel->shown_key() << " " << card_text(*card) << "\n";
}

// The plants on the field whose upgrade waits for the player's choice, as a player aims at them:
// the bed's centre, where a click opens the choice, and whether the last frame drew the badge
// there (a thirsty plant hides it); then the pointer the last frame drew.
void write_upgrade_aims(std::ostringstream& out, Farm& farm, const CursorManager& cursor) {
    bool any = false;
    for (const Farm::RidgePtr& ridge : farm.ridges()) {
        const boost::shared_ptr<Vegetation> plant = ridge ? ridge->vegetation() : boost::shared_ptr<Vegetation>();
        if (!plant || plant->is_removed() || !plant->upgrade_ready()) continue;
        const auto at = ridge->center_position();
        out << "to upgrade: " << plant->name() << " in bed " << bed_name(*ridge) << " at " << scenario_point(at.x, at.y)
            << (plant->badge_drawn()   ? ", badge shown"
                : plant->wants_water() ? ", badge hidden: thirsty"
                                       : ", badge hidden")
            << "\n";
        any = true;
    }
    if (any) out << "pointer: " << (cursor.drawn().empty() ? std::string("-") : cursor.drawn()) << "\n";
}

// A tutorial step over the game: its name, the text its balloon shows and the point of its close
// button, where it has one.
void write_tutorial_step(std::ostringstream& out, const TutorialScreen& step) {
    out << "tutorial step " << step.step();
    if (const TutorialScreen::TextWithButton* balloon = step.balloon_content()) {
        out << ": " << scenario_quoted(platform::text::wide_to_utf8(balloon->text_spot().text()));
        if (const FarmStrButton* close = balloon->close_button()) {
            const auto at = control_centre(*close);
            out << ", close at " << scenario_point(at.x, at.y);
        }
    }
    out << "\n";
}

// The choice of a plant's upgrade: each slot's plant with the point that selects it, the one
// selected, OK, and Cancel where the choice may be declined.
void write_upgrade_choice_aims(std::ostringstream& out, UpgradeVegetationScreen& screen) {
    out << "upgrade choice:\n";
    for (const auto& slot : screen.slots()) {
        if (!slot) continue;
        const auto at = control_centre(*slot);
        out << "  slot " << (slot->index() + 1) << ": " << slot->plant_name() << " at " << scenario_point(at.x, at.y)
            << (slot->is_selected() ? " selected" : "") << "\n";
    }
    const auto ok = control_centre(screen.ok_button());
    out << "  ok at " << scenario_point(ok.x, ok.y) << "\n";
    if (const FarmStrButton* cancel = screen.cancel_button()) {
        const auto at = control_centre(*cancel);
        out << "  cancel at " << scenario_point(at.x, at.y) << "\n";
    }
}

// The window of a planted bed in the farm shop: the plant, its sale and the upgrade's price,
// each with the button that takes it, and the money they are paid from as the purse shows it.
void write_sell_plant_aims(std::ostringstream& out, SellVegetationScreen& screen, Game& game) {
    const boost::shared_ptr<Vegetation> plant = screen.plant();
    out << "plant window: " << (plant ? plant->name() : std::string("-")) << ", money " << purse_text(game) << "\n";
    if (screen.sell_button().is_visible()) {
        const auto at = control_centre(screen.sell_button());
        out << "  sell at " << scenario_point(at.x, at.y) << "\n";
    }
    if (screen.price_text().is_visible())
        out << "  sale price line: "
            << scenario_quoted(platform::text::wide_to_utf8(screen.price_text().text_spot().text())) << "\n";
    if (const SVStringButton* upgrade = screen.upgrade_button()) {
        const auto at = control_centre(*upgrade);
        const bool short_of_money = screen.upgrade_look() != "root/sell_vegetation_screen/upgrade";
        out << "  upgrade at " << scenario_point(at.x, at.y) << (short_of_money ? ", short of money" : "") << "\n";
        out << "  upgrade price line: "
            << scenario_quoted(platform::text::wide_to_utf8(screen.upgrade_price_text().text_spot().text())) << "\n";
    }
}

// A mark-up text as it reads: without its colour commands, a line break written " / ".
std::string markup_words(const std::u16string& text) {
    std::string words = platform::text::wide_to_utf8(text);
    for (std::size_t at = words.find("#color=("); at != std::string::npos; at = words.find("#color=(", at)) {
        const std::size_t close = words.find(')', at);
        if (close == std::string::npos) break;
        words.erase(at, close + 1 - at);
    }
    replace_every(words, "\n", " / ");
    return words;
}

// The global shop's buy screen: the item, its Buy with the point a click takes (red when the
// money does not reach), its price line and what it does as shown, and what the game's flying
// texts say over it.
void write_global_shop_buy_aims(std::ostringstream& out, GlobalShopBuyItemScreen& screen, Game& game) {
    out << "global shop item: " << (screen.item() ? screen.item()->name() : std::string("-"));
    if (screen.buy_button().is_visible()) {
        const auto at = control_centre(screen.buy_button());
        out << ", buy at " << scenario_point(at.x, at.y) << (screen.no_money_look() ? ", short of money" : "");
    }
    out << "\n";
    if (screen.price_text().is_visible())
        out << "  price line: " << scenario_quoted(markup_words(screen.price_text().text())) << "\n";
    out << "  what it does: " << scenario_quoted(platform::text::wide_to_utf8(screen.description().text_spot().text()))
        << "\n";
    if (const auto* texts = dynamic_cast<const FlyingTextControl*>(game.flying_text_control().get()))
        for (const FlyingTextControl::FlyingText& text : texts->texts())
            if (text.spot) out << "  says " << scenario_quoted(platform::text::wide_to_utf8(text.spot->text())) << "\n";
}

// The global shop's grid while the pointer rests on an item: its name, what it does and its price
// as the texts under the grid show them.
void write_global_shop_aims(std::ostringstream& out, GlobalShopScreen& screen) {
    GlobalShopItemsButtonsControl& grid = screen.item_buttons();
    const std::u16string& name = grid.name_text().text_spot().text();
    if (name.empty()) return;
    out << "global shop pointed item: " << scenario_quoted(platform::text::wide_to_utf8(name)) << "\n";
    out << "  what it does: "
        << scenario_quoted(platform::text::wide_to_utf8(grid.description_text().text_spot().text())) << "\n";
    out << "  price line: " << scenario_quoted(markup_words(grid.price_text().text())) << "\n";
}

// The farm shop's strip while the pointer rests on a button: the popup over it with the entry's
// name and price line as drawn, where its Buy takes a click (red while the money does not
// reach), and what the game's flying texts say meanwhile.
void write_strip_popup(std::ostringstream& out, ShopControl& shop, Game& game) {
    const InterfaceShopItemsControl* panel = shop.items_panel();
    if (!panel) return;
    for (const auto& button : panel->buttons()) {
        ShopItemInfoControl& popup = button->info_popup();
        if (!popup.parent() || !popup.is_visible()) continue;
        out << "strip popup: " << scenario_quoted(platform::text::wide_to_utf8(popup.title_text().text_spot().text()))
            << ", " << scenario_quoted(platform::text::wide_to_utf8(popup.price_text().text_spot().text())) << "\n";
        const auto at = control_centre(popup.buy_button());
        const bool short_of_money = popup.buy_button_path() != std::string(ShopItemInfoControl::kPath) + "/buy_button";
        out << "  Buy at " << scenario_point(at.x, at.y) << (short_of_money ? ", short of money" : "") << "\n";
        if (const auto* texts = dynamic_cast<const FlyingTextControl*>(game.flying_text_control().get()))
            for (const FlyingTextControl::FlyingText& text : texts->texts())
                if (text.spot)
                    out << "  says " << scenario_quoted(platform::text::wide_to_utf8(text.spot->text())) << "\n";
    }
}

// The farm shop's window for buying water: what it says of the tank and of the price, and its
// buttons by their captions (the unit's button red when the money is short).
void write_buy_water_aims(std::ostringstream& out, BuyWaterScreen& screen) {
    out << "buy water: " << scenario_quoted(platform::text::wide_to_utf8(screen.water_text().text_spot().text()))
        << ", " << scenario_quoted(platform::text::wide_to_utf8(screen.price_text().text_spot().text())) << "\n";
    for (SVStringButton* button : {&screen.buy_button(), &screen.buy_all_button(), &screen.exit_button()}) {
        if (!button->is_visible()) continue;
        const auto at = control_centre(*button);
        out << "  "
            << scenario_quoted(
                   platform::text::wide_to_utf8(button->caption()->markup(quill::kestrel::BasicButton::normal).text()))
            << " at " << scenario_point(at.x, at.y)
            << (button == &screen.buy_button() && screen.no_money_look() ? ", short of money" : "")
            << (button->is_enabled() ? "" : ", disabled") << "\n";
    }
}

// The text a spot of a high-score row draws; empty for an image.
std::string row_spot_text(const quill::kestrel_game::gui::SpotsPanel::SpotPtr& spot) {
    auto* text = dynamic_cast<quill::kestrel_game::gui::SpotsPanelTextSpot*>(spot.get());
    return text ? platform::text::wide_to_utf8(text->markup().text()) : std::string();
}

// The high-score table shown under its title, with the players' own results as their rows draw
// them: the place (a medal for the first three, the row's order then), the name, the days and the
// coins.
void write_high_scores(std::ostringstream& out, const HighScoresScreen& screen) {
    const HighScoresScreenControl& shown = screen.table();
    const std::string& name = shown.table_name();
    out << "high scores " << scenario_quoted(name) << ":\n";
    out << "  title " << scenario_quoted(platform::text::wide_to_utf8(screen.title_text())) << "\n";
    const ScoreTable& table = score_table(name);
    const auto& rows = shown.records().rows();
    bool any = false;
    for (std::size_t place = 0; place < rows.size(); ++place) {
        if (!rows[place] || static_cast<std::int32_t>(place) >= table.size() ||
            !table.at(static_cast<std::int32_t>(place)).player_entry)
            continue;
        // The line, the place, the name, the days, the coins.
        std::vector<std::string> texts;
        for (const auto& spot : rows[place]->spots()) texts.push_back(row_spot_text(spot));
        if (texts.size() < 5) continue;
        const std::string number = texts[1].empty() ? std::to_string(place + 1) : texts[1];
        out << "  place " << number << ": " << texts[2] << ", " << texts[3] << " days, " << texts[4] << " coins\n";
        any = true;
    }
    if (!any) out << "  no player's result\n";
}

// The bed purchase as a player meets it: its note's words, where its Cancel button and each bed
// for sale lie (the middle of the bed's rectangle).
void write_bed_purchase_aims(std::ostringstream& out, const BuyRidgesScreen& screen, const RidgesShopItem& entry) {
    std::string words = platform::text::wide_to_utf8(screen.hint_text());
    // The skin's line break, as its documents write it.
    replace_every(words, "\\n", " / ");
    out << "bed purchase: " << scenario_quoted(words) << "\n";
    const quill::kestrel::Control& cancel = screen.cancel_button();
    const auto at = cancel.absolute_position();
    const auto size = cancel.dimensions();
    out << "  Cancel at " << scenario_point(at.x + size.width / 2, at.y + size.height / 2) << "\n";
    for (const RidgesShopItem::NodePtr& node : entry.nodes()) {
        if (node->bought()) continue;
        const Ridge& bed = node->ridge();
        out << "  bed for sale at "
            << scenario_point(bed.position().x + bed.dimensions().width / 2,
                              bed.position().y + bed.dimensions().height / 2)
            << "\n";
    }
}

}  // namespace

// The middle of the control in window coordinates, where a player clicks it.
std::string control_point(const quill::kestrel::Control& control) {
    const auto at = control.absolute_position();
    const auto size = control.dimensions();
    return scenario_point(at.x + size.width / 2, at.y + size.height / 2);
}

// The town's task panel: whether it stands, and each card with its task.
void write_task_panel(std::ostringstream& out, const TownTaskPanelControl& panel) {
    out << "  task panel: " << (panel.is_shown() ? "shown" : "hidden") << "\n";
    const auto& cards = panel.cards();
    for (std::size_t i = 0; i < cards.size() && i < panel.shown().size(); ++i)
        if (cards[i]) out << "    task " << panel.shown()[i].task_path << " " << card_text(*cards[i]) << "\n";
}

// The town as a player aims at it, while it is on top: the task panel, then each person who gives
// quests with the point a click takes, the large figure of the one who has something to hand over
// or to say.
void write_town_aims(std::ostringstream& out, const TownScreen& screen) {
    Town* town = screen.town();
    if (!town) return;
    if (!is_top_screen(screen)) {
        out << "town screen " << town->name() << ": covered\n";
        return;
    }
    out << "town screen " << town->name() << ":\n";
    if (const auto* panel = dynamic_cast<const TownTaskPanelControl*>(town->quest_panel().get()))
        write_task_panel(out, *panel);
    std::vector<std::string> persons;
    for (const auto& holder : screen.holders())
        if (holder && holder->is_visible() && holder->alpha() > 0.0f)
            persons.push_back(holder->holder_name() + " at " + control_point(*holder));
    if (const LargeQuestHolderControl* large = screen.large_holder())
        persons.push_back(large->holder_name() + " at " + control_point(*large) + ", large");
    std::sort(persons.begin(), persons.end());
    for (const std::string& person : persons) out << "  person " << person << "\n";
    // The town's hint, when its balloon stands: its text and the point its pointer shows.
    const auto& managers = screen.game().tutorial_manager().dialog_managers();
    const auto found = managers.find(TownScreen::kName);
    const auto* dialog = found != managers.end() && found->second ? found->second->dialog_control().get() : nullptr;
    if (!dialog || dialog->pages().empty()) return;
    for (const auto& spot : dialog->pages().front()->spots()) {
        const auto* balloon = dynamic_cast<const quill::kestrel_game::gui::DialogPageBaloonSpot*>(spot.second.get());
        if (!balloon) continue;
        const auto at = balloon->anchor().position();
        const auto size = balloon->anchor().dimensions();
        out << "  hint "
            << scenario_quoted(platform::text::wide_to_utf8(quill::kestrel::skin_text(balloon->text_key())))
            << " pointing at " << scenario_point(at.x + size.width / 2, at.y + size.height / 2) << "\n";
    }
}

// "Which quest?": each quest offered with its button's point.
void write_quest_choice(std::ostringstream& out, const SelectQuestScreen& screen) {
    std::vector<std::string> choices;
    for (std::size_t i = 0; i < screen.buttons().size() && i < screen.quest_paths().size(); ++i)
        if (screen.buttons()[i])
            choices.push_back(screen.quest_paths()[i] + " at " + control_point(*screen.buttons()[i]));
    out << "which quest: " << scenario_list(choices) << "\n";
}

// Where a results page's OK stands: wholly inside its frame, or across its edge.
std::string results_ok_text(const SVQuestResultsDialogSpot& results) {
    const auto* ok = results.ok_button();
    if (!ok || !ok->is_visible()) return std::string();
    const auto frame = results.position();
    const auto size = results.balloon_size();
    const auto at = ok->position();
    const auto button = ok->dimensions();
    const bool inside = at.x >= frame.x && at.y >= frame.y && at.x + button.width <= frame.x + size.width &&
                        at.y + button.height <= frame.y + size.height;
    return "OK at " + control_point(*ok) + (inside ? ", inside its frame" : ", across its frame's edge");
}

// A quest dialog open on the stack, with its page, and the game's purse and level box where they
// stand over it (a page that pays), as their controls draw them, and the paying page's OK.
void write_quest_dialog(std::ostringstream& out, const QuestDialogScreen& screen, Game* game) {
    const DialogManager* dialogs = screen.played_dialogs();
    if (dialogs) out << "quest dialog: " << dialogs_text(*dialogs) << "\n";
    // The page's result balloon as drawn: its title once it shows.
    if (dialogs && dialogs->dialog_control() && !dialogs->dialog_control()->pages().empty())
        for (const auto& [name, spot] : dialogs->dialog_control()->pages().front()->spots())
            if (dynamic_cast<const SVQuestResultsDialogSpot*>(spot.get()) && spot->alpha() > 0.0f)
                out << "  result page: "
                    << scenario_quoted(platform::text::wide_to_utf8(SVQuestResultsDialogSpot::title())) << "\n";
    // What the front page's say-balloons say, with the game's values filled in.
    const auto& dialog = screen.dialog_manager().dialog_control();
    if (dialog && !dialog->pages().empty())
        for (const auto& spot : dialog->pages().front()->spots()) {
            const auto* balloon = dynamic_cast<const SVDialogPageBaloonSpot*>(spot.second.get());
            if (!balloon || balloon->text_key().empty()) continue;
            std::u16string text = quill::kestrel::skin_text(balloon->text_key());
            if (game)
                quill::kestrel::replace_placeholders(text, game_text_placeholders(game, game->current_location()));
            out << "  says " << scenario_quoted(platform::text::wide_to_utf8(text)) << "\n";
        }
    const ItemStatControl* panel = game ? stat_panel(*game) : nullptr;
    if (panel && panel->parent() == &screen.control() && panel->is_visible())
        out << "  over the page: money " << purse_text(*game) << ", level box " << level_box_text(*game) << "\n";
    if (const SVQuestResultsDialogSpot* results = screen.front_result_spot()) {
        const std::string ok = results_ok_text(*results);
        if (!ok.empty()) out << "  results " << ok << "\n";
    }
}

std::string normalised_log_line(std::string line, const std::string& data_folder, const std::string& home_folder) {
    std::replace(line.begin(), line.end(), '\\', '/');
    // The longer root first: the home may lie inside the data folder's tree or the other way.
    if (data_folder.size() >= home_folder.size()) {
        replace_every(line, data_folder, "<data>");
        replace_every(line, home_folder, "<home>");
    } else {
        replace_every(line, home_folder, "<home>");
        replace_every(line, data_folder, "<data>");
    }
    return line;
}

std::string scenario_fields_state(App& app) {
    std::ostringstream out;
    FarmScreenSystem* system = app.screen_system();
    GameSession* session = system ? static_cast<GameSession*>(system->farm_session()) : nullptr;
    Game* game = session ? session->game() : nullptr;
    if (!system) return "game: -\n";
    if (game) {
        out << "day: " << shown_day_text(*system, *game) << "\n";
        out << "purse: " << shown_purse_text(*system, *game) << "\n";
        write_level_waiting(out, *game);
        write_held_reward(out, *game, "  ");
        // The screen the flow stands on: a note shows where a step led, even where the game's
        // state does not change.
        const auto& stack = system->stack();
        if (!stack.empty() && stack.back()) {
            const auto& top = *stack.back();
            out << "screen on top: " << quill::dynamic_type_name(typeid(top)) << " \"" << top.name() << "\"\n";
            // A tutorial's page over it (a balloon, a person's words).
            const auto& managers = game->tutorial_manager().dialog_managers();
            const auto found = managers.find(top.name());
            if (found != managers.end() && found->second && found->second->dialog_control())
                out << "  tutorial page: " << dialogs_text(*found->second) << "\n";
        }
        std::set<std::string> locations(game->enabled_farms().begin(), game->enabled_farms().end());
        for (const std::string& location : locations) {
            if (const auto farm = game->find_farm(location)) write_beds(out, location, *farm);
        }
    } else {
        out << "game: -\n";
        write_front_end_state(out, *system);
    }
    // What a flow aims at on the screens open: the adventure's find lists, the bouquet shop, a
    // tutorial step, the farm's field, the high scores, the plants on the field waiting for their
    // upgrade's choice, that choice, the farm shop's window of a planted bed and its bed purchase,
    // the pages and windows beside a farm day.
    const quill::wander_trail::WanderTrailGame* adventure = nullptr;
    if (session) {
        const auto& base = static_cast<quill::kestrel_game::logic::BaseGameSession&>(*session).game();
        adventure = dynamic_cast<const quill::wander_trail::WanderTrailGame*>(base.get());
    }
    for (quill::screens::Screen* screen : system->stack()) {
        if (!screen) continue;
        if (adventure) {
            if (const auto* shown = dynamic_cast<const quill::wander_trail::WanderTrailGameScreen*>(screen)) {
                write_adventure_aims(out, *adventure);
                write_close_up_strip(out, *shown);
            }
        }
        if (const auto* shop = dynamic_cast<const BouquetsScreen*>(screen)) write_bouquet_aims(out, *shop);
        if (const auto* step = dynamic_cast<const TutorialScreen*>(screen)) write_tutorial_step(out, *step);
        if (const auto* field = dynamic_cast<const GameScreen*>(screen))
            if (Farm* farm = field->farm()) {
                write_field_aims(out, farm->location(), *farm);
                write_field_task_panel(out, *farm);
            }
        if (const auto* scores = dynamic_cast<const HighScoresScreen*>(screen)) write_high_scores(out, *scores);
        if (const auto* town = dynamic_cast<const TownScreen*>(screen)) write_town_aims(out, *town);
        if (const auto* choice = dynamic_cast<const SelectQuestScreen*>(screen)) write_quest_choice(out, *choice);
        if (const auto* dialog = dynamic_cast<const QuestDialogScreen*>(screen)) write_quest_dialog(out, *dialog, game);
        if (game && dynamic_cast<const GameScreen*>(screen))
            if (const boost::shared_ptr<Farm> farm = game->current_farm())
                write_upgrade_aims(out, *farm, app.cursor_manager());
        if (auto* choice = dynamic_cast<UpgradeVegetationScreen*>(screen)) write_upgrade_choice_aims(out, *choice);
        if (auto* window = dynamic_cast<SellVegetationScreen*>(screen); window && game)
            write_sell_plant_aims(out, *window, *game);
        if (auto* buy = dynamic_cast<GlobalShopBuyItemScreen*>(screen); buy && game)
            write_global_shop_buy_aims(out, *buy, *game);
        if (auto* global_shop = dynamic_cast<GlobalShopScreen*>(screen)) write_global_shop_aims(out, *global_shop);
        if (auto* farm_shop = dynamic_cast<ShopScreenFarm*>(screen); farm_shop && game)
            write_strip_popup(out, farm_shop->shop_control(), *game);
        if (auto* water = dynamic_cast<BuyWaterScreen*>(screen)) write_buy_water_aims(out, *water);
        if (const auto* beds = dynamic_cast<const BuyRidgesScreen*>(screen))
            write_bed_purchase_aims(out, *beds, beds->entry());
        write_page_aims(out, *screen);
    }
    return out.str();
}

std::string scenario_game_state(App& app) {
    std::ostringstream out;
    FarmScreenSystem* system = app.screen_system();
    GameSession* session = system ? static_cast<GameSession*>(system->farm_session()) : nullptr;
    if (session) {
        write_profile(out, *session);
        if (Game* game = session->game()) write_game(out, *game);
        else out << "game: -\n";
        const auto& base = static_cast<quill::kestrel_game::logic::BaseGameSession&>(*session).game();
        if (const auto* adventure = dynamic_cast<const quill::wander_trail::WanderTrailGame*>(base.get()))
            write_adventure(out, *adventure);
    }
    write_logged_errors(out);
    return out.str();
}

}  // namespace sun_vale

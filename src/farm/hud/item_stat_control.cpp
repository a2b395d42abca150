// The item stat panel: its children, its visibility under other screens, the cheat keys and the
// quest dump.
#include "farm/hud/item_stat_control.h"

#include <iostream>

#include "farm/base/game_config_values.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/field/farm.h"
#include "farm/hud/days_holder_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/hud_screens.h"
#include "farm/hud/left_buttons_control.h"
#include "farm/hud/levels_exp_control.h"
#include "farm/hud/money_holder_control.h"
#include "farm/hud/right_buttons_control.h"
#include "farm/hud/time_control.h"
#include "farm/hud/trophy_panel_control.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "framework/app/brio_app_base.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/safe_save.h"
#include "platform/os/special_folders.h"
#include "platform/text/conversion.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;

// Both developer switches live in the application's configuration, off for players.
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_quality_value("debug/@debug_draw_quality", false);
// Capacities on the farm's storage counters; the quest panels read it too.
quill::kestrel::UserConfigValue<int> show_capacity_value("options/@show_capacity", 1);

namespace {

// The values are the ASCII codes of the capital letters, such as 69 for E, and run_cheat compares
// them with the code of the pressed key.
enum CheatKey : int {
    kKeyE = 69,  // player experience
    kKeyO = 79,  // helper experience
    kKeyM = 77,  // money
    kKeyL = 76,  // release textures
    kKeyP = 80,  // profiler report
    kKeyW = 87,  // quest talkers
    kKeyZ = 90,  // money to zero
    kKeyQ = 81,  // quest dump
};
constexpr std::int32_t kCheatAmount = 100;

// The channel the quest dump goes to besides its file; off unless the log configuration names it.
quill::LogChannel& quest_dump_log() {
    // Made at first use and never deleted, so it stays valid for callers that run late at program
    // exit.
    static quill::LogChannel* channel = new quill::LogChannel("debug", quill::kLogInfo, 0);
    return *channel;
}

}  // namespace

// The panel stays visible under these screens though it is not on the top one. The match is exact,
// so the spelling must equal the screen's own name.
bool ItemStatControl::is_purchase_screen(const std::string& screen_name) {
    return screen_name == "vegetaion_buy_screen" || screen_name == "buy_water_screen" ||
           screen_name == "sell_vegetation_screen";
}

ItemStatControl::ItemStatControl(Game& game) : Control(kPath, quill::kestrel::kLangPropertyManagerId), game_(&game) {
    levels_ = std::make_unique<LevelsExpControl>(this, game);
    time_ = std::make_unique<TimeControl>(this, std::string(kPath) + "/time_control");
    money_ = std::make_unique<MoneyHolderControl>(this, game, std::string());
    days_ = std::make_unique<DaysHolderControl>(this, game);
    trophy_panel_ = std::make_unique<TrophyPanelControl>(this, std::string(kPath) + "/trophy_panel", game);
    // After the levels and the trophies in the drawing order.
    add_child(money_.get());
    add_child(time_.get());
    add_child(days_.get());
    // Both button groups are given the whole panel, so they are made after its figures.
    left_ = std::make_unique<LeftButtonsControl>(*this);
    right_ = std::make_unique<RightButtonsControl>(*this);
    // The switch is read once here; without it quality_text_ stays unset and on_draw has nothing
    // to draw.
    if (debug_draw_quality_value.value()) {
        init_farm_text_spot(quality_text_, this, std::string(kPath) + "/farm_quality", "common",
                            quill::kestrel::kLangPropertyManagerId);
    }
    attach_flying_texts();
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, 0.2f));
}

ItemStatControl::~ItemStatControl() {
    // The game owns its flying texts, which only rode on the panel and may be gone already:
    // they are looked for among the children by address.
    const Brio::WidgetContainer::WidgetList children = impl()->children;
    // The loop walks a copy of the child list, because detaching changes the real one.
    for (Brio::Widget* child : children) {
        Control* control = from_widget(child);
        if (control && control == flying_texts_) control->detach_from_parent();
    }
    // The parts go while the panel itself is still whole, the button groups first because they
    // were built on it.
    left_.reset();
    right_.reset();
    trophy_panel_.reset();
    days_.reset();
    money_.reset();
    time_.reset();
    levels_.reset();
    quest_screen_.reset();
    destroy_farm_text_spot(quality_text_);
}

// Runs at construction and at each mode change, so the panel takes up whatever control the game
// offers at that moment. If that is not a Control, flying_texts_ becomes null and nothing is
// added.
void ItemStatControl::attach_flying_texts() {
    flying_texts_ = dynamic_cast<quill::kestrel::Control*>(game_->flying_text_control().get());
    if (flying_texts_) add_child(flying_texts_);
}

// The clock and the day counter are not switched here; on_update does that from mode_ at the next
// frame.
void ItemStatControl::set_mode(int mode) {
    mode_ = mode;
    if (right_) right_->follow_mode();
    attach_flying_texts();
}

void ItemStatControl::set_day_length(float seconds) { time_->set_day_length(seconds); }
void ItemStatControl::set_time_left(float seconds) { time_->set_time_left(seconds); }
float ItemStatControl::day_length() const { return time_->day_length(); }
float ItemStatControl::time_left() const { return time_->time_left(); }

void ItemStatControl::blink_money() { money_->blink(); }

void ItemStatControl::open_quest_screen() {
    // Without a session, a screen system or a wired maker the call does nothing.
    GuiHost* host = game_->session();
    if (!host || !host->screen_system() || !HudScreens::make_quest_screen) return;
    // The screen system gets a plain pointer, so quest_screen_ must hold the screen while it is
    // open. A new opening frees the screen of the one before.
    quest_screen_ = HudScreens::make_quest_screen(*host, *game_);
    host->screen_system()->push_modal_screen(quest_screen_.get());
}

void ItemStatControl::on_update(float /*seconds*/) {
    const std::string top = top_screen_name(game_->session());
    const bool purchase = is_purchase_screen(top);
    set_visible(is_on_top_screen() || purchase);

    quill::ProfileScope profile("ItemStatControl::update()");
    // The field mode shows the clock and every other mode the day counter, never both.
    days_->set_visible(mode_ != kFieldMode);
    time_->set_visible(mode_ == kFieldMode);
    trophy_panel_->set_visible(!figures_only_);
    // Over a purchase screen, or with figures only, both button groups are hidden and the early
    // return keeps the lines below from showing them again. The trophy panel depends on
    // figures_only_ alone.
    if (purchase || figures_only_) {
        left_->set_visible(false);
        right_->set_visible(false);
        return;
    }
    // The right group needs both a fitting mode and its own consent; in modes other than shop and
    // field it stays hidden.
    const bool right_shown = (mode_ == kShopMode || mode_ == kFieldMode) && right_->wants_visible();
    right_->set_visible(right_shown);
    left_->set_visible(true);
}

void ItemStatControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("ItemStatControl::on_draw()");
    if (!quality_text_) return;
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    const std::u16string text =
        u"Farm quality:" + platform::text::narrow_to_wide(std::to_string(farm ? farm->quality() : 0));
    const std::shared_ptr<quill::kestrel::TextSpot>& spot = quality_text_->text_spot();
    if (!spot) return;
    // The text is set only when it differs, so an unchanged quality costs no new layout request
    // each frame. With no current farm it reads "Farm quality:0".
    if (spot->text() != text) spot->set_text(text);
    spot->draw(g);
}

// Votes for every kind of key event; on_event then picks out the presses.
quill::kestrel::VotingResult ItemStatControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult ItemStatControl::on_event(const quill::kestrel::events::Event& event) {
    // A key that another control has already handled triggers no cheat.
    if (event.handler()) return false;
    const auto* press = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (press && cheats_enabled()) run_cheat(press->key_code());
    // Other controls still see every key.
    return false;
}

void ItemStatControl::run_cheat(int key_code) {
    Game& game = *game_;
    if (key_code == kKeyE) {
        // The old value must be recorded before add_exp changes it, since show_change is given
        // only the new one. The money cheat keeps the same order: from 250, set_previous gets 250
        // and show_change the amount after the change.
        game.exp_change_effect().set_previous(game.user_exp());
        game.add_exp(kCheatAmount);
        game.exp_change_effect().show_change(game.user_exp(), false, ChangeValueEffect::Point());
    }
    if (key_code == kKeyO) game.add_exp_helper(kCheatAmount);
    if (key_code == kKeyM) {
        game.money_change_effect().set_previous(game.money());
        game.change_money(kCheatAmount);
        game.money_change_effect().show_change(game.money(), false, ChangeValueEffect::Point());
    }
    if (key_code == kKeyL) {
        // The cast gives null when there is no session or its image host is of another type, and
        // then nothing is released.
        auto* host = dynamic_cast<Brio::BrioAppBase*>(game.session() ? game.session()->image_host() : nullptr);
        if (host) host->ReleaseTextures();
    }
    if (key_code == kKeyP) {
        // The report is written before the reset, which would otherwise empty it.
        quill::write_profile_report(0.0f);
        quill::reset_profile();
    }
    if (key_code == kKeyW) {
        // The set sorts the names and drops repeats: quests with miller and baker, and with baker
        // alone, print "baker;miller".
        std::set<std::string> names;
        if (const boost::shared_ptr<Town> town = game.find_town(game.current_location()))
            for (const auto& [quest, persons] : town->quest_persons()) names.insert(persons.begin(), persons.end());
        std::string line;
        for (const std::string& name : names) line += (line.empty() ? "" : ";") + name;
        std::cerr << line << '\n';
    }
    // Sets the amount directly, without preparing the change effect as the money cheat does.
    if (key_code == kKeyZ) game.set_money(0);
    if (key_code == kKeyQ) dump_quests();
}

// Keeps only ASCII letters, digits and underscores, so no separator from a location name can reach
// the path: "Old Town-2" gives quest_titles_OldTown2.txt.
std::string ItemStatControl::quest_dump_file_name(const std::string& location) {
    std::string safe;
    for (const char c : location) {
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (word) safe += c;
    }
    return platform::os::program_file_in(platform::os::SpecialFolder::state, "quest_titles_" + safe + ".txt");
}

// Walks a quest and its sub quests depth first. The readable tree goes to `out`, while the
// document paths of headers and task titles gather in sets shared by the whole walk, so a path met
// twice is kept once.
void ItemStatControl::dump_quest(const pq::PropertiesBaseQuest& quest, int depth, std::ostringstream& out,
                                 std::set<std::string>& headers, std::set<std::string>& titles) {
    const std::string indent(static_cast<std::size_t>(depth), ' ');
    out << indent << "Quest Name:" << quest.name() << " Quest status:" << quest.status_word() << '\n';
    // A quest without a property holder has its node path put together from its base path and
    // name.
    const std::string node =
        quest.property_holder() ? quest.property_holder()->name() : quest.base_path() + "/" + quest.name();
    std::set<std::string> tasks;
    // Task names come from the children of the document node; without a manager the quest is
    // listed with no tasks.
    if (const auto* manager = quill::kestrel::manager(quest.property_manager_id()))
        manager->child_names(node + "/tasks", tasks);
    for (const std::string& task : tasks) {
        out << "Task name:" << task << '\n';
        titles.insert(node + "/tasks/" + task + "/@title");
    }
    if (!quest.sub_quests().empty()) out << indent << "Sub quests:" << '\n';
    // A quest without its own title climbs to the topmost quest of its tree, so such sub quests
    // share one header path. For the path "harvest" in the location "hill" that is
    // root/quests/hill/harvest/@quest_header.
    const pq::PropertiesBaseQuest* titled = &quest;
    if (!quest.own_title())
        while (titled->parent()) titled = titled->parent();
    headers.insert("root/quests/" + game_->current_location() + "/" + titled->path() + "/@quest_header");
    for (const auto& [name, sub_quest] : quest.sub_quests())
        if (sub_quest) dump_quest(*sub_quest, depth + 1, out, headers, titles);
}

// Produces two results: the quest tree, which is logged and returned, and a file of header and
// title texts. With no town or quest manager the tree is empty and the file is still written,
// without lines.
std::string ItemStatControl::dump_quests() {
    std::ostringstream out;
    std::set<std::string> headers;
    std::set<std::string> titles;
    const boost::shared_ptr<Town> town = game_->find_town(game_->current_location());
    if (town && town->quest_manager())
        for (const auto& [name, quest] : town->quest_manager()->quests())
            if (quest) dump_quest(*quest, 0, out, headers, titles);

    quill::kestrel::Skin* skin = quill::kestrel::skin();
    std::string file;
    // Headers come first, then titles, each group in sorted order, as a path, a tab and its text.
    // Without a skin the paths are written with empty texts.
    for (const std::set<std::string>* paths : {&headers, &titles})
        for (const std::string& path : *paths) {
            const std::u16string value = skin ? skin->string_value(path) : std::u16string();
            file += path + "\t" + platform::text::wide_to_narrow(value) + "\n";
        }
    const std::string target = quest_dump_file_name(game_->current_location());
    // A failed save only leaves a warning; the tree is still logged and returned.
    if (!platform::os::save_file(target, file.data(), file.size()))
        quill::log_warning().open() << "Can't write the quest dump " << target << '\n';

    const std::string text = out.str();
    // The record tests false when the channel is off, and the text is then not written to it.
    if (quill::LogRecord record = quest_dump_log().open()) record << text;
    return text;
}

}  // namespace sun_vale

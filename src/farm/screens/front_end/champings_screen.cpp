// The championship screen.
#include "farm/screens/front_end/champings_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdlib>

#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/high_scores_screen_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/panels/scrollable_panel.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/placeholders.h"
#include "kestrel/xml/document.h"
#include "platform/text/conversion.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Runs the championship screen: a scrolling list of buttons read from an XML catalogue, a page for
// the selected entry and a play button. A click only records an index in pending_index_;
// calculate() later swaps the affected buttons and the page. Playing stores the entry's name and
// closes the screen, and on_focus_lost() starts that championship. entries_ and buttons_ share
// their order, so one index addresses both. Whether an entry is locked is worked out from the
// user's progress each time it is needed, not stored.
constexpr char kCommon[] = "common_property_manager_id";

// The attribute as the C library's decimal conversion reads it: missing or not a number gives 0.
int champing_number(const quill::kestrel::xml::Node& node, const char* name) {
    const quill::kestrel::xml::Attribute* attribute = node.attribute(name);
    // Conversion stops at the first character that is not a digit, so "12abc" gives 12.
    return attribute ? std::atoi(platform::text::wide_to_narrow(attribute->second).c_str()) : 0;
}

// A missing attribute and an empty one both come back as an empty string.
std::string champing_text(const quill::kestrel::xml::Node& node, const char* name) {
    const quill::kestrel::xml::Attribute* attribute = node.attribute(name);
    return attribute ? platform::text::wide_to_narrow(attribute->second) : std::string();
}

}  // namespace

// The order matters: a control is created before the ones that take it as parent, so background_
// precedes the two buttons and title_back_ precedes title_. The catalogue and the lock image come
// before the slot gap is requested, because the gap's callback builds the list from them.
ChampingsScreen::ChampingsScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kSkinPath, kName), session_(&session) {
    const std::string skin = kSkinPath;
    background_ = std::make_unique<ScreenBackGroundControl>(&control(), skin);
    content_ = std::make_unique<quill::kestrel::Control>();
    panel_ = std::make_unique<quill::kestrel::ScrollablePanel>();
    slots_holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(panel_.get(), skin + "/slots", kCommon);
    title_back_ = std::make_unique<quill::kestrel::StaticImage>(&control(), skin + "/back_title",
                                                                quill::kestrel::kLangPropertyManagerId);
    title_ = std::make_unique<StaticTextSpotPropFarm>(title_back_.get(), skin + "/title_text",
                                                      "root/titles/@champing_screen");
    back_button_ = std::make_shared<SVStringButton>(background_.get(), skin + "/exit", kCommon,
                                                    std::string("root/button/back/@label"));
    play_button_ = std::make_shared<SVStringButton>(background_.get(), skin + "/play", kCommon,
                                                    std::string("root/button/play/@label"));
    read_catalogue();
    back_button_->set_click_handler([this] { on_escape(); });
    play_button_->set_click_handler([this] { play(); });
    control().set_dimensions(session.app_size());
    // Without the resource manager both images stay unset and the screen is still built.
    if (SVResourceManager::has_instance()) {
        title_image_ = SVResourceManager::instance().get_image("common", "data/game/window_title");
        lock_image_ = SVResourceManager::instance().get_image("how_to_play", "data/interface/lock");
    }
    title_back_->set_image(title_image_.get());
    panel_->set_content(content_.get());
    background_->add_child(panel_.get());
    // The returned value is ignored on purpose: the gap arrives through the callback, which stores
    // it and lays the list out again. 5 is the default passed for the property.
    slots_holder_->get_int("slots_offset_y", 5, quill::properties::make_property_value_updater<int>([this](int gap) {
                               on_slots_offset_changed(gap);
                           }));
    // After this call the play button is updated only when calculate() handles a click, so its
    // first state has to be set here.
    update_play_button();
}

// The property holder goes first because its callback captures this and rebuilds the buttons; it
// must not outlive the list it works on.
ChampingsScreen::~ChampingsScreen() {
    slots_holder_.reset();
    high_scores_.reset();
    conditions_.reset();
    goal_.reset();
    buttons_.clear();
}

// Fills entries_ from the children of the first "champings" node under a "root" node, in document
// order, which fixes the index of each button. Entries are appended without clearing, so this is
// to be called once. If no such list is found, entries_ stays empty and the screen shows no
// buttons.
void ChampingsScreen::read_catalogue() {
    const quill::kestrel::xml::Document document(champings_document_path());
    for (const quill::kestrel::xml::NodePtr& root : document.roots) {
        if (!root || root->name != "root") continue;
        for (const quill::kestrel::xml::NodePtr& list : root->children) {
            if (!list || list->name != "champings") continue;
            for (const quill::kestrel::xml::NodePtr& child : list->children) {
                if (!child) continue;
                InfoChamping entry;
                entry.name = champing_text(*child, "champing_name");
                entry.hero_level = champing_number(*child, "hero_level");
                entry.helper_level = champing_number(*child, "robin_level");
                entry.location = champing_text(*child, "locations");
                entries_.push_back(entry);
            }
            return;
        }
    }
}

void ChampingsScreen::on_slots_offset_changed(int gap) {
    slot_gap_ = gap;
    rebuild_buttons();
}

// Makes a button for one entry but neither places it nor stores it; both are left to the caller.
// The index must be valid for entries_. The selected look is a different skin chosen at
// construction, so changing the look means making a new button.
std::shared_ptr<SVStringButton> ChampingsScreen::make_button(int index, bool selected) {
    const InfoChamping& entry = entries_[static_cast<std::size_t>(index)];
    const std::string skin = std::string(kSkinPath) + (selected ? "/champings_buttons_selected" : "/champings_buttons");
    auto button = std::make_shared<SVStringButton>(
        content_.get(), skin, kCommon, quill::kestrel::skin_text("root/champings/" + entry.name + "/@name"));
    // The lock is decided here, once per button. Its layout path is the same for both looks, so a
    // selected button keeps its lock in the layout of the plain one.
    if (!is_available(entry)) {
        const auto loader = boost::make_shared<SVUniversalSpotButton::SVImageLoader>();
        button->add_spot(quill::kestrel_game::gui::ImageButtonSpot::create(
                             lock_image_, lock_image_, lock_image_, lock_image_,
                             std::string(kSkinPath) + "/champings_buttons/lock_image", kCommon, loader),
                         0);
    }
    // The handler owns a copy of the entry, so it doesn't depend on a reference into entries_.
    const InfoChamping copy = entry;
    button->set_click_handler([this, copy, index] { on_champing_clicked(copy, index); });
    return button;
}

void ChampingsScreen::rebuild_buttons() {
    // The buttons were attached to content_ by raw pointer, so they are taken out of it before the
    // list gives up its ownership.
    for (const auto& button : buttons_) button->detach_from_parent();
    buttons_.clear();
    int y = 0;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        auto button = make_button(i, false);
        button->set_position({0, y});
        // The content grows to the bottom of the newest button, without the gap after it. With two
        // buttons 40 high and a gap of 5, the second sits at y 45 and the content ends at 85.
        content_->set_dimensions({button->dimensions().width, y + button->dimensions().height});
        y += button->dimensions().height + slot_gap_;
        buttons_.push_back(button);
    }
}

// Levels and opened locations may have changed while the screen was out of focus. Locks are fixed
// when a button is made, so the buttons are made again.
void ChampingsScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    rebuild_buttons();
}

bool ChampingsScreen::is_available(const InfoChamping& entry) const {
    const boost::shared_ptr<User> user = session_->user();
    if (!user) return false;
    // The user's levels are compared one higher than they are stored: an entry asking for hero
    // level 5 is met by a level() of 4. A missing attribute was read as 0 and so asks nothing of a
    // user with non-negative levels. All three conditions must hold.
    return user->level() + 1 >= entry.hero_level && user->helper_level() + 1 >= entry.helper_level &&
           user->location_opened(entry.location);
}

void ChampingsScreen::on_champing_clicked(const InfoChamping& entry, int index) {
    // The buttons aren't swapped here, because that would release the clicked button while its own
    // handler is still running. calculate() does it afterwards.
    pending_index_ = index;
    // A championship's document is read at most once a process.
    quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
    // goal_text() finds the document under the entry's name and gives no text without it, so it
    // has to be registered before calculate() handles the click.
    if (managers && !managers->find_manager(entry.name))
        managers->create_manager(entry.name, "xml/champings/" + entry.name + ".xml");
}

void ChampingsScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    // -1 means no click is waiting, so most of the work below runs once per click rather than on
    // each step.
    if (pending_index_ == -1) return;
    const int count = static_cast<int>(buttons_.size());
    // An index at or past the end is no button.
    if (pending_index_ >= count || pending_index_ < 0) {
        // With nothing selected, update_play_button() below disables the play button.
        selected_index_ = -1;
    } else if (pending_index_ != selected_index_) {
        // The new button takes over the old one's position, so the rest of the list needs no new
        // layout.
        auto replace = [this](int index, bool selected) {
            const std::shared_ptr<SVStringButton> old = buttons_[static_cast<std::size_t>(index)];
            auto button = make_button(index, selected);
            button->set_position(old->position());
            old->detach_from_parent();
            buttons_[static_cast<std::size_t>(index)] = button;
        };
        // The earlier selection gets its plain look back first, while selected_index_ still names
        // it. The range check skips this when nothing was selected.
        if (selected_index_ >= 0 && selected_index_ < count) replace(selected_index_, false);
        selected_index_ = pending_index_;
        replace(selected_index_, true);
        const InfoChamping& entry = entries_[static_cast<std::size_t>(selected_index_)];
        // Dropped for both cases: a locked entry shows no goal, and an available one may turn out
        // to have none. The score table and the conditions exclude each other, so each branch
        // drops what the other one made.
        goal_.reset();
        if (is_available(entry)) {
            conditions_.reset();
            high_scores_ = std::make_shared<HighScoresScreenControl>(
                *session_, std::string(kChampingMode) + "_" + entry.name, std::string(kSkinPath) + "/highscores");
            background_->add_child(high_scores_.get());
            std::u16string goal = goal_text(entry);
            // A cup won says so on its page, not by its table's medal alone.
            const boost::shared_ptr<User> user = session_->user();
            if (user && user->has_flag(entry.name + "_completed"))
                goal += quill::kestrel::skin_text("root/champing_screen/@won_text");
            // The won text alone is enough to show this control, even if goal_text() found no
            // tasks.
            if (!goal.empty()) {
                goal_ = std::make_shared<SVStaticTextMarkup>(background_.get(), std::string(kSkinPath) + "/goal_text",
                                                             kCommon);
                goal_->set_text(goal);
            }
        } else {
            high_scores_.reset();
            conditions_ = std::make_shared<SVStaticTextMarkup>(background_.get(),
                                                               std::string(kSkinPath) + "/block_text", kCommon);
            conditions_->set_text(conditions_text(entry));
        }
    }
    update_play_button();
    pending_index_ = -1;
}

// Builds the locked entry's page: an opening text, then one line per requirement, green if it is
// met and red if not. The tests mirror those in is_available(), so a change to one has to be made
// in both or the colours will contradict the lock.
std::u16string ChampingsScreen::conditions_text(const InfoChamping& entry) const {
    const boost::shared_ptr<User> user = session_->user();
    // Counted one higher than stored, as in is_available(): with a level() of 3 and a requirement
    // of 5 the text shows 4, in red. Without a user the current levels are 0 and the location
    // counts as closed.
    const int hero = user ? user->level() + 1 : 0;
    const int helper = user ? user->helper_level() + 1 : 0;
    const bool opened = user && user->location_opened(entry.location);
    static const std::u16string red_mark = u"#color=(FFFF0000)";
    static const std::u16string green_mark = u"#color=(FF00FF00)";
    static const std::u16string colour_end = u"#color=()";
    std::u16string text = quill::kestrel::skin_text("root/champing_screen/@locked_text");
    // A level requirement of 0 gets no line; the location line below is added regardless.
    if (entry.hero_level > 0)
        text += (hero < entry.hero_level ? red_mark : green_mark) +
                quill::kestrel::skin_text("root/champing_screen/@hero_text") + colour_end;
    if (entry.helper_level > 0)
        text += (helper < entry.helper_level ? red_mark : green_mark) +
                quill::kestrel::skin_text("root/champing_screen/@robin_text") + colour_end;
    text += (opened ? green_mark : red_mark) + quill::kestrel::skin_text("root/champing_screen/@location_text") +
            colour_end;
    // Placeholders are replaced once, after the pieces are joined, so a skin text may use any of
    // them in any piece.
    quill::kestrel::PlaceholderMap substitutions;
    add_number_substitution(substitutions, u"%hero_level%", entry.hero_level);
    add_number_substitution(substitutions, u"%current_hero_level%", hero);
    add_number_substitution(substitutions, u"%robin_level%", entry.helper_level);
    add_number_substitution(substitutions, u"%current_robin_level%", helper);
    substitutions[u"%location%"] = quill::kestrel::skin_text("root/global_map/@" + entry.location);
    quill::kestrel::replace_placeholders(text, substitutions);
    return text;
}

// Joins the titles of the championship's quest tasks into the goal text. The result is empty if
// the entry's document isn't registered or if no quest has a title to show.
std::u16string ChampingsScreen::goal_text(const InfoChamping& entry) {
    quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
    if (!managers || !managers->find_manager(entry.name)) return std::u16string();
    // The quests the championship's game starts in its location, as its towns read them.
    const std::string quests = "root/champings/" + entry.name + "/quests/" + entry.location + "/quests";
    quill::kestrel::KestrelPropertyHolder list(quests, entry.name);
    std::vector<std::string> names;
    split_semicolon_list(names, list.get_string("quests", "").c_str());
    quill::kestrel::Skin* texts = quill::kestrel::skin();
    std::u16string tasks;
    for (const std::string& quest : names) {
        // A quest whose tasks have no title asks nothing a player reads.
        const std::string key = quests + "/" + quest + "/tasks/@title";
        if (!texts || !texts->string_value_exists(key)) continue;
        const std::u16string title = texts->string_value(key);
        if (title.empty()) continue;
        // The line break goes before each title except the first, so none is left at the end.
        if (!tasks.empty()) tasks += u"\n";
        tasks += title;
    }
    // Returning here keeps the page from showing the goal's surrounding text with nothing in it.
    if (tasks.empty()) return tasks;
    std::u16string text = quill::kestrel::skin_text("root/champing_screen/@goal_text");
    quill::kestrel::PlaceholderMap substitutions;
    substitutions[u"%goal%"] = tasks;
    quill::kestrel::replace_placeholders(text, substitutions);
    return text;
}

void ChampingsScreen::update_play_button() {
    // The range is checked before entries_ is indexed, since the selection can be -1 and the
    // catalogue can be empty.
    const bool valid = selected_index_ >= 0 && selected_index_ < static_cast<int>(entries_.size());
    play_button_->set_enabled(valid && is_available(entries_[static_cast<std::size_t>(selected_index_)]));
}

void ChampingsScreen::play() {
    if (selected_index_ < 0 || selected_index_ >= static_cast<int>(entries_.size())) return;
    // The name is set before closing, because on_focus_lost() reads it to decide whether to start
    // a game.
    chosen_name_ = entries_[static_cast<std::size_t>(selected_index_)].name;
    close(true);
}

void ChampingsScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    // An empty name means the focus went for another reason than the play button, such as leaving
    // or being covered, and nothing is started.
    if (chosen_name_.empty()) return;
    // Taken before starting: a second release (covered, then popped) must not start it again.
    const std::string name = chosen_name_;
    chosen_name_.clear();
    session_->new_or_continue_championship(kChampingMode, name);
}

// The back button's handler calls this too, so both ways out act alike. Neither sets chosen_name_,
// so leaving this way picks no championship to start.
void ChampingsScreen::on_escape() { pop_self(*this); }

}  // namespace sun_vale

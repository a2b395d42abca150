// The select-quest screen.
#include "farm/screens/travel/select_quest_screen.h"

#include "farm/base/visuals/interface_utils.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;

// Offers several quests as a column of buttons inside a scrolling panel, with Cancel outside it. A
// press stores an index and starts the close; the quest itself is selected later, when focus is
// lost. Only paths are kept between those moments, and the town's quest manager turns the path
// back into a quest.
SelectQuestScreen::SelectQuestScreen(GuiHost& session, const std::vector<pq::PropertiesBaseQuest*>& quests,
                                     const std::string& location)
    : SVBasicScreen(*session.screen_system(), kPath, kName),
      background_(&control(), kPath),
      title_image_(&control(), "root/select_quest_screen/back_title", quill::kestrel::kLangPropertyManagerId),
      session_(&session),
      location_(location) {
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, "root/select_quest_screen/back_title/header_text",
                                                      "root/select_quest_screen/@title");
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    control().set_dimensions(session.app_size());
    quill::kestrel::KestrelPropertyHolder holder(kPath, quill::kestrel::kLangPropertyManagerId);
    const quill::kestrel::KestrelPropertyHolder::Point origin = holder.get_point("position_buttons", {0, 0});
    const int offset_y = holder.get_int("offset_y", 5);
    background_.add_child(&content_);
    utils::init_scrollable_panel(panel_);
    panel_layout_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        &panel_, "root/select_quest_screen/scroll_panel", std::string(quill::kestrel::kLangPropertyManagerId));
    int y = origin.y;
    int index = 0;
    for (const pq::PropertiesBaseQuest* quest : quests) {
        // Skipped before the index is used, so an index is the same place in quest_paths_ and
        // buttons_: with {A, null, B}, B gets index 1.
        if (!quest) continue;
        quest_paths_.push_back(quest->path());
        auto button = std::make_shared<SVStringButton>(&content_, "root/select_quest_screen/button",
                                                       quill::kestrel::kCommonPropertyManagerId,
                                                       caption_key(*quest, location), false, index, false);
        button->set_position({origin.x, y});
        // Buttons stack downwards. From y 10, with heights of 30 and a gap of 5, they start at 10,
        // 45 and 80.
        y += button->dimensions().height + offset_y;
        button->set_click_handler([this, index] { choose(index); });
        buttons_.push_back(button);
        ++index;
    }
    // Has to run before Cancel is appended, because it takes the width from the last quest button.
    // The height includes the gap after that button, 115 in the example of three above.
    if (!buttons_.empty()) content_.set_dimensions({buttons_.back()->dimensions().width + origin.x, y});
    auto cancel = std::make_shared<SVStringButton>(&control(), "root/select_quest_screen/cancel_button",
                                                   quill::kestrel::kCommonPropertyManagerId,
                                                   std::string("root/button/cancel/@label"));
    cancel->set_click_handler([this] { on_escape(); });
    // Cancel makes buttons_ one longer than quest_paths_.
    buttons_.push_back(cancel);
    panel_.set_content(&content_);
    background_.add_child(&panel_);
}

SelectQuestScreen::~SelectQuestScreen() {
    // The panel lets go of content_ and the buttons leave their parents before the members are
    // destroyed.
    panel_.set_content(nullptr);
    for (const auto& button : buttons_) button->detach_from_parent();
}

// Climbs to the top-level quest only when the quest has no title of its own. An untitled quest
// below "a", in location "x", gives "root/quests/x/a/@quest_header".
std::string SelectQuestScreen::caption_key(const pq::PropertiesBaseQuest& quest, const std::string& location) {
    const pq::PropertiesBaseQuest* titled = &quest;
    if (!quest.own_title())
        while (titled->parent()) titled = titled->parent();
    return "root/quests/" + location + "/" + titled->path() + "/@quest_header";
}

void SelectQuestScreen::choose(int index) {
    // Once a choice is made, further presses during the close cannot change it.
    if (closing_) return;
    chosen_ = index;
    closing_ = true;
    on_escape();
}

void SelectQuestScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    // Cancel leaves closing_ false, so losing focus that way selects nothing.
    if (closing_) apply_choice();
}

void SelectQuestScreen::apply_choice() {
    if (applied_ || chosen_ < 0 || chosen_ >= static_cast<int>(quest_paths_.size())) return;
    // Set before the lookup: select() cannot run twice, and a town or quest that is gone by now is
    // not tried again.
    applied_ = true;
    Game* game = session_->game();
    const boost::shared_ptr<Town> town = game ? game->find_town(location_) : boost::shared_ptr<Town>();
    if (!town || !town->quest_manager()) return;
    if (pq::PropertiesBaseQuest* quest = town->quest_manager()->quest_by_path(quest_paths_[chosen_])) quest->select();
}

}  // namespace sun_vale

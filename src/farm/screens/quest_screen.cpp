// The quest screen.
#include "farm/screens/quest_screen.h"

#include "farm/base/visuals/interface_utils.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/quest_screen_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/towns/quests_info.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Builds the quest window, brings its data up to date and shows the cards in a scrolling panel; OK
// and Escape both go through close(true). The constructor fills the column once, so the cards are
// built from the state at opening, and without a game the panel gets no content.
QuestScreen::QuestScreen(GuiHost* host, Game* game)
    : SVBasicScreen(*host->screen_system(), kPath, kName),
      background_(&control(), kPath),
      title_image_(&control(), "root/quest_screen/back_title", quill::kestrel::kLangPropertyManagerId),
      game_(game),
      host_(host) {
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, "root/quest_screen/title_text",
                                                      "root/quest/header/@text");
    if (game) column_ = std::make_unique<QuestScreenControl>(*game);
    ok_button_ =
        std::make_shared<SVStringButton>(nullptr, "root/quest_screen/ok", quill::kestrel::kCommonPropertyManagerId,
                                         std::string("root/button/ok/@label"));
    panel_layout_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        &panel_, "root/quest_screen/q_control", std::string(quill::kestrel::kLangPropertyManagerId));
    utils::init_scrollable_panel(panel_);
    control().set_dimensions(host->app_size());
    control().add_child(ok_button_.get());
    // Held in a member, since the title control is given only a raw pointer to the image.
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    if (game) {
        game->quests_info().set_has_new_quest(false);
        // The catalogue is refreshed before the column is rebuilt, so the cards come from current
        // entries. The same test of game created column_ above, so it is not null here.
        game->quests_info().refresh(*game);
        column_->rebuild();
        panel_.set_content(column_.get());
    }
    panel_.set_solid(true);
    ok_button_->set_click_handler([this] { close(true); });
    background_.add_child(&panel_);
}

QuestScreen::~QuestScreen() {
    // The panel was given a raw pointer to the column this screen owns, so it lets go first.
    panel_.set_content(nullptr);
    ok_button_->detach_from_parent();
}

void QuestScreen::on_escape() { close(true); }

}  // namespace sun_vale

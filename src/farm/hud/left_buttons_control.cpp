// The left button group.
#include "farm/hud/left_buttons_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/cursor_manager.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/towns/quests_info.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {
using quill::kestrel::kCommonPropertyManagerId;
using quill::kestrel::kLangPropertyManagerId;
}  // namespace

// Builds two spot buttons whose clicks go out through the panel. A menu click only sets the
// panel's request flag, which others poll, while a quest click clears the game's new-quest flag
// and has the panel open its quest screen. Each update reads that flag and can only switch the
// highlight on. Mouse positions over either button change the cursor. The panel is kept as a bare
// pointer, so it has to outlive this control.
LeftButtonsControl::LeftButtonsControl(ItemStatControl& panel)
    : Control(&panel, panel.name() + "/left_buttons_control", kLangPropertyManagerId), panel_(&panel) {
    holder_ = std::make_shared<quill::kestrel::ControlPropertyHolder>(this, name(), kLangPropertyManagerId);
    corner_ = SVResourceManager::instance().get_image("common", "data/a3dinterface/left_coner");
    corner_picture_ = std::make_unique<quill::kestrel::StaticImage>(this);
    if (corner_) corner_picture_->set_image(corner_.get());
    menu_button_ =
        std::make_shared<SVUniversalSpotButton>(this, name() + "/menu_button", kCommonPropertyManagerId, true);
    menu_button_->set_click_handler([this] { on_menu_click(); });
    quest_button_ =
        std::make_shared<SVUniversalSpotButton>(this, name() + "/quest_button", kCommonPropertyManagerId, true);
    quest_button_->set_click_handler([this] { on_quest_click(); });
    // The highlight is an extra animated spot on the quest button. It starts hidden, and on_update
    // shows it once the game reports a new quest.
    highlight_ =
        boost::make_shared<SVA3DButtonSpot>(name() + "/quest_button/spots/active_a3d", kCommonPropertyManagerId,
                                            boost::make_shared<SVUniversalSpotButton::SVA3dLoader>());
    quest_button_->add_spot(highlight_);
    highlight_->set_visible(false);
}

LeftButtonsControl::~LeftButtonsControl() = default;

void LeftButtonsControl::on_menu_click() { panel_->request_menu(); }

void LeftButtonsControl::on_quest_click() {
    highlight_->set_visible(false);
    // The flag has to go down together with the highlight: while it stays set, the next on_update
    // would light the highlight again.
    panel_->game().quests_info().set_has_new_quest(false);
    panel_->open_quest_screen();
}

void LeftButtonsControl::on_update(float /*seconds*/) {
    // Only a click on the quest button puts the highlight out again.
    if (panel_->game().quests_info().has_new_quest()) highlight_->set_visible(true);
}

quill::kestrel::VotingResult LeftButtonsControl::consumes_event(const quill::kestrel::events::Event& event) {
    // Votes for every position event wherever it points; the hit test is left to on_event.
    return dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult LeftButtonsControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event);
    if (!moved) return false;
    const Point& at = moved->position();
    // A point outside both buttons leaves the event unhandled and the cursor as it was. Over a
    // button the event counts as handled even when there is no cursor manager.
    if (!quest_button_->hit_test(at) && !menu_button_->hit_test(at)) return false;
    if (CursorManager* cursors = panel_->game().cursor_manager()) cursors->set_cursor(kSelectCursor);
    return true;
}

}  // namespace sun_vale

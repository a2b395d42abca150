// The level-up screen.
#include "farm/screens/level_up_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/level_up_control.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Builds the level-up frame and decides when it goes away. The content control hangs on the
// background, which hangs on the screen's control, so the parents are built first. From then on
// calculate polls the content's flags at each step, while Escape and Enter share one path that
// needs view-only content. Both routes also require that no close is under way and that this
// screen is on top; closing_, set as the hide effect is handed out, blocks a second close.
LevelUpScreen::LevelUpScreen(GuiHost* session, bool for_helper, bool closable_by_key)
    : SVBasicScreen(*session->screen_system(), "", "level_up_screen"),
      session_(session),
      background_(&control(), "root/level_up"),
      title_image_(&control(), "root/level_up/back_title", quill::kestrel::kLangPropertyManagerId),
      effect_(this, session->image_host(), 0.2f),
      for_helper_(for_helper) {
    level_up_control_ = std::make_shared<LevelUpControl>(session, for_helper, closable_by_key, &background_, this);
    control().set_dimensions(session->app_size());
    if (SVResourceManager::has_instance()) {
        title_picture_ = SVResourceManager::instance().get_image("common", "data/game/window_title");
        title_image_.set_image(title_picture_.get());
    }
    title_text_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, "root/level_up/title_text",
                                                           "root/level_up/header/@text");
}

LevelUpScreen::~LevelUpScreen() {
    // Both members are declared before their parents, background_ and title_image_, so default
    // destruction would free the parents first and leave these children with dangling ones.
    level_up_control_.reset();
    title_text_.reset();
}

quill::kestrel::ScreenEffect* LevelUpScreen::create_hide_effect() {
    effect_.set_reverse(true);
    closing_ = true;
    return &effect_;
}

void LevelUpScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    update_town_quests(session_->game());
}

bool LevelUpScreen::on_top() const { return is_top_screen(*this); }

void LevelUpScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if ((level_up_control_->is_done() || level_up_control_->is_ok_pressed()) && !closing_ && on_top()) close(true);
}

void LevelUpScreen::close_by_key() {
    if (level_up_control_->is_view_only() && !closing_ && on_top()) close(true);
}

void LevelUpScreen::on_escape() { close_by_key(); }

void LevelUpScreen::on_enter() { close_by_key(); }

}  // namespace sun_vale

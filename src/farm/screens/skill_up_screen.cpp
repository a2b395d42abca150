// The skill-up screen.
#include "farm/screens/skill_up_screen.h"

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/draw_stars_control.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Builds one button per skill that can still rise, lets the player pick one and raises it on OK.
// The constructor copies the player's skill levels into skills_ and makes the buttons from that
// copy, and lay_out_buttons then places them in the frame. A click runs on_skill_clicked, which
// swaps the two texts and gives OK a handler holding the skill's name. OK then runs on_ok, which
// looks that name up in skills_, raises the skill, counts the level and closes the screen.
constexpr char kSkillUpPath[] = "root/skill_up_screen";

}  // namespace

// The host must not be null, since its screen system, image host and window size are read here.
// The game may be null: then there is no player, skills_ stays empty and no button is made.
SkillUpScreen::SkillUpScreen(GuiHost* host, Game* game, bool for_helper)
    : SVBasicScreen(*host->screen_system(), kSkillUpPath, "skill_up_screen"),
      ok_button_(&control(), std::string(kSkillUpPath) + "/ok", quill::kestrel::kCommonPropertyManagerId,
                 std::string("root/button/ok/@label")),
      game_(game),
      host_(host),
      for_helper_(for_helper),
      effect_(this, host->image_host(), 0.2f),
      frame_(control(), kSkillUpPath) {
    control().set_dimensions(host->app_size());
    const boost::shared_ptr<User> player = game ? game->user() : boost::shared_ptr<User>();
    if (player) player->skills().levels_info(skills_);
    for (const auto& [name, info] : skills_) {
        const bool helper_skill = name.find("helper") != std::string::npos;
        // A skill at its last rank is left out: level 3 of 3 gives no button, level 2 of 3 does.
        // The same test drops hero skills on the helper's screen and the reverse.
        if (helper_skill != for_helper || info.level >= info.level_count) continue;
        SkillButton entry;
        entry.skill = name;
        entry.button = std::make_shared<SVUniversalSpotButton>(&frame_.button_control(),
                                                               std::string(kSkillUpPath) + "/button_control/button",
                                                               quill::kestrel::kCommonPropertyManagerId, true);
        entry.icon = std::make_shared<quill::kestrel::StaticImage>(entry.button.get());
        entry.icon_image = common_image("data/game/level_up/" + name);
        entry.icon->set_image(entry.icon_image.get());
        const auto size = entry.button->dimensions();
        const auto icon = entry.icon->dimensions();
        // Centres the icon by halving both sizes: a button 100 wide with an icon 40 wide puts it
        // at x = 50 - 20 = 30.
        entry.icon->set_position({size.width / 2 - icon.width / 2, size.height / 2 - icon.height / 2});
        entry.stars = std::make_shared<DrawStarsControl>(static_cast<std::uint32_t>(info.level_count),
                                                         static_cast<std::uint32_t>(info.level));
        entry.button->add_child(entry.stars.get());
        // The handler holds a plain pointer, because a shared one stored inside the button's own
        // handler would keep the button alive for good. The pointer stays valid when the entry
        // moves into the vector, as only the shared pointers move.
        SVUniversalSpotButton* button = entry.button.get();
        // A structured binding cannot be captured in C++17: the lambda takes a copy of the name.
        entry.button->set_click_handler([this, skill = name, button] { on_skill_clicked(skill, button); });
        skill_buttons_.push_back(std::move(entry));
    }
    lay_out_buttons();
    // The caller offers the screen only with a skill to raise; without one nothing is chosen.
    if (!skill_buttons_.empty()) {
        // The remainder keeps the index in range: a random 7 with three buttons picks 7 % 3 = 1.
        // The check above also prevents a division by zero.
        const std::size_t chosen = static_cast<std::size_t>(platform::rand()) % skill_buttons_.size();
        skill_buttons_[chosen].button->set_selected(true);
    }
    control().add_child(&ok_button_);
    control().add_child(&frame_.button_control());
    ok_button_.set_enabled(true);
    frame_.show_avatar(for_helper);
}

// The texts and buttons were built on the root control and the frame's button control, so they are
// released while both still exist.
SkillUpScreen::~SkillUpScreen() {
    description_text_.reset();
    name_text_.reset();
    skill_buttons_.clear();
}

// Places one to three buttons by the width of the frame's button control. In an area 600 wide with
// buttons 100 wide, a single one sits at x = 250 and the last of two or three at x = 500. The
// first of two or three, and any other number of buttons, keep the positions they already have.
void SkillUpScreen::lay_out_buttons() {
    const int area = frame_.button_control().dimensions().width;
    const auto width_of = [](const SkillButton& entry) { return entry.button->dimensions().width; };
    switch (skill_buttons_.size()) {
    case 1:
        skill_buttons_[0].button->set_position({(area - width_of(skill_buttons_[0])) / 2, frame_.y_offset()});
        break;
    case 2: skill_buttons_[1].button->set_position({area - width_of(skill_buttons_[1]), 0}); break;
    case 3:
        skill_buttons_[1].button->set_position({(area - width_of(skill_buttons_[1])) / 2, frame_.y_offset()});
        skill_buttons_[2].button->set_position({area - width_of(skill_buttons_[2]), 0});
        break;
    default: break;
    }
}

quill::kestrel::ScreenEffect* SkillUpScreen::create_hide_effect() {
    // Showing and hiding share this one effect object, and it stays reversed after this call.
    effect_.set_reverse(true);
    return &effect_;
}

void SkillUpScreen::on_skill_clicked(const std::string& skill, SVUniversalSpotButton* button) {
    for (const SkillButton& entry : skill_buttons_) entry.button->set_checked(false);
    description_text_ = std::make_shared<StaticTextSpotPropFarm>(&control(), std::string(kSkillUpPath) + "/description",
                                                                 "root/level_desc/@" + skill);
    name_text_ = std::make_shared<StaticTextSpotPropFarm>(&control(), std::string(kSkillUpPath) + "/name_text",
                                                          "root/level_titles/@" + skill);
    // The name is captured by value, so OK keeps the skill after the click has returned. Each
    // click replaces the handler, so OK raises the skill clicked last.
    ok_button_.set_click_handler([this, skill] { on_ok(skill); });
    if (button) button->set_checked(true);
}

void SkillUpScreen::on_ok(const std::string& skill) {
    const boost::shared_ptr<User> player = game_ ? game_->user() : boost::shared_ptr<User>();
    const auto found = skills_.find(skill);
    if (player && found != skills_.end()) player->skills().level_up(found->second);
    // The level is counted even when the player or the skill was not found above.
    if (game_) for_helper_ ? game_->raise_helper_level() : game_->raise_level();
    // If another screen is on top by now, this one is not closed from here.
    if (is_top_screen(*this)) close(true);
}

void SkillUpScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    update_town_quests(game_);
    frame_.play_sound_once(*this, "data/sounds/skills_screen");
}

void SkillUpScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    // OK is enabled again on each step, so a disabled state set elsewhere lasts no longer than
    // until the next one.
    ok_button_.set_enabled(true);
}

}  // namespace sun_vale

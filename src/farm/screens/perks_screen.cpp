// The perks screen.
#include "farm/screens/perks_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/screens/draw_stars_control.h"
#include "farm/screens/farm_screen_system.h"
#include "game_base/gui/image_button_spot.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/placeholders.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// Offers a few random perks and raises the one the player confirms. The constructor filters the
// player's perks through candidates, draws from that pool and builds a button with stars for each
// draw. A click runs select_perk, which rebuilds the two texts and points OK at that perk; OK then
// runs take_perk, which raises the level and closes the screen. When a layout editor is present,
// its key events come back through a listener that sets the texts' keys again.
constexpr char kPerksPath[] = "root/perks_screen";

// Sets the texts' keys again after the layout editor changed them.
class PerksPropEventListener : public quill::kestrel::KestrelVisualHoldersEventListener {
public:
    explicit PerksPropEventListener(std::weak_ptr<PerksScreen*> screen) : screen_(std::move(screen)) {}
    void on_key_down(quill::kestrel::RectanglePropertyHolderBase* /*holder*/, int /*key*/) override { refresh(); }
    void on_key_char(quill::kestrel::RectanglePropertyHolderBase* /*holder*/, char16_t /*character*/) override {
        refresh();
    }

private:
    void refresh() {
        // The shared object is just a pointer to the screen, so holding the lock does not keep the
        // screen itself alive; an empty lock means its destructor has begun.
        const std::shared_ptr<PerksScreen*> screen = screen_.lock();
        if (!screen) return;
        (*screen)->select_texts_again();
    }
    std::weak_ptr<PerksScreen*> screen_;
};

// Without a skin the text is empty instead of a failure. Placeholders are filled in after the
// lookup, as they stand inside the looked-up string.
std::u16string perk_text(const std::string& key, const quill::kestrel::PlaceholderMap& placeholders) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    std::u16string text = skin ? skin->string_value(key) : std::u16string();
    quill::kestrel::replace_placeholders(text, placeholders);
    return text;
}

}  // namespace

// Works in two passes, because the number of perks taken must be known before any can be refused.
// Just the asked kind counts, and a perk is taken from level 1 up. With a limit of 5 and five
// taken, a level 0 perk is left out, while a level 1 perk that can still rise stays in. Without a
// player the list is empty.
std::vector<PerksScreen::PerkPtr> PerksScreen::candidates(Game& game, bool for_helper) {
    std::vector<PerkPtr> found;
    const boost::shared_ptr<User> player = game.user();
    if (!player) return found;
    std::int32_t taken = 0;
    for (const auto& perk : player->perks())
        if (perk && perk->is_helper_perk() == for_helper && perk->level() > 0) ++taken;
    const bool full = taken >= Game::max_perks_of_kind();
    for (const auto& perk : player->perks()) {
        if (!perk || perk->is_helper_perk() != for_helper || !perk->can_level_up()) continue;
        if (full && perk->level() < 1) continue;
        found.push_back(perk);
    }
    return found;
}

PerksScreen::PerksScreen(GuiHost* host, Game* game, bool for_helper)
    : SVBasicScreen(*host->screen_system(), kPerksPath, "perks_screen"),
      ok_button_(&control(), std::string(kPerksPath) + "/ok", quill::kestrel::kCommonPropertyManagerId,
                 std::string("root/button/ok/@label")),
      game_(game),
      host_(host),
      effect_(this, host->image_host(), 0.2f),
      frame_(control(), kPerksPath),
      alive_(std::make_shared<PerksScreen*>(this)) {
    control().set_dimensions(host->app_size());
    std::vector<PerkPtr> pool = game ? candidates(*game, for_helper) : std::vector<PerkPtr>();
    // Draws without replacement, so no entry of the pool is offered twice. A pool of 5 gives 3
    // perks and leaves 2; a pool of 2 gives both and ends the loop, which also keeps the modulo
    // from dividing by zero. A null game starts with an empty pool and offers nothing.
    while (offered_.size() < kOffered && !pool.empty()) {
        const std::size_t at = static_cast<std::size_t>(platform::rand()) % pool.size();
        offered_.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    star_image_ = common_image(DrawStarsControl::kStarImage);
    const std::string button_path = std::string(kPerksPath) + "/button_control/button";
    const auto image_loader = boost::make_shared<SVUniversalSpotButton::SVImageLoader>();
    for (const PerkPtr& perk : offered_) {
        PerkButton entry;
        entry.button = std::make_shared<SVUniversalSpotButton>(&frame_.button_control(), button_path,
                                                               quill::kestrel::kCommonPropertyManagerId);
        const ImageHandle icon = common_image(perk->image_path());
        icons_.push_back(icon);
        const auto spot = quill::kestrel_game::gui::ImageButtonSpot::create(
            icon, icon, icon, icon, button_path + "/spots/icon_image_spot", quill::kestrel::kCommonPropertyManagerId,
            image_loader);
        entry.button->add_spot(spot);
        entry.button->add_checked_spot(spot);
        entry.button->set_sound("data/sounds/perks/perk_button_%state%");
        // The handler captures a raw pointer: a shared one stored inside the button's own handler
        // would be a reference cycle, and the button would not be freed. The perk is captured as a
        // shared pointer and stays valid as long as the handler.
        SVUniversalSpotButton* button = entry.button.get();
        entry.button->set_click_handler([this, perk, button] { select_perk(perk, button); });
        // Counts to the level the perk would reach: at level 1 it makes rang_star_1 and
        // rang_star_2, at level 0 just the first.
        for (std::int32_t i = 1; i <= perk->level() + 1; ++i) {
            auto star = std::make_shared<quill::kestrel::StaticImage>(entry.button.get(),
                                                                      button_path + "/rang_star_" + std::to_string(i),
                                                                      quill::kestrel::kLangPropertyManagerId);
            star->set_image(star_image_.get());
            entry.stars.push_back(star);
        }
        perk_buttons_.push_back(std::move(entry));
    }
    lay_out_buttons();
    if (!perk_buttons_.empty()) {
        const std::size_t chosen = static_cast<std::size_t>(platform::rand()) % perk_buttons_.size();
        perk_buttons_[chosen].button->set_selected(true);
    }
    control().add_child(&ok_button_);
    control().add_child(&frame_.button_control());
    ok_button_.set_enabled(true);
    frame_.show_avatar(for_helper);
}

PerksScreen::~PerksScreen() {
    // Goes first, so an editor event arriving from here on finds an expired pointer instead of a
    // half-destroyed screen.
    alive_.reset();
    description_text_.reset();
    name_text_.reset();
    // The buttons are children of the control in frame_, which is declared after them and would
    // otherwise be destroyed before them.
    perk_buttons_.clear();
}

// Places what the layout alone cannot, by count. With an area 600 wide and buttons 100 wide, a
// single button goes to x = 250. Of two, the first keeps its layout position and the second goes
// to x = 500. Of three, the first is centred, the second keeps its position and the third goes to
// x = 500. Zero buttons match neither test, so nothing is indexed.
void PerksScreen::lay_out_buttons() {
    const int area = frame_.button_control().dimensions().width;
    const auto width_of = [](const PerkButton& entry) { return entry.button->dimensions().width; };
    const std::size_t count = perk_buttons_.size();
    if (count == 1 || count == 3)
        perk_buttons_[0].button->set_position({(area - width_of(perk_buttons_[0])) / 2, frame_.y_offset()});
    if (count == 2 || count == 3)
        perk_buttons_[count - 1].button->set_position({area - width_of(perk_buttons_[count - 1]), 0});
}

quill::kestrel::ScreenEffect* PerksScreen::create_hide_effect() {
    effect_.set_reverse(true);
    return &effect_;
}

// May run many times before OK: each call unchecks the whole row, replaces both texts and sets
// OK's handler anew, so OK raises the perk selected last. A null button is accepted and leaves the
// row unchecked.
void PerksScreen::select_perk(const PerkPtr& perk, SVUniversalSpotButton* button) {
    for (const PerkButton& entry : perk_buttons_) entry.button->set_checked(false);
    quill::kestrel::PlaceholderMap placeholders;
    perk->fill_substitutions(placeholders, true, true);
    description_text_ =
        std::make_shared<StaticTextSpotPropFarm>(&control(), std::string(kPerksPath) + "/description", "");
    description_text_->set_text(perk_text(perk->desc_text_key(true), placeholders));
    name_text_ = std::make_shared<StaticTextSpotPropFarm>(&control(), std::string(kPerksPath) + "/name_text", "");
    name_text_->set_text(perk_text(perk->name_text_key(), placeholders));
    ok_button_.set_click_handler([this, perk] { take_perk(perk); });
    if (button) button->set_checked(true);
    // The keys are stored just for the editor's refresh; in normal play there is no editor and
    // they stay empty.
    if (quill::kestrel::VisualHoldersRegistry* editor = quill::kestrel::visual_holders_manager()) {
        name_key_ = perk->name_text_key();
        description_key_ = perk->desc_text_key(true);
        // The old texts' holders left the editor with them; only the new ones are listened to.
        for (StaticTextSpotPropFarm* text : {description_text_.get(), name_text_.get()})
            editor->add_event_listener(text->spot_prop().spot_holder(),
                                       std::make_shared<PerksPropEventListener>(alive_));
    }
}

// Both texts are null until a perk has been selected, hence the checks.
void PerksScreen::select_texts_again() {
    if (description_text_) description_text_->set_text_key(description_key_);
    if (name_text_) name_text_->set_text_key(name_key_);
}

// A null perk raises nothing, but the screen still closes if it is on top.
void PerksScreen::take_perk(const PerkPtr& perk) {
    if (perk) perk->level_up();
    if (is_top_screen(*this)) close(true);
}

void PerksScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    update_town_quests(game_);
    frame_.play_sound_once(*this, "data/sounds/perks_screen");
}

void PerksScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    ok_button_.set_enabled(true);
}

}  // namespace sun_vale

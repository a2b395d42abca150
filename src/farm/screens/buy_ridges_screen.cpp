// The ridge purchase screen.
#include "farm/screens/buy_ridges_screen.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/shop/ridges_shop_item.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Sells one ridge from the nodes of a shop entry, which the screen holds by plain pointer and
// which must therefore outlive it. A cursor move stores the point and updates the highlights, and
// a click tests that stored point instead of taking one of its own. A hit is priced, charged to
// the game and handed to the current farm. Escape, Cancel and a completed purchase end in the same
// pop of the screen, and the shared closing_ flag keeps it to one.
BuyRidgesScreen::BuyRidgesScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path,
                                 RidgesShopItem& entry)
    : BasicScreen(system, skin_path), entry_(&entry), cursor_(0, 0) {
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost())
        control().set_dimensions(quill::kestrel::Control::Dimensions(host->GetAppWidth(), host->GetAppHeight()));
    // Over the dimmed field nothing else tells the player what this is or how to leave it.
    const std::string hint_path = std::string(kPath) + "/hint";
    hint_ = std::make_unique<quill::kestrel::Control>(&control(), hint_path, quill::kestrel::kCommonPropertyManagerId);
    hint_back_ = std::make_unique<ScreenBackGroundControl>(hint_.get(), hint_path);
    hint_words_ = std::make_unique<StaticTextSpotPropFarm>(hint_.get(), hint_path + "/text", std::string());
    hint_words_->set_text(hint_text());
    cancel_ = std::make_shared<SVStringButton>(&control(), std::string(kPath) + "/cancel",
                                               quill::kestrel::kCommonPropertyManagerId,
                                               std::string("root/button/cancel/@label"));
    cancel_->set_click_handler([this] { on_escape(); });
}

BuyRidgesScreen::~BuyRidgesScreen() = default;

std::u16string BuyRidgesScreen::hint_text() const {
    const std::string& location = entry_->game().current_location();
    return quill::kestrel::skin_text(std::string(kPath) + "/@hint",
                                     {{u"%price%", delimiter_int(entry_->price())},
                                      {u"%money%", quill::kestrel::skin_text("root/" + location + "/money/@text")}});
}

// The session and its screen system are both needed; if either is null the result is empty and
// nothing is pushed. The system receives a plain pointer, so the returned pointer is what keeps
// the screen alive while it is shown.
std::shared_ptr<BuyRidgesScreen> BuyRidgesScreen::push(RidgesShopItem& entry) {
    GuiHost* session = entry.game().session();
    GuiHost* host = session;
    quill::kestrel::ScreenSystem* system = host ? host->screen_system() : nullptr;
    if (!system) return std::shared_ptr<BuyRidgesScreen>();
    auto screen = std::make_shared<BuyRidgesScreen>(*system, std::string(), entry);
    system->push_modal_screen(screen.get());
    return screen;
}

// The flag goes up before the pop, so Escape and Cancel arriving together, or either one after a
// purchase, ask for a single pop.
void BuyRidgesScreen::on_escape() {
    if (closing_) return;
    closing_ = true;
    screen_system().pop_screen();
}

void BuyRidgesScreen::on_cursor_move(int x, int y) {
    cursor_ = Point(x, y);
    // The entry's frame step animates the ridges; here they only follow the cursor.
    for (const RidgesShopItem::NodePtr& node : entry_->nodes()) {
        if (node->bought()) continue;
        if (node->contains(cursor_)) node->set_highlighted();
        else node->clear_highlighted();
    }
}

void BuyRidgesScreen::on_click() {
    if (closing_) return;
    RidgesShopItem::NodePtr hit;
    // The first match in node order wins. Where ridges overlap, several can be highlighted at once
    // but only this one is sold.
    for (const RidgesShopItem::NodePtr& node : entry_->nodes()) {
        if (!node->bought() && node->contains(cursor_)) {
            hit = node;
            break;
        }
    }
    if (!hit) return;
    Game& game = entry_->game();
    float cost = static_cast<float>(hit->value());
    // The chance is a fraction from 0 to 1: at 0.25, draws below 0.25 win the discount. Without
    // bonuses no draw is made.
    const bool cheap =
        game.bonuses() && game.bonuses()->percent_chance_buy_items_cheap > quill::kestrel::random_float(0.0f, 1.0f);
    if (cheap) cost *= 0.5f;
    // Adding 0.5 before the cut rounds to the nearest whole: a ridge of 25 at half price is 12.5
    // and costs 13. The discount comes before the money check, so 20 in hand is enough for it.
    const std::int32_t paid = static_cast<std::int32_t>(cost + 0.5f);
    // The money may have changed since the shop compared it with the price.
    if (game.money() < paid) {
        game.events().no_money(last_mouse_point());
        return;
    }
    if (cheap) game.events().perk_cheap_purchase(last_mouse_point());
    // The effect needs the balance from before the charge, so this must precede change_money;
    // show_change then gets the balance after it.
    game.money_change_effect().set_previous(game.money());
    game.change_money(-paid);
    game.money_change_effect().show_change(game.money(), true, hit->anchor_point());
    if (const boost::shared_ptr<Farm> farm = game.current_farm()) farm->install_ridge(hit->ridge_ptr());
    closing_ = true;
    screen_system().pop_screen();
}

void BuyRidgesScreen::draw(Brio::Graphics& g) {
    for (const RidgesShopItem::NodePtr& node : entry_->nodes()) {
        if (!node->bought()) node->draw_for_sale(g);
    }
}

}  // namespace sun_vale

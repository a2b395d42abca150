// The money holder.
#include "farm/hud/money_holder_control.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/image_spot_prop.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Keeps a copy of the amount and location last shown and compares them with the game at each
// update, so the text and the picture are renewed only on a change. Drawing lays down the
// background, then the amount, then the location's picture. A separate blinker, restarted by
// blink(), decides at each draw whether the amount takes its own colour or the warning one.
constexpr char kMoneyGroup[] = "common";

std::string money_path(const quill::kestrel::Control* parent) {
    return (parent ? parent->name() : std::string()) + "/money_holder";
}

std::string picture_name(const std::string& location) { return "data/interface/money/" + location; }

}  // namespace

MoneyHolderControl::MoneyHolderControl(quill::kestrel::Control* parent, Game& game, const std::string& folder)
    : Control(parent, money_path(parent), quill::kestrel::kLangPropertyManagerId),
      blinker_(std::make_unique<BlinkControl>(BlinkControl::kNotEnoughMoneyPath)),
      game_(&game),
      path_(money_path(parent)) {
    const std::string location = game.current_location();
    picture_ = std::make_unique<ImageSpotProp>(this, path_ + "/" + location + "/money_image", kMoneyGroup);
    init_farm_text_spot(amount_, this, path_ + "/money_count", std::string(), quill::kestrel::kLangPropertyManagerId);
    holder_ =
        std::make_unique<quill::kestrel::ControlPropertyHolder>(this, path_, quill::kestrel::kLangPropertyManagerId);
    // The blinker joins the children but stays owned by blinker_, so the destructor has to detach
    // it itself.
    add_child(blinker_.get());
    background_ = SVResourceManager::instance().get_image(kMoneyGroup, "data/interface/" + folder + "/money_holder");
    if (background_) holder_->set_dimensions({background_->GetWidth(), background_->GetHeight()});
    // No location has been shown yet, so this call keeps the picture made above and only sets its
    // image. The image fetched next serves just to give the picture its size.
    load_location_picture(location);
    if (const ImageHandle image = SVResourceManager::instance().get_image(kMoneyGroup, picture_name(location)))
        picture_->set_dimensions({image->GetWidth(), image->GetHeight()});
    // The member's initial red is passed as the default for a node without "color_blink".
    blink_color_ = holder_->get_color("color_blink", blink_color_);
}

MoneyHolderControl::~MoneyHolderControl() {
    // Members are destroyed before the Control base, so the blinker leaves the child list first;
    // otherwise the base would still list a destroyed child.
    blinker_->detach_from_parent();
    destroy_farm_text_spot(amount_);
}

void MoneyHolderControl::blink() { blinker_->restart(); }

std::u16string MoneyHolderControl::amount_text() const {
    return amount_ && amount_->text_spot() ? amount_->text_spot()->text() : std::u16string();
}

void MoneyHolderControl::load_location_picture(const std::string& location) {
    // Each location's picture sits at its own node; a missing picture leaves the spot empty.
    if (location != shown_location_ && !shown_location_.empty())
        picture_ = std::make_unique<ImageSpotProp>(this, path_ + "/" + location + "/money_image", kMoneyGroup);
    picture_->set_image(picture_name(location));
    shown_location_ = location;
}

void MoneyHolderControl::on_update(float /*seconds*/) {
    const std::int32_t money = game_->shown_money();
    // The stored amount starts at -1, so a purse of 0 also gets its text at the first update.
    if (money != shown_amount_) {
        shown_amount_ = money;
        if (amount_ && amount_->text_spot()) amount_->text_spot()->set_text(delimiter_int(money));
    }
    if (game_->current_location() != shown_location_) load_location_picture(game_->current_location());
}

void MoneyHolderControl::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
    if (amount_ && amount_->text_spot()) {
        quill::kestrel::TextSpot& text = *amount_->text_spot();
        if (blinker_->is_steady()) {
            text.draw(g);
        } else {
            // The warning colour is lent for one draw and the text's own colour put back, so the
            // next steady draw shows it unchanged.
            const Brio::Color own = text.color();
            text.set_color(blink_color_);
            text.draw(g);
            text.set_color(own);
        }
    }
    picture_->spot()->draw(g);
}

}  // namespace sun_vale

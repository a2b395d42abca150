// The buy-water screen.
#include "farm/screens/buy_water_screen.h"

#include "farm/field/farm.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "kestrel/gui/screens/screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

std::u16string buy_water_label(const std::string& key) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value(key) : std::u16string();
}

}  // namespace

BuyWaterScreen::BuyWaterScreen(quill::kestrel::ScreenSystem& system, Game& game, std::function<void()> done)
    : SVBasicScreen(system, "root/controls/buy_water", "buy_water_screen"),
      game_(&game),
      done_(std::move(done)),
      buy_button_(&control(), "root/controls/buy_water/buy", quill::kestrel::kCommonPropertyManagerId,
                  buy_water_label("root/button/buy/@label"), false, -1, false),
      close_button_(&control(), "root/controls/buy_water/close", quill::kestrel::kCommonPropertyManagerId,
                    buy_water_label("root/button/cancel/@label"), false, -1, false) {
    buy_button_.set_click_handler([this] { buy_one(); });
    close_button_.set_click_handler([this] { close(); });
}

BuyWaterScreen::~BuyWaterScreen() = default;

bool BuyWaterScreen::buy_one() {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    if (!farm || Water().storage_full(*game_) || game_->has_mark("cant_buy_water")) return false;
    const std::int32_t price = water_unit_price(*game_);
    if (game_->money() < price) return false;
    const auto water = game_->item_creator().create_item("water");
    if (!water) return false;
    game_->add_to_inventory(water);
    game_->change_money(-price);
    farm->water_storage().update_progress();
    return true;
}

void BuyWaterScreen::close() {
    if (closed_) return;
    closed_ = true;
    if (done_) done_();
    screen_system().pop_screen();
}

}  // namespace sun_vale

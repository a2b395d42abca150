// The buy-plant screen.
#include "farm/screens/buy_vegetation_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/visuals/interface_utils.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/button_spot_loaders.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/image_spot_prop.h"
#include "farm/hud/sv_text_button_spot.h"
#include "farm/pests/skills.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/sell_vegetation_screen.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Sells one plant for the ridge that is selected in the game. The constructor builds a plant and a
// list button for each name in the farm's set, keyed by the same index in two maps. Clicks on the
// list only record the selected index; the frame step then brings the buy button, texts, picture
// and list looks into line with it. A purchase reads the selected ridge, checks the money, charges
// it, plants and closes. The host must not be null, while a null game leaves an empty list and a
// disabled buy button.
constexpr char kBuyPath[] = "root/vegetaion_buy_screen";
constexpr char kBuyButtonsPath[] = "root/vegetaion_buy_screen/buy_buttons_panel/buttons";

// The part must start with its own slash: "/price" gives "root/vegetaion_buy_screen/price".
std::string buy_path(const char* part) { return std::string(kBuyPath) + part; }

}  // namespace

BuyVegetationScreen::BuyVegetationScreen(GuiHost* host, Game* game, const FromPointPushScreenEffect::Point& from)
    : SVBasicScreen(*host->screen_system(), kBuyPath, "vegetaion_buy_screen"),
      background_(&control(), kBuyPath),
      title_image_(&control(), buy_path("/back_title"), quill::kestrel::kLangPropertyManagerId),
      game_(game),
      host_(host),
      back_image_(&background_, buy_path("/back_image"), quill::kestrel::kLangPropertyManagerId),
      plant_image_(&background_, buy_path("/veg_image"), quill::kestrel::kLangPropertyManagerId),
      foreground_image_(&background_, buy_path("/foreground_image"), quill::kestrel::kLangPropertyManagerId),
      effect_(this, host->image_host(), from, FromPointPushScreenEffect::Point(0, 0), 0.25f),
      money_blink_(BlinkControl::kNotEnoughMoneyPath) {
    set_shade_alpha(0.0f);
    utils::init_scrollable_panel(list_panel_);
    control().set_dimensions(host->app_size());
    // The image controls are given plain pointers, so the handles stay in images_ for as long as
    // the screen lives. Slot 3 is left for the selected plant's picture.
    images_[0] = common_image("data/game/window_title");
    images_[1] = common_image("data/game/buy_vegetation/f_buy_veg");
    images_[2] = common_image("data/game/buy_vegetation/b_buy_veg");
    title_image_.set_image(images_[0].get());
    foreground_image_.set_image(images_[1].get());
    back_image_.set_image(images_[2].get());
    header_text_ =
        std::make_shared<StaticTextSpotPropFarm>(&title_image_, buy_path("/header_text"), buy_path("/header/@text"));
    price_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, buy_path("/price"), "");
    description_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, buy_path("/veg_opisanie"), "");
    name_text_ = std::make_shared<StaticTextSpotPropFarm>(&background_, buy_path("/veg_name"), "");
    // The button has to exist before update_buy_button runs below, which uses it unchecked and
    // swaps in the no-money look if the first plant is too dear.
    make_buy_button(false);
    cancel_button_ = std::make_shared<SVStringButton>(&control(), buy_path("/cancel_button"),
                                                      quill::kestrel::kCommonPropertyManagerId,
                                                      std::string("root/button/cancel_buy_vegetation/@label"));
    cancel_button_->set_click_handler([this] { cancel(); });
    quill::kestrel::PropertyControlHolder panel_layout(&list_panel_, buy_path("/buy_buttons_panel"),
                                                       std::string(quill::kestrel::kCommonPropertyManagerId));
    y_offset_ = panel_layout.get_int("y_offset", 0);
    background_.add_child(&list_panel_);

    Farm* farm = game ? game->current_farm().get() : nullptr;
    int y = 0;
    int index = 0;
    if (farm) {
        for (const std::string& name : farm->buy_vegetation_set()) {
            auto plant = boost::make_shared<Vegetation>();
            plant->init(name, game->current_location());
            plant->create_functions();
            // The plant goes into the map before its button is made, because make_plant_button
            // looks up the caption and the price there.
            plants_[index] = plant;
            PlantButton button = make_plant_button(index, false, {0, y});
            // The gap is added after each button, but the content ends at the last button's lower
            // edge. With buttons 40 high and an offset of 5 they start at 0, 45 and 90, and the
            // content is 130 high.
            y += button->dimensions().height + y_offset_;
            panel_content_.set_dimensions(
                {list_panel_.dimensions().width, button->position().y + button->dimensions().height});
            plant_buttons_[index] = button;
            ++index;
        }
    }
    list_panel_.set_content(&panel_content_);
    if (!plant_buttons_.empty()) {
        selected_index_ = 0;
        update_selection();
    }
    update_buy_button();
    set_without_fade(true);
    control().add_child(&money_blink_);
    // The normal colour is remembered here so that calculate can put it back after the warning
    // blink.
    price_color_ = price_text_->color();
}

// The list buttons are children of panel_content_, which is declared after their map and would be
// destroyed before it. Clearing the map here lets them go while their parent still exists.
BuyVegetationScreen::~BuyVegetationScreen() {
    plant_buttons_.clear();
    product_images_.clear();
    header_text_.reset();
}

// Uses the player's skill price when there is a user and the plain price otherwise, as
// selected_price does. A price equal to the money is not too dear. An unknown index or a null game
// counts as affordable.
bool BuyVegetationScreen::too_dear(int index) const {
    const auto plant = plants_.find(index);
    if (plant == plants_.end() || !game_) return false;
    const boost::shared_ptr<User> player = game_->user();
    const std::int32_t price = player ? skill_buy_price(*plant->second, player->skills()) : plant->second->price();
    return price > game_->money();
}

// Gives 0 when the selected index has no plant, so callers that charge or compare check for the
// plant first.
std::int32_t BuyVegetationScreen::selected_price() const {
    const auto plant = plants_.find(selected_index_);
    if (plant == plants_.end()) return 0;
    const boost::shared_ptr<User> player = game_ ? game_->user() : boost::shared_ptr<User>();
    return player ? skill_buy_price(*plant->second, player->skills()) : plant->second->price();
}

// Picks one of four backgrounds from selected and too dear, while the text style depends on
// selection alone. The look is fixed when the button is made, so a change of look means a new
// button. The parent gets a plain pointer; the caller must store the result to keep the button
// alive.
BuyVegetationScreen::PlantButton BuyVegetationScreen::make_plant_button(int index, bool selected,
                                                                        const quill::kestrel::Control::Point& at) {
    const bool dear = too_dear(index);
    const std::string buttons = kBuyButtonsPath;
    const std::string back = buttons + (selected ? (dear ? "/back_selected_no_money" : "/back_selected")
                                                 : (dear ? "/back_no_money" : "/back"));
    const std::string text = buttons + (selected ? "/text_selected" : "/text");
    auto button = std::make_shared<quill::kestrel_game::gui::ButtonWithSpots>();
    const auto back_spot = quill::kestrel_game::gui::ImageButtonSpot::create(
        back, quill::kestrel::kCommonPropertyManagerId, boost::make_shared<CommonInterfaceImageLoader>());
    button->add_spot(back_spot, 0);
    // The size comes from the background spot alone, as the caption is added afterwards. Bounds
    // that are inverted leave the size untouched.
    const quill::math::Point2<int> top_left = button->spots_top_left();
    const quill::math::Point2<int> bottom_right = button->spots_bottom_right();
    if (bottom_right.x >= top_left.x && bottom_right.y >= top_left.y)
        button->set_dimensions({bottom_right.x - top_left.x, bottom_right.y - top_left.y});
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    const auto plant = plants_.find(index);
    const std::u16string caption = skin && plant != plants_.end()
                                       ? skin->string_value("root/item_names/@" + plant->second->name())
                                       : std::u16string();
    button->add_spot(
        boost::make_shared<SVTextButtonSpot>(caption, text, quill::kestrel::kCommonPropertyManagerId,
                                             boost::make_shared<FarmFontByNameLoader>(), true, button.get(), -1),
        0);
    button->set_position(at);
    panel_content_.add_child(button.get());
    // The handler holds the index and not the button, so a rebuilt button still stands for the
    // same plant.
    button->set_click_handler([this, index] { on_plant_button(index); });
    ++plant_buttons_made_;
    return button;
}

void BuyVegetationScreen::rebuild_plant_button(int index, bool selected) {
    const auto old = plant_buttons_.find(index);
    if (old == plant_buttons_.end()) return;
    // The position is copied out first, because the assignment below releases the old button.
    // Detaching it keeps the panel from holding both.
    const quill::kestrel::Control::Point at = old->second->position();
    old->second->detach_from_parent();
    plant_buttons_[index] = make_plant_button(index, selected, at);
}

// The two looks use different property paths, so a switch replaces the whole button. The new one
// needs its handler again, and no_money_look_ records the look so that update_buy_button rebuilds
// only on a change.
void BuyVegetationScreen::make_buy_button(bool no_money) {
    if (buy_button_) buy_button_->detach_from_parent();
    buy_button_ = std::make_shared<SVStringButton>(
        &control(), buy_path(no_money ? "/buy_button_not_enjoy_money" : "/buy_button"),
        quill::kestrel::kCommonPropertyManagerId, std::string("root/button/buy_vegetation/@label"));
    buy_button_->set_click_handler([this] { buy(); });
    no_money_look_ = no_money;
}

void BuyVegetationScreen::update_selection() {
    // This runs every frame, and the comparison makes it cheap: buttons, texts and pictures are
    // redone only when the selection has moved.
    if (shown_index_ == selected_index_) return;
    // The old button returns to its normal look first. At the first call shown_index_ is -1 and
    // there is none to return.
    if (shown_index_ != -1) rebuild_plant_button(shown_index_, false);
    const auto plant = plants_.find(selected_index_);
    // Recorded before the early return below, so an index without a plant is handled once and not
    // again each frame.
    shown_index_ = selected_index_;
    product_images_.clear();
    if (plant == plants_.end() || !game_) return;
    const std::string& name = plant->second->name();
    price_text_->set_text(farm_price_text("root/shop_screen_farm/buy_veg_buy/@text", selected_price(), *game_));
    description_text_->set_text_key("root/vegetation/" + name + "/@description");
    name_text_->set_text_key("root/item_names/@" + name);
    images_[3] = common_image("data/vegetations/" + name);
    plant_image_.set_image(images_[3].get());
    rebuild_plant_button(selected_index_, true);
    std::vector<std::string> products;
    split_semicolon_list(products, plant->second->products_for_buy().c_str());
    // Only the number of products matters here: three of them give the paths ending in product_1,
    // product_2 and product_3. The count starts at 1 to match those paths.
    for (std::size_t k = 1; k <= products.size(); ++k)
        product_images_.push_back(std::make_shared<ImageSpotProp>(
            &control(), buy_path("/proucts_images/product_") + std::to_string(k), "common"));
}

void BuyVegetationScreen::update_buy_button() {
    // Disabled first, so that without a plant or a game it stays that way. Otherwise the last line
    // enables whichever button is current, including one just made. Too little money changes the
    // look but not the enabling, since the click must still reach buy() for the no-money notice.
    buy_button_->set_enabled(false);
    if (plants_.find(selected_index_) == plants_.end() || !game_) return;
    const std::int32_t price = selected_price();
    const std::int32_t money = game_->money();
    if (money >= price && no_money_look_) make_buy_button(false);
    else if (money < price && !no_money_look_) make_buy_button(true);
    buy_button_->set_enabled(true);
}

bool BuyVegetationScreen::under_tutorial_dialog() const { return tutorial_dialog_in(game_, control()); }

void BuyVegetationScreen::on_plant_button(int index) {
    // A second click on the selected plant buys it, but only with no tutorial current. The index
    // is just stored here: the button whose handler is running gets replaced later, in the frame
    // step, and not during its own click.
    if (index == selected_index_ && game_ && game_->tutorial_manager().current_tutorial().empty()) buy();
    selected_index_ = index;
    if (index != -1 && game_) game_->compleate_tutorial("buy_first_veg");
}

void BuyVegetationScreen::buy() {
    if (!game_) return;
    // The tutorial step is completed before the dialog check, so it counts even when a dialog then
    // stops the purchase.
    game_->compleate_tutorial("buy_first_veg_2");
    if (under_tutorial_dialog()) return;
    const auto plant = plants_.find(selected_index_);
    if (plant == plants_.end()) return;
    Ridge* ridge = game_->selected_ridge();
    // Without a ridge to plant on nothing is charged: the screen just goes.
    if (!ridge) {
        close(true);
        return;
    }
    float price = static_cast<float>(selected_price());
    const std::int32_t money = game_->money();
    // The full price must be covered, before any discount is drawn: a plant of 25 needs 25 in hand
    // even if it ends up costing 13. A refusal keeps the screen and the chosen ridge, so the
    // player can pick another plant.
    if (price > static_cast<float>(money)) {
        game_->events().no_money_at(*game_, control_centre(*buy_button_));
        money_blink_.restart();
        return;
    }
    game_->set_mark("first_vegetation");
    quill::kestrel::play_sound_by_name("data/sounds/vegetation_buy", false, false);
    const boost::shared_ptr<Vegetation> bought = plant->second;
    game_->add_to_inventory(bought);
    const Ridge::Point anchor = ridge->center_position();
    if (Brio::WidgetManager* widgets = host_->image_host()->GetWidgetManager()) {
        widgets->lastMouseX = anchor.x;
        widgets->lastMouseY = anchor.y;
    }
    const boost::shared_ptr<GameBonuses>& bonuses = game_->bonuses();
    // The chance is a fraction from 0 to 1, and the draw comes after the money check, so a refused
    // purchase uses no draw.
    if (bonuses && quill::kestrel::random_float(0.0f, 1.0f) < bonuses->percent_chance_buy_items_cheap) {
        price /= 2.0f;
        game_->events().perk_cheap_purchase(anchor);
    }
    // The old balance is stored before the charge, so the effect can show the change from it. The
    // cost is rounded to the nearest whole: 12.5 is charged as 13, and an undiscounted 25 stays
    // 25.
    game_->money_change_effect().set_previous(game_->money());
    game_->change_money(-static_cast<std::int32_t>(price + 0.5f));
    // Ridge and plant are linked in both directions, and the inventory was given the same plant
    // object, not a second one.
    ridge->set_vegetation(bought);
    bought->set_ridge(ridge);
    game_->money_change_effect().show_change(game_->money(), true, anchor);
    // With the ridge forgotten, another buy() before the screen has gone finds no ridge and
    // charges nothing.
    game_->set_selected_ridge(nullptr);
    close(true);
}

void BuyVegetationScreen::cancel() {
    if (under_tutorial_dialog()) return;
    close(true);
    if (game_) game_->set_selected_ridge(nullptr);
}

// Showing and hiding share one effect object, a member of the screen, and differ only in
// direction. Each call sets the direction anew, because the other may have left it reversed.
quill::kestrel::ScreenEffect* BuyVegetationScreen::create_show_effect() {
    effect_.set_reverse(false);
    return &effect_;
}

quill::kestrel::ScreenEffect* BuyVegetationScreen::create_hide_effect() {
    effect_.set_reverse(true);
    return &effect_;
}

void BuyVegetationScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    update_town_quests(game_);
}

// The buy button and the selection are refreshed here, after the clicks that changed the index or
// the money, so handlers need not redraw anything themselves. The price takes the warning colour
// for as long as the blink started by a refused purchase is unsteady, then its own colour again.
void BuyVegetationScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    update_buy_button();
    update_selection();
    update_town_quests(game_);
    raise_flying_texts(game_, control());
    price_text_->set_color(money_blink_.is_steady() ? price_color_ : money_warning_color());
}

}  // namespace sun_vale

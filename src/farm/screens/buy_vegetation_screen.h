// The screen on which the player buys a plant for the ridge chosen in the farm shop: a scrolling
// list of the farm's plants, the selected plant's picture, name, description and price, and the
// buy and cancel buttons. It grows out of the ridge and shrinks back into it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/blink_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/from_point_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/panels/scrollable_panel.h"

namespace quill::kestrel_game::gui {
class ButtonWithSpots;
}

namespace sun_vale {

class GuiHost;
class Game;
class ImageSpotProp;
class Vegetation;

class BuyVegetationScreen : public SVBasicScreen {
public:
    using PlantButton = std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots>;

    // `from` is the chosen ridge's anchor point.
    BuyVegetationScreen(GuiHost* host, Game* game, const FromPointPushScreenEffect::Point& from);
    ~BuyVegetationScreen() override;

    // Plants the selected plant on the chosen ridge and charges its price; without the money, the
    // no-money event and the blinking price. Nothing while a tutorial dialog lies on the screen.
    void buy();
    // Closes the screen and forgets the chosen ridge (not under a tutorial dialog).
    void cancel();
    // Selects the plant; the selected plant clicked again is bought, unless a tutorial runs.
    void on_plant_button(int index);
    void update_buy_button();
    void update_selection();

    void on_focus_gained() override;
    void calculate(float seconds) override;
    void on_escape() override { cancel(); }
    quill::kestrel::ScreenEffect* create_show_effect() override;
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    // The selected plant's price for the player.
    std::int32_t selected_price() const;
    int selected_index() const { return selected_index_; }
    int shown_index() const { return shown_index_; }
    bool no_money_look() const { return no_money_look_; }
    const std::map<int, boost::shared_ptr<Vegetation>>& plants() const { return plants_; }
    const std::map<int, PlantButton>& plant_buttons() const { return plant_buttons_; }
    SVStringButton& buy_button() { return *buy_button_; }
    StaticTextSpotPropFarm& price_text() { return *price_text_; }
    BlinkControl& money_blink() { return money_blink_; }
    const Brio::Color& price_color() const { return price_color_; }
    // How many plant buttons were made since construction.
    int plant_buttons_made() const { return plant_buttons_made_; }

private:
    // A plant button in its normal or selected look, too dear or not, at the position.
    PlantButton make_plant_button(int index, bool selected, const quill::kestrel::Control::Point& at);
    void rebuild_plant_button(int index, bool selected);
    void make_buy_button(bool no_money);
    bool too_dear(int index) const;
    bool under_tutorial_dialog() const;

    ScreenBackGroundControl background_;
    std::map<int, boost::shared_ptr<Vegetation>> plants_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> header_text_;
    std::shared_ptr<StaticTextSpotPropFarm> price_text_;
    std::shared_ptr<StaticTextSpotPropFarm> description_text_;
    std::shared_ptr<StaticTextSpotPropFarm> name_text_;
    std::shared_ptr<SVStringButton> buy_button_;
    std::shared_ptr<SVStringButton> cancel_button_;
    std::vector<std::shared_ptr<ImageSpotProp>> product_images_;
    std::map<int, PlantButton> plant_buttons_;
    Game* game_;
    GuiHost* host_;
    int selected_index_ = -1;
    int shown_index_ = -1;
    // The content outlives the panel, which lets it go when destroyed.
    quill::kestrel::Control panel_content_;
    quill::kestrel::ScrollablePanel list_panel_;
    int y_offset_ = 0;
    quill::kestrel::StaticImage back_image_;
    quill::kestrel::StaticImage plant_image_;
    quill::kestrel::StaticImage foreground_image_;
    FromPointPushScreenEffect effect_;
    bool no_money_look_ = false;
    BlinkControl money_blink_;
    Brio::Color price_color_;
    ImageHandle images_[4];
    int plant_buttons_made_ = 0;
};

}  // namespace sun_vale

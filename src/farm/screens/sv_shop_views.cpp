// The shop entries' GUI pieces.
#include "farm/screens/sv_shop_views.h"

#include "farm/hud/farm_tooltip.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/shop_button_ctrl.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/game.h"
#include "farm/screens/buy_ridges_screen.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/sell_vegetation_screen.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Gives the shop entries their panels, tooltips and screens behind the interfaces that the shop
// code uses. SVRidgePanel and SVNameTooltip wrap a GUI control each and forward calls to it, while
// SVShopViews registers itself and makes them on request. Controls are attached to their parents
// by plain pointer, and the wrappers hold the shared ownership. The returned pieces and the sell
// screen must therefore be kept by the caller for as long as they are to be shown.
class SVRidgePanel : public RidgePanel {
public:
    explicit SVRidgePanel(quill::kestrel::Control& shop_control) : panel_(std::make_shared<ShopButtonCtrl>()) {
        shop_control.add_child(panel_.get());
    }
    ~SVRidgePanel() override {
        // The button is the panel's child: it leaves first.
        button_.reset();
        panel_.reset();
    }

    void set_image(const boost::shared_ptr<Brio::Image>& image) override { panel_->set_background(image); }
    bool has_button() const override { return static_cast<bool>(button_); }
    void add_button(const std::string& path, const std::string& label_key) override {
        // A second call changes nothing: the button keeps the path and label of the first.
        if (button_) return;
        button_ =
            std::make_shared<SVStringButton>(panel_.get(), path, quill::kestrel::kLangPropertyManagerId, label_key);
        // The whole rectangle takes clicks.
        button_->set_flag(true);
        // The panel shares the button here in addition to this wrapper's own pointer.
        panel_->add_control(button_);
        // Runs after the button has been added, so the fitting covers a panel that already holds
        // it.
        panel_->fit_to_background();
    }
    // A handler given before add_button is dropped, not stored, so the button must be added first.
    // The same order holds for set_label_text.
    void set_click_handler(std::function<void()> handler) override {
        if (button_) button_->set_click_handler(std::move(handler));
    }
    void set_label_text(const std::u16string& text) override {
        if (button_) button_->set_caption(text);
    }
    Point position() const override { return panel_->position(); }
    Dimensions dimensions() const override { return panel_->dimensions(); }
    void set_position(const Point& at) override { panel_->set_position(at); }
    void move_to(const Point& at) override { panel_->move_to(at); }
    void update_fade(float seconds) override { panel_->update_fade(seconds); }
    void set_visible(bool visible) override { panel_->set_visible(visible); }
    bool is_visible() const override { return panel_->is_visible(); }

private:
    std::shared_ptr<ShopButtonCtrl> panel_;
    std::shared_ptr<SVStringButton> button_;
};

// Holds one name tooltip for a text key. It belongs to no parent until attach_to is called.
class SVNameTooltip : public NameTooltip {
public:
    explicit SVNameTooltip(const std::string& text_key)
        : tooltip_(make_farm_tooltip("root/tooltip", "veg_name_tooltip", text_key)) {
        // Laid out at once, so that the caller can read the size and work out a position before
        // attaching it.
        tooltip_->layout();
    }

    Dimensions dimensions() const override { return tooltip_->dimensions(); }
    void set_position(const Point& at) override { tooltip_->set_position(at); }
    // The parent gets a plain pointer, so attaching does not pass on ownership.
    void attach_to(quill::kestrel::Control& parent) override { parent.add_child(tooltip_.get()); }

private:
    std::shared_ptr<FarmTooltip> tooltip_;
};

}  // namespace

SVShopViews::SVShopViews() { set_shop_views(this); }

SVShopViews::~SVShopViews() {
    // Another object may have registered since; its registration is then left alone.
    if (shop_views() == this) set_shop_views(nullptr);
}

std::shared_ptr<RidgePanel> SVShopViews::make_ridge_panel(quill::kestrel::Control& shop_control) {
    return std::make_shared<SVRidgePanel>(shop_control);
}

std::shared_ptr<NameTooltip> SVShopViews::make_name_tooltip(const std::string& text_key) {
    return std::make_shared<SVNameTooltip>(text_key);
}

// The result hides the screen's type, yet the shared pointer still destroys it as the right class.
// A null result means that nothing was pushed and on_sell will not be called.
std::shared_ptr<void> SVShopViews::push_sell_vegetation_screen(Game& game, Ridge& ridge, std::int32_t value,
                                                               std::function<void()> on_sell) {
    GuiHost* host = game.session();
    if (!host || !host->screen_system()) return std::shared_ptr<void>();
    auto screen = std::make_shared<SellVegetationScreen>(host, &game, &ridge, value);
    // The handler is in place before the push, so the screen never appears without it.
    screen->set_sell_handler(std::move(on_sell));
    // The system receives a plain pointer, so the returned one is what keeps the screen alive.
    host->screen_system()->push_modal_screen(screen.get());
    return screen;
}

// Makes no check of its own; BuyRidgesScreen::push decides what is returned.
std::shared_ptr<void> SVShopViews::push_buy_ridges_screen(RidgesShopItem& entry) {
    return BuyRidgesScreen::push(entry);
}

}  // namespace sun_vale

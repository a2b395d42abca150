// The counter panel of a storage building and of the bouquet screen: a value text with either an
// information look (background and icon) or a buy button (another look when the money is short),
// which can fade out. It hides while its screen is covered and comes back on top.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/shop/storage_views.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertyControlHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class ChangeCapacityCountControl : public quill::kestrel::Control, public CapacityCountIndicator {
public:
    enum Mode { hidden = 0, buy = 1, information = 2, fading = 3 };

    // Children under prefix + "/info_count_control", all hidden at first.
    explicit ChangeCapacityCountControl(const std::string& prefix);
    ~ChangeCapacityCountControl() override;

    void set_mode(int mode) override;
    int mode() const override { return mode_; }
    void set_not_enough_money(bool not_enough) override { not_enough_money_ = not_enough; }
    // Shown only when it differs from the text shown last.
    void set_value_text(const std::u16string& text) override;
    void set_buy_handler(std::function<void()> handler) override { buy_button_.set_click_handler(std::move(handler)); }
    void set_not_enough_money_handler(std::function<void()> handler) override {
        no_money_button_.set_click_handler(std::move(handler));
    }
    void enable_buttons() override;
    void disable_buttons() override;
    // The buy button that fits the money (b true shows it); outside the fade the background and
    // icon take the other visibility.
    void show_button(bool b) override;
    // Draws the panel once and fades that picture out over the skin's hide time.
    void fade_out() override;
    // Cancels a fade: back to the mode before it, visible, picture released.
    void show_again() override;
    // The owner's word: it also forgets a hiding under a covered screen, so a panel hidden on
    // its way to another screen does not show again there a frame later.
    void set_shown(bool shown) override;
    void attach_to(quill::kestrel::Control& parent) override { parent.add_child(this); }

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    SVUniversalSpotButton& buy_button() { return buy_button_; }
    SVUniversalSpotButton& not_enough_money_button() { return no_money_button_; }
    quill::kestrel::StaticImage& background() { return background_; }
    quill::kestrel::StaticImage& icon() { return icon_; }
    StaticTextSpotPropFarm& value() { return value_; }
    bool has_snapshot() const { return static_cast<bool>(snapshot_); }

private:
    void hide_children();

    std::string prefix_;
    std::u16string value_text_;
    int mode_ = hidden;
    bool not_enough_money_ = false;
    SVUniversalSpotButton buy_button_;
    SVUniversalSpotButton no_money_button_;
    quill::kestrel::StaticImage background_;
    StaticTextSpotPropFarm value_;
    quill::kestrel::StaticImage icon_;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> layout_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> background_holder_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> icon_holder_;
    ImageHandle background_image_;
    ImageHandle icon_image_;
    float fade_timer_ = 0.0f;
    float hide_time_ = 1.0f;
    int mode_before_fading_ = hidden;
    bool hidden_off_top_ = false;
    boost::shared_ptr<Brio::MemoryImage> snapshot_;
};

}  // namespace sun_vale

// The money of the current location on the head-up display: a background, the location's
// picture and the amount grouped by thousands, which blinks in a warning colour when the player
// cannot pay.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace quill::kestrel {
class ControlPropertyHolder;
}

namespace sun_vale {

class BlinkControl;
class Game;
class ImageSpotProp;

class MoneyHolderControl : public quill::kestrel::Control {
public:
    // At the parent's path + "/money_holder" (language document); the background is
    // "data/interface/" + folder + "/money_holder" (an empty folder gives two slashes).
    MoneyHolderControl(quill::kestrel::Control* parent, Game& game, const std::string& folder);
    ~MoneyHolderControl() override;

    // Starts the warning blink anew.
    void blink();
    BlinkControl& blinker() { return *blinker_; }
    std::u16string amount_text() const;
    std::int32_t shown_amount() const { return shown_amount_; }
    const std::string& shown_location() const { return shown_location_; }
    const Brio::Color& blink_color() const { return blink_color_; }
    ImageSpotProp& location_picture() { return *picture_; }

    bool is_solid() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void load_location_picture(const std::string& location);

    std::unique_ptr<BlinkControl> blinker_;
    ImageHandle background_;
    std::unique_ptr<ImageSpotProp> picture_;
    Brio::Color blink_color_{255, 0, 0, 255};
    std::optional<quill::kestrel::TextSpotProp> amount_;
    Game* game_;
    std::int32_t shown_amount_ = -1;
    std::unique_ptr<quill::kestrel::ControlPropertyHolder> holder_;
    std::string shown_location_;
    std::string path_;
};

}  // namespace sun_vale

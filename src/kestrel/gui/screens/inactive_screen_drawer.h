// The picture of a screen covered by modal screens: a grey snapshot faded in over its controls.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {

class BasicScreen;

// The last child of the screen's root control; draws nothing itself.
class InactiveScreenDrawer : public Control {
public:
    explicit InactiveScreenDrawer(BasicScreen* screen);
    BasicScreen* screen() const { return screen_; }

private:
    BasicScreen* screen_;
};

class InactiveScreenDrawer_BlackAndWhite : public InactiveScreenDrawer {
public:
    // alpha_inc_time: the style's "alpha_inc_time" in the secondary skin, 1 s without one.
    InactiveScreenDrawer_BlackAndWhite(BasicScreen* screen, const std::string& style_path);

    // Snapshots the screen once per covering by modal screens only, fading it in; drops it
    // when the screen is uncovered or a non-modal screen lies above.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    const std::shared_ptr<Brio::MemoryImage>& grey_image() const { return grey_image_; }
    float alpha() const { return alpha_; }
    float alpha_inc_time() const { return alpha_inc_time_; }

private:
    std::shared_ptr<Brio::MemoryImage> grey_image_;
    float alpha_ = 0;
    float alpha_inc_time_ = 1.0f;
};

// The drawer the skin asks for under the screen's "/InactiveScreenDrawer/BlackAndWhite"
// ("enabled" true), over the root control; null for none.
std::shared_ptr<Control> make_inactive_screen_drawer(BasicScreen& screen);

// Every pixel's red, green and blue become their integer mean; alpha stays.
void convert_to_grey(Brio::MemoryImage& image);

}  // namespace quill::kestrel

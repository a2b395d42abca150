// The root control of a basic screen: draws the screen's background and lets the screen draw,
// takes every event that reaches the screen and routes the top screen's unhandled Escape, Enter
// and primary presses to it, and gives way to an inactive drawer while the screen is covered.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <optional>
#include <string>

#include "kestrel/gui/controls/control.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

class BasicScreen;

class ScreenControl : public Control {
public:
    // Named after the skin path (laid out from the language properties); the background comes
    // from the skins.
    ScreenControl(const std::string& skin_path, BasicScreen* screen);
    ~ScreenControl() override;

    VotingResult consumes_event(const events::Event& event) override;
    HandlingResult on_event(const events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    void on_cursor_move(int x, int y) override;
    std::optional<bool> screen_on_top() const override;

    // True centres the control on the logical screen; false moves nothing.
    void set_centred(bool centred);
    bool is_centred() const { return centred_; }
    void enable_inactive_drawing();
    void disable_inactive_drawing();
    bool inactive_drawing() const { return inactive_drawing_; }
    const std::shared_ptr<Control>& inactive_drawer() const { return inactive_drawer_; }

    BasicScreen* screen() const { return screen_; }
    const std::string& skin_path() const { return skin_path_; }
    void set_skin_path(const std::string& path) { skin_path_ = path; }
    Brio::Image* background_image() const { return background_image_; }
    void set_background_image(Brio::Image* image);
    const std::shared_ptr<a3d::AnimationRender>& background_animation() const { return background_animation_; }

private:
    void load_background();

    std::string skin_path_;
    BasicScreen* screen_;
    Brio::Image* background_image_ = nullptr;
    std::shared_ptr<a3d::AnimationRender> background_animation_;
    std::shared_ptr<Brio::Image> background_holder_;
    bool centred_ = false;
    std::shared_ptr<Control> inactive_drawer_;
    bool inactive_drawing_ = true;
};

}  // namespace quill::kestrel

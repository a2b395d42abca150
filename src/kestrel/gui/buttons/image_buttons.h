// Buttons whose faces are whole images from the skin: a push button with one image per look, and
// a check box with one image per look and check state and a handler for check changes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kestrel/gui/buttons/basic_button.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

struct ImagePushButton_Impl_;
struct ImageCheckButton_Impl_;

// Images are not owned: the skin or the caller keeps them.
class ImagePushButton : public BasicButton {
public:
    // No images.
    ImagePushButton();
    // The images of "/normal", "/active", "/selected" and "/disabled" under the skin path (none
    // for an empty path); the normal one is shown.
    ImagePushButton(Control* parent, const std::string& skin_path);
    ~ImagePushButton() override;

    bool is_solid() const override { return true; }
    // The disabled image while disabled (when there is one), else the current image, stretched
    // over the control.
    void on_draw(Brio::Graphics& g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // Also shown at once.
    void set_normal_image(Brio::Image* image);
    void set_active_image(Brio::Image* image);
    void set_selected_image(Brio::Image* image);
    void set_disabled_image(Brio::Image* image);
    Brio::Image* normal_image() const;
    Brio::Image* active_image() const;
    Brio::Image* selected_image() const;
    Brio::Image* disabled_image() const;
    Brio::Image* current_image() const;

private:
    void show(Brio::Image* image);

    std::unique_ptr<ImagePushButton_Impl_> images_;
};

class ImageCheckButton : public BasicButton {
public:
    // The eight images under the skin path: "/normal" ... "/disabled" and "/checked-normal" ...
    // "/checked-disabled"; not checked, the normal image shown.
    ImageCheckButton(Control* parent, const std::string& skin_path);
    ~ImageCheckButton() override;

    bool is_solid() const override { return true; }
    // The disabled image of the check state while disabled (when there is one), else the
    // current image, at its own size.
    void on_draw(Brio::Graphics& g) override;
    void on_selected() override;
    // Released over the button: toggles the check state; otherwise shows the resting look.
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // Shown at once only while nothing is shown.
    void set_normal_image(Brio::Image* image);
    void set_active_image(Brio::Image* image);
    void set_selected_image(Brio::Image* image);
    void set_disabled_image(Brio::Image* image);
    void set_checked_normal_image(Brio::Image* image);
    void set_checked_active_image(Brio::Image* image);
    void set_checked_selected_image(Brio::Image* image);
    void set_checked_disabled_image(Brio::Image* image);
    Brio::Image* current_image() const;

    bool is_checked() const;
    // A change shows the resting look of the new state and calls the check handler with it;
    // the current value changes nothing.
    void set_checked(bool checked);
    void set_check_handler(std::function<void(bool)> handler);

private:
    std::unique_ptr<ImageCheckButton_Impl_> images_;
};

}  // namespace quill::kestrel

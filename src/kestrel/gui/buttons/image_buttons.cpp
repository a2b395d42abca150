// Image push and check buttons: their skin images, their looks per state and their drawing.
#include "kestrel/gui/buttons/image_buttons.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/skin/skin.h"

namespace quill::kestrel {

struct ImagePushButton_Impl_ {
    Brio::Image* normal_image = nullptr;
    Brio::Image* active_image = nullptr;
    Brio::Image* selected_image = nullptr;
    Brio::Image* disabled_image = nullptr;
    Brio::Image* current_image = nullptr;
};

struct ImageCheckButton_Impl_ {
    ImageCheckButton* button = nullptr;
    Brio::Image* normal_image = nullptr;
    Brio::Image* active_image = nullptr;
    Brio::Image* selected_image = nullptr;
    Brio::Image* disabled_image = nullptr;
    Brio::Image* checked_normal_image = nullptr;
    Brio::Image* checked_active_image = nullptr;
    Brio::Image* checked_selected_image = nullptr;
    Brio::Image* checked_disabled_image = nullptr;
    Brio::Image* current_image = nullptr;
    bool checked = false;
    std::function<void(bool)> check_handler;
};

namespace {

Brio::Image* skin_image(const std::string& skin_path, const char* key) {
    Skin* main = skin();
    return main ? main->load_image(skin_path + key) : nullptr;
}

}  // namespace

ImagePushButton::ImagePushButton() : images_(std::make_unique<ImagePushButton_Impl_>()) {}

ImagePushButton::ImagePushButton(Control* parent, const std::string& skin_path)
    : BasicButton(parent, skin_path), images_(std::make_unique<ImagePushButton_Impl_>()) {
    if (!skin_path.empty()) {
        images_->normal_image = skin_image(skin_path, "/normal");
        images_->active_image = skin_image(skin_path, "/active");
        images_->selected_image = skin_image(skin_path, "/selected");
        images_->disabled_image = skin_image(skin_path, "/disabled");
    }
    images_->current_image = images_->normal_image;
}

ImagePushButton::~ImagePushButton() = default;

void ImagePushButton::on_draw(Brio::Graphics& g) {
    Brio::Image* image = images_->current_image;
    if (!is_enabled() && images_->disabled_image) image = images_->disabled_image;
    if (!image) return;
    const Dimensions d = dimensions();
    g.DrawImage(image, 0, 0, d.width, d.height);
}

void ImagePushButton::show(Brio::Image* image) {
    images_->current_image = image;
    mark_dirty();
}

void ImagePushButton::on_selected() {
    BasicButton::on_selected();
    show(images_->selected_image);
}

void ImagePushButton::on_deselected() {
    BasicButton::on_deselected();
    show(is_activated() ? images_->active_image : images_->normal_image);
}

void ImagePushButton::on_activated() {
    // The activation handler may destroy the button.
    ControlGuard guard(*this);
    BasicButton::on_activated();
    if (guard.alive()) show(is_selected() ? images_->selected_image : images_->active_image);
}

void ImagePushButton::on_deactivated() {
    ControlGuard guard(*this);
    BasicButton::on_deactivated();
    if (guard.alive()) show(images_->normal_image);
}

void ImagePushButton::set_normal_image(Brio::Image* image) {
    images_->normal_image = image;
    images_->current_image = image;
}

void ImagePushButton::set_active_image(Brio::Image* image) { images_->active_image = image; }
void ImagePushButton::set_selected_image(Brio::Image* image) { images_->selected_image = image; }
void ImagePushButton::set_disabled_image(Brio::Image* image) { images_->disabled_image = image; }
Brio::Image* ImagePushButton::normal_image() const { return images_->normal_image; }
Brio::Image* ImagePushButton::active_image() const { return images_->active_image; }
Brio::Image* ImagePushButton::selected_image() const { return images_->selected_image; }
Brio::Image* ImagePushButton::disabled_image() const { return images_->disabled_image; }
Brio::Image* ImagePushButton::current_image() const { return images_->current_image; }

ImageCheckButton::ImageCheckButton(Control* parent, const std::string& skin_path)
    : BasicButton(parent, skin_path), images_(std::make_unique<ImageCheckButton_Impl_>()) {
    ImageCheckButton_Impl_& d = *images_;
    d.button = this;
    d.normal_image = skin_image(skin_path, "/normal");
    d.active_image = skin_image(skin_path, "/active");
    d.selected_image = skin_image(skin_path, "/selected");
    d.disabled_image = skin_image(skin_path, "/disabled");
    d.checked_normal_image = skin_image(skin_path, "/checked-normal");
    d.checked_active_image = skin_image(skin_path, "/checked-active");
    d.checked_selected_image = skin_image(skin_path, "/checked-selected");
    d.checked_disabled_image = skin_image(skin_path, "/checked-disabled");
    d.current_image = d.normal_image;
}

ImageCheckButton::~ImageCheckButton() = default;

void ImageCheckButton::on_draw(Brio::Graphics& g) {
    const ImageCheckButton_Impl_& d = *images_;
    Brio::Image* image = d.current_image;
    if (!is_enabled()) {
        if (Brio::Image* off = d.checked ? d.checked_disabled_image : d.disabled_image) image = off;
    }
    if (image) g.DrawImage(image, 0, 0);
}

void ImageCheckButton::on_selected() {
    BasicButton::on_selected();
    images_->current_image = images_->checked ? images_->checked_selected_image : images_->selected_image;
    mark_dirty();
}

void ImageCheckButton::on_deselected() {
    BasicButton::on_deselected();
    ImageCheckButton_Impl_& d = *images_;
    if (is_activated()) {
        set_checked(!d.checked);
        return;
    }
    d.current_image = d.checked ? d.checked_normal_image : d.normal_image;
    mark_dirty();
}

void ImageCheckButton::on_activated() {
    ControlGuard guard(*this);
    BasicButton::on_activated();
    if (!guard.alive()) return;
    ImageCheckButton_Impl_& d = *images_;
    if (d.checked) d.current_image = is_selected() ? d.checked_selected_image : d.checked_active_image;
    else d.current_image = is_selected() ? d.selected_image : d.active_image;
    mark_dirty();
}

void ImageCheckButton::on_deactivated() {
    ControlGuard guard(*this);
    BasicButton::on_deactivated();
    if (!guard.alive()) return;
    images_->current_image = images_->checked ? images_->checked_normal_image : images_->normal_image;
    mark_dirty();
}

void ImageCheckButton::set_normal_image(Brio::Image* image) {
    images_->normal_image = image;
    if (!images_->current_image) images_->current_image = image;
}

void ImageCheckButton::set_active_image(Brio::Image* image) { images_->active_image = image; }
void ImageCheckButton::set_selected_image(Brio::Image* image) { images_->selected_image = image; }
void ImageCheckButton::set_disabled_image(Brio::Image* image) { images_->disabled_image = image; }
void ImageCheckButton::set_checked_normal_image(Brio::Image* image) { images_->checked_normal_image = image; }
void ImageCheckButton::set_checked_active_image(Brio::Image* image) { images_->checked_active_image = image; }
void ImageCheckButton::set_checked_selected_image(Brio::Image* image) { images_->checked_selected_image = image; }
void ImageCheckButton::set_checked_disabled_image(Brio::Image* image) { images_->checked_disabled_image = image; }
Brio::Image* ImageCheckButton::current_image() const { return images_->current_image; }

bool ImageCheckButton::is_checked() const { return images_->checked; }

void ImageCheckButton::set_checked(bool checked) {
    ImageCheckButton_Impl_& d = *images_;
    if (checked == d.checked) return;
    d.checked = checked;
    if (checked) d.current_image = is_activated() ? d.checked_active_image : d.checked_normal_image;
    else d.current_image = is_activated() ? d.active_image : d.normal_image;
    mark_dirty();
    if (d.check_handler) {
        // The handler may destroy the button and the stored handler with it.
        const std::function<void(bool)> handler = d.check_handler;
        handler(checked);
    }
}

void ImageCheckButton::set_check_handler(std::function<void(bool)> handler) {
    images_->check_handler = std::move(handler);
}

}  // namespace quill::kestrel

// The 3D-animation button: looks, play time, drawing, and its property-bound form.
#include "kestrel/gui/buttons/animation3d_button.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/gui/buttons/animation3d_loader.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel {

// Draws a button as one 3D animation per button state, at a play time the button keeps itself.
// Updates advance that time while animating is on, and the selection and activation hooks can set
// it back to zero once the base class has done its part. The property-bound form fills the same
// animation slots through updaters on its holder: an updater receives a name, asks the loader for
// the animation and stores the result.
Animation3dButton::Animation3dButton() = default;

Animation3dButton::Animation3dButton(Control* parent) : BasicButton(parent, std::string()) {}

Animation3dButton::~Animation3dButton() = default;

void Animation3dButton::on_update(float seconds) {
    if (animate_) time_ += seconds;
}

void Animation3dButton::on_draw(Brio::Graphics& g) {
    // The state's value is the slot number. The local pointer keeps the animation alive during the
    // draw even if its slot is replaced.
    const boost::shared_ptr<a3d::Animation> face = animation(button_state());
    if (face) face->render_at(g, 0.0f, 0.0f, time_, 1.0f, 255, 255, 255, 255);
}

void Animation3dButton::state_changed() {
    // With the option off, the new state's animation is drawn at the time already reached, so a
    // change at 1.5 seconds shows it 1.5 seconds in.
    if (reset_time_on_state_change_) time_ = 0.0f;
}

void Animation3dButton::on_selected() {
    BasicButton::on_selected();
    state_changed();
}

void Animation3dButton::on_deselected() {
    BasicButton::on_deselected();
    state_changed();
}

void Animation3dButton::on_activated() {
    // The activation handler may destroy the button.
    ControlGuard guard(*this);
    BasicButton::on_activated();
    // state_changed reads and writes members, so it may run only while the button still exists.
    if (guard.alive()) state_changed();
}

void Animation3dButton::on_deactivated() {
    ControlGuard guard(*this);
    BasicButton::on_deactivated();
    if (guard.alive()) state_changed();
}

// Slots can be filled in any order: index 3 on an empty list makes four slots, the first three
// empty. A negative index is ignored, and an empty pointer clears a slot.
void Animation3dButton::set_animation(int index, const boost::shared_ptr<a3d::Animation>& animation) {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (animations_.size() <= at) animations_.resize(at + 1);
    animations_[at] = animation;
}

boost::shared_ptr<a3d::Animation> Animation3dButton::animation(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= animations_.size()) return {};
    return animations_[static_cast<std::size_t>(index)];
}

// Looks at the same slot as on_draw, so the result changes with the button's state.
float Animation3dButton::state_play_time() const {
    const boost::shared_ptr<a3d::Animation> face = animation(button_state());
    return face ? face->play_time() : 0.0f;
}

Animation3dButtonProp::Animation3dButtonProp(const std::string& manager_id, boost::shared_ptr<Animation3dLoader> loader,
                                             const std::string& holder_name)
    : animation_loader_(std::move(loader)),
      holder_(std::make_unique<PropertyControlHolder>(this, holder_name, manager_id)) {
    // Runs in the body, when the loader and the holder both exist, because the updaters bound here
    // use the one and are bound through the other.
    read_properties();
}

Animation3dButtonProp::Animation3dButtonProp(Control* parent, const std::string& manager_id,
                                             boost::shared_ptr<Animation3dLoader> loader,
                                             const std::string& holder_name)
    : Animation3dButton(parent),
      animation_loader_(std::move(loader)),
      holder_(std::make_unique<PropertyControlHolder>(this, holder_name, manager_id)) {
    read_properties();
}

Animation3dButtonProp::~Animation3dButtonProp() {
    // The holder's updaters point at this button; they go before it does.
    holder_.reset();
}

void Animation3dButtonProp::bind_animation(const char* key, int index) {
    holder_->get_string(key, "", properties::make_property_value_updater<std::string>([this, index](std::string name) {
                            boost::shared_ptr<a3d::Animation> face;
                            // Without a loader the face stays empty and is still stored, so a
                            // changed name never leaves the former animation in the slot.
                            if (animation_loader_) face = animation_loader_->load_animation(name);
                            set_animation(index, face);
                        }));
}

void Animation3dButtonProp::read_properties() {
    bind_animation("animation_normal", normal);
    bind_animation("animation_active", active);
    bind_animation("animation_selected", selected);
    bind_animation("animation_disabled", disabled);
    holder_->get_bool(
        "reset_time_on_state_change", false,
        properties::make_property_value_updater<bool>([this](bool reset) { set_reset_time_on_state_change(reset); }));
}

void Animation3dButtonProp::set_mask_loader(boost::shared_ptr<ImageLoader> loader) {
    // Stored before the early return, so a later call swaps the loader that the bound updater
    // uses. The swap alone loads nothing; the new loader is first asked when the updater next
    // runs.
    mask_loader_ = std::move(loader);
    if (!mask_loader_ || mask_bound_) return;
    mask_bound_ = true;
    holder_->get_string("input_mask", "",
                        properties::make_property_value_updater<std::string>([this](std::string name) {
                            boost::shared_ptr<Brio::Image> image;
                            if (mask_loader_) image = mask_loader_->load_image(name);
                            std::shared_ptr<Brio::MemoryImage> mask;
                            if (image) {
                                // The button keeps its own copy of the pixels it tests against.
                                mask = std::make_shared<Brio::MemoryImage>();
                                // The mask takes the image's own size, not the button's; hit_test
                                // treats points beyond it as misses.
                                mask->Create(image->GetWidth(), image->GetHeight());
                                Brio::Graphics g(mask.get());
                                g.DrawImage(image.get(), 0, 0);
                            }
                            // A name without an image passes an empty mask, which makes the
                            // button's whole area take hits again.
                            set_input_mask(std::move(mask));
                        }));
}

}  // namespace quill::kestrel

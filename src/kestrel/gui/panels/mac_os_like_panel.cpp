// The dock-like panel: cursor influence, scale animation, compression and layout.
#include "kestrel/gui/panels/mac_os_like_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel {

namespace {

// Scales this close to their target snap to it.
constexpr float kScaleSnap = 0.085f;

int panel_type_of(const std::string& text) { return text == "vertical_panel_type" ? 1 : 0; }

int content_alignment_of(const std::string& text) {
    if (text == "left") return 0;
    if (text == "right") return 2;
    return 1;
}

// Halves away from zero.
int rounded(float value) { return static_cast<int>(value < 0 ? value - 0.5f : value + 0.5f); }

}  // namespace

MacOSLikePanel::MacOSLikePanel() = default;

MacOSLikePanel::MacOSLikePanel(const std::string& name, const std::string& manager_id) : Control(name, manager_id) {
    set_solid(true);
    read_settings();
}

void MacOSLikePanel::read_settings() {
    ControlPropertyHolder* holder = property_holder();
    if (!holder) return;
    if (properties::property_selecters()) {
        properties::set_selecter(
            holder->name(), "type_panel",
            properties::make_strings_selecter("horiziontal_panel_type; vertical_panel_type", false, false, false));
        properties::set_selecter(holder->name(), "content_aligment",
                                 properties::make_strings_selecter("left; center; right", false, false, false));
    }
    holder->get_float("control_offset", 5.0f, properties::make_value_updater(&control_offset_));
    holder->get_int("scaled_count", 3, properties::make_value_updater(&scaled_count_));
    holder->get_float("start_scale", 0.6f, properties::make_value_updater(&start_scale_));
    holder->get_float("max_scale", 1.0f, properties::make_value_updater(&max_scale_));
    holder->get_float("anim_speed_koef", 1.0f, properties::make_value_updater(&anim_speed_koef_));
    holder->get_bool("flipped", true, properties::make_value_updater(&flipped_));
    holder->get_bool("centered", false, properties::make_value_updater(&centered_));
    holder->get_string("type_panel", "horiziontal_panel_type",
                       properties::make_property_value_updater<const std::string&>(
                           [this](const std::string& text) { type_ = panel_type_of(text); }));
    holder->get_string("content_aligment", "center",
                       properties::make_property_value_updater<const std::string&>(
                           [this](const std::string& text) { content_alignment_ = content_alignment_of(text); }));
}

VotingResult MacOSLikePanel::consumes_event(const events::Event& event) {
    return VotingResult(dynamic_cast<const PositionEvent*>(&event) != nullptr);
}

float MacOSLikePanel::thickness() const {
    const Dimensions d = dimensions();
    return static_cast<float>(type_ == 1 ? d.width : d.height);
}

float MacOSLikePanel::length() const {
    const Dimensions d = dimensions();
    return static_cast<float>(type_ == 1 ? d.height : d.width);
}

void MacOSLikePanel::release(Item& item) {
    item.active = false;
    if (item.target_scale != start_scale_) {
        item.target_scale = start_scale_;
        item.changed = true;
    }
}

HandlingResult MacOSLikePanel::on_event(const events::Event& event) {
    if (event.handler()) return HandlingResult();
    const auto* moved = dynamic_cast<const PositionEvent*>(&event);
    if (!moved) return HandlingResult();
    hovered_ = false;
    const Point cursor = moved->position();
    if (!hit_test(cursor)) {
        for (Item& item : items_) release(item);
        return HandlingResult();
    }
    hovered_ = true;
    const bool vertical = type_ == 1;
    const float t = thickness();
    const float range = static_cast<float>(scaled_count_ - 1) * control_offset_ + static_cast<float>(scaled_count_) * t;
    for (Item& item : items_) {
        const Point at = item.control->absolute_position();
        const Dimensions size = item.control->dimensions();
        const int d = vertical ? at.y + size.height / 2 - cursor.y : at.x + size.width / 2 - cursor.x;
        const float distance = static_cast<float>(std::abs(d));
        // A reach of nothing influences nothing.
        const float f = range > 0 ? 1.0f - distance / range : 0.0f;
        if (f <= 0 || !(start_scale_ < max_scale_ * f)) {
            release(item);
        } else if (item.active) {
            item.target_scale = max_scale_ * f;
            item.changed = true;
        } else {
            item.active = true;
            item.target_scale = max_scale_ * f;
            if (t > 0) item.scale = static_cast<float>(vertical ? size.width : size.height) / t;
            item.settled = false;
            item.changed = true;
        }
    }
    return HandlingResult();
}

void MacOSLikePanel::on_update(float seconds) {
    const bool vertical = type_ == 1;
    const float t = thickness();
    const float l = length();
    // A row's measured items are half a pixel thicker.
    const float pad = vertical ? 0.0f : 0.5f;

    // 1. Animate, summing the lengths.
    float active_length = 0;
    float total_length = 0;
    for (Item& item : items_) {
        const float speed = (max_scale_ != 0 ? item.target_scale / max_scale_ : 0.0f) + anim_speed_koef_;
        if (item.changed && std::fabs(std::fabs(item.scale) - std::fabs(item.target_scale)) <= kScaleSnap) {
            item.scale = item.target_scale;
            item.changed = false;
            if (!item.active) item.settled = true;
        } else if (item.scale < item.target_scale) {
            item.scale += speed * seconds;
        } else if (item.scale > item.target_scale) {
            item.scale -= speed * seconds;
        }
        if (std::fabs(std::fabs(item.scale) - std::fabs(item.target_scale)) <= kScaleSnap)
            item.scale = item.target_scale;
        const float measured = t * item.scale + pad;
        if (item.active) active_length += measured;
        total_length += item.settled ? (vertical ? item.width : item.height) : measured;
    }

    // 2. Compression of the resting items so that the row fits.
    const std::size_t n = items_.size();
    const float gaps = n >= 2 ? static_cast<float>(n - 1) * control_offset_ : 0.0f;
    float k = 1;
    // With every item active nothing rests to be compressed.
    if (total_length + gaps > l && total_length - active_length > 0)
        k = (l - gaps - active_length) / (total_length - active_length);

    // 3. Settled items keep their laid-out size under the compression.
    for (Item& item : items_) {
        if (!item.settled) continue;
        item.settled = false;
        const float stored = vertical ? item.width : item.height;
        if (stored > 0 && k != 0 && t > 0) item.scale = stored / k / t;
    }

    // 4. Lay out along the row.
    float p = 0;
    float thickest = 0;
    float end = 0;
    for (Item& item : items_) {
        const bool resting = !item.changed && !item.active;
        const float s = resting ? t * k * item.scale : t * item.scale;
        const float across = (resting && !vertical) ? s + 0.5f : s;
        if (vertical) {
            item.height = s;
            item.width = across;
            item.y = p;
            item.x = 0;
        } else {
            item.width = s;
            item.height = across;
            item.x = p;
            item.y = 0;
        }
        end = p + s;
        thickest = std::max(thickest, across);
        p += s + control_offset_;
    }
    content_size_ = vertical ? math::Dimensions2<float>(thickest, end) : math::Dimensions2<float>(end, thickest);

    // 5. Align across the row.
    for (Item& item : items_) {
        float& position = vertical ? item.x : item.y;
        const float own = vertical ? item.width : item.height;
        if (centered_) position = (position + thickest - own) / 2;
        else if (flipped_) position = thickest - own + position;
    }

    // 6. The offset of the whole content.
    float along = 0;
    if (content_alignment_ == 1) along = (l - end) / 2;
    else if (content_alignment_ == 2) along = l - end;
    float across = 0;
    if (centered_) across = (t - thickest) / 2;
    else if (flipped_) across = t - thickest;
    content_offset_ = vertical ? math::Vector2<float>(across, along) : math::Vector2<float>(along, across);

    // 7. Place the controls.
    for (const Item& item : items_) {
        item.control->set_position(Point(rounded(item.x + content_offset_.x), rounded(item.y + content_offset_.y)));
        item.control->set_dimensions(Dimensions{rounded(item.width), rounded(item.height)});
    }
}

void MacOSLikePanel::add_control(Control* control) {
    if (!control) return;
    add_child(control);
    Item item;
    item.scale = start_scale_;
    item.target_scale = start_scale_;
    item.control = control;
    const Dimensions size = control->dimensions();
    const Point at = control->position();
    item.width = static_cast<float>(size.width);
    item.height = static_cast<float>(size.height);
    item.x = static_cast<float>(at.x);
    item.y = static_cast<float>(at.y);
    items_.push_back(item);
}

MacOSLikePanel::ItemRect MacOSLikePanel::item_rect(const Control* control) const {
    for (const Item& item : items_) {
        if (item.control == control) return ItemRect{item.width, item.height, item.x, item.y};
    }
    return ItemRect();
}

}  // namespace quill::kestrel

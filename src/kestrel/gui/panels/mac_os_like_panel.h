// A dock-like row or column of child controls: each rests at a small scale and those near the
// cursor grow towards a maximum, while the resting ones shrink together so the row still fits.
#pragma once

#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace quill::kestrel {

class MacOSLikePanel : public Control {
public:
    // An item's laid-out rectangle before the content offset.
    struct ItemRect {
        float width = 0;
        float height = 0;
        float x = 0;
        float y = 0;
    };

    // The defaults only.
    MacOSLikePanel();
    // Laid out from the node, solid, its settings bound to the node's properties.
    MacOSLikePanel(const std::string& name, const std::string& manager_id);

    // Only position events, and only while nobody handled them; never reports one handled.
    VotingResult consumes_event(const events::Event& event) override;
    HandlingResult on_event(const events::Event& event) override;
    // Animates the scales and lays out every control.
    void on_update(float seconds) override;

    // Adds the control as a child with an item resting at the start scale.
    void add_control(Control* control);
    // Forgets every item; the controls stay children.
    void clear() { items_.clear(); }
    int control_count() const { return static_cast<int>(items_.size()); }
    // All zero for a control without an item.
    ItemRect item_rect(const Control* control) const;
    // Along the row: the end of the last item; across: the thickest item.
    const math::Dimensions2<float>& content_size() const { return content_size_; }
    const math::Vector2<float>& content_offset() const { return content_offset_; }
    bool hovered() const { return hovered_; }

    // 0 a row, 1 a column.
    int type() const { return type_; }
    void set_type(int type) { type_ = type; }
    float start_scale() const { return start_scale_; }
    void set_start_scale(float scale) { start_scale_ = scale; }
    float max_scale() const { return max_scale_; }
    void set_max_scale(float scale) { max_scale_ = scale; }
    // Items aligned to the far side across the row.
    bool flipped() const { return flipped_; }
    void set_flipped(bool flipped) { flipped_ = flipped; }
    // Items centred across the row; wins over flipped.
    bool centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }
    float control_offset() const { return control_offset_; }
    void set_control_offset(float offset) { control_offset_ = offset; }
    // How many item thicknesses the cursor's influence reaches.
    int scaled_count() const { return scaled_count_; }
    void set_scaled_count(int count) { scaled_count_ = count; }
    float anim_speed_koef() const { return anim_speed_koef_; }
    void set_anim_speed_koef(float koef) { anim_speed_koef_ = koef; }
    // 0 start, 1 centre, 2 end, along the row.
    int content_alignment() const { return content_alignment_; }
    void set_content_alignment(int alignment) { content_alignment_ = alignment; }

private:
    struct Item {
        bool changed = false;
        float scale = 0;
        bool active = false;
        bool settled = false;
        Control* control = nullptr;
        float target_scale = 0;
        float width = 0;
        float height = 0;
        float x = 0;
        float y = 0;
    };

    void read_settings();
    // The panel's size across the row and along it.
    float thickness() const;
    float length() const;
    // An item loses the cursor's influence and heads back to the start scale.
    void release(Item& item);

    int type_ = 0;
    math::Dimensions2<float> content_size_;
    math::Vector2<float> content_offset_;
    std::vector<Item> items_;
    float start_scale_ = 0.6f;
    float max_scale_ = 1.0f;
    bool hovered_ = false;
    bool flipped_ = true;
    bool centered_ = false;
    float control_offset_ = 5.0f;
    int scaled_count_ = 3;
    float anim_speed_koef_ = 1.0f;
    int content_alignment_ = 1;
};

}  // namespace quill::kestrel

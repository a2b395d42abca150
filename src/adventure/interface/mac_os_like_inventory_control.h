// The dock-style inventory panel: the items stand in a row that magnifies those near the cursor.
// The row holds one empty placeholder control per inventory slot; each slot's item is drawn into
// its placeholder's current rectangle over a stretched slot background, and the slot places
// that flights and clicks ask for come from the placeholders.
#pragma once

#include <memory>
#include <vector>

#include "adventure/interface/inventory_control.h"
#include "kestrel/gui/panels/mac_os_like_panel.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class MacOSLikeInventoryControl : public InventoryControl {
public:
    explicit MacOSLikeInventoryControl(InventoryGameObject* inventory);
    ~MacOSLikeInventoryControl() override;

    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    // Rebuilds the placeholders when the inventory's slot count changed.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // One place per placeholder plus one, the row's centre, for an item whose placeholder does
    // not exist yet.
    int slots_count() const override;
    Point slot_position(unsigned index) const override;
    Dimensions slot_dimensions(unsigned index) const override;
    bool is_cursor_over() const override;
    // "set_cursor": the item's name as a text cursor, "normal" without an item.
    void on_hovered_item_changed(const boost::weak_ptr<InventorySlotGameObject>& item) override;
    // The first placeholder under the point (relative to this control); -1 when none.
    int slot_index_at(const Point& point) const override;

    kestrel::MacOSLikePanel& panel() { return panel_; }
    const std::vector<std::shared_ptr<kestrel::Control>>& placeholders() const { return placeholders_; }
    bool inside_by_rect() const { return inside_by_rect_; }

private:
    kestrel::MacOSLikePanel panel_;
    std::vector<std::shared_ptr<kestrel::Control>> placeholders_;
    boost::shared_ptr<Brio::Image> background_;
    int back_image_offset_y_ = 0;
    int shown_count_ = 0;
    bool cursor_inside_ = false;
    boost::shared_ptr<Brio::Image> slot_back_;
    bool inside_by_rect_ = false;
    std::unique_ptr<kestrel::KestrelPropertyHolder> panel_holder_;
};

}  // namespace quill::wander_trail

// One button of the farm shop's items panel: the entry's small icon on a round face (red while
// the price is out of reach), a new-entry mark until the kind is viewed, and the entry's info
// popup while hovered, whose Buy buys. A click on the button opens the beds' purchase screen for
// the beds, or says the money does not reach; it pays for nothing by itself.
#pragma once

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class ShopControl;
class ShopItem;
class ShopItemInfoControl;

class ShopItemButtonControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/shop/shop_items_control";
    static constexpr char kNewMark[] = "data/shop_items/new_icon.a3d";

    // Made without a parent: the panel puts it into its dock.
    ShopItemButtonControl(const std::shared_ptr<ShopItem>& entry, ShopControl& shop_control);
    ~ShopItemButtonControl() override;

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // The entry's kind was never viewed: the panel stays up.
    bool is_busy() const;
    ShopItemInfoControl& info_popup() const { return *info_popup_; }
    const std::shared_ptr<ShopItem>& entry() const { return entry_; }
    bool hovered() const { return hovered_; }
    bool has_new_mark() const { return new_mark_ != nullptr; }
    // The face drawn this frame; null without face images.
    Brio::Image* face() const { return face_.get(); }
    // The price is out of reach: the face is a red one.
    bool shows_red_face() const { return red_; }
    const Point& new_mark_position() const { return new_mark_position_; }

private:
    bool inside(const Point& at) const;

    std::shared_ptr<ShopItemInfoControl> info_popup_;
    std::shared_ptr<ShopItem> entry_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> new_mark_;
    ImageHandle icon_;
    ImageHandle face_;
    ImageHandle normal_;
    ImageHandle red_normal_;
    ImageHandle red_active_;
    ImageHandle active_;
    ShopControl* shop_control_;
    bool hovered_ = false;
    bool red_ = false;
    FontHandle fallback_font_;
    Point new_mark_position_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

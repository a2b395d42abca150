// The farm shop's items panel.
#include "farm/hud/interface_shop_items_control.h"

#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/hud/shop_control.h"
#include "farm/hud/shop_item_button_control.h"
#include "farm/hud/shop_item_info_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/shop/shop_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Runs the shop's panel as a small state machine: it rests up or down, or slides while hiding_ or
// showing_ is set. Cursor events only set these flags and the countdown; on_update moves the panel
// and rest() ends the slide. During a slide on_draw shows a snapshot in place of the live buttons.
// The buttons are owned by buttons_, while dock_ holds plain pointers to them, so the two are
// filled and emptied together.
constexpr float kFadeSeconds = 0.2f;
// Held while an entry is new, so the panel never starts down.
constexpr float kBusyCountdown = 999.0f;

bool common_node_exists(const char* path) {
    quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
    quill::kestrel::KestrelPropertyManager* common =
        managers ? managers->find_manager(quill::kestrel::kCommonPropertyManagerId) : nullptr;
    return common && common->find_node(path) != nullptr;
}

// The right and bottom edges are outside: with a corner at 100 and a width of 50, x from 100 to
// 149 is in and 150 is out.
bool in_control_box(const quill::kestrel::Control& control, const quill::kestrel::Control::Point& point) {
    const auto corner = control.absolute_position();
    const auto size = control.dimensions();
    return point.x >= corner.x && point.y >= corner.y && point.x < corner.x + size.width &&
           point.y < corner.y + size.height;
}

}  // namespace

InterfaceShopItemsControl::InterfaceShopItemsControl(ShopControl& shop_control)
    : InterfaceShopItemsControl(shop_control, common_node_exists(kPath)) {}

InterfaceShopItemsControl::InterfaceShopItemsControl(ShopControl& shop_control, bool has_node)
    : Control(&shop_control, kPath, quill::kestrel::kCommonPropertyManagerId),
      shop_control_(&shop_control),
      layout_(std::make_unique<quill::kestrel::ControlPropertyHolder>(this, kPath,
                                                                      quill::kestrel::kCommonPropertyManagerId)),
      dock_(std::string(kPath) + "/panel", quill::kestrel::kCommonPropertyManagerId) {
    // This first rest uses the starting values of the fields, since the layout is read further
    // down; on_update later places the panel by the values read.
    rebuild_buttons();
    if (SVResourceManager::has_instance())
        background_ = SVResourceManager::instance().get_image("common", "data/interface/shop_items_menu");
    add_child(&dock_);
    // Without the node the designers' values are not there to read: the starting values hold.
    if (has_node) {
        using quill::properties::make_value_updater;
        // The shown position is read once, while the values below follow live edits through their
        // updaters.
        shown_y_ = layout_->get_point("position", position()).y;
        hidden_margin_ = layout_->get_int("y_hidding_position", 20, make_value_updater(&hidden_margin_));
        speed_ = layout_->get_float("speed_panel", 150.0f, make_value_updater(&speed_));
        delay_ = layout_->get_float("delay_befor_hidding", 500.0f, make_value_updater(&delay_));
        back_offset_ = layout_->get_point("back_offset", Point(), make_value_updater(&back_offset_));
    }
    // The countdown starts full, so moving the cursor outside a raised panel does not lower it
    // before the delay has run out.
    countdown_ = delay_;
    if (dock_.control_count() == 0) shop_control_->up_button().set_visible(false);
    apply_visibility();
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, kFadeSeconds));
}

InterfaceShopItemsControl::~InterfaceShopItemsControl() {
    // The dock goes first because it points at buttons that buttons_ may free. The layout goes
    // before the fields its updaters write to.
    dock_.clear();
    buttons_.clear();
    layout_.reset();
}

// Another screen on top or an empty dock hides the panel, and a filled dock brings it back.
void InterfaceShopItemsControl::apply_visibility() {
    const bool on_top = is_on_top_screen();
    if (!on_top || (dock_.control_count() == 0 && is_visible())) set_visible(false);
    else if (dock_.control_count() > 0 && !is_visible()) set_visible(true);
}

// Ends any slide and snaps to one of the two resting places. The dock and the up button are shown
// in turn, never both, and dropping the snapshot returns on_draw to the normal background.
void InterfaceShopItemsControl::rest(bool up) {
    y_ = static_cast<float>(up ? shown_y_ : hidden_y());
    set_position(Point(position().x, up ? shown_y_ : hidden_y()));
    hiding_ = false;
    showing_ = false;
    shown_ = up;
    dock_.set_visible(up);
    shop_control_->up_button().set_visible(!up);
    snapshot_.reset();
}

void InterfaceShopItemsControl::rebuild_buttons() {
    for (const std::shared_ptr<ShopItemButtonControl>& button : buttons_) button->detach_from_parent();
    dock_.clear();
    buttons_.clear();
    rebuild_requested_ = false;
    for (const std::shared_ptr<ShopItem>& entry : shop_control_->entries()) {
        if (!entry->can_buy()) continue;
        auto button = std::make_shared<ShopItemButtonControl>(entry, *shop_control_);
        buttons_.push_back(button);
        dock_.add_control(button.get());
    }
    apply_visibility();
    // A busy button puts the panel up and otherwise it goes down at once, cutting short a slide in
    // progress.
    rest(any_button_busy());
}

bool InterfaceShopItemsControl::any_button_busy() const {
    for (const std::shared_ptr<ShopItemButtonControl>& button : buttons_)
        if (button->is_busy()) return true;
    return false;
}

bool InterfaceShopItemsControl::dock_area_contains(const Point& point) const {
    const Point corner = dock_.absolute_position();
    const Dimensions size = dock_.dimensions();
    return point.x >= corner.x && point.y >= corner.y && point.x < corner.x + size.width &&
           point.y < corner.y + size.height;
}

void InterfaceShopItemsControl::on_update(float seconds) {
    if (countdown_ > 0.0f) countdown_ -= seconds;
    if (rebuild_requested_) rebuild_buttons();
    // Renewed each frame, so the countdown cannot run out while a button is busy.
    if (any_button_busy()) countdown_ = kBusyCountdown;
    if (dock_.control_count() == 0) shop_control_->up_button().set_visible(false);
    apply_visibility();
    // The picture is taken once per slide and kept if the slide turns round midway. The dock must
    // be visible to get into it, and snapshot_ stays null until the drawing is done, or on_draw
    // would draw the unfinished snapshot instead of the panel.
    if ((hiding_ || showing_) && !snapshot_) {
        dock_.set_visible(true);
        const Dimensions size = dimensions();
        auto picture = std::make_unique<Brio::MemoryImage>();
        if (size.width > 0 && size.height > 0) {
            picture->Create(size.width, size.height);
            Brio::Graphics g(picture.get());
            draw_at(g, 0, 0);
        }
        snapshot_ = std::move(picture);
        y_ = static_cast<float>(position().y);
    }
    // With a margin of 20 the lower place is 768 - 20 = 748; at speed 150 a frame of 0.02 seconds
    // moves the panel 3 pixels. An overshoot is corrected by rest().
    if (hiding_) {
        if (y_ < static_cast<float>(hidden_y())) y_ += seconds * speed_;
        if (y_ >= static_cast<float>(hidden_y())) rest(false);
    } else if (showing_) {
        if (y_ > static_cast<float>(shown_y_)) y_ -= seconds * speed_;
        if (y_ <= static_cast<float>(shown_y_)) rest(true);
    }
    // The fraction is kept in y_ and only the position is rounded, so slow slides still advance:
    // 701.6 is placed at 702. At rest the place is set anew each frame, which lets an edited
    // margin take effect.
    if (hiding_ || showing_) set_position(Point(position().x, static_cast<int>(y_ + 0.5f)));
    else set_position(Point(position().x, shown_ ? shown_y_ : hidden_y()));
}

void InterfaceShopItemsControl::on_draw(Brio::Graphics& g) {
    if (snapshot_) {
        // While sliding the buttons are part of the picture.
        dock_.set_visible(false);
        g.DrawImage(snapshot_.get(), 0, 0);
        return;
    }
    if (background_) {
        g.DrawImage(background_.get(), back_offset_.x, back_offset_.y);
        return;
    }
    // Without the background picture a translucent grey box takes its place.
    const Brio::Color before = g.GetColor();
    g.SetColor(Brio::Color(100, 100, 100, 100));
    const Dimensions size = dimensions();
    g.FillRect(back_offset_.x, back_offset_.y, size.width, size.height);
    g.SetColor(before);
}

quill::kestrel::VotingResult InterfaceShopItemsControl::consumes_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::VotingResult vote;
    vote.set(dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr);
    return vote;
}

quill::kestrel::HandlingResult InterfaceShopItemsControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event);
    if (!moved) return {};
    const Point at = moved->position();
    // A popup hangs above the panel: the cursor over it changes nothing.
    for (const std::shared_ptr<ShopItemButtonControl>& button : buttons_) {
        const ShopItemInfoControl& popup = button->info_popup();
        if (popup.parent() && popup.hit_test(at)) return {};
    }
    // The up button stands for the panel while it is down: pointing at its box raises the panel too.
    const SVStringButton& up_button = shop_control_->up_button();
    if (hit_test(at) || (up_button.is_visible() && in_control_box(up_button, at))) {
        hovered_ = true;
        // A panel that is down or on its way down turns upward; one already up stays as it is.
        if (!shown_ || hiding_) {
            hiding_ = false;
            showing_ = true;
        }
        return {};
    }
    // Leaving restarts the delay before the test below. With a delay of 2, movements outside
    // during the next 2 seconds do nothing, and the first one after that starts the descent;
    // without a movement the panel stays up.
    if (hovered_) {
        hovered_ = false;
        countdown_ = delay_;
    }
    // A rise still under way turns back at once, whatever the countdown says. shown_ stays true
    // during the descent until rest() clears it.
    if ((shown_ && countdown_ <= 0.0f) || showing_) {
        showing_ = false;
        hiding_ = true;
    }
    return {};
}

}  // namespace sun_vale

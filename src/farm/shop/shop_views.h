// What the shop's entries show without knowing the GUI: the panels with one text button that
// the ridges entry places below a ridge, its name tooltip, and the sell-or-upgrade screen. The
// farm's GUI implements the creator and registers it at start-up; without one the ridges entry
// has no panels or tooltip and opens no screen.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class Game;
class Ridge;
class RidgesShopItem;

// A panel under a ridge that moves by fading, with a picture and at most one text button.
class RidgePanel {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;

    virtual ~RidgePanel();

    virtual void set_image(const boost::shared_ptr<Brio::Image>& image) = 0;
    virtual bool has_button() const = 0;
    // The text button of the properties path labelled with the skin text of the key; the panel
    // then takes the size of its picture.
    virtual void add_button(const std::string& path, const std::string& label_key) = 0;
    // Replaces the button's click handler; nothing without a button.
    virtual void set_click_handler(std::function<void()> handler) = 0;
    virtual void set_label_text(const std::u16string& text) = 0;
    // In the shop control.
    virtual Point position() const = 0;
    virtual Dimensions dimensions() const = 0;
    // There at once.
    virtual void set_position(const Point& at) = 0;
    // Fades out, jumps there and fades back in; nothing when already there.
    virtual void move_to(const Point& at) = 0;
    virtual void update_fade(float seconds) = 0;
    virtual void set_visible(bool visible) = 0;
    virtual bool is_visible() const = 0;
};

// The tooltip with a plant's name over a ridge.
class NameTooltip {
public:
    using Point = quill::math::Point2<int>;
    using Dimensions = quill::math::Dimensions2<int>;

    virtual ~NameTooltip();

    virtual Dimensions dimensions() const = 0;
    virtual void set_position(const Point& at) = 0;
    // Shows it as a child of the control; attaching it again changes nothing.
    virtual void attach_to(quill::kestrel::Control& parent) = 0;
};

class ShopViews {
public:
    virtual ~ShopViews();

    // A panel added to the shop control.
    virtual std::shared_ptr<RidgePanel> make_ridge_panel(quill::kestrel::Control& shop_control) = 0;
    // The tooltip of "root/tooltip/veg_name_tooltip" with the skin text of the key.
    virtual std::shared_ptr<NameTooltip> make_name_tooltip(const std::string& text_key) = 0;
    // Pushes the modal sell-or-upgrade screen of the planted ridge showing the sale value; its
    // sell button calls `on_sell`. The answer keeps the screen alive (empty when none opened).
    virtual std::shared_ptr<void> push_sell_vegetation_screen(Game& game, Ridge& ridge, std::int32_t value,
                                                              std::function<void()> on_sell) = 0;
    // Pushes the modal screen in which the player buys one of the entry's ridges for sale. The
    // answer keeps the screen alive (empty when none opened, as by default).
    virtual std::shared_ptr<void> push_buy_ridges_screen(RidgesShopItem& entry);
};

// The registered creator, or null.
ShopViews* shop_views();
// Registers the creator (null unregisters); the caller keeps it alive while registered.
void set_shop_views(ShopViews* views);

}  // namespace sun_vale

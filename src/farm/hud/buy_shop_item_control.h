// The buy popup of the farm shop: the clicked entry's picture, title, price and description with
// a buy and a cancel button; Enter and Escape stand for them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/rect.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot.h"

namespace sun_vale {

class FarmStrButton;
class ShopItem;

class BuyShopItemControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/buy_shop_item_screen";

    // Laid out from the skin under kPath; the buy button stays hidden and disabled until a buy
    // handler is set. The entry is held, so a refill of the shop under an open popup leaves its
    // picture alive.
    BuyShopItemControl(const std::shared_ptr<ShopItem>& entry, const std::u16string& title, const std::u16string& price,
                       const std::u16string& description);
    ~BuyShopItemControl() override;

    // Every event offered to the popup is its own: nothing behind it takes input while it shows.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // Shows and enables the buy button with the handler as its click, also run by Enter.
    void set_buy_handler(std::function<void()> handler);
    // The cancel button's click, also run by Escape.
    void set_cancel_handler(std::function<void()> handler);

    FarmStrButton& buy_button() const { return *buy_button_; }
    FarmStrButton& cancel_button() const { return *cancel_button_; }
    const Brio::Rect& picture_rect() const { return picture_rect_; }
    const quill::kestrel::TextSpot& description() const { return description_; }

    // Where a picture of that size is drawn in the rectangle: narrowed to the width only when
    // taller than wide, then lowered to the height keeping the proportions, and centred. A
    // picture of no size draws nothing (an empty rectangle).
    static Brio::Rect fit_picture(int width, int height, const Brio::Rect& rect);

private:
    void draw_centred(Brio::Graphics& g, Brio::Font* font, const std::u16string& text, const Point& at) const;

    Brio::Image* picture_ = nullptr;
    Brio::Rect picture_rect_;
    FontHandle title_font_;
    std::u16string title_;
    FontHandle price_font_;
    std::u16string price_;
    FontHandle description_font_;
    quill::kestrel::TextSpot description_;
    Point title_at_;
    Point price_at_;
    std::unique_ptr<FarmStrButton> buy_button_;
    std::unique_ptr<FarmStrButton> cancel_button_;
    std::shared_ptr<ShopItem> entry_;
    std::function<void()> cancel_handler_;
    std::function<void()> buy_handler_;
};

}  // namespace sun_vale

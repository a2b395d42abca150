// The farm shop's buy popup.
#include "farm/hud/buy_shop_item_control.h"

#include <algorithm>

#include "farm/base/visuals/farm_str_button.h"
#include "farm/shop/shop_item.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"

namespace sun_vale {

namespace {

// The popup is laid out once, in the constructor, from skin positions, skin sizes and measured
// text widths, and drawing then uses the stored points. The owner sets the two handlers
// afterwards, and the buy button appears with the first of them. A button click and its key lead
// to the same handler. The vote in consumes_event claims pointer and key input, and on_event then
// reacts to Enter and Escape alone. The picture is a bare pointer obtained from the entry, so the
// shared entry is held as long as the popup.
constexpr int kButtonGap = 10;
constexpr int kBottomMargin = 20;

// For "image_rect" this gives "root/buy_shop_item_screen/image_rect".
std::string path(const char* node) { return std::string(BuyShopItemControl::kPath) + "/" + node; }

// Without a skin the point is a default one, so the popup can still be constructed; the size
// helper below follows the same rule.
quill::kestrel::Skin::Point skin_position(const std::string& node) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->position(node) : quill::kestrel::Skin::Point();
}

quill::kestrel::Skin::Dimensions skin_dimensions(const std::string& node) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->dimensions(node) : quill::kestrel::Skin::Dimensions();
}

// A missing font measures 0, so its text has no say in the width of the popup.
int text_width(const FontHandle& font, const std::u16string& text) { return font ? font->StringWidth(text) : 0; }

}  // namespace

BuyShopItemControl::BuyShopItemControl(const std::shared_ptr<ShopItem>& entry, const std::u16string& title,
                                       const std::u16string& price, const std::u16string& description)
    : picture_(entry ? entry->image() : nullptr), title_(title), price_(price), entry_(entry) {
    buy_button_ = std::make_unique<FarmStrButton>(this, "root/button/buy", "root/button/normal");
    cancel_button_ = std::make_unique<FarmStrButton>(this, "root/button/cancel", "root/button/normal");
    // The captions are the language's, as on the farm's other buttons.
    if (quill::kestrel::Skin* skin = quill::kestrel::skin()) {
        // The captions have to be set before the buttons are measured further down, since the
        // layout uses their dimensions.
        buy_button_->set_label(skin->string_value("root/button/buy/@label"));
        cancel_button_->set_label(skin->string_value("root/button/cancel/@label"));
    }

    const quill::kestrel::Skin::Point picture_at = skin_position(path("image_rect"));
    const quill::kestrel::Skin::Dimensions picture_size = skin_dimensions(path("image_rect"));
    // The rectangle is a frame: on_draw fits the picture into it and puts the icon at its top left
    // corner.
    picture_rect_ = Brio::Rect(picture_at.x, picture_at.y, picture_size.width, picture_size.height);
    title_at_ = skin_position(path("item_name_text"));
    price_at_ = skin_position(path("item_price_text"));
    const quill::kestrel::Skin::Point description_at = skin_position(path("item_desc_text"));
    const quill::kestrel::Skin::Dimensions description_size = skin_dimensions(path("item_desc_text"));
    // Without a resource manager the fonts stay null; the title and the price then measure 0 wide,
    // and draw_centred skips them.
    if (SVResourceManager::has_instance()) {
        SVResourceManager& resources = SVResourceManager::instance();
        title_font_ = resources.get_font("default");
        price_font_ = resources.get_font("default");
        description_font_ = resources.get_font("default");
    }

    // Title and price are centred over the description, which is as wide as the widest text.
    const int text_span =
        std::max({text_width(title_font_, title_), text_width(price_font_, price_), description_size.width});
    // The skin's x of the title and the price is replaced by the centre of the text column, and
    // only their y is kept. With the description at x 200 and 240 wide, and a title of 180, the
    // span is 240 and both centres lie at 320.
    title_at_.x = description_at.x + text_span / 2;
    price_at_.x = description_at.x + text_span / 2;
    description_.set_position(description_at);
    description_.set_dimensions({text_span, description_size.height});
    // The text spot gets a bare font pointer. The handle in description_font_ owns the font and is
    // declared before description_, so it is destroyed after it.
    description_.set_font(description_font_.get());
    description_.set_text(description);
    description_.set_color(Brio::Color(255, 255, 255));
    // The fit comes after the width, font and text are set, and the height read for the bottom
    // edge below is the one it leaves.
    description_.fit();

    // The width runs from the popup's left edge to the end of the text column, so the left margin
    // is part of it and no right margin is added.
    const int width = description_at.x + text_span;
    const int bottom = description_at.y + description_.dimensions().height;
    const Dimensions buy_size = buy_button_->dimensions();
    const Dimensions cancel_size = cancel_button_->dimensions();
    // The buttons are centred on the first and third quarter of the width. At width 440 the
    // centres are 110 and 330, so buttons 100 wide start at 60 and 280.
    buy_button_->set_position(Point(width / 4 - buy_size.width / 2, bottom + kButtonGap));
    cancel_button_->set_position(Point((width / 4) * 3 - cancel_size.width / 2, bottom + kButtonGap));
    // The taller button decides the height, so a change of either caption picture cannot push a
    // button over the bottom margin.
    set_dimensions({width, bottom + std::max(buy_size.height, cancel_size.height) + kBottomMargin});
    // The button is hidden after the layout, so its size already counts and nothing has to move
    // when set_buy_handler shows it.
    buy_button_->set_enabled(false);
    buy_button_->set_visible(false);
}

// The buttons were created with this control as their parent, so they are destroyed here, while
// the control is still whole.
BuyShopItemControl::~BuyShopItemControl() {
    cancel_button_.reset();
    buy_button_.reset();
}

void BuyShopItemControl::set_buy_handler(std::function<void()> handler) {
    buy_handler_ = std::move(handler);
    buy_button_->set_visible(true);
    buy_button_->set_enabled(true);
    // The button gets a copy of the handler and the member keeps another for Enter, so a click and
    // the key run the same function.
    buy_button_->set_click_handler(buy_handler_);
}

// Until a handler is set, Escape does nothing, because on_event tests the function before calling
// it.
void BuyShopItemControl::set_cancel_handler(std::function<void()> handler) {
    cancel_handler_ = std::move(handler);
    cancel_button_->set_click_handler(cancel_handler_);
}

quill::kestrel::VotingResult BuyShopItemControl::consumes_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::VotingResult vote;
    // The vote goes by the type of the event and never looks at the position, so a press outside
    // the popup's rectangle is claimed as well.
    vote.set(dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
             dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) ||
             dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event));
    return vote;
}

quill::kestrel::HandlingResult BuyShopItemControl::on_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::HandlingResult handled;
    // The event counts as handled before its kind is known, so pointer events and other keys stop
    // here without any effect.
    handled.set(1);
    const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (!key) return handled;
    // The handlers close the popup: they run on copies.
    if (key->key_code() == quill::kestrel::KeyEvent::kEscape) {
        if (const std::function<void()> cancel = cancel_handler_) cancel();
    } else if (key->key_code() == quill::kestrel::KeyEvent::kEnter) {
        // Enter also asks whether the button is enabled, so it cannot buy at a moment when a click
        // could not.
        if (const std::function<void()> buy = buy_handler_; buy && buy_button_->is_enabled()) buy();
    }
    return handled;
}

Brio::Rect BuyShopItemControl::fit_picture(int width, int height, const Brio::Rect& rect) {
    // The early return also keeps the divisions below from dividing by zero. The empty rectangle
    // lies at the centre of the frame, and on_draw skips it.
    if (width <= 0 || height <= 0) return Brio::Rect(rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2, 0, 0);
    const int picture_width = width;
    const int picture_height = height;
    // The designers' rule narrows only tall pictures; a wide one is brought to the width too, or
    // it would spill out of the frame.
    if (width > rect.mWidth) {
        // A 300 x 100 picture in a 150 x 80 frame becomes 150 x 50. The product is taken in 64
        // bits, so large sizes do not overflow before the division.
        width = rect.mWidth;
        height = static_cast<int>(static_cast<long long>(picture_height) * rect.mWidth / picture_width);
    }
    // The height is tested after the narrowing, and the new width is taken from the original size,
    // so rounding does not add up. A 100 x 200 picture in an 80 x 80 frame is first 80 x 160, then
    // 40 x 80.
    if (height > rect.mHeight) {
        height = rect.mHeight;
        width = static_cast<int>(static_cast<long long>(picture_width) * rect.mHeight / picture_height);
    }
    // Half of the spare room goes to each side. A picture smaller than the frame keeps its size,
    // since nothing here enlarges.
    return Brio::Rect(rect.mX + (rect.mWidth - width) / 2, rect.mY + (rect.mHeight - height) / 2, width, height);
}

void BuyShopItemControl::draw_centred(Brio::Graphics& g, Brio::Font* font, const std::u16string& text,
                                      const Point& at) const {
    if (!font) return;
    g.SetFont(font);
    // The point gives the middle of the text and its top edge; the ascent is added because
    // DrawString takes the baseline.
    g.DrawString(text, at.x - font->StringWidth(text) / 2, at.y + font->GetAscent());
}

void BuyShopItemControl::on_draw(Brio::Graphics& g) {
    if (picture_) {
        const Brio::Rect place = fit_picture(picture_->GetWidth(), picture_->GetHeight(), picture_rect_);
        if (place.mWidth > 0 && place.mHeight > 0)
            g.DrawImage(picture_, place.mX, place.mY, place.mWidth, place.mHeight);
    }
    // The icon is drawn after the picture, so it lies over it, and it starts at the frame's
    // corner, not at the fitted picture's.
    if (entry_ && entry_->has_icon()) entry_->draw_icon(g, ShopItem::Point(picture_rect_.mX, picture_rect_.mY));
    // Colour and font are remembered here and put back before the description draws, so the
    // title's settings do not leak into it or into later drawing.
    const Brio::Color before = g.GetColor();
    Brio::Font* const font_before = g.GetFont();
    g.SetColor(Brio::Color(255, 255, 0, 255));
    draw_centred(g, title_font_.get(), title_, title_at_);
    draw_centred(g, price_font_.get(), price_, price_at_);
    g.SetColor(before);
    g.SetFont(font_before);
    description_.draw(g);
}

}  // namespace sun_vale

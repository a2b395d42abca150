// A button of the shop items panel.
#include "farm/hud/shop_item_button_control.h"

#include "farm/field/farm.h"
#include "farm/hud/interface_shop_items_control.h"
#include "farm/hud/shop_control.h"
#include "farm/hud/shop_item_info_control.h"
#include "farm/rules/game.h"
#include "farm/shop/shop_item.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Implements one button of the shop's items panel, from loading its pictures to hover, click and
// drawing. Cursor moves set hovered_ and nothing else; on_update() turns that flag and the current
// money into a face and attaches or detaches the info popup, and on_draw() paints the chosen face.
// A press counts while the button is hovered and its popup is attached and visible, so an update
// has to run between the move and the click.
ImageHandle image(const std::string& group, const std::string& name) {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_image(group, name) : ImageHandle();
}

// Halves go up for values from zero on: 2.5 gives 3 and 2.4 gives 2. Below zero the cast cuts
// toward zero.
int rounded(float value) { return static_cast<int>(value + 0.5f); }

}  // namespace

// The entry may be null: the button then has no icon and no new-entry mark, and on_update() gives
// it the red face. The popup is created here but not attached; on_update() does that on hover.
ShopItemButtonControl::ShopItemButtonControl(const std::shared_ptr<ShopItem>& entry, ShopControl& shop_control)
    : info_popup_(std::make_shared<ShopItemInfoControl>(shop_control.game(), shop_control)),
      entry_(entry),
      shop_control_(&shop_control) {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kPath, quill::kestrel::kCommonPropertyManagerId);
    info_popup_->set_entry(entry_);
    ShopControl* shop = shop_control_;
    // Captures the shop and not this button, and looks the panel up when called, so a missing
    // panel is simply skipped. The handler requests a rebuild instead of rebuilding the buttons
    // from inside the popup's own purchase.
    info_popup_->set_after_buy_handler([shop] {
        if (InterfaceShopItemsControl* panel = shop->items_panel()) panel->request_rebuild();
    });
    normal_ = image("common", "data/buttons/round_medival_button_normal");
    active_ = image("common", "data/buttons/round_medival_button_active");
    red_normal_ = image("common", "data/buttons/round_medival_button_red_normal");
    red_active_ = image("common", "data/buttons/round_medival_button_red_active");
    face_ = normal_;
    const std::string location = shop_control.game().current_location();
    // For location "valley" and key "ridge" this is "data/shop_items/small_icons/valley/ridge".
    // Without a picture on_draw() writes the key instead.
    if (entry_) icon_ = image(location, "data/shop_items/small_icons/" + location + "/" + entry_->key());
    // The mark is loaded just for a kind not yet seen. Its random starting time keeps several new
    // buttons from animating in step.
    if (is_busy() && SVResourceManager::has_instance()) {
        if (const AnimationHandle mark = SVResourceManager::instance().get_animation("common", kNewMark)) {
            new_mark_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
            new_mark_->set_animation(mark);
            new_mark_->set_time(quill::kestrel::effects_random_float(0.0f, new_mark_->play_time()));
        }
    }
    // The updater is given this member's address, so the holder must not outlive the member; the
    // destructor releases the holder while the member still exists.
    new_mark_position_ =
        holder_->get_point("new_icon_position", Point(), quill::properties::make_value_updater(&new_mark_position_));
}

ShopItemButtonControl::~ShopItemButtonControl() {
    // The popup goes with its button; it leaves the shop control first.
    if (info_popup_) info_popup_->detach_from_parent();
    holder_.reset();
}

// Asks the farm afresh on each call, so the answer changes as soon as the farm records the kind as
// seen. Without an entry or a farm nothing counts as new.
bool ShopItemButtonControl::is_busy() const {
    if (!entry_) return false;
    const boost::shared_ptr<Farm> farm = shop_control_->game().current_farm();
    return farm && !farm->is_shop_item_seen(entry_->key());
}

// Works in absolute coordinates, so event positions are used as they come. The right and lower
// edges are outside: a button at x 100 with width 50 takes 100 to 149.
bool ShopItemButtonControl::inside(const Point& at) const {
    const Point corner = absolute_position();
    const Dimensions size = dimensions();
    return at.x >= corner.x && at.y >= corner.y && at.x < corner.x + size.width && at.y < corner.y + size.height;
}

quill::kestrel::VotingResult ShopItemButtonControl::consumes_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::VotingResult vote;
    vote.set(dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
             dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event));
    return vote;
}

quill::kestrel::HandlingResult ShopItemButtonControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return {};
    const Point at = cursor->position();
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        // Over its own open popup the button stays hovered.
        if (info_popup_->parent() && info_popup_->hit_test(at)) return {};
        InterfaceShopItemsControl* panel = shop_control_->items_panel();
        // Being inside the button is not enough: the dock area must hold the point too, and
        // without a panel the button is not hovered.
        hovered_ = panel && panel->dock_area_contains(at) && inside(at);
    } else if (inside(at) && hovered_ && info_popup_->is_visible() && info_popup_->parent() && info_popup_->entry()) {
        // The click never pays by itself: the popup over the button shows the price and its Buy
        // buys. The beds' entry buys through its purchase screen, which asks which bed; money
        // that does not reach buys nothing, and the popup says so at once.
        const bool affordable = shop_control_->game().money() >= entry_->price();
        // With 50 money and a price of 80 the popup is asked to buy, and so it is for the beds'
        // entry at any price. With 80 money and a price of 80, another entry gets no call and the
        // click does nothing.
        if (!affordable || entry_ == shop_control_->ridges_entry()) info_popup_->buy_entry();
    }
    return {};
}

void ShopItemButtonControl::on_update(float seconds) {
    // Once dropped, the mark is not made again by this button, since it is loaded in the
    // constructor alone.
    if (!is_busy()) new_mark_.reset();
    const bool affordable = entry_ && shop_control_->game().money() >= entry_->price();
    red_ = !affordable;
    if (hovered_) {
        face_ = affordable ? active_ : red_active_;
        if (!info_popup_->parent() && info_popup_->entry()) {
            // Centres the popup over the button: at x 200 with width 60, a popup 160 wide gets 200
            // - (160 - 60) / 2 = 150, and both centres fall on 230. The popup's own y is kept.
            const int x = absolute_position().x - (info_popup_->dimensions().width - dimensions().width) / 2;
            info_popup_->set_position(Point(x, info_popup_->position().y));
            shop_control_->add_child(info_popup_.get());
        }
    } else {
        face_ = affordable ? normal_ : red_normal_;
        if (info_popup_->parent()) info_popup_->detach_from_parent();
    }
    // Comes after the hover step, so a popup that had lost its entry gets it back here and can be
    // attached on the next update at the earliest.
    if (!info_popup_->entry()) info_popup_->set_entry(entry_);
    if (new_mark_) new_mark_->update(seconds);
}

void ShopItemButtonControl::on_draw(Brio::Graphics& g) {
    const Dimensions size = dimensions();
    float scale = 1.0f;
    if (face_ && face_->GetWidth() > 0) {
        g.DrawImage(face_.get(), 0, 0, size.width, size.height);
        // One factor, taken from the widths, serves the icon and the mark too. A face 80 wide
        // drawn 60 wide gives 0.75, so an icon 40 wide starts at 20 * 0.75 = 15 and is drawn 30
        // wide.
        scale = static_cast<float>(size.width) / static_cast<float>(face_->GetWidth());
    } else {
        const Brio::Color before = g.GetColor();
        g.SetColor(Brio::Color(100, 100, 100, 255));
        g.DrawRect(0, 0, size.width, size.height);
        g.SetColor(before);
    }
    // The icon is placed relative to the face's own size, so it needs a face with a width; lacking
    // either picture, the entry's key is written as text.
    if (icon_ && face_ && face_->GetWidth() > 0) {
        g.DrawImage(icon_.get(), rounded(scale * static_cast<float>((face_->GetWidth() - icon_->GetWidth()) / 2)),
                    rounded(scale * static_cast<float>((face_->GetHeight() - icon_->GetHeight()) / 2)),
                    rounded(scale * static_cast<float>(icon_->GetWidth())),
                    rounded(scale * static_cast<float>(icon_->GetHeight())));
    } else if (entry_) {
        // Loaded at the first draw that needs it, and tried again on later draws while it is
        // missing.
        if (!fallback_font_ && SVResourceManager::has_instance())
            fallback_font_ = SVResourceManager::instance().get_font("default");
        if (fallback_font_) {
            const std::string kind = entry_->key();
            // Widens the key character by character, which is correct for plain ASCII keys.
            const std::u16string text(kind.begin(), kind.end());
            const Brio::Color before = g.GetColor();
            Brio::Font* const font_before = g.GetFont();
            g.SetFont(fallback_font_.get());
            g.SetColor(Brio::Color(255, 255, 255, 255));
            // The text is drawn from its baseline, hence the ascent: in a button 40 high, a font
            // 20 high with ascent 15 gets (40 - 20) / 2 + 15 = 25.
            g.DrawString(text, (size.width - fallback_font_->StringWidth(text)) / 2,
                         (size.height - fallback_font_->GetHeight()) / 2 + fallback_font_->GetAscent());
            // The graphics object is shared with whatever is drawn next, so colour and font are
            // put back.
            g.SetColor(before);
            g.SetFont(font_before);
        }
    }
    if (new_mark_) {
        // The configured position is in the face's unscaled pixels, so it shrinks with the face:
        // 40 at scale 0.75 becomes 30.
        new_mark_->set_position(static_cast<float>(new_mark_position_.x) * scale,
                                static_cast<float>(new_mark_position_.y) * scale);
        new_mark_->scale = scale;
        new_mark_->render(g);
    }
}

}  // namespace sun_vale

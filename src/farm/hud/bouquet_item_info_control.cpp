// The item information box of the bouquets screen.
#include "farm/hud/bouquet_item_info_control.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/hud/bouquets_view.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sell_bouquet_item_controls.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/plants/inventory_item.h"
#include "farm/rules/game.h"
#include "farm/shop/bouquet_item.h"
#include "farm/shop/product_bouquet_item.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Texts become editable keys in place of finished texts.
const quill::kestrel::ConfigValueReadOnly<bool> edit_vegetation_info_value("debug/@edit_vegetation_info", false);

// Fills one box of labels from two sources: the words others put into the screen's info slot, and
// failing those, the bouquet item being pointed at. Each update looks at the slot first, shows its
// words and empties it, so words that are to stay must be set again on every update. With an empty
// slot, a newly pointed item is described in full, while for the same item only a changed count is
// written. The remembered item and count tell these cases apart.
std::string items_info_path(quill::kestrel::Control* parent) {
    const std::string base = parent && !parent->name().empty() ? parent->name() : BouquetsView::kPath;
    return base + "/items_info_control";
}

}  // namespace

BouquetItemInfoControl::BouquetItemInfoControl(quill::kestrel::Control* parent, BouquetsView& screen)
    : Control(parent, items_info_path(parent), quill::kestrel::kLangPropertyManagerId),
      path_(items_info_path(parent)),
      screen_(&screen) {
    background_ = std::make_unique<ScreenBackGroundControl>(this, path_);
    // The labels are children of the background, not of this control, and take their layout from
    // nodes below the box's own path.
    auto label = [this](const char* suffix) {
        return std::make_unique<StaticTextSpotPropFarm>(background_.get(), path_ + suffix, std::string());
    };
    name_label_ = label("/name_label");
    text_label_ = label("/text_label");
    count_label_ = label("/count_label");
    price_label_ = label("/price_label");
    dropped_item_label_ = label("/dropped_item_label");
    holder_ =
        std::make_unique<quill::kestrel::ControlPropertyHolder>(this, path_, quill::kestrel::kLangPropertyManagerId);
}

// The holder goes before the labels it was made after, and the labels go before the background
// that is their parent.
BouquetItemInfoControl::~BouquetItemInfoControl() {
    holder_.reset();
    dropped_item_label_.reset();
    price_label_.reset();
    count_label_.reset();
    text_label_.reset();
    name_label_.reset();
    background_.reset();
}

void BouquetItemInfoControl::on_update(float /*seconds*/) {
    if (!screen_->info_title().empty() || !screen_->info_text().empty()) {
        name_label_->set_text(quill::kestrel::skin_text(screen_->info_title(), screen_->info_placeholders()));
        text_label_->set_text(quill::kestrel::skin_text(screen_->info_text(), screen_->info_placeholders()));
        name_label_->set_visible(true);
        text_label_->set_visible(true);
        // An item's lines would stand under words that are not about it, and a long text reaches
        // them: they go, and the item is described anew once the info ends.
        count_label_->set_visible(false);
        price_label_->set_visible(false);
        dropped_item_label_->set_visible(false);
        // Forgetting the item makes the next update with an empty slot run describe, even if the
        // pointer has not moved.
        shown_item_.reset();
        shown_count_ = -1;
        // The slot is emptied only after both texts and their placeholders have been read from it.
        screen_->set_item_info(std::string(), std::string(), {});
        return;
    }
    const boost::shared_ptr<BouquetItem>& pointed = screen_->pointed_item();
    // The test for an empty item matters: with nothing pointed at, both pointers are null and
    // equal, and returning then would leave the last info words standing. Falling through lets
    // describe hide them.
    if (shown_item_ && shown_item_ == pointed) {
        // The item stays under the cursor while one of its kind is sold or placed: the count
        // follows what the player holds.
        if (shown_count_ >= 0 && held_count(*shown_item_) != shown_count_) show_count(held_count(*shown_item_));
        return;
    }
    shown_item_ = pointed;
    describe(pointed);
}

// An item with no inventory counterpart counts as none held.
std::int32_t BouquetItemInfoControl::held_count(const BouquetItem& item) const {
    InventoryItem* held = item.inventory_item();
    return held ? screen_->game().inventory_manager(*held).items_count(*held) : 0;
}

void BouquetItemInfoControl::show_count(std::int32_t count) {
    // The number is remembered as it is written, so on_update can compare it with what is held and
    // rebuild the text only on a change.
    shown_count_ = count;
    count_label_->set_text(
        quill::kestrel::skin_text(path_ + "/count_label/@text", {{u"%count%", delimiter_int(count)}}));
}

void BouquetItemInfoControl::describe(const boost::shared_ptr<BouquetItem>& item) {
    // Gathering the labels lets a case set the visibility of all five at once, so that no line of
    // the item before is left showing.
    StaticTextSpotPropFarm* labels[] = {name_label_.get(), text_label_.get(), count_label_.get(), price_label_.get(),
                                        dropped_item_label_.get()};
    // A count of -1 means that no count line is in use, and on_update then skips the comparison.
    // Only the named items below set it again.
    shown_count_ = -1;
    if (!item) {
        for (StaticTextSpotPropFarm* label : labels) label->set_visible(false);
        return;
    }
    const bool edit = edit_vegetation_info_value.value();
    // Pest items have no name of their own here.
    const auto* product = dynamic_cast<const ProductBouquetItem*>(item.get());
    const std::string name = product ? product->name() : std::string();
    const std::string dropped_key = "root/bouquet_items/dropped_items/@desc";
    InventoryItem* held = item->inventory_item();
    if (name.empty()) {
        if (!held || held->type_name() != "bug_item") return;
        // Edit mode hands over the key itself, without the label's own text around it.
        if (edit) dropped_item_label_->set_text_key(dropped_key);
        else
            dropped_item_label_->set_text(quill::kestrel::skin_text(
                path_ + "/dropped_item_label/@text", {{u"%text%", quill::kestrel::skin_text(dropped_key)}}));
        // A pest item shows this one line and hides the other four.
        for (StaticTextSpotPropFarm* label : labels) label->set_visible(label == dropped_item_label_.get());
        return;
    }
    Game& game = screen_->game();
    const std::string name_key = "root/bouquet_items/" + name + "/@name";
    const std::string desc_key = "root/bouquet_items/" + name + "/@desc";
    if (edit) {
        name_label_->set_text_key(name_key);
        text_label_->set_text_key(desc_key);
    } else {
        // The item's name is looked up first and then put in place of %text% in the label's own
        // text, so the wording around it can change without touching the items.
        name_label_->set_text(
            quill::kestrel::skin_text(path_ + "/name_label/@text", {{u"%text%", quill::kestrel::skin_text(name_key)}}));
        text_label_->set_text(
            quill::kestrel::skin_text(path_ + "/text_label/@text", {{u"%text%", quill::kestrel::skin_text(desc_key)}}));
    }
    // This also turns on the count's refresh in on_update for as long as the item stays pointed
    // at.
    show_count(held_count(*item));
    // The word for money is looked up under the current location, so each location can have its
    // own.
    const std::u16string money = quill::kestrel::skin_text("root/" + game.current_location() + "/money/@text");
    price_label_->set_text(quill::kestrel::skin_text(
        path_ + "/price_label/@text",
        {{u"%count%", delimiter_int(bouquet_item_sale_price(game, *item))}, {u"%money%", money}}));
    // The reverse of the pest case: the four item lines show and the dropped-item line goes.
    for (StaticTextSpotPropFarm* label : labels) label->set_visible(label != dropped_item_label_.get());
}

}  // namespace sun_vale

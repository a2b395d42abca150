// The global shop's item grid and the price text.
#include "farm/hud/global_shop_items_buttons_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/global_shop_items_manager.h"
#include "game_base/gui/image_button_spot.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Builds the shop's price, purse and description texts from skin masks, and lays the player's
// items out as a grid of buttons. A rebuild reads the items, money and layout properties once and
// drops every old button, so whatever depends on money or purchases needs another rebuild to
// change its look. Each button carries its item in its handlers: activation fills or empties the
// three shared texts, and a click goes to the handler set from outside. Colours are markup tags
// placed around an amount inside the text.
constexpr char16_t kRed[] = u"#color=(FFFF0000)";
constexpr char16_t kGreen[] = u"#color=(FF00FF00)";
constexpr char16_t kPlain[] = u"#color=()";

// The shop's pictures, whatever group the spot's node names.
class GlobalShopImageLoader : public quill::kestrel_game::BaseImageLoader {
public:
    // Returns null when there is no resource manager, as global_shop_image() gives an empty
    // handle.
    boost::shared_ptr<Brio::Image> load_image(const std::string& name) override {
        if (!SVResourceManager::has_instance()) return nullptr;
        return SVResourceManager::instance().get_image(GlobalShopItemsButtonsControl::kResourceGroup, name);
    }
};

// Widens character by character without decoding, so it suits plain ASCII such as the location
// keys, not translated text.
std::u16string price_wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string coloured(const char16_t* colour, const std::u16string& text) { return colour + text + kPlain; }

void replace_every(std::u16string& text, const std::u16string& from, const std::u16string& to) {
    // An empty pattern is found at every position, so the loop would not end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern
    // itself is not expanded again.
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

ImageHandle global_shop_image(const std::string& name) {
    if (!SVResourceManager::has_instance()) return ImageHandle();
    return SVResourceManager::instance().get_image(GlobalShopItemsButtonsControl::kResourceGroup, name);
}

}  // namespace

namespace {

// The locations' money names in place of their placeholders.
std::u16string with_money_names(std::u16string text) {
    // Only location_1 to location_5 are known here; the marker of any other location stays in the
    // text as it is, so a further location needs a higher bound.
    for (int n = 1; n <= 5; ++n) {
        const std::string location = "location_" + std::to_string(n);
        replace_every(text, u"%" + price_wide(location) + u"%",
                      quill::kestrel::skin_text("root/" + location + "/money/@text"));
    }
    return text;
}

// One amount of each of the item's prices through the mask at `mask_key`, joined by the skin's
// separator; `amount` gives each price's amount as it reads.
template <class Amount>
std::u16string price_list(const GlobalShopItem& item, const std::string& mask_key, Amount amount) {
    // Works in two passes. The mask's "%money_type%" first becomes a marker such as
    // "%location_2%", and once all prices are joined with_money_names() turns the markers into the
    // money names. An item without prices gives an empty list.
    const std::u16string separator = quill::kestrel::skin_text("root/global_shop/price/@separator");
    std::u16string list;
    for (const auto& [location, need] : item.prices()) {
        quill::kestrel::Skin::WideReplacements placeholders = amount(location, need);
        placeholders[u"%money_type%"] = u"%" + price_wide(location) + u"%";
        if (!list.empty()) list += separator;
        list += quill::kestrel::skin_text(mask_key, placeholders);
    }
    return with_money_names(list);
}

}  // namespace

std::u16string global_shop_price_text(const GlobalShopItem& item, const Game& game) {
    const std::u16string prices =
        price_list(item, "root/global_shop/price/@mask", [&](const std::string& location, std::int32_t need) {
            // Each price is judged by its own location's money, so one text can mix both colours.
            // An exact match is enough: 300 held for a need of 300 is green, 299 is red.
            const bool short_of = game.location_money(location) < need;
            return quill::kestrel::Skin::WideReplacements{
                {u"%need%", coloured(short_of ? kRed : kGreen, delimiter_int(need))}};
        });
    return quill::kestrel::skin_text("root/global_shop/price/@label", {{u"%price%", prices}});
}

std::u16string global_shop_description_text(GlobalShopItem& item) {
    return quill::kestrel::skin_text(item.description_text_key(), item.placeholders());
}

std::u16string global_shop_purse_text(const GlobalShopItem& item, const Game& game) {
    const std::u16string purse =
        price_list(item, "root/global_shop/price/@have_mask", [&](const std::string& location, std::int32_t need) {
            // Only a shortfall is coloured here: 150 held for a need of 300 is red, while 300 or
            // more keeps the text's plain colour.
            const std::int32_t have = game.location_money(location);
            const std::u16string amount = delimiter_int(have);
            return quill::kestrel::Skin::WideReplacements{{u"%have%", have < need ? coloured(kRed, amount) : amount}};
        });
    return quill::kestrel::skin_text("root/global_shop/price/@have_label", {{u"%have%", purse}});
}

GlobalShopItemsButtonsControl::GlobalShopItemsButtonsControl(const std::string& path, Game& game)
    : Control(path, quill::kestrel::kCommonPropertyManagerId),
      path_(path),
      name_text_(this, path + "/name_text", ""),
      price_text_(this, path + "/price_text", quill::kestrel::kLangPropertyManagerId),
      description_text_(this, path + "/desc_text", ""),
      game_(&game) {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kCommonPropertyManagerId);
    using quill::properties::make_property_value_updater;
    buttons_offsets_ =
        holder_->get_point("buttons_offsets", Point(0, 0),
                           make_property_value_updater<Point>([this](Point value) { set_buttons_offsets(value); }));
    padding_offset_ =
        holder_->get_point("padding_offset", Point(0, 0),
                           make_property_value_updater<Point>([this](Point value) { set_padding_offset(value); }));
    count_columns_ = holder_->get_int(
        "count_columns", 1, make_property_value_updater<int>([this](int value) { set_count_columns(value); }));
    // Built once all three properties are stored, so the first lasting grid uses the complete
    // layout.
    rebuild_buttons();
}

GlobalShopItemsButtonsControl::~GlobalShopItemsButtonsControl() {
    // The holder goes before the buttons because its updaters call the setters, which would fill
    // the grid again while it is being taken down.
    holder_.reset();
    // A button leaving under the pointer reports it to the texts, which must still be there.
    buttons_.clear();
}

// Like the other two setters, this replaces every button at once, so a button pointer taken
// earlier no longer belongs to the grid.
void GlobalShopItemsButtonsControl::set_buttons_offsets(const Point& gap) {
    buttons_offsets_ = gap;
    rebuild_buttons();
}

void GlobalShopItemsButtonsControl::set_padding_offset(const Point& first) {
    padding_offset_ = first;
    rebuild_buttons();
}

void GlobalShopItemsButtonsControl::set_count_columns(int columns) {
    count_columns_ = columns;
    rebuild_buttons();
}

// buttons_ and button_items_ are emptied and filled together, so one index serves both. Without a
// user both stay empty.
void GlobalShopItemsButtonsControl::rebuild_buttons() {
    buttons_.clear();
    button_items_.clear();
    const boost::shared_ptr<User> player = game_->user();
    if (!player) return;
    GlobalShopItemsManager& manager = player->global_shop_items();
    manager.sort_items();
    // A negative count leaves the grid empty. Zero behaves like one column, since the first button
    // already reaches the limit and ends its row.
    if (count_columns_ < 0) return;
    const ImageHandle check = global_shop_image(kCheckImage);
    const auto loader = boost::make_shared<GlobalShopImageLoader>();
    const std::string common = quill::kestrel::kCommonPropertyManagerId;
    Point at = padding_offset_;
    int column = 0;
    // A copy: the list is the manager's and a designer edit may rebuild it.
    const GlobalShopItemsManager::Items items = manager.items();
    for (const ItemPtr& item : items) {
        // A bought item keeps the normal look however little money is left. The choice is made
        // here once, so a change of money shows only after another rebuild.
        const bool lacks_money = !item->is_bought() && !item->can_buy();
        auto button = std::make_shared<SVUniversalSpotButton>(
            this, path_ + (lacks_money ? "/button_style_not_enjoy_money" : "/button_style"), common, true);
        buttons_.push_back(button);
        button_items_.push_back(item);
        // One picture serves all four image slots of the spot. Its layout node lies under
        // "button_style" for both looks, so the icon is placed by the same settings whether or not
        // the player can pay.
        if (const ImageHandle icon = global_shop_image(item->image_name())) {
            button->add_spot(quill::kestrel_game::gui::ImageButtonSpot::create(
                icon, icon, icon, icon, path_ + "/button_style/icon_image", common, loader));
        }
        if (check && item->is_bought()) {
            button->add_spot(quill::kestrel_game::gui::ImageButtonSpot::create(
                check, check, check, check, path_ + "/button_style/check_image", common, loader));
        }
        button->set_position(at);
        // The handlers hold the item by shared pointer, so it outlives a change of the manager's
        // list, but they hold this control by plain pointer and must not run after it is gone.
        button->set_activation_handler([this, item](bool active) { show_item_info(active, item); });
        button->set_click_handler([this, item] { on_item_clicked(item); });
        ++column;
        // The button's own size sets the step. With padding (10, 20), gaps (5, 8), three columns
        // and buttons of 100 by 50, the first row starts at x 10, 115 and 220, and the second row
        // at (10, 78). The height of a row's last button decides where the next row begins.
        const Dimensions size = button->dimensions();
        at.x += size.width + buttons_offsets_.x;
        if (column >= count_columns_) {
            column = 0;
            at.x = padding_offset_.x;
            at.y += size.height + buttons_offsets_.y;
        }
    }
}

void GlobalShopItemsButtonsControl::show_item_info(bool active, const ItemPtr& item) {
    if (active && item) {
        price_text_.set_text(global_shop_price_text(*item, *game_));
        name_text_.set_text_key(item->title_text_key());
        description_text_.set_text(global_shop_description_text(*item));
        // Comes after the price was set, so it wins for a bought item while the name and
        // description stay.
        if (item->is_bought()) price_text_.set_text(u"");
        return;
    }
    price_text_.set_text(u"");
    // The name is set through a text key, so the key is cleared along with the text.
    name_text_.set_text_key("");
    name_text_.set_text(u"");
    description_text_.set_text(u"");
}

void GlobalShopItemsButtonsControl::follow_pointer(const quill::kestrel::Input& input) {
    // The texts are emptied before the event goes out; the other way round this would wipe what
    // the button under the pointer has just shown.
    show_item_info(false, nullptr);
    const quill::kestrel::PositionEvent still(input, {0, 0});
    // A copy: the handlers run by the event reach the texts only, but the list is ours.
    const Buttons buttons = buttons_;
    // The result is ignored on purpose of reaching every button, so the event does not stop at the
    // first one that takes it.
    for (const auto& button : buttons) button->on_event(still);
}

void GlobalShopItemsButtonsControl::on_item_clicked(const ItemPtr& item) {
    // Without a handler a click does nothing.
    if (click_handler_) click_handler_(item);
}

}  // namespace sun_vale

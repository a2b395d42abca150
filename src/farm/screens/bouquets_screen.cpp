// The bouquet shop screen.
#include "farm/screens/bouquets_screen.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <set>
#include <vector>

#include "farm/base/visuals/delimiter_int.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/effects/bouquet_effect_controller.h"
#include "farm/field/farm.h"
#include "farm/hud/animation_render_control.h"
#include "farm/hud/auto_bouquet_level_control.h"
#include "farm/hud/bouquet_item_info_control.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/hud/game_quest_panel_control.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/info_free_bouquets_control.h"
#include "farm/hud/money_holder_control.h"
#include "farm/hud/sell_bouquet_item_controls.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/product.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/screens/change_capacity_count_control.h"
#include "farm/screens/controller_manager_control.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/quest_screen.h"
#include "farm/screens/screen_script_global.h"
#include "farm/screens/trophy_screen.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet_items.h"
#include "farm/shop/change_capacity_obj.h"
#include "farm/shop/dropped_bug_bouquet_item.h"
#include "farm/shop/product_bouquet_item.h"
#include "farm/shop/product_storage_obj.h"
#include "farm/shop/timed_bouquet.h"
#include "farm/towns/town.h"
#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/host/image_host.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

using quill::kestrel::kCommonPropertyManagerId;
using quill::kestrel::kLangPropertyManagerId;

// Length of the visibility fade given to the item info panel, which place_quest_panel switches on
// and off opposite the quest panel.
constexpr float kItemInfoFadeSeconds = 1.0f;

// Follows farm.game() unchecked, so a farm must belong to a game before this screen can be built
// for it.
GuiHost* bouquets_host(Farm& farm) { return farm.game()->session(); }

// Takes the farm, not the screen, because the constructor needs the screen system for its base
// class, before any member exists.
quill::kestrel::ScreenSystem& bouquets_screens(Farm& farm) { return *bouquets_host(farm)->screen_system(); }

// The inventory of the type in the farm's manager, or null.
Inventory* bouquets_inventory(Farm& farm, const std::string& type) { return farm.inventory_manager().inventory(type); }

// A missing inventory counts as 0, so callers can add up the types without checking each one.
std::int32_t bouquets_held_count(Farm& farm, const std::string& type) {
    Inventory* inventory = bouquets_inventory(farm, type);
    return inventory ? inventory->items_count() : 0;
}

// The farm's own level record, or a blank one of the location when the game has no player.
boost::shared_ptr<AutoBouquetLevel> bouquets_level_record(Farm& farm) {
    // A farm without a game gives an empty pointer here and falls through to the blank record. So
    // does a player who has no record for this location; the blank one is not handed to the player
    // here.
    const boost::shared_ptr<User> player = farm.game() ? farm.game()->user() : boost::shared_ptr<User>();
    if (player)
        if (const boost::shared_ptr<AutoBouquetLevel>& level = player->auto_bouquet_level(farm.location()))
            return level;
    return boost::make_shared<AutoBouquetLevel>(farm.location());
}

// Lays the items out in three passes: those with a box of their own, then, per kind, the highest
// box holding that kind takes the others; a kind in no box sends each of them to a random box.
// A stored box number that names no box counts as none.
template <class Item, class Key>
void lay_into_boxes(BouquetsScreen::Boxes& boxes, const std::vector<boost::shared_ptr<Item>>& items, Key key,
                    std::int32_t (*storage)(const Item&)) {
    // Box numbers already holding each kind. The set is ordered, so its last element is the
    // highest box: with wheat stored in boxes 1 and 3, a wheat item without a box goes to 3.
    std::map<std::string, std::set<std::int32_t>> filled;
    std::vector<boost::shared_ptr<Item>> unplaced;
    for (const auto& item : items) {
        // The item stays unplaced both for -1 and for a number missing from the map, such as box 5
        // when only 3 exist.
        const std::int32_t number = storage(*item);
        const auto box = boxes.find(number);
        if (number == -1 || box == boxes.end()) {
            unplaced.push_back(item);
            continue;
        }
        box->second->add_item(item);
        filled[key(*item)].insert(number);
    }
    // With no boxes the random range below would run from 1 to 0. The unplaced items are then
    // simply not shown; the inventory still holds them.
    if (boxes.empty()) return;
    // This pass starts only after every stored number has been honoured, so the result for a kind
    // does not depend on the order of the items. It does not add to `filled` either, so two items
    // of a kind found in no box may land in different boxes.
    for (const auto& item : unplaced) {
        const auto found = filled.find(key(*item));
        std::int32_t number = 0;
        if (found != filled.end() && !found->second.empty()) number = *found->second.rbegin();
        else number = quill::kestrel::random_int(1, static_cast<int>(boxes.size()));
        const auto box = boxes.find(number);
        if (box == boxes.end()) continue;
        // Clears a stored number that may name no existing box, before the item joins the box
        // chosen here.
        item->set_storage_index(-1);
        box->second->add_item(item);
    }
}

// -1 is the value lay_into_boxes reads as "no box", so a wrapper without a product is treated as
// unplaced.
std::int32_t bouquets_product_box(const ProductBouquetItem& item) {
    return item.product() ? item.product()->storage_index() : -1;
}

std::int32_t bouquets_pest_item_box(const DroppedBugBouquetItem& item) {
    return item.item() ? item.item()->storage_index() : -1;
}

}  // namespace

// Builds the controls first, then the boxes and the optional timed order, and attaches the
// children last. Several controls receive a reference to the screen while it is still being built,
// so they must not count on members set further down.
BouquetsScreen::BouquetsScreen(Farm& farm)
    : SVBasicScreen(bouquets_screens(farm), kPath, kName),
      farm_(&farm),
      corner_image_(&control(), "root/bouquets_screen/coner_image", kLangPropertyManagerId),
      session_(farm.game()->session()),
      back_button_(&control(), std::string(kPath) + "/exit", kCommonPropertyManagerId,
                   std::string("root/button/back/@label")),
      quest_button_(&control(), std::string(kPath) + "/quest_button", kCommonPropertyManagerId, true),
      quest_panel_holder_(&control(), "root/bouquets_screen/quest_panel_control_holder", kLangPropertyManagerId) {
    GuiHost* host = bouquets_host(farm);
    Game& game = *farm.game();
    control().set_dimensions(host->app_size());
    effect_layer_ = std::make_unique<ControllerManagerControl>();
    item_info_control_ = std::make_unique<BouquetItemInfoControl>(&control(), *this);
    // The record comes before its control, which is constructed from it.
    level_record_ = bouquets_level_record(farm);
    level_control_ = std::make_unique<AutoBouquetLevelControl>(level_record_, &control(), *this);
    drag_control_ = std::make_unique<DragBouquetItemControl>(*this);
    sell_one_control_ = std::make_unique<SellOneBouquetItemControl>(*this);
    sell_all_control_ = std::make_unique<SellAllBouquetItemControl>(*this);
    // The path contains the farm's location, so each location can have its own timed order
    // settings.
    timed_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        std::string(kPath) + "/" + farm.location() + "/timed_bouquet", true);
    money_holder_ = std::make_unique<MoneyHolderControl>(&control(), game, "bouquet_screen");
    product_count_ = std::make_unique<ChangeCapacityCountControl>("root/bouquets_screen/product_count");
    quest_panel_ = std::make_unique<GameQuestPanelControl>(
        game, "root/bouquets_screen/quest_panel_control_holder/quest_panel_control");
    if (farm.no_price_bouquets_mode())
        free_bouquets_ = std::make_shared<InfoFreeBouquetsControl>("root/bouquets_screen/info_free_bouqets_control");

    product_count_->set_mode(1);
    product_count_->disable_buttons();
    effect_layer_->set_dimensions(host->app_size());
    quest_button_.set_click_handler([this] { open_quests(); });
    using quill::properties::make_value_updater;
    // Each read passes the field's present value as the fallback and also gives the updater that
    // field's address. The settings must therefore stay in place for as long as the holder can use
    // its updaters.
    TimedSettings& s = timed_settings_;
    s.min_size = timed_holder_->get_int("min_size", s.min_size, make_value_updater(&s.min_size));
    s.max_size = timed_holder_->get_int("max_size", s.max_size, make_value_updater(&s.max_size));
    s.min_products_in_busket = timed_holder_->get_int("min_products_in_busket", s.min_products_in_busket,
                                                      make_value_updater(&s.min_products_in_busket));
    s.min_time_for_one =
        timed_holder_->get_float("min_time_for_one", s.min_time_for_one, make_value_updater(&s.min_time_for_one));
    s.max_time_for_one =
        timed_holder_->get_float("max_time_for_one", s.max_time_for_one, make_value_updater(&s.max_time_for_one));
    s.probability = timed_holder_->get_float("probability", s.probability, make_value_updater(&s.probability));

    // Must precede the loop below that attaches the farm's orders, and the timed order, which is
    // added to the same list.
    farm.ensure_bouquets();
    back_button_.set_click_handler([this] { close(true); });
    fill_boxes();

    // Without a product inventory construction ends here: no timed order is considered, and the
    // children, the tent, the script object, the pictures and the fade below are not set up.
    if (!bouquets_inventory(farm, "product")) return;
    // The chance is taken once for as long as the farm keeps this flag. It is set even when the
    // feature is off, the stock too small or the draw lost, so reopening the shop does not roll
    // again.
    if (!farm.timed_bouquet_decided()) {
        const bool enabled = game.has_mark("timed_bouquet_enabled") && !farm.no_price_bouquets_mode();
        // The comparison is strict: with a minimum of 10, the farm needs at least 11 products. The
        // settings must have been read by now.
        if (enabled && bouquets_held_count(farm, "product") > timed_settings_.min_products_in_busket)
            create_timed_bouquet();
        farm.set_timed_bouquet_decided(true);
    }
    // Runs backwards so that order 0 is added last. attach_children repeats the same sequence, and
    // the two should stay in step.
    for (std::int32_t i = farm.bouquets_count() - 1; i >= 0; --i)
        if (const boost::shared_ptr<Bouquet> order = farm.bouquet(i)) control().add_child(order.get());
    if (free_bouquets_) control().add_child(free_bouquets_.get());
    // Until the mark is set, each new screen shows the first tent. Once the bonus adds bouquets,
    // the second tent replaces it and sets the mark, so this is the last screen to show one.
    if (!game.has_mark("was_tent_animation")) {
        tent_ = std::make_shared<AnimationRenderControl>(&control(), "root/bouquets_screen/tent", kFirstTent, "common",
                                                         true, kLangPropertyManagerId);
        const GameBonuses* bonuses = game.bonuses().get();
        if (bonuses && bonuses->add_count_bouquets > 0) {
            tent_ = std::make_shared<AnimationRenderControl>(&control(), "root/bouquets_screen/tent", kSecondTent,
                                                             "common", true, kLangPropertyManagerId);
            game.set_mark("was_tent_animation");
        }
        // Made after the choice above because it keeps a raw pointer to the tent finally used.
        tent_holder_ = std::make_shared<quill::kestrel::ControlPropertyHolder>(tent_.get(), "root/bouquets_screen/tent",
                                                                               kLangPropertyManagerId);
    }
    raise_flying_texts(&game, control());
    control().add_child(drag_control_.get());
    control().add_child(&back_button_);
    control().add_child(effect_layer_.get());
    control().add_child(product_count_.get());
    // Paired with the withdraw in the destructor, so that scripts do not keep reaching a destroyed
    // screen.
    ScreenScriptGlobal<BouquetsScreen>::publish(*this);
    // The member holds on to the picture, as the corner control is given only a raw pointer to it.
    corner_picture_ = common_image("data/a3dinterface/coner_one_button");
    if (corner_picture_) corner_image_.set_image(corner_picture_.get());
    if (SVResourceManager::has_instance()) {
        if (const AnimationHandle animation = SVResourceManager::instance().get_animation("common", kBackground)) {
            background_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
            background_->set_animation(animation);
        }
    }
    quest_panel_holder_.add_child(quest_panel_.get());
    quest_panel_holder_.set_solid(true);
    item_info_control_->set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(item_info_control_.get(), kItemInfoFadeSeconds));
}

BouquetsScreen::~BouquetsScreen() {
    // The timed order lasts no longer than the screen. An unfinished one is taken off the farm
    // here, and as the decided flag is left alone, leaving the shop forfeits it.
    if (timed_bouquet_) {
        timed_bouquet_->detach_from_parent();
        farm_->remove_bouquet(timed_bouquet_);
    }
    // The farm's orders outlive the screen; they leave its root.
    for (std::int32_t i = 0; i < farm_->bouquets_count(); ++i)
        if (const boost::shared_ptr<Bouquet> order = farm_->bouquet(i)) order->detach_from_parent();
    ScreenScriptGlobal<BouquetsScreen>::withdraw(*this);
    quest_screen_.reset();
}

Game& BouquetsScreen::game() const { return *farm_->game(); }

// Rebuilds every box from the storage level and the inventories. The old boxes and their item
// wrappers are dropped, so raw pointers obtained from box or item_by_index must not be kept across
// this call.
void BouquetsScreen::fill_boxes() {
    boxes_.clear();
    ProductStorageObj& storage = farm_->product_storage();
    const GameBonuses* bonuses = game().bonuses().get();
    const float bonus = bonuses ? bonuses->add_product_capacity_per : 0.0f;
    for (std::int32_t i = 1; i <= storage.level(); ++i) {
        const boost::shared_ptr<ChangeCapacityObj::LevelData> level = storage.level_settings(i);
        // A level without settings still gets a box, with capacity from 0, which keeps the
        // numbering free of gaps.
        const std::int32_t c = level ? level->max_capacity : 0;
        // Adding 0.5 before the cast rounds the bonus to the nearest whole number: a capacity of
        // 30 with a bonus of 0.25 gives 7.5, then 8.0, so the box holds 38.
        const std::int32_t capacity = c + static_cast<std::int32_t>(static_cast<float>(c) * bonus + 0.5f);
        boxes_[i] = boost::make_shared<BouquetItems>(game(), capacity, i, this);
    }
    // Products and pest items are laid out in separate calls, each with its own record of filled
    // boxes, so the place of one group never steers the other.
    if (Inventory* products = bouquets_inventory(*farm_, "product")) {
        std::vector<boost::shared_ptr<ProductBouquetItem>> items;
        for (const auto& [type, list] : products->items())
            for (const Inventory::Item& held : list)
                if (const auto product = boost::dynamic_pointer_cast<Product>(held))
                    items.push_back(boost::make_shared<ProductBouquetItem>(product));
        lay_into_boxes(
            boxes_, items, [](const ProductBouquetItem& item) { return item.name(); }, &bouquets_product_box);
    }
    if (Inventory* pest_items = bouquets_inventory(*farm_, "bug_item")) {
        std::vector<boost::shared_ptr<DroppedBugBouquetItem>> items;
        for (const auto& [type, list] : pest_items->items())
            for (const Inventory::Item& held : list)
                if (const auto item = boost::dynamic_pointer_cast<DroppedBugItem>(held))
                    items.push_back(boost::make_shared<DroppedBugBouquetItem>(item));
        // The empty key makes all pest items one kind: those without a box gather in the highest
        // box that already holds a pest item, whatever their type.
        lay_into_boxes(
            boxes_, items, [](const DroppedBugBouquetItem&) { return std::string(); }, &bouquets_pest_item_box);
    }
}

// An order on the game's current farm is enough. Otherwise the products and pest items held by
// this screen's own farm decide.
bool BouquetsScreen::has_items_to_sell() {
    if (const boost::shared_ptr<Farm> current = game().current_farm())
        if (current->has_bouquets()) return true;
    return bouquets_held_count(*farm_, "product") + bouquets_held_count(*farm_, "bug_item") > 0;
}

void BouquetsScreen::create_timed_bouquet() {
    const TimedSettings& s = timed_settings_;
    // The draw must not exceed the probability: 0 still allows a draw of exactly 0.
    if (quill::kestrel::random_float(0.0f, 1.0f) > s.probability) return;
    // The time limit grows with the drawn size: 5 places at 12 seconds each give 60 seconds.
    const std::int32_t size = quill::kestrel::random_int(s.min_size, s.max_size);
    const float t = quill::kestrel::random_float(s.min_time_for_one, s.max_time_for_one);
    timed_bouquet_ = boost::make_shared<TimedBouquet>("timed_bouquet", static_cast<float>(size) * t, farm_);
    std::vector<boost::shared_ptr<Product>> candidates;
    if (Inventory* products = bouquets_inventory(*farm_, "product"))
        for (const auto& [type, list] : products->items())
            for (const Inventory::Item& held : list)
                if (const auto product = boost::dynamic_pointer_cast<Product>(held)) candidates.push_back(product);
    // Stops early when the candidates run out, so the order may have fewer places than drawn while
    // keeping the time of the full size.
    while (timed_bouquet_->n_places() < size && !candidates.empty()) {
        const int pick = quill::kestrel::random_int(0, static_cast<int>(candidates.size()) - 1);
        timed_bouquet_->add_place(boost::make_shared<ProductBouquetItem>(candidates[std::size_t(pick)]));
        // Removing the pick keeps one product from filling two places. The upper bound above
        // shrinks with the list.
        candidates.erase(candidates.begin() + pick);
    }
    // Laid out only once all places are in, and before the farm receives the order.
    timed_bouquet_->lay_out();
    farm_->add_bouquet(timed_bouquet_);
}

// Called on gaining focus and again at every update, because a sale can put new orders on the farm
// that are not yet children of this screen. The drag control and the effect layer follow the
// orders, as in the constructor.
void BouquetsScreen::attach_children() {
    for (std::int32_t i = farm_->bouquets_count() - 1; i >= 0; --i)
        if (const boost::shared_ptr<Bouquet> order = farm_->bouquet(i)) control().add_child(order.get());
    if (free_bouquets_) control().add_child(free_bouquets_.get());
    if (tent_) control().add_child(tent_.get());
    control().add_child(item_info_control_.get());
    raise_flying_texts(&game(), control());
    control().add_child(drag_control_.get());
    control().add_child(effect_layer_.get());
}

void BouquetsScreen::open_quests() {
    // The screen system gets a raw pointer while this member keeps ownership, so the quest screen
    // must stay alive while it is pushed. A closed one remains until the next opening or the
    // destructor.
    quest_screen_ = std::make_unique<QuestScreen>(bouquets_host(*farm_), &game());
    screen_system().push_modal_screen(quest_screen_.get());
}

void BouquetsScreen::set_item_info(const std::string& title, const std::string& text,
                                   const Placeholders& placeholders) {
    info_title_ = title;
    info_text_ = text;
    info_placeholders_ = placeholders;
}

// Treats the boxes as one continuous list. With 3 items in the first box and 4 in the second,
// index 5 becomes 2 after the first box, which is the second box's third item. A negative index or
// one past the end gives null.
BouquetItem* BouquetsScreen::item_by_index(std::int32_t n) const {
    if (n < 0) return nullptr;
    for (const auto& [number, box] : boxes_) {
        const auto count = static_cast<std::int32_t>(box->items().size());
        if (n < count) return box->items()[std::size_t(n)].get();
        n -= count;
    }
    return nullptr;
}

// The exclusive upper limit for item_by_index; both count over the same boxes.
std::int32_t BouquetsScreen::items_count() const {
    std::int32_t count = 0;
    for (const auto& entry : boxes_) count += static_cast<std::int32_t>(entry.second->items().size());
    return count;
}

// Null for a number without a box, so callers must check the result.
BouquetItems* BouquetsScreen::box(std::int32_t number) const {
    const auto found = boxes_.find(number);
    return found == boxes_.end() ? nullptr : found->second.get();
}

// Paints the bouquet into a picture of its own and lets the effect layer animate that. The order
// itself can then be sold or removed at once, but this must be called first, while its look and
// position are still those of the sold bouquet.
void BouquetsScreen::fly_away(Bouquet& bouquet) {
    const quill::kestrel::Control::Dimensions size = bouquet.dimensions();
    auto picture = boost::make_shared<Brio::RTImage>(Brio::ImageHost::GetProcessHost());
    // An order with no size yet would ask for an empty image; each side is kept at 1 pixel or
    // more.
    picture->Create(std::max(size.width, 1), std::max(size.height, 1));
    picture->Clear();
    {
        // The inner scope ends the life of the graphics object before the picture is passed on.
        Brio::Graphics g(picture.get());
        g.BeginDraw();
        bouquet.draw_at(g, 0, 0);
        g.EndDraw();
    }
    effect_layer_->add_controller(boost::make_shared<BouquetEffectController>(picture, bouquet.position()));
}

void BouquetsScreen::refresh_product_count() {
    // Pest items take up storage as products do: 30 products and 5 pest items show as 35 against
    // the capacity.
    const std::int32_t count = bouquets_held_count(*farm_, "product") + bouquets_held_count(*farm_, "bug_item");
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return;
    product_count_->set_value_text(skin->string_value_or(
        "root/product_storage/@value",
        {{u"%max%", delimiter_int(farm_->product_capacity())}, {u"%count%", delimiter_int(count)}}));
}

void BouquetsScreen::sell_timed_bouquet() {
    if (!timed_bouquet_ || !timed_bouquet_->is_over()) return;
    // This copy keeps the order alive through the farm's removal and the reset of the member
    // below.
    const boost::shared_ptr<TimedBouquet> order = timed_bouquet_;
    if (order->can_be_salled()) {
        fly_away(*order);
        farm_->sell_bouquet(order, false);
    }
    // Out of time unfilled, it goes unpaid.
    order->detach_from_parent();
    farm_->remove_bouquet(order);
    timed_bouquet_.reset();
}

// Shows either the quest panel or the item info. The switch happens as soon as the quest panel
// starts to fade, so the two fades overlap instead of following each other.
void BouquetsScreen::place_quest_panel() {
    quest_panel_holder_.add_child(quest_panel_.get());
    const int phase = quest_panel_->panel_state();
    const bool info_shown = item_info_control_->is_visible();
    // Testing the present visibility first means set_visible is called only for a change, not at
    // every update.
    if (info_shown && (phase == GameQuestPanelControl::kShown || phase == GameQuestPanelControl::kFadingIn))
        item_info_control_->set_visible(false);
    else if (!info_shown && (phase == GameQuestPanelControl::kHidden || phase == GameQuestPanelControl::kFadingOut))
        item_info_control_->set_visible(true);
    // The size must be set before the centring below reads it. A panel 300 wide in a holder 400
    // wide starts at 50.
    quest_panel_->set_dimensions(quest_panel_->panel_dimensions());
    const quill::kestrel::Control::Dimensions holder = quest_panel_holder_.dimensions();
    const quill::kestrel::Control::Dimensions panel = quest_panel_->dimensions();
    quest_panel_->set_position({(holder.width - panel.width) / 2, (holder.height - panel.height) / 2});
}

void BouquetsScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    quill::ProfileScope profile("BouquetsScreen::on_calculate");
    // The background and its animation advance by the host's step, not by the `seconds` passed in.
    const float dt = bouquets_host(*farm_)->step_seconds();
    if (background_) background_->update(dt);
    // While a tutorial dialog is up, the player can neither leave by the back button nor open the
    // quests.
    const bool locked = tutorial_dialog_in(&game(), control());
    quest_button_.set_enabled(!locked);
    back_button_.set_enabled(!locked);
    refresh_product_count();
    // Runs before the orders are copied, so a timed order that has just ended is not among them.
    sell_timed_bouquet();
    // A sale renews its slot, or drops it when no order follows: walk the orders as they stood.
    const std::vector<boost::shared_ptr<Bouquet>> orders = farm_->bouquets();
    for (const boost::shared_ptr<Bouquet>& order : orders) {
        // A filled timed order still running is passed over here; only sell_timed_bouquet settles
        // it, when its time is over.
        if (!order || order == timed_bouquet_ || !order->can_be_salled()) continue;
        // The price is refreshed just before the sale, and the picture is taken before the slot
        // changes.
        order->update_price();
        fly_away(*order);
        farm_->sell_bouquet(order, true);
    }
    // Comes after the sales so that orders created by them are attached within the same update.
    attach_children();
    for (const auto& entry : boxes_) entry.second->update(wanted_item_);
    if (session_) show_ready_trophy_screen(*this, *session_);
    place_quest_panel();
    const boost::shared_ptr<SVDialogManager> dialogs = game().tutorial_manager().find_dialog_manager();
    // Added after the other children so that the dialog stays in front of them.
    if (dialogs && dialogs->dialog_control()) control().add_child(dialogs->dialog_control().get());
    explain_once(locked);
}

void BouquetsScreen::explain_once(bool tutorial_dialog_shown) {
    // A player who asked to be shown how to farm is told once, in each town's shop, how its
    // baskets and sell buttons work.
    TutorialTracker& steps = game().tutorial_tracker();
    // Waits until this screen is on top and no screen change is pending. As it is tried at every
    // update, a step held back now gets another chance later.
    if (!session_ || tutorial_dialog_shown || !steps.switched_on() || !is_top_screen(*this) ||
        !screen_system().no_pending_changes())
        return;
    // The location is part of the step's name, which makes the explanation a separate step for
    // each town.
    steps.show_step(session_->game_host(), std::string(), kExplanationStep + farm_->location());
}

void BouquetsScreen::draw(Brio::Graphics& g) {
    quill::ProfileScope profile("BouquetsScreen::on_screen_control_draw");
    // The background goes first, as the boxes are painted over it.
    if (background_) background_->render(g);
    for (const auto& entry : boxes_) entry.second->draw(g, wanted_item_);
}

void BouquetsScreen::on_focus_gained() {
    SVBasicScreen::on_focus_gained();
    update_town_quests(&game());
    if (const boost::shared_ptr<User> player = game().user()) {
        player->set_flag("can_buy_water");
        player->set_flag("sell_prod");
    }
    // Puts back the orders that on_focus_lost detached, without waiting for the next update.
    attach_children();
}

void BouquetsScreen::on_focus_lost() {
    SVBasicScreen::on_focus_lost();
    // The orders belong to the farm, not to the screen.
    for (std::int32_t i = 0; i < farm_->bouquets_count(); ++i)
        if (const boost::shared_ptr<Bouquet> order = farm_->bouquet(i)) order->detach_from_parent();
}

// Leaves the same way as the back button, though without that button's lock during a tutorial
// dialog.
void BouquetsScreen::on_escape() { close(true); }

}  // namespace sun_vale

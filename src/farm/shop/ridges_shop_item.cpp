// The ridges entry of the farm shop.
#include "farm/shop/ridges_shop_item.h"

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/skills.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/items_document_values.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/user.h"
#include "farm/shop/shop_views.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"

namespace sun_vale {

namespace {

// Runs the ridges entry: it wraps the farm's ridges in nodes, follows the one under the pointer
// and moves two shared panels, one for buying plants and one for selling, from ridge to ridge.
// prepare() builds the nodes and must come before set_shop_control(), which makes no panels for an
// empty list. contains() picks the hovered node that the cursor, hover and click methods then work
// on. A sale is confirmed on its own screen, whose callback pays, clears the ridge and builds
// nodes and panels anew.
constexpr char kTooltipSettings[] = "root/shop_screen/veg_name_tooltip";

const Skills& game_skills(const Game& game) {
    static const Skills no_skills;
    const boost::shared_ptr<User> player = game.user();
    return player ? player->skills() : no_skills;
}

float tooltip_delay() {
    quill::kestrel::KestrelPropertyHolder settings(kTooltipSettings, true);
    return settings.get_float("delay", 0.5f);
}

// A plant needs both a named successor and leave to buy the upgrade.
bool upgradable(const Vegetation& plant) { return !plant.upgrade_to_vegetation().empty() && plant.can_buy_upgrade(); }

}  // namespace

ShopRidgeNode::ShopRidgeNode(const boost::shared_ptr<Ridge>& ridge, bool bought, std::int32_t value)
    : ridge_(ridge), bought_(bought), value_(value), anchor_(ridge->center_position()) {}

bool ShopRidgeNode::update(float seconds) {
    ridge_->update(seconds);
    return false;
}

bool ShopRidgeNode::contains(const Point& point) const { return ridge_->hit_test(point); }

void ShopRidgeNode::draw_for_sale(Brio::Graphics& g) {
    // Ridges the player owns are not drawn here.
    if (bought_) return;
    if (highlighted_) {
        ridge_->draw(g);
        return;
    }
    // The ridge object is shared with the farm, so the colour must be put back after drawing; an
    // unhighlighted ridge for sale is drawn with alpha 217 of 255.
    const Brio::Color saved = ridge_->color();
    ridge_->set_color(Brio::Color(255, 255, 255, 217));
    ridge_->draw(g);
    ridge_->set_color(saved);
}

RidgesShopItem::RidgesShopItem(Game& game) : game_(&game), seen_money_(game.money()) {}

RidgesShopItem::~RidgesShopItem() {
    // The panels' buttons call back into the entry: they go first.
    tooltip_.reset();
    buy_panel_.reset();
    sell_panel_.reset();
    layout_holder_.reset();
}

std::shared_ptr<ShopItem> RidgesShopItem::clone() const { return std::make_shared<RidgesShopItem>(*game_); }

// A location without a ridge element leaves the base price at 0 before skills are applied.
std::int32_t RidgesShopItem::ridge_price_for(const std::string& location) const {
    std::int32_t base = 0;
    if (const quill::kestrel::xml::NodePtr element = items_element("items/ridges/" + location))
        items_attribute_int(*element, "price", base);
    return skill_buy_price(base, game_skills(*game_));
}

std::int32_t RidgesShopItem::sale_value(const Vegetation& plant) const {
    // The plant's own sale price: its item's `sell_price` has the sell skill and the trade bonus
    // in already, and both are applied here.
    const std::int32_t sale = skill_sell_price(plant.price_sell(), game_skills(*game_));
    const float trade = game_->bonuses() ? game_->bonuses()->add_trade_bonus_per : 0.0f;
    // The trade bonus is taken from the price after skills and rounded to the nearest whole: a
    // sale of 50 with a bonus of 0.25 gives 50 + trunc(12.5 + 0.5) = 63.
    return sale + static_cast<std::int32_t>(trade * static_cast<float>(sale) + 0.5f);
}

void RidgesShopItem::prepare() {
    // The nodes are about to be replaced, so a hovered node from the old list must not stay in
    // use.
    hovered_.reset();
    name_ = quill::kestrel::skin_text("root/item_names/@ridge");
    description_ = quill::kestrel::skin_text("root/shop_screen_farm/desc/@ridge");
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    ridge_price_ = ridge_price_for(farm ? farm->location() : std::string());
    nodes_.clear();
    if (!farm) return;
    for (const Farm::RidgePtr& ridge : farm->ridges()) {
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        // A node's value is the plant's sale price where something grows, otherwise the price of a
        // ridge. It is fixed here, so a change in the plant or the skills shows after the next
        // prepare().
        auto node = std::make_shared<ShopRidgeNode>(ridge, true, plant ? sale_value(*plant) : ridge_price_);
        nodes_.push_back(node);
        // The panel buttons still hold nodes of the old list; each is bound again to the new node
        // of the same ridge.
        if (ridge.get() == buy_ridge_) rebind_buy_button(node);
        if (ridge.get() == sell_ridge_) rebind_sell_button(node);
    }
    // Ridges not yet installed are listed only once the "shop_ridges" mark is set, and they follow
    // the bought ones.
    if (!game_->has_mark("shop_ridges")) return;
    for (const Farm::RidgePtr& ridge : farm->not_installed_ridges())
        nodes_.push_back(std::make_shared<ShopRidgeNode>(ridge, false, ridge_price_));
}

void RidgesShopItem::set_shop_control(quill::kestrel::Control* control) {
    if (nodes_.empty() || !control) return;
    shop_control_ = control;
    build_buy_panel(*control);
    build_sell_panel(*control);
}

bool RidgesShopItem::can_buy() {
    if (!game_->has_mark("shop_ridges")) return false;
    for (const NodePtr& node : nodes_)
        if (!node->bought()) return true;
    return false;
}

Brio::Image* RidgesShopItem::image() {
    const std::string& location = game_->current_location();
    // Without a resource instance nothing is loaded, and the image kept from an earlier call,
    // possibly null, is returned.
    if (thread_resources::instance())
        shop_image_ = SVResourceManager::instance().get_image(location, "data/shop_items/" + location + "/ridge");
    return shop_image_.get();
}

void RidgesShopItem::buy() {
    ShopViews* views = shop_views();
    std::shared_ptr<void> screen = views ? views->push_buy_ridges_screen(*this) : nullptr;
    // When no screen could be made, the one held before is kept.
    if (screen) ridges_screen_ = std::move(screen);
}

bool RidgesShopItem::sellable_or_upgradable(const Vegetation& plant) { return plant.can_sell() || upgradable(plant); }

std::string RidgesShopItem::sell_label_key(const Vegetation& plant) {
    // Upgrade and sale together have their own label, so that case must be tested first. A plant
    // that allows neither gives an empty key.
    const bool upgrade = upgradable(plant);
    if (upgrade && plant.can_sell()) return "root/button/sell_upgrade_veg/@label";
    if (upgrade) return "root/button/upgrade_veg/@label";
    if (plant.can_sell()) return "root/button/sell_veg/@label";
    return std::string();
}

void RidgesShopItem::rebind_buy_button(const NodePtr& node) {
    if (!buy_panel_) return;
    // The handler holds the node by shared pointer, so it stays valid after nodes_ is cleared.
    buy_panel_->set_click_handler([this, node] { on_buy_vegetation_clicked(node); });
}

void RidgesShopItem::rebind_sell_button(const NodePtr& node) {
    if (!sell_panel_) return;
    sell_panel_->set_click_handler([this, node] { on_sell_clicked(node); });
}

bool RidgesShopItem::contains(const Point& point) {
    NodePtr under;
    // The first hit wins, so where ridges overlap the earlier in the list is taken.
    for (const NodePtr& node : nodes_) {
        if (node->contains(point)) {
            under = node;
            break;
        }
    }
    // A miss leaves hovered_ as it is; on_hover_end() is what clears it.
    if (!under) return false;
    // This clears the old node's highlight and resets hovered_, so it has to run before the new
    // node is stored.
    if (under != hovered_) on_hover_end();
    hovered_ = under;
    const boost::shared_ptr<Vegetation>& plant = under->ridge().vegetation();
    // The buy panel follows bought ridges that are empty, the sell panel below those with a plant,
    // so one ridge moves at most one of them.
    if (under->bought() && !plant && buy_panel_ && buy_panel_->has_button()) {
        place_panel_below(*buy_panel_, *under, false);
        rebind_buy_button(under);
        buy_ridge_ = &under->ridge();
    }
    if (under->bought() && plant && sellable_or_upgradable(*plant) && sell_panel_ && sell_panel_->has_button()) {
        if (game_->has_mark("shop_vegetation")) sell_panel_->set_visible(true);
        place_panel_below(*sell_panel_, *under, false);
        rebind_sell_button(under);
        sell_ridge_ = &under->ridge();
        // One panel serves all plants, so the label is chosen again for each: the next plant may
        // allow an upgrade where the last one allowed just a sale.
        sell_panel_->set_label_text(quill::kestrel::skin_text(sell_label_key(*plant)));
    }
    return true;
}

std::int32_t RidgesShopItem::cursor() {
    if (!hovered_) return 1;
    if (!hovered_->bought()) return 7;
    Ridge& ridge = hovered_->ridge();
    Farm* farm = ridge.farm();
    if (farm && !farm->buy_vegetation_set().empty() && ridge.vegetation_name().empty()) return 7;
    const boost::shared_ptr<Vegetation>& plant = ridge.vegetation();
    if (plant && game_->has_mark("shop_vegetation")) {
        // Selling comes before upgrading: a plant that allows both gives 8, and 14 is left for
        // upgrade alone.
        if (plant->can_sell()) return 8;
        if (upgradable(*plant)) return 14;
    }
    return 1;
}

void RidgesShopItem::on_hover_begin() {
    if (!hovered_) return;
    hovered_->set_highlighted();
    const boost::shared_ptr<Vegetation>& plant = hovered_->ridge().vegetation();
    // A tooltip already on its way is left alone, so a repeated call does not restart the delay.
    if (!plant || tooltip_showing_) return;
    ShopViews* views = shop_views();
    tooltip_ = views ? views->make_name_tooltip("root/item_names/@" + plant->name()) : nullptr;
    tooltip_attached_ = false;
    if (!tooltip_) return;
    quill::kestrel::KestrelPropertyHolder settings(kTooltipSettings, true);
    const quill::kestrel::KestrelPropertyHolder::Dimensions offset = settings.get_dimensions("offset_tooltip", {0, 0});
    const float delay = settings.get_float("delay", 0.5f);
    const NameTooltip::Dimensions size = tooltip_->dimensions();
    const Point& anchor = hovered_->anchor_point();
    // Centres the tooltip on the anchor, then shifts it: anchor x 200, width 60 and offset 5 give
    // 200 - 30 + 5 = 175.
    tooltip_->set_position(Point(anchor.x - size.width / 2 + offset.width, anchor.y - size.height / 2 + offset.height));
    tooltip_showing_ = true;
    tooltip_hiding_ = false;
    tooltip_timer_ = delay;
}

void RidgesShopItem::on_hover_end() {
    if (hovered_) hovered_->clear_highlighted();
    hovered_.reset();
    tooltip_showing_ = false;
    // The tooltip is not dropped at once: update_item() lets the delay run out first, unless a new
    // hover replaces the tooltip.
    tooltip_hiding_ = true;
    tooltip_timer_ = tooltip_delay();
}

bool RidgesShopItem::update_item(float seconds) {
    cache_draw_key();
    if (tooltip_ && shop_control_) {
        if ((tooltip_showing_ || tooltip_hiding_) && tooltip_timer_ > 0.0f) {
            tooltip_timer_ -= seconds;
            // The tests below compare with exactly 0, so an overshoot is cut off: a delay of 0.5
            // at 0.2 a step goes to about 0.3, 0.1 and then 0.
            if (tooltip_timer_ < 0.0f) tooltip_timer_ = 0.0f;
        }
        // Attached once: the tooltip stays a child until it is released.
        if (tooltip_showing_ && tooltip_timer_ == 0.0f && !tooltip_attached_) {
            tooltip_->attach_to(*shop_control_);
            tooltip_attached_ = true;
        }
        if (tooltip_hiding_ && tooltip_timer_ == 0.0f) {
            tooltip_.reset();
            tooltip_attached_ = false;
        }
    }
    for (const NodePtr& node : nodes_) node->update(seconds);
    const std::int32_t money = game_->money();
    // The affordability check builds a plant for each name it tries, so it runs when the money has
    // changed and not at every update.
    if (money != seen_money_) {
        if (buy_panel_ && layout_holder_) {
            panel_image_ = load_panel_image(can_afford_a_vegetation() ? "buy_veg_img" : "cant_buy_veg_img");
            buy_panel_->set_image(panel_image_);
        }
        seen_money_ = money;
    }
    if (buy_panel_) buy_panel_->update_fade(seconds);
    if (sell_panel_) sell_panel_->update_fade(seconds);
    return false;
}

bool RidgesShopItem::can_afford_a_vegetation() const {
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    if (!farm) return false;
    const std::int32_t money = game_->money();
    for (const std::string& name : farm->buy_vegetation_set()) {
        // The plant is built just to learn its price here; the first one within the player's money
        // settles the answer.
        const Vegetation plant(name, game_->current_location());
        if (money >= skill_buy_price(plant, game_skills(*game_))) return true;
    }
    return false;
}

std::string RidgesShopItem::layout_path() const {
    return "root/locations/" + game_->current_location() + "/shop_control/click_obj_buttons/ridges";
}

void RidgesShopItem::make_layout_holder() {
    if (!layout_holder_) layout_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(layout_path(), false);
}

boost::shared_ptr<Brio::Image> RidgesShopItem::load_panel_image(const char* key) {
    make_layout_holder();
    const std::string name = layout_holder_->get_string(key, "");
    if (name.empty() || !thread_resources::instance()) return boost::shared_ptr<Brio::Image>();
    return SVResourceManager::instance().get_image("shop", name);
}

void RidgesShopItem::build_buy_panel(quill::kestrel::Control& control) {
    // Besides the first opening, this runs again after a sale. The first time the panel is made
    // and put straight in place; later it is kept and moves there.
    const bool first = !buy_panel_;
    if (first) {
        ShopViews* views = shop_views();
        if (!views) return;
        buy_panel_ = views->make_ridge_panel(control);
        if (!buy_panel_) return;
        panel_image_ = load_panel_image(can_afford_a_vegetation() ? "buy_veg_img" : "cant_buy_veg_img");
        buy_panel_->set_image(panel_image_);
    }
    NodePtr found;
    for (const NodePtr& node : nodes_) {
        if (node->bought() && !node->ridge().vegetation()) {
            found = node;
            break;
        }
    }
    if (!found) buy_panel_->set_visible(false);
    if (first) {
        buy_panel_->add_button(layout_path() + "/buy_veg", "root/button/buy_veg/@label");
    }
    // Forgets the former ridge, so that without an empty one prepare() has nothing to bind the
    // button to.
    buy_ridge_ = nullptr;
    if (found) {
        buy_ridge_ = &found->ridge();
        rebind_buy_button(found);
        place_panel_below(*buy_panel_, *found, first);
    }
    Farm* farm = found ? found->ridge().farm() : nullptr;
    // An empty ridge alone is not enough: its farm must also have plants to buy.
    buy_panel_->set_visible(found && farm && !farm->buy_vegetation_set().empty());
}

void RidgesShopItem::build_sell_panel(quill::kestrel::Control& control) {
    bool made = false;
    if (!sell_panel_) {
        ShopViews* views = shop_views();
        if (!views) return;
        sell_panel_ = views->make_ridge_panel(control);
        if (!sell_panel_) return;
        sell_panel_->set_image(load_panel_image("sell_veg_img"));
        made = true;
    }
    NodePtr found;
    for (const NodePtr& node : nodes_) {
        if (node->bought() && node->ridge().vegetation()) {
            found = node;
            break;
        }
    }
    if (!found) {
        sell_panel_->set_visible(false);
        return;
    }
    const boost::shared_ptr<Vegetation> plant = found->ridge().vegetation();
    // The button is added once; on later calls its label is left to contains().
    if (!sell_panel_->has_button()) {
        sell_panel_->add_button(layout_path() + "/sell_veg", sell_label_key(*plant));
    }
    sell_ridge_ = &found->ridge();
    rebind_sell_button(found);
    place_panel_below(*sell_panel_, *found, made);
    sell_panel_->set_visible(game_->has_mark("shop_vegetation") && sellable_or_upgradable(*plant));
}

void RidgesShopItem::place_panel_below(RidgePanel& panel, const ShopRidgeNode& node, bool at_once) {
    const Point& anchor = node.anchor_point();
    // Centred under the anchor and 20 lower: anchor (300, 200) with a width of 80 gives (260,
    // 220).
    const Point target(anchor.x - panel.dimensions().width / 2, anchor.y + 20);
    if (at_once) panel.set_position(target);
    else panel.move_to(target);
}

bool RidgesShopItem::on_click(ShopControl* /*control*/) {
    if (!hovered_) return true;
    // The copy keeps the node alive for clear_highlighted() below, whatever happens to hovered_ in
    // between.
    const NodePtr node = hovered_;
    if (node->bought()) {
        Ridge& ridge = node->ridge();
        Farm* farm = ridge.farm();
        if (ridge.vegetation()) open_sell_screen(node);
        else if (farm && !farm->buy_vegetation_set().empty()) choose_ridge_for_planting();
    }
    node->clear_highlighted();
    return true;
}

void RidgesShopItem::on_buy_vegetation_clicked(const NodePtr& node) {
    // The button may be pressed while the pointer is over another ridge or none, and
    // choose_ridge_for_planting() works on hovered_, so the panel's own node is put there first.
    hovered_ = node;
    choose_ridge_for_planting();
}

void RidgesShopItem::choose_ridge_for_planting() {
    if (!hovered_) return;
    // A bought ridge that already has a plant can't be chosen for planting.
    if (hovered_->bought() && !hovered_->ridge().vegetation_name().empty()) return;
    game_->set_selected_ridge(&hovered_->ridge());
}

void RidgesShopItem::on_sell_clicked(const NodePtr& node) {
    hovered_ = node;
    open_sell_screen(node);
}

void RidgesShopItem::open_sell_screen(const NodePtr& node) {
    if (!node || !game_->has_mark("shop_vegetation")) return;
    const boost::shared_ptr<Ridge> ridge = node->ridge_ptr();
    const boost::shared_ptr<Vegetation> plant = ridge->vegetation();
    if (!plant || !sellable_or_upgradable(*plant)) return;
    ShopViews* views = shop_views();
    if (!views) return;
    // The value is read once and goes to both the screen and the callback, so the sum paid is the
    // sum shown. The callback also holds plant and ridge, which keeps them alive while the screen
    // is open.
    const std::int32_t value = node->value();
    sell_screen_ = views->push_sell_vegetation_screen(
        *game_, *ridge, value, [this, plant, ridge, value] { sell_vegetation(plant, ridge, value); });
    // The plant's name would stand behind its own window: it goes at once, and comes again at
    // the next hover.
    if (sell_screen_) {
        tooltip_.reset();
        tooltip_attached_ = false;
        tooltip_showing_ = false;
        tooltip_hiding_ = false;
        tooltip_timer_ = 0.0f;
    }
}

void RidgesShopItem::sell_vegetation(const boost::shared_ptr<Vegetation>& plant, const boost::shared_ptr<Ridge>& ridge,
                                     std::int32_t value) {
    // The plant must still stand on this ridge. A second call after the sale fails this test, so
    // nothing is paid twice.
    if (!plant || !ridge || ridge->vegetation() != plant) return;
    quill::kestrel::play_sound_by_name("data/sounds/vegetation_sell", false, false);
    game_->money_change_effect().set_previous(game_->money());
    game_->change_money(value);
    game_->money_change_effect().show_change(game_->money(), true, ridge->center_position());
    ridge->remove_vegetation();
    game_->refresh_inventories();
    // Has to come before prepare(), which resets hovered_ without clearing the highlight.
    on_hover_end();
    prepare();
    if (!shop_control_) return;
    // A visible buy panel stays at its ridge; a hidden one is built again, since the ridge just
    // cleared can now take a plant. The sell panel has lost its plant and is always placed anew.
    if (!buy_panel_ || !buy_panel_->is_visible()) build_buy_panel(*shop_control_);
    build_sell_panel(*shop_control_);
}

bool RidgesShopItem::sell_button_visible() const { return sell_panel_ && sell_panel_->is_visible(); }

ShopItem::Point RidgesShopItem::sell_button_center_position() const {
    // Without a panel the answer is (0, 0), so sell_button_visible() should be asked first.
    if (!sell_panel_) return Point(0, 0);
    const RidgePanel::Point at = sell_panel_->position();
    const RidgePanel::Dimensions size = sell_panel_->dimensions();
    return Point(at.x + size.width / 2, at.y + size.height / 2);
}

}  // namespace sun_vale

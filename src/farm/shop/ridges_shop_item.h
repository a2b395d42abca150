// The farm shop's entry for the ridges and the plants on them: ridges for sale are bought
// through the ridge purchase screen, an empty owned ridge gets a panel for choosing a plant, a
// planted one a panel for selling or upgrading it, and hovering a plant shows its name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "farm/shop/shop_item.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class NameTooltip;
class Ridge;
class RidgePanel;
class Vegetation;

// One ridge of the current farm as the shop sees it: owned or for sale, with the value a click
// on it is about (the ridge price, or the sale value of its plant) and where its plant stands.
class ShopRidgeNode {
public:
    using Point = quill::math::Point2<int>;

    ShopRidgeNode(const boost::shared_ptr<Ridge>& ridge, bool bought, std::int32_t value);

    // Advances the ridge's animation.
    bool update(float seconds);
    void set_highlighted() { highlighted_ = true; }
    void clear_highlighted() { highlighted_ = false; }
    bool highlighted() const { return highlighted_; }
    bool contains(const Point& point) const;
    Ridge& ridge() const { return *ridge_; }
    const boost::shared_ptr<Ridge>& ridge_ptr() const { return ridge_; }
    bool bought() const { return bought_; }
    std::int32_t value() const { return value_; }
    const Point& anchor_point() const { return anchor_; }
    // A ridge for sale: as it is while highlighted, otherwise white at alpha 217; an owned one
    // draws nothing here.
    void draw_for_sale(Brio::Graphics& g);

private:
    // Shared, so a node never outlives the ridge it shows.
    boost::shared_ptr<Ridge> ridge_;
    bool bought_;
    bool highlighted_ = false;
    std::int32_t value_;
    Point anchor_;
};

class RidgesShopItem : public ShopItem {
public:
    using NodePtr = std::shared_ptr<ShopRidgeNode>;

    explicit RidgesShopItem(Game& game);
    ~RidgesShopItem() override;

    std::int32_t draw_priority() override { return -1000; }
    void draw(Brio::Graphics& /*g*/) override {}
    // The tooltip's timer, the ridges' animations, the buy panel's picture and the panels' fades.
    bool update_item(float seconds) override;
    // A planted ridge opens the sell screen, an empty owned one is chosen for planting; always
    // takes the click.
    bool on_click(ShopControl* control) override;
    // Opens the ridge purchase screen.
    void buy() override;
    // Rebuilds the nodes: owned ridges with their values, then (with "shop_ridges") those for
    // sale.
    void prepare() override;
    // Builds the panels in the control when there are nodes.
    void set_shop_control(quill::kestrel::Control* control) override;
    const std::u16string& name() const override { return name_; }
    std::int32_t price() const override { return ridge_price_; }
    // "shop_ridges" is set and a ridge is for sale.
    bool can_buy() override;
    Brio::Image* image() override;
    const std::u16string& description() const override { return description_; }
    bool is_blocked() override { return false; }
    // The shop control and the scripts look for "ridge"; the shop lists name it "ridges".
    std::string key() override { return "ridge"; }
    // The first node under the point becomes the hovered one; its panel follows it.
    bool contains(const Point& point) override;
    std::shared_ptr<ShopItem> clone() const override;
    // 1 normal, 7 buy, 8 sell, 14 use.
    std::int32_t cursor() override;
    void on_hover_begin() override;
    void on_hover_end() override;

    void build_buy_panel(quill::kestrel::Control& control);
    void build_sell_panel(quill::kestrel::Control& control);
    // Some plant of the farm's buy set costs no more than the money.
    bool can_afford_a_vegetation() const;
    void choose_ridge_for_planting();
    void open_sell_screen(const NodePtr& node);
    // The sale the sell screen confirms: the value and the ridge were bound when it opened, so a
    // hover that moved or ended since changes nothing. A plant no longer on that ridge is not
    // sold.
    void sell_vegetation(const boost::shared_ptr<Vegetation>& plant, const boost::shared_ptr<Ridge>& ridge,
                         std::int32_t value);
    void on_buy_vegetation_clicked(const NodePtr& node);
    void on_sell_clicked(const NodePtr& node);

    // For the ridge purchase screen and the tests.
    Game& game() const { return *game_; }
    const std::vector<NodePtr>& nodes() const { return nodes_; }
    const NodePtr& hovered_node() const { return hovered_; }
    RidgePanel* buy_panel() const { return buy_panel_.get(); }
    RidgePanel* sell_panel() const { return sell_panel_.get(); }
    NameTooltip* tooltip() const { return tooltip_.get(); }
    bool tooltip_showing() const { return tooltip_showing_; }
    bool tooltip_hiding() const { return tooltip_hiding_; }
    bool tooltip_attached() const { return tooltip_attached_; }
    const std::shared_ptr<void>& ridges_screen() const { return ridges_screen_; }
    const std::shared_ptr<void>& sell_screen() const { return sell_screen_; }
    // The script's view of the sell panel.
    bool have_sell_button() const { return static_cast<bool>(sell_panel_); }
    bool sell_button_visible() const;
    Point sell_button_center_position() const;

    // The ridge price: the location's base price after the buy skill and the difficulty.
    std::int32_t ridge_price_for(const std::string& location) const;
    // A plant's sale value after the sell skill, raised by the trade bonus.
    std::int32_t sale_value(const Vegetation& plant) const;

private:
    void place_panel_below(RidgePanel& panel, const ShopRidgeNode& node, bool at_once);
    // The sell button's label key for the plant (empty when it can neither be sold nor upgraded).
    static std::string sell_label_key(const Vegetation& plant);
    static bool sellable_or_upgradable(const Vegetation& plant);
    void rebind_buy_button(const NodePtr& node);
    void rebind_sell_button(const NodePtr& node);
    boost::shared_ptr<Brio::Image> load_panel_image(const char* key);
    void make_layout_holder();
    // The panels' layout node of the current location (language document).
    std::string layout_path() const;

    Game* game_;
    NodePtr hovered_;
    quill::kestrel::Control* shop_control_ = nullptr;
    std::u16string name_;
    std::u16string description_;
    std::int32_t ridge_price_ = 0;
    std::vector<NodePtr> nodes_;
    std::shared_ptr<NameTooltip> tooltip_;
    boost::shared_ptr<Brio::Image> panel_image_;
    boost::shared_ptr<Brio::Image> shop_image_;
    std::shared_ptr<RidgePanel> buy_panel_;
    Ridge* buy_ridge_ = nullptr;
    std::shared_ptr<RidgePanel> sell_panel_;
    Ridge* sell_ridge_ = nullptr;
    std::shared_ptr<void> sell_screen_;
    std::shared_ptr<void> ridges_screen_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> layout_holder_;
    std::int32_t seen_money_;
    bool tooltip_showing_ = false;
    bool tooltip_hiding_ = false;
    bool tooltip_attached_ = false;
    float tooltip_timer_ = 0.0f;
};

}  // namespace sun_vale

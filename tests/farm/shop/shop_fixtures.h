// What the tests of the shop's field share: the storage tests' documents, game and skin, GUI
// pieces of the shop recorded instead of made, the location's ridges with an animation to hit,
// and plants on them.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/shop/ridges_shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "farm/shop/shop_views.h"
#include "farm/shop/storage_fixtures.h"

namespace shop_test {

class RecordingPanel : public sun_vale::RidgePanel {
public:
    void set_image(const boost::shared_ptr<Brio::Image>& picture) override { image = picture; }
    bool has_button() const override { return !button_path.empty(); }
    void add_button(const std::string& path, const std::string& key) override {
        button_path = path;
        label_key = key;
    }
    void set_click_handler(std::function<void()> handler) override { click = std::move(handler); }
    void set_label_text(const std::u16string& text) override { label = text; }
    Point position() const override { return at; }
    Dimensions dimensions() const override { return Dimensions(100, 28); }
    void set_position(const Point& p) override { at = p; }
    void move_to(const Point& p) override {
        at = p;
        ++moves;
    }
    void update_fade(float) override {}
    void set_visible(bool on) override { visible = on; }
    bool is_visible() const override { return visible; }

    boost::shared_ptr<Brio::Image> image;
    std::string button_path;
    std::string label_key;
    std::function<void()> click;
    std::u16string label;
    Point at;
    int moves = 0;
    bool visible = true;
};

class RecordingTooltip : public sun_vale::NameTooltip {
public:
    explicit RecordingTooltip(const std::string& key) : text_key(key) {}
    Dimensions dimensions() const override { return Dimensions(40, 20); }
    void set_position(const Point& p) override { at = p; }
    void attach_to(quill::kestrel::Control&) override { ++attaches; }

    std::string text_key;
    Point at;
    int attaches = 0;
};

class RecordingShopViews : public sun_vale::ShopViews {
public:
    RecordingShopViews() { sun_vale::set_shop_views(this); }
    ~RecordingShopViews() override { sun_vale::set_shop_views(nullptr); }

    std::shared_ptr<sun_vale::RidgePanel> make_ridge_panel(quill::kestrel::Control&) override {
        panels.push_back(std::make_shared<RecordingPanel>());
        return panels.back();
    }
    std::shared_ptr<sun_vale::NameTooltip> make_name_tooltip(const std::string& text_key) override {
        auto tooltip = std::make_shared<RecordingTooltip>(text_key);
        tooltips.push_back(tooltip);
        return tooltip;
    }
    std::shared_ptr<void> push_sell_vegetation_screen(sun_vale::Game&, sun_vale::Ridge& ridge, std::int32_t value,
                                                      std::function<void()> sell) override {
        sell_ridge = &ridge;
        sell_value = value;
        on_sell = std::move(sell);
        ++sell_screens;
        return std::make_shared<int>(0);
    }

    // The buy panel is made first, then the sell panel.
    RecordingPanel* buy_panel() const { return panels.size() > 0 ? panels[0].get() : nullptr; }
    RecordingPanel* sell_panel() const { return panels.size() > 1 ? panels[1].get() : nullptr; }

    std::vector<std::shared_ptr<RecordingPanel>> panels;
    std::vector<std::weak_ptr<RecordingTooltip>> tooltips;
    sun_vale::Ridge* sell_ridge = nullptr;
    std::int32_t sell_value = 0;
    std::function<void()> on_sell;
    int sell_screens = 0;
};

// Over the storage tests' fixture, or a farm screens' one for the screens.
template <class Base>
class ShopFieldTestOf : public Base {
protected:
    using Base::farm;
    using Base::game_;
    using Base::kLocation;
    using Base::location_ridge;
    using Base::ridges_node;
    using Base::set;

    ShopFieldTestOf() {
        // The ridges take their animations from the running game's resource manager.
        sun_vale::SVResourceManager::instance();
        this->give_animation("data/bed.a3d", items_test::rectangle_animation(0, 0, 50, 30, 0xff00ff00u));
        this->items_document("<items><ridges><location_1 price=\"25\"/></ridges></items>");
    }

    // Owned ridges at (100 + 100 i, 200), ridges for sale at (100 + 100 i, 400), each 50 x 50 with
    // a 50 x 30 animation from its corner.
    void ridges(int owned, int for_sale) {
        set(ridges_node("at_start"), "ridges_count", std::to_string(owned));
        set(ridges_node("not_installed"), "ridges_count", std::to_string(for_sale));
        for (int i = 1; i <= owned; ++i) bed("at_start", i, 200);
        for (int i = 1; i <= for_sale; ++i) bed("not_installed", i, 400);
    }
    static void bed(const std::string& group, int n, int y) {
        location_ridge(group, n, std::to_string(100 * n) + "; " + std::to_string(y));
        set(ridges_node(group) + "/ridge_" + std::to_string(n), "image_a3d", "data/bed.a3d");
    }
    // The point over the n-th owned ridge (1 first), or over the n-th ridge for sale.
    static sun_vale::Ridge::Point owned_point(int n) { return sun_vale::Ridge::Point(100 * n + 10, 210); }
    static sun_vale::Ridge::Point for_sale_point(int n) { return sun_vale::Ridge::Point(100 * n + 10, 410); }

    sun_vale::Ridge& owned_ridge(int n) { return **std::next(farm().ridges().begin(), n - 1); }
    // A plant of the type on the n-th owned ridge.
    boost::shared_ptr<sun_vale::Vegetation> plant(int n, const std::string& type) {
        auto made = boost::make_shared<sun_vale::Vegetation>(type, kLocation);
        sun_vale::Ridge& ridge = owned_ridge(n);
        ridge.set_vegetation(made);
        made->set_ridge(&ridge);
        return made;
    }
    // A language document value, as the designer sets it.
    static void language(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, false);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    std::shared_ptr<sun_vale::RidgesShopItem> ridges_entry() {
        return std::dynamic_pointer_cast<sun_vale::RidgesShopItem>(game_->shop_items().create_shop_item("ridges"));
    }

    RecordingShopViews shop_views_;
};

using ShopFieldTest = ShopFieldTestOf<storage_test::StorageTest>;

}  // namespace shop_test

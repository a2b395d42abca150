// What the storage tests share: the farm tests' documents and game, a skin for the texts,
// indicators and screens recorded instead of made, the buildings' sounds recorded, and level
// data written as the designer would.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <map>
#include <string>
#include <vector>

#include "farm/field/farm.h"
#include "farm/field/farm_fixtures.h"
#include "farm/plants/water.h"
#include "farm/shop/storage_views.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace storage_test {

// An indicator that keeps what it was told.
class RecordingIndicator : public sun_vale::CapacityCountIndicator {
public:
    void set_mode(int m) override { mode_ = m; }
    int mode() const override { return mode_; }
    void set_not_enough_money(bool not_enough) override { cannot_afford = not_enough; }
    void set_value_text(const std::u16string& text) override { value_text = text; }
    void set_buy_handler(std::function<void()> handler) override { buy = std::move(handler); }
    void set_not_enough_money_handler(std::function<void()> handler) override { no_money = std::move(handler); }
    void enable_buttons() override { buttons_enabled = true; }
    void disable_buttons() override { buttons_enabled = false; }
    void show_button(bool shown) override { button_shown = shown; }
    void fade_out() override { ++fades; }
    void show_again() override { ++reveals; }
    void set_shown(bool on) override { shown = on; }
    void attach_to(quill::kestrel::Control&) override {}

    // The flags start false and the counters at zero, so a true flag or a positive count can only
    // come from a call made on the indicator.
    int mode_ = 0;
    bool cannot_afford = false;
    std::u16string value_text;
    std::function<void()> buy;
    std::function<void()> no_money;
    bool buttons_enabled = false;
    bool button_shown = false;
    bool shown = false;
    int fades = 0;
    int reveals = 0;
};

// Stands in for the real views while it lives. It registers its own address, so it must outlive
// every building that may still ask for an indicator or a screen.
class RecordingStorageViews : public sun_vale::StorageViews {
public:
    RecordingStorageViews() { sun_vale::set_storage_views(this); }
    // Sets null instead of the views that were there before, so two of these are not meant to be
    // nested.
    ~RecordingStorageViews() override { sun_vale::set_storage_views(nullptr); }

    // The map shares ownership with the building, so a test can still read an indicator after the
    // building lets go of it. A second request for the same node replaces the entry, and the test
    // then sees the newer one.
    std::shared_ptr<sun_vale::CapacityCountIndicator> make_count_indicator(const std::string& node) override {
        auto indicator = std::make_shared<RecordingIndicator>();
        indicators[node] = indicator;
        return indicator;
    }
    // The callback is dropped and never runs. The returned int is a dummy, there to give the
    // caller a non-null handle as a pushed screen would.
    std::shared_ptr<void> push_buy_water_screen(sun_vale::Game&, std::function<void()>) override {
        ++buy_water_screens;
        return std::make_shared<int>(0);
    }
    std::shared_ptr<void> push_bouquets_screen(sun_vale::Farm&) override {
        ++bouquets_screens;
        return std::make_shared<int>(0);
    }

    std::map<std::string, std::shared_ptr<RecordingIndicator>> indicators;
    int buy_water_screens = 0;
    int bouquets_screens = 0;
};

// The game comes from the base class and so exists before views_ is installed. Tests should first
// reach for a building in their own body, when the recording views are already in place.
class StorageTest : public farm_field_test::FarmTest {
protected:
    StorageTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        game_->item_creator().register_item(sun_vale::Water());
    }
    // The game goes first, while the skin and views_ still stand. Members are destroyed after this
    // body and the base class after them, so without the reset the game would outlive both.
    ~StorageTest() override {
        game_.reset();
        quill::kestrel::destroy_skin();
    }

    static std::string levels_node(const std::string& building) {
        return std::string("root/locations/") + kLocation + "/farm/change_capacity/" + building + "/levels";
    }
    // Levels are numbered from 1, so level 2 of the well ends in "well/levels/level_2".
    static std::string level_node(const std::string& building, int n) {
        return levels_node(building) + "/level_" + std::to_string(n);
    }
    // The building's levels with these capacities (level 1 first) and prices.
    static void levels(const std::string& building, const std::vector<int>& capacities,
                       const std::vector<int>& prices = {}) {
        set(levels_node(building), "count", std::to_string(capacities.size()));
        // Index i becomes level i + 1: {10, 20} writes count 2, then max_capacity 10 for level_1
        // and 20 for level_2.
        for (std::size_t i = 0; i < capacities.size(); ++i) {
            set(level_node(building, static_cast<int>(i + 1)), "max_capacity", std::to_string(capacities[i]));
            // The price list may be shorter than the capacities. Levels past its end get no price
            // property, and surplus prices are ignored.
            if (i < prices.size())
                set(level_node(building, static_cast<int>(i + 1)), "price", std::to_string(prices[i]));
        }
    }
    static void set_text(const std::string& key, const std::u16string& text) {
        quill::kestrel::skin()->set_string_value(key, text);
    }
    // Goes straight to the inventory without asking the storage about room, which lets a test
    // overfill it.
    void add_water(int count) {
        for (int n = 0; n < count; ++n) farm().inventory_manager().add(boost::make_shared<sun_vale::Water>(kLocation));
    }
    int water() { return farm().inventory_manager().items_count(sun_vale::Water()); }
    // The building's sounds go to `sounds`.
    void record_sounds(sun_vale::ChangeCapacityObj& building) {
        // The lambda holds the fixture's address. The destructor resets the game while sounds
        // still exists, so a late sound still has a place to go.
        building.set_sound_player([this](const std::string& name) { sounds.push_back(name); });
    }
    // Returns null when no building asked for that node, so tests assert the pointer before using
    // it. The map keeps ownership.
    RecordingIndicator* indicator(const std::string& building, const std::string& count_node) {
        const auto found = views_.indicators.find(std::string("root/locations/") + kLocation +
                                                  "/shop_control/click_obj_buttons/" + building + "/" + count_node);
        return found != views_.indicators.end() ? found->second.get() : nullptr;
    }

    RecordingStorageViews views_;
    std::vector<std::string> sounds;
};

}  // namespace storage_test

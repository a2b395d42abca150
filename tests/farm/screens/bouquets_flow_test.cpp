// The player's way through the bouquet shop, driven by recorded input (tests/data/bouquets_flow)
// over the sample content's shop: from the farm the product storage is clicked, the town opens
// the shop, an item is pressed in a box, dragged onto a matching place and released, the filled
// order sells and flies away, and Escape leads back to the town. The state after every step that
// changes it is compared with the checked-in dump; SUNVALE_UPDATE_SCENARIOS=1 writes it instead.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "bouquets_screen_fixtures.h"
#include "farm/hud/drag_bouquet_item_control.h"
#include "farm/screens/controller_manager_control.h"
#include "farm/screens/shop_screen_farm.h"
#include "farm/towns/town.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "platform/window/messages.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "screen_flow_fixture.h"

namespace farm_screens_test {
namespace {

// What the town screen does while it is on top: a pending farm update opens the current farm's
// bouquet shop through its product storage.
class TownStandIn : public PlainFarmScreen {
public:
    TownStandIn(sun_vale::App* app, sun_vale::Game* game) : PlainFarmScreen(app), game_(game) {}
    void calculate(float seconds) override {
        PlainFarmScreen::calculate(seconds);
        if (screen_system().top_screen() != this) return;
        const boost::shared_ptr<sun_vale::Town> town = game_->current_town();
        if (town && town->pending_farm_update()) game_->current_farm()->product_storage().open_bouquets_screen();
    }

private:
    sun_vale::Game* game_;
};

class BouquetsFlowTest : public ScreenFlowTest {
protected:
    BouquetsFlowTest() {
        const std::string xml = std::string(SUNVALE_TEST_DATA) + "/../../data/xml/";
        for (const char* prefix : {"root/bouquets_screen", "root/auto_bouquet_level", "root/products",
                                   "root/locations/location_1", "root/common"})
            copy_sample(xml + "properties.xml", quill::kestrel::kCommonPropertyManagerId, prefix);
        for (const char* prefix : {"root/bouquets_screen", "root/auto_bouquet_level"})
            copy_sample(xml + "properties_en.xml", quill::kestrel::kLangPropertyManagerId, prefix);
        sun_vale::reset_common_param();
        // The product storage's levels take clicks over their pictures: boards of the sample
        // art's size (the sample's own pictures would outlive the test's image host).
        for (const char* level : {"product_storage_1", "product_storage_2"}) {
            const std::string art = std::string("data/game/farms/changecapacity/location_1/product_storage/") + level;
            const auto sample = quill::kestrel::a3d::load_animation(xml + "../" + art + ".a3d", 0);
            if (!sample) {
                ADD_FAILURE() << art << " did not load";
                continue;
            }
            const quill::kestrel::a3d::FrameBox box = sample->dimensions(0.0f);
            give_animation(art + ".a3d", items_test::rectangle_animation(0, 0, box.right - box.left,
                                                                         box.bottom - box.top, 0xFF806040u));
        }
        // A farm made anew reads the sample's storage levels and bouquet orders.
        game->put_farm(kLocation, boost::make_shared<sun_vale::Farm>(*game, kLocation));
        day_farm().product_storage().set_level(2);
        platform::srand(1);
        // The harvest: two pears and an apple in the first box, a pear in the second.
        held("pear", 1, {100, 620});
        held("pear", 1, {180, 620});
        held("apple", 1, {260, 620});
        held("pear", 2, {450, 620});
    }
    ~BouquetsFlowTest() override {
        system().pop_all_screens();
        step();
        sun_vale::reset_common_param();
    }

    // Every node of the sample document below the prefix, set into the test's document of that
    // id as the designer wrote it.
    void copy_sample(const std::string& path, const std::string& id, const std::string& prefix) {
        quill::kestrel::KestrelPropertyManager sample;
        ASSERT_TRUE(sample.load(path)) << path;
        for (const auto& [name, node] : sample.nodes()) {
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            for (const quill::properties::Property* property : node->order()) {
                quill::kestrel::KestrelPropertyHolder holder(name, id);
                holder.get_string(property->name(), property->value());
                holder.node()->own_property(property->name())->set_value(property->value());
            }
        }
    }
    void held(const std::string& name, int box, sun_vale::BouquetItem::Point at) {
        auto product = boost::make_shared<sun_vale::Product>();
        product->init(name, kLocation);
        product->set_storage_index(box);
        product->set_bouquet_position(at);
        day_farm().inventory_manager().add(product);
    }
    // The window hands a mouse message to the widgets before the screen system sees it: the
    // farm shop's field takes its clicks there.
    void to_widgets(const quill::kestrel::ScenarioEvent& event) {
        namespace pw = platform::window;
        Brio::WidgetManager& widgets = *app->GetWidgetManager();
        std::int32_t x = static_cast<std::int16_t>(event.lparam & 0xFFFF);
        std::int32_t y = static_cast<std::int16_t>((event.lparam >> 16) & 0xFFFF);
        widgets.MapMousePosition(&x, &y);
        if (event.message == pw::WM_MOUSEMOVE) {
            widgets.MouseMove(x, y);
        } else if (event.message == pw::WM_LBUTTONDOWN) {
            widgets.MouseMove(x, y);
            widgets.MouseDown(x, y, 1);
        } else if (event.message == pw::WM_LBUTTONUP) {
            widgets.MouseMove(x, y);
            widgets.MouseUp(x, y, 1);
        }
    }
    sun_vale::BouquetsScreen* shop() {
        for (auto* screen : system().stack())
            if (auto* found = dynamic_cast<sun_vale::BouquetsScreen*>(screen)) return found;
        return nullptr;
    }
    // The screen stack, the money, and while the shop is open its orders (each place's request,
    // "+" when filled), its boxes' item counts, the item in hand and the pictures in flight.
    std::string state() {
        std::ostringstream line;
        for (const auto* screen : system().stack()) line << (screen ? screen->name() : std::string("-")) << " ";
        line << "| money " << game->money();
        if (sun_vale::BouquetsScreen* screen = shop()) {
            line << " | orders";
            for (std::int32_t i = 0; i < day_farm().bouquets_count(); ++i) {
                const boost::shared_ptr<sun_vale::Bouquet> order = day_farm().bouquet(i);
                line << (i ? ", " : " ");
                for (std::int32_t p = 0; p < order->n_places(); ++p) {
                    const auto* request = dynamic_cast<const sun_vale::ProductBouquetItem*>(&order->request(p));
                    line << (p ? "+" : "") << (request ? request->name() : std::string("bonus"))
                         << (order->placed_item(p) ? "*" : "");
                }
            }
            line << " | boxes";
            for (const auto& [number, box] : screen->boxes()) line << " " << box->items().size();
            const auto& hand = screen->drag_control().drag_item();
            const auto* carried = dynamic_cast<const sun_vale::ProductBouquetItem*>(hand.get());
            line << " | hand " << (carried ? carried->name() : std::string("-")) << " | flying "
                 << screen->effect_layer().controllers().size();
        }
        return line.str();
    }
};

TEST_F(BouquetsFlowTest, StorageDragIntoAnOrderSaleAndBack) {
    const Script script = flow_script("bouquets_flow");
    TownStandIn town(app.get(), game);
    system().push_screen(&town);
    sun_vale::ShopScreenFarm farm_shop(session, [] {});
    system().push_screen(&farm_shop);
    step(40);

    std::string dump;
    std::string last;
    play(
        script,
        [&](int update) {
            const std::string now = state();
            if (now != last) dump += std::to_string(update) + ": " + now + "\n";
            last = now;
        },
        [this](const Event& event) { to_widgets(event); });
    system().pop_all_screens();
    step();
    expect_flow_dump("bouquets_flow", dump);
}

}  // namespace
}  // namespace farm_screens_test

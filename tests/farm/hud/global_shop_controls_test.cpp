// The global shop's balloon (its scale, hit rectangle, click and shadow) and its item grid (the
// rows, the price order, the looks of bought and unaffordable items, the hovered name and price).
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/hud/global_shop_button.h"
#include "farm/hud/global_shop_items_buttons_control.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/user.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/progress_documents.h"
#include "hud_fixtures.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace {

// Tests two controls that take their layout from property nodes, each with its own fixture. The
// balloon's fixture writes a position and a size, then feeds the button events built from one
// shared input. The grid's fixture builds a game with three priced items and a skin holding the
// texts that prices are composed from. Many tests change a property and then ask the same control
// again, which pins that layout changes take effect without building a new control. A purchase is
// followed by an explicit rebuild of the buttons.
constexpr char kBalloonNode[] = "root/global_map/global_shop_button_1";

class GlobalShopButtonTest : public hud_test::HudTest {
protected:
    GlobalShopButtonTest() {
        set(kBalloonNode, "position", "10; 20");
        set(kBalloonNode, "dimensions", "40; 50");
    }
    // A press, a move or a release at the point, as the screen delivers them.
    template <class Event, class... Extra>
    bool send(sun_vale::GlobalShopButton& button, int x, int y, Extra... extra) {
        // The event is built from the shared input, so the position must be set before it. Further
        // arguments, such as the movement of a PositionEvent, go to the event's constructor, and
        // the result tells whether the button handled it.
        input_.set_position({x, y});
        return static_cast<bool>(button.on_event(Event(input_, extra...)));
    }

    quill::kestrel::Input input_;
};

TEST_F(GlobalShopButtonTest, WithoutItsAnimationTheBalloonIsFiftyHighAndHeightScalesTheHitRectangle) {
    set(kBalloonNode, "height", "100");
    sun_vale::GlobalShopButton button(kBalloonNode);
    EXPECT_EQ(button.natural_height(), 50);
    // The scale is the wanted height over the natural one: 100 / 50 = 2. The 40 x 50 rectangle at
    // 10, 20 becomes 80 x 100, so x runs from 10 to 89 and y from 20 to 119; the right and bottom
    // edges are outside.
    EXPECT_FLOAT_EQ(button.scale(), 2.0f);
    EXPECT_TRUE(button.is_inside({10 + 79, 20 + 99}));
    EXPECT_FALSE(button.is_inside({10 + 80, 20 + 50}));
    EXPECT_FALSE(button.is_inside({10 + 40, 20 + 100}));
    EXPECT_FALSE(button.is_inside({9, 20}));

    set(kBalloonNode, "height", "25");
    // Now 25 / 50 = 0.5 gives a rectangle of 20 x 25: 29, 44 is its last point, and x = 30 is
    // already out.
    EXPECT_TRUE(button.is_inside({10 + 19, 20 + 24})) << "the designer's height applies at once";
    EXPECT_FALSE(button.is_inside({10 + 20, 20}));
}

TEST_F(GlobalShopButtonTest, TheBalloonsOwnHeightSetsTheScale) {
    add_animation(sun_vale::GlobalShopButton::kBalloon, hud_test::quad_animation(0, 0, 40, 80, 0xFFFF0000u));
    set(kBalloonNode, "height", "40");
    sun_vale::GlobalShopButton button(kBalloonNode);
    EXPECT_EQ(button.natural_height(), 80);
    // 40 / 80 = 0.5: the animation's height counts here, not the 50 of the node's dimensions.
    EXPECT_FLOAT_EQ(button.scale(), 0.5f);
}

TEST_F(GlobalShopButtonTest, AFlatBalloonKeepsTheDefaultHeight) {
    // A first frame of no height would make the scale infinite.
    add_animation(sun_vale::GlobalShopButton::kBalloon, hud_test::quad_animation(0, 0, 40, 0, 0xFFFF0000u));
    set(kBalloonNode, "height", "40");
    sun_vale::GlobalShopButton flat(kBalloonNode);
    // The animation did load, so the 50 below comes from its zero height and not from a missing
    // balloon: 40 / 50 = 0.8.
    ASSERT_NE(flat.balloon(), nullptr);
    EXPECT_EQ(flat.natural_height(), 50);
    EXPECT_FLOAT_EQ(flat.scale(), 0.8f);
}

TEST_F(GlobalShopButtonTest, AClickIsAReleaseInsideWhereverThePressWas) {
    sun_vale::GlobalShopButton button(kBalloonNode);
    int clicks = 0;
    button.set_click_handler([&] { ++clicks; });
    // The press is reported as handled although it does not arm anything: the click depends on the
    // release alone.
    EXPECT_TRUE(send<quill::kestrel::SelectPressEvent>(button, 15, 25));
    EXPECT_FALSE(send<quill::kestrel::SelectReleaseEvent>(button, 200, 25));
    EXPECT_EQ(clicks, 0) << "pressed inside, released outside";
    EXPECT_TRUE(send<quill::kestrel::SelectReleaseEvent>(button, 15, 25));
    EXPECT_EQ(clicks, 1) << "a release inside clicks without a press inside";

    EXPECT_TRUE(send<quill::kestrel::PositionEvent>(button, 15, 25, quill::math::Vector2<int>(1, 1)));
    EXPECT_TRUE(button.hovered());
    EXPECT_FALSE(send<quill::kestrel::PositionEvent>(button, 300, 25, quill::math::Vector2<int>(1, 1)));
    EXPECT_FALSE(button.hovered());

    // Another control took the event first.
    input_.set_position({15, 25});
    quill::kestrel::Control other;
    quill::kestrel::SelectReleaseEvent taken(input_);
    // The point is inside the button, so the handler already set on the event is what keeps this
    // release from clicking.
    taken.set_handler(&other);
    EXPECT_FALSE(button.on_event(taken));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.consumes_event(quill::kestrel::ContextPressEvent(input_)));
}

TEST_F(GlobalShopButtonTest, TheShadowIsNeitherUpdatedNorDrawnWhileOff) {
    add_animation(sun_vale::GlobalShopButton::kBalloon, hud_test::quad_animation(0, 0, 20, 10, 0xFFFF0000u));
    add_animation(sun_vale::GlobalShopButton::kBalloonShadow,
                  hud_test::quad_animation(0, 20, 20, 5, 0xFF0000FFu, 0, "shadow.png"));
    set(kBalloonNode, "height", "10");
    set(kBalloonNode, "shadow_offset", "4; 3");
    set(kBalloonNode, "shadow_zoom", "2");
    sun_vale::GlobalShopButton button(kBalloonNode);
    // The shadow is loaded even while it is switched off, so its clock can be read below before it
    // is ever shown.
    ASSERT_NE(button.balloon_shadow(), nullptr);
    auto picture = [&] {
        Brio::MemoryImage image;
        kestrel_test::fill_image(image, 80, 60, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&image);
        button.on_draw(g);
        // The first pixel lies in the balloon, drawn from the image's corner and not from the
        // node's position. The second lies in the shadow only once it is zoomed: its quad at y 20,
        // 5 high, doubles to y 40 to 50, and the offset of 3 moves it to 43 to 53. Unzoomed it
        // would end at 28 and miss y = 45.
        return std::make_pair(kestrel_test::pixel(image, 5, 5), kestrel_test::pixel(image, 10, 45));
    };

    button.on_update(0.5f);
    button.on_update(0.25f);
    EXPECT_FLOAT_EQ(button.time(), 0.75f);
    EXPECT_FLOAT_EQ(button.balloon()->time(), 0.75f);
    EXPECT_FLOAT_EQ(button.balloon_shadow()->time(), 0.0f) << "off: not updated";
    EXPECT_PRED2(kestrel_test::near_pixel, picture().first, 0xFFFF0000u);
    EXPECT_PRED2(kestrel_test::near_pixel, picture().second, 0xFF000000u) << "off: not drawn";

    set(kBalloonNode, "shadow", "true");
    button.on_update(0.25f);
    // The shadow takes over the button's total time, 0.75 + 0.25 = 1, instead of adding the last
    // step to its own 0. It is therefore in step with the balloon however long it was off.
    EXPECT_FLOAT_EQ(button.balloon_shadow()->time(), 1.0f);
    EXPECT_FLOAT_EQ(button.balloon_shadow()->scale, 2.0f) << "the shadow's own zoom, not the balloon's scale";
    EXPECT_EQ(button.balloon_shadow()->position(), (quill::math::Point2<float>(4, 3)));
    EXPECT_PRED2(kestrel_test::near_pixel, picture().second, 0xFF0000FFu);
}

// --- The item grid ---

constexpr char kShop[] = "root/game/global_shop_items";
constexpr char kGrid[] = "root/screens/global_shop_screen/global_shop_items_buttons_control";

// Builds a game whose user can buy three items, with a skin filled by hand. The skin is shared by
// the whole process, so the destructor must take it down or its strings would reach the next test.
class GlobalShopGridTest : public game_test::GameTest {
protected:
    GlobalShopGridTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        // Parts the thousands in amounts: 1200 is written as 1,200.
        skin.set_string_value("root/delimiter/@text", u",");
        skin.set_string_value("root/location_1/money/@text", u"coins");
        skin.set_string_value("root/location_2/money/@text", u"shells");
        // The texts nest: the mask is filled once for each price, the separator joins the results,
        // and the label takes the whole in place of %price%. Colours aside, the lamp gives "Price:
        // [1,200 coins], [5 shells]". The two "have" strings do the same for the purse.
        skin.set_string_value("root/global_shop/price/@mask", u"[%need% %money_type%]");
        skin.set_string_value("root/global_shop/price/@separator", u", ");
        skin.set_string_value("root/global_shop/price/@label", u"Price: %price%");
        skin.set_string_value("root/global_shop/price/@have_mask", u"[%have% %money_type%]");
        skin.set_string_value("root/global_shop/price/@have_label", u"You have: %have%");
        skin.set_string_value("root/global_shop_items/lamp/@name", u"Lamp");
        skin.set_string_value("root/global_shop_items/lamp/@desc", u"Lights the way.");

        progress_test::add_progress_documents();
        // "lamp" costs 1,200 coins and 5 shells; "hat" 50 coins, so it sorts first.
        item("lamp", {{"location_1", 1200}, {"location_2", 5}});
        item("hat", {{"location_1", 50}});
        item("rake", {{"location_1", 60}});
        // The listed order differs from the price order on purpose for the sorting test: hat at 50
        // and rake at 60 must both move ahead of lamp.
        progress_test::set_in("global_shop", kShop, "items_names", "lamp; hat; rake");
        user_ = boost::make_shared<sun_vale::User>(u"Shopper", "7");
        game_ = new_game();
        user_->global_shop_items().set_game(game_.get());
        // Only the hat gets a picture; rake and lamp stay without an icon, which the comparison of
        // their spot counts relies on.
        resources_.add_image("data/global_shop_items/hat", farm_test::plain_image(30, 30, 0xFF00FF00u));
        resources_.add_image(sun_vale::GlobalShopItemsButtonsControl::kCheckImage,
                             farm_test::plain_image(10, 10, 0xFFFFFFFFu));
        set(std::string(kGrid) + "/button_style", "dimensions", "40; 30");
        set(std::string(kGrid) + "/button_style_not_enjoy_money", "dimensions", "40; 30");
    }
    ~GlobalShopGridTest() override { quill::kestrel::destroy_skin(); }

    // Writes an item's prices into the shop's document. Entries are numbered from 1, so prices[0]
    // becomes "price.1", and price_count must match the number written. Calling it again for the
    // same name overwrites the item, as the last test does to add a third price.
    static void item(const std::string& name, const std::vector<std::pair<std::string, int>>& prices) {
        const std::string node = std::string(kShop) + "/" + name;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            const std::string price = node + "/prices/price." + std::to_string(i + 1);
            progress_test::set_in("global_shop", price, "money_location", prices[i].first);
            progress_test::set_in("global_shop", price, "price_value", std::to_string(prices[i].second));
        }
        progress_test::set_in("global_shop", node, "price_count", std::to_string(prices.size()));
    }
    static void set(const std::string& node, const std::string& key, const std::string& value) {
        progress_test::set_in(quill::kestrel::kCommonPropertyManagerId, node, key, value);
    }
    // Returns the user's own item, not a copy, so buying through it changes what the grid shows.
    // An unknown name throws, which fails the test at once.
    sun_vale::GlobalShopItem& find(const std::string& name) {
        for (const auto& entry : user_->global_shop_items().items())
            if (entry->name() == name) return *entry;
        throw std::runtime_error("no item " + name);
    }
    static std::vector<quill::kestrel::Control::Point> places(const sun_vale::GlobalShopItemsButtonsControl& grid) {
        std::vector<quill::kestrel::Control::Point> out;
        for (const auto& button : grid.buttons()) out.push_back(button->position());
        return out;
    }

    farm_test::FakeGameResources resources_;
    std::unique_ptr<sun_vale::Game> game_;
};

using Places = std::vector<quill::kestrel::Control::Point>;

TEST_F(GlobalShopGridTest, ColumnsLayTheButtonsOutRowByRowInPriceOrder) {
    set(kGrid, "padding_offset", "5; 7");
    set(kGrid, "buttons_offsets", "2; 3");
    set(kGrid, "count_columns", "2");
    sun_vale::GlobalShopItemsButtonsControl grid(kGrid, *game_);
    ASSERT_EQ(grid.button_items().size(), 3u);
    EXPECT_EQ(grid.button_items()[0]->name(), "hat");
    EXPECT_EQ(grid.button_items()[1]->name(), "rake");
    EXPECT_EQ(grid.button_items()[2]->name(), "lamp") << "two prices sort last";
    // The second button starts at 5 + 40 + 2 = 47, and the second row at 7 + 30 + 3 = 40. Both
    // button styles are 40 x 30, so the places do not depend on what the player can afford.
    EXPECT_EQ(places(grid), (Places{{5, 7}, {47, 7}, {5, 40}}));

    struct Case {
        const char* columns;
        Places expected;
    } cases[] = {
        {"0", {{5, 7}, {5, 40}, {5, 73}}},  // every button ends its row
        {"3", {{5, 7}, {47, 7}, {89, 7}}},
        {"-1", {}},  // no buttons at all
    };
    // One grid serves all the cases, with no call to rebuild_buttons between the property change
    // and the reading of the places.
    for (const Case& c : cases) {
        set(kGrid, "count_columns", c.columns);
        EXPECT_EQ(places(grid), c.expected) << c.columns << " columns";
    }

    // The column count goes back to 2 because the last case left it at -1, which alone would leave
    // the grid empty.
    progress_test::set_in("global_shop", kShop, "items_names", "");
    set(kGrid, "count_columns", "2");
    EXPECT_TRUE(grid.buttons().empty()) << "no items";
}

TEST_F(GlobalShopGridTest, BoughtItemsKeepTheNormalLookWithTheCheckAndShortMoneyGreysTheRest) {
    // 55 coins lie between the hat's 50 and the rake's 60, so the two single-price items fall on
    // different sides.
    game_->change_location_money(55, "location_1");
    sun_vale::GlobalShopItemsButtonsControl grid(kGrid, *game_);
    // hat (50) affordable, rake (60) not, lamp not.
    auto path = [&](std::size_t i) { return grid.buttons()[i]->property_holder()->name(); };
    EXPECT_EQ(path(0), std::string(kGrid) + "/button_style");
    EXPECT_EQ(path(1), std::string(kGrid) + "/button_style_not_enjoy_money");
    EXPECT_EQ(path(2), std::string(kGrid) + "/button_style_not_enjoy_money");
    // Counted before the purchase, since the rebuild replaces what the grid shows; the check mark
    // must add exactly one spot to this.
    const std::size_t plain_spots = grid.buttons()[0]->spot_entries().size();

    ASSERT_TRUE(find("hat").buy());
    // The 5 coins left no longer cover the hat's 50, so its normal look after the rebuild can only
    // come from its being bought.
    EXPECT_EQ(game_->location_money("location_1"), 5);
    grid.rebuild_buttons();
    EXPECT_EQ(path(0), std::string(kGrid) + "/button_style") << "bought: the normal look whatever the money";
    EXPECT_EQ(grid.buttons()[0]->spot_entries().size(), plain_spots + 1) << "the check mark";
    EXPECT_EQ(grid.buttons()[1]->spot_entries().size(), grid.buttons()[2]->spot_entries().size())
        << "no icon, no check";

    // Hovering a bought item shows no price; an item shows its name, what it does and its
    // price; leaving empties the texts.
    grid.show_item_info(true, grid.button_items()[0]);
    EXPECT_TRUE(grid.price_text().text().empty());
    grid.show_item_info(true, grid.button_items()[2]);
    EXPECT_EQ(grid.name_text().text_spot().text(), u"Lamp");
    EXPECT_EQ(grid.description_text().text_spot().text(), u"Lights the way.");
    EXPECT_FALSE(grid.price_text().text().empty());
    grid.show_item_info(false, grid.button_items()[2]);
    EXPECT_TRUE(grid.price_text().text().empty());
    EXPECT_TRUE(grid.name_text().text_spot().text().empty());
    EXPECT_TRUE(grid.description_text().text_spot().text().empty());

    sun_vale::GlobalShopItemsButtonsControl::ItemPtr clicked;
    grid.set_item_click_handler([&](const sun_vale::GlobalShopItemsButtonsControl::ItemPtr& item) { clicked = item; });
    grid.on_item_clicked(grid.button_items()[1]);
    // The handler gets the very item behind the button, as the pointers are compared and not the
    // names.
    EXPECT_EQ(clicked, grid.button_items()[1]);
}

// The price says what the item costs, each amount green while its money covers it, else red; the
// purse text what the player holds of each money, red where it falls short.
TEST_F(GlobalShopGridTest, ThePriceSaysWhatItCostsAndThePurseWhatThePlayerHolds) {
    sun_vale::GlobalShopItem& lamp = find("lamp");
    // The coins match the lamp's price exactly and the shells fall 2 short, so one text shows both
    // colours.
    game_->change_location_money(1200, "location_1");
    game_->change_location_money(3, "location_2");
    // The colour tag wraps the amount only and is closed before the money's name. The purse text
    // colours nothing that suffices, so its 1,200 stands without a tag.
    EXPECT_EQ(sun_vale::global_shop_price_text(lamp, *game_),
              u"Price: [#color=(FF00FF00)1,200#color=() coins], [#color=(FFFF0000)5#color=() shells]")
        << "exactly the price is enough";
    EXPECT_EQ(sun_vale::global_shop_purse_text(lamp, *game_),
              u"You have: [1,200 coins], [#color=(FFFF0000)3#color=() shells]");

    // A kind beyond the five named locations keeps its placeholder, and counts as no money.
    item("lamp", {{"location_1", 1200}, {"location_2", 5}, {"location_9", 0}});
    // The reference taken before the prices were rewritten still serves and sees the third price.
    EXPECT_EQ(lamp.prices().size(), 3u);
    // A price of 0 is covered by holding 0, hence green here and untagged in the purse. Only this
    // last part is searched for, as the lamp's other prices are checked above.
    EXPECT_NE(sun_vale::global_shop_price_text(lamp, *game_).find(u", [#color=(FF00FF00)0#color=() %location_9%]"),
              std::u16string::npos);
    EXPECT_NE(sun_vale::global_shop_purse_text(lamp, *game_).find(u", [0 %location_9%]"), std::u16string::npos);
}

}  // namespace

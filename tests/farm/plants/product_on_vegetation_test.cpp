// Products on a plant: the weighted choice and its draws, the appearance timers, gathering by
// click with its radius, marks and full storage, nodes that go, and the holder's record.
#include "farm/plants/product_on_vegetation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "farm/field/farm.h"
#include "farm/plants/products_fixtures.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "platform/random.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

using products_test::ProductsOnPlantTest;
using sun_vale::ProductOnVegetation;

namespace {

// The first seed whose first draw is the value.
unsigned seed_drawing_first(int value) {
    // The search has no upper end, so the value must be one the generator can give as a first
    // draw. It also leaves the generator one draw on, so the caller seeds again with the result.
    for (unsigned seed = 1;; ++seed) {
        platform::srand(seed);
        if (platform::rand() == value) return seed;
    }
}

// The draw that follows `draws` draws from the seed.
int draw_after(unsigned seed, int draws) {
    // Zero draws gives the first value of the seed, three gives the fourth. The call reseeds the
    // shared generator, so tests work out the expected value before they seed for the step under
    // test.
    platform::srand(seed);
    for (int i = 0; i < draws; ++i) platform::rand();
    return platform::rand();
}

// An empty slot reads as "-", so a failed growth shows up as a wrong name and not as a null
// dereference. The index itself is not checked.
std::string grown_name(ProductOnVegetation& holder, int slot) {
    const auto& product = holder.slots()[static_cast<std::size_t>(slot)];
    return product ? product->name() : std::string("-");
}

}  // namespace

// An empty name asks for the weighted choice, while a given name is grown as it stands. With
// weights 1 and 3 the apple should take 1/4 of 4000 draws, which is 1000, and the tolerance is
// 4000 / 25 = 160 either way.
TEST_F(ProductsOnPlantTest, TheChoiceFollowsTheWeightsAndFallsBackToTheLastEntry) {
    nodes(2);
    plant_products({{"apple", "1.0"}, {"pear", "3.0"}});
    holder().read_settings();
    platform::srand(11);
    int apples = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        holder().grow_product("", 1);
        apples += grown_name(holder(), 1) == "apple";
        // The slot has to be emptied in each round, because an occupied slot refuses the next
        // growth.
        holder().remove_all_products();
    }
    EXPECT_NEAR(apples, draws / 4, draws / 25);

    // The seed is picked so that the choice's own draw is 32767, the case random seeds would
    // rarely hit.
    platform::srand(seed_drawing_first(32767));
    holder().grow_product("", 1);
    EXPECT_EQ(grown_name(holder(), 1), "pear") << "a draw of the whole total matches no entry: the last one";

    // In the second row the nameless entry holds 5 of the 5.001 total, so the draw lands on it,
    // and the choice still has to end at the last entry.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> list;
        const char* expected;
    } fallbacks[] = {
        {"all weights 0", {{"apple", "0"}, {"pear", "0"}}, "pear"},
        {"the matched entry names nothing", {{"", "5"}, {"pear", "0.001"}}, "pear"},
    };
    for (const auto& c : fallbacks) {
        holder().remove_all_products();
        plant_products(c.list);
        platform::srand(5);
        holder().grow_product("", 0);
        EXPECT_EQ(grown_name(holder(), 0), c.expected) << c.what;
    }

    // A node's own list wins over the plant's.
    plant_products({{"cherry", "1"}}, std::string(kNodes) + "/node_2");
    // Slots count from 0 and the document's nodes from 1, so node_2 is slot 1. That slot is free
    // here because the loop above grew in slot 0.
    holder().grow_product("", 1);
    EXPECT_EQ(grown_name(holder(), 1), "cherry");
}

// The number of draws is part of what is tested: after a growth, the generator's next value must
// be the fourth of the seed. One draw more or less would shift every later draw in a seeded run.
TEST_F(ProductsOnPlantTest, AGrowthDrawsThreeTimesAndAnOccupiedSlotNone) {
    nodes(1);
    plant_products({{"apple", "1"}});
    holder().read_settings();
    const int fourth = draw_after(21, 3);
    platform::srand(21);
    holder().grow_product("", 0);
    EXPECT_EQ(platform::rand(), fourth);
    EXPECT_EQ(events.log, (std::vector<std::string>{"appeared apple"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"data/sounds/product_appear"}));
    EXPECT_TRUE(game_->item_creator().item_registered("apple"));

    const int first = draw_after(21, 0);
    platform::srand(21);
    // Naming another product does not replace the one that hangs there, and no further draw is
    // made.
    holder().grow_product("pear", 0);
    EXPECT_EQ(platform::rand(), first) << "an occupied slot draws nothing";
    EXPECT_EQ(grown_name(holder(), 0), "apple");

    // Slot numbers past the end and below zero are ignored, for a named product as well as for the
    // choice.
    holder().grow_product("pear", 5);  // no such slot
    holder().grow_product("", -1);
    EXPECT_EQ(holder().products().size(), 1u);

    holder().remove_all_products();
    // With an empty list the choice has nothing to pick but still uses one draw, so the next value
    // is the second of the seed.
    plant_products({});
    const int second = draw_after(21, 1);
    platform::srand(21);
    holder().grow_product("", 0);
    EXPECT_EQ(platform::rand(), second) << "nothing grows, but the choice still draws";
    EXPECT_EQ(grown_name(holder(), 0), "-");
}

// Two timers run side by side: grow stops at 0.2 while pulse goes on to 1. The steps add up as
// 0.1, 0.25, 0.99 and 1.0, and the timers are dropped at the last one.
TEST_F(ProductsOnPlantTest, TheAppearanceRunsOneSecond) {
    nodes(1);
    holder().read_settings();
    holder().grow_product("apple", 0);
    // The timers are looked up by the product itself. The reference stays good because the slot
    // holds the product throughout the test.
    const sun_vale::Product& apple = *holder().slots()[0];
    holder().update(0.1f);
    ASSERT_NE(holder().appear_timers(apple), nullptr);
    EXPECT_FLOAT_EQ(holder().appear_timers(apple)->grow, 0.1f);
    EXPECT_FLOAT_EQ(holder().appear_timers(apple)->pulse, 0.1f);
    holder().update(0.15f);
    EXPECT_FLOAT_EQ(holder().appear_timers(apple)->grow, 0.2f);
    EXPECT_FLOAT_EQ(holder().appear_timers(apple)->pulse, 0.25f);
    holder().update(0.74f);
    EXPECT_NE(holder().appear_timers(apple), nullptr);
    holder().update(0.01f);
    EXPECT_EQ(holder().appear_timers(apple), nullptr);

    // The first number is grow, the second pulse. Halfway through the growth, at 0.1 of 0.2, the
    // scale is 0.5; once grown, the pulse swings it around full size.
    EXPECT_FLOAT_EQ(sun_vale::appear_scale({0.1f, 0.1f}), 0.5f);
    EXPECT_NEAR(sun_vale::appear_scale({0.2f, 0.2f}), 0.919f, 0.001f);
    EXPECT_NEAR(sun_vale::appear_scale({0.2f, 0.0f}), 1.1f, 1e-5f) << "the swing's top";
}

TEST_F(ProductsOnPlantTest, AClickGathersWithinTheRadius) {
    nodes(1);
    holder().read_settings();
    holder().grow_product("apple", 0);
    // Growing has logged "appeared apple", which is cleared so the log below holds just the
    // harvest.
    events.log.clear();
    // Without an animation the product hangs at the plant's anchor, the ridge centre.
    const sun_vale::Ridge::Point centre = ridge_->center_position();
    // The offset (15, 20) is exactly 25 pixels long, equal to the default radius, and it misses:
    // the distance must be less than the radius. At 24 pixels the product is hit.
    EXPECT_EQ(holder().hit_test({centre.x + 15, centre.y + 20}), 0) << "25 pixels away";
    EXPECT_FALSE(holder().click({centre.x + 15, centre.y + 20}));
    EXPECT_EQ(holder().hit_test({centre.x + 24, centre.y}), 2);

    // The farm's switch turns off hit_test along with click, so the product does not answer to the
    // pointer either.
    farm().set_disable_grab_product(true);
    EXPECT_EQ(holder().hit_test({centre.x + 24, centre.y}), 0);
    EXPECT_FALSE(holder().click({centre.x + 24, centre.y}));
    farm().set_disable_grab_product(false);

    // This pointer keeps the product alive after the click empties its slot, since the inventory
    // is asked about it below.
    const auto apple = holder().slots()[0];
    EXPECT_TRUE(holder().click({centre.x + 24, centre.y}));
    EXPECT_FALSE(holder().has_products());
    EXPECT_EQ(events.log, (std::vector<std::string>{"harvested apple"}));
    EXPECT_EQ(farm().inventory_manager().items_count(*apple), 1);
    ASSERT_EQ(farm().effect_controllers().size(), 1u);
}

// One level of capacity 0 makes the storage full before anything is in it.
TEST_F(ProductsOnPlantTest, AFullStorageKeepsTheProductUnlessItCarriesABonus) {
    storage_levels(kLocation, "product_storage", 1, 0);
    // The new game has its own farm and its own events, so the ridge, the plant's link to it and
    // the listener all have to be moved over before the plant is used again.
    game_ = make_game();
    ridge_ = farm().ridges().front();
    plant_->set_ridge(ridge_.get());
    game_->events().add_listener(&events);
    nodes(2);
    holder().read_settings();
    holder().grow_product("apple", 0);
    set("root/products/pear", "bonuses", "unknown_bonus");
    // A non-empty bonus list is enough to get past the full storage, even though no bonus of that
    // name is registered here.
    holder().grow_product("pear", 1);
    events.log.clear();

    const auto apple = holder().slots()[0];
    // Refused for lack of room, the apple stays in its slot as the same object, and the player is
    // told at 200,300, not at the point passed to gather.
    EXPECT_FALSE(holder().gather(apple, {1, 2}, false));
    EXPECT_EQ(events.log, (std::vector<std::string>{"no room at 200,300"}));
    EXPECT_EQ(holder().slots()[0], apple);

    // The last argument marks the gathering as done by a helper, which shows in the event.
    EXPECT_TRUE(holder().gather(holder().slots()[1], {1, 2}, true));
    EXPECT_EQ(events.log.back(), "harvested pear by helper");
    EXPECT_EQ(holder().products().size(), 1u);

    // A product that hangs in no slot of the plant is not gathered.
    auto stray = boost::make_shared<sun_vale::Product>();
    stray->init("pear", kLocation);
    EXPECT_FALSE(holder().gather(stray, {1, 2}, false));
}

TEST_F(ProductsOnPlantTest, GrabMarkModeSetsTheMarkInsteadOfStoring) {
    nodes(1);
    holder().read_settings();
    set("root/products/apple", "grab_set_mark", "apple_taken");
    // The mark is written to the document before the apple grows, so the new product reads it with
    // its settings.
    holder().grow_product("apple", 0);
    const auto apple = holder().slots()[0];
    farm().set_grab_product_mark_mode(true);
    // Gathering succeeds in this mode, but the product turns into a mark and the inventory stays
    // empty.
    EXPECT_TRUE(holder().gather_all());
    EXPECT_TRUE(game_->has_mark("apple_taken"));
    EXPECT_EQ(farm().inventory_manager().items_count(*apple), 0);
}

// The products grow in slots 0, 2 and 1, so the one that has to go sits in the middle of the
// growth order. Removing by position in that list would drop the cherry.
TEST_F(ProductsOnPlantTest, FewerNodesDropOnlyTheProductsOfTheNodesThatWent) {
    nodes(3);
    holder().read_settings();
    holder().grow_product("apple", 0);
    holder().grow_product("pear", 2);
    holder().grow_product("cherry", 1);
    set(kNodes, "nodes_count", "2");
    // No update comes between the edit and this query: asking for the slots already takes the new
    // node count into account.
    EXPECT_EQ(holder().slot_count(), 2);
    EXPECT_EQ(holder().product_names(), (std::vector<std::string>{"apple", "cherry"}));
    ASSERT_EQ(holder().products().size(), 2u);
    EXPECT_EQ(holder().products()[0]->name(), "apple");
    EXPECT_EQ(holder().products()[1]->name(), "cherry");
    EXPECT_EQ(holder().slot_states().size(), 2u);

    // The apple was first, so its slot 0 becomes free again and the cherry stays in slot 1.
    holder().remove_first_product();
    EXPECT_EQ(holder().product_names(), (std::vector<std::string>{"cherry"}));
    EXPECT_EQ(holder().first_free_slot(), 0);
}

namespace {

std::string saved_holder(const ProductOnVegetation& holder) {
    std::stringbuf buffer;
    {
        // The output stream lives in its own block, so it is finished before the bytes are taken
        // from the buffer.
        quill::io::OStream out(&buffer);
        sun_vale::save_product_on_vegetation(out, holder);
    }
    return buffer.str();
}

// The result is the state of the stream after reading, so a caller asserts on it before looking
// into the holder.
bool load_holder(const std::string& bytes, ProductOnVegetation& holder) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    sun_vale::load_product_on_vegetation(in, holder);
    return bool(in);
}

}  // namespace

TEST_F(ProductsOnPlantTest, TheRecordKeepsSlotsOrderAndStatesWithoutReplayingTheAppearance) {
    nodes(3);
    set("root/products/pear", "orientation_min", "-10");
    set("root/products/pear", "orientation_max", "30");
    holder().read_settings();
    // The pear grows first but in the higher slot, so the two orders differ: product_names goes by
    // slot and gives apple, pear, while products goes by growth and gives pear, apple.
    holder().grow_product("pear", 2);
    holder().grow_product("apple", 0);
    // The pear's angle is drawn between -10 and 30, so it is kept here to compare with the loaded
    // one exactly.
    const ProductOnVegetation::SlotState state = holder().slot_states()[2];
    const std::string bytes = saved_holder(holder());

    ProductOnVegetation loaded(plant_.get());
    // The holder is built on the same plant, whose document decides how many slots the record may
    // fill.
    ASSERT_TRUE(load_holder(bytes, loaded));
    EXPECT_EQ(loaded.product_names(), (std::vector<std::string>{"apple", "pear"}));
    ASSERT_EQ(loaded.products().size(), 2u);
    EXPECT_EQ(loaded.products()[0]->name(), "pear") << "growth order";
    // Pointers are compared, not names: two equal copies would pass a name check, yet removing one
    // would leave the other behind.
    EXPECT_EQ(loaded.products()[0], loaded.slots()[2]) << "one object in the list and its slot";
    EXPECT_EQ(loaded.slot_states()[2].angle, state.angle);
    EXPECT_EQ(loaded.slot_states()[2].min_angle, -10.0f);
    EXPECT_EQ(loaded.slot_states()[2].node, 2);
    // Without timers a loaded product stands at full size at once.
    EXPECT_EQ(loaded.appear_timers(*loaded.products()[0]), nullptr);

    // Saved with three nodes, read where the type has two: the third node's product goes.
    set(kNodes, "nodes_count", "2");
    ProductOnVegetation fewer(plant_.get());
    ASSERT_TRUE(load_holder(bytes, fewer));
    EXPECT_EQ(fewer.slot_count(), 2);
    EXPECT_EQ(fewer.product_names(), (std::vector<std::string>{"apple"}));
    EXPECT_EQ(fewer.products().size(), 1u);
}

TEST_F(ProductsOnPlantTest, CountsAnnouncedByMinusTwoAndOldStatesRead) {
    nodes(1);
    // Version 1: no products (count -2 then 0), one empty slot, one state without its node.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // The 1 is the version, -2 announces that the real count follows, and 0 is that count. The
        // vector written next holds a single null pointer, which stands for an empty slot.
        for (std::int32_t v : {1, -2, 0}) out.write_int(v);
        quill::io::write_item(out, std::vector<boost::shared_ptr<sun_vale::Product>>(1));
        out.write_int(std::int32_t{1});
        out.write_int(std::int32_t{0});
        // The angle comes first and the largest angle last. The node is not among these values,
        // and the state still reads back with node 0.
        for (float f : {5.0f, -1.0f, 9.0f}) out.write_int(f);
    }
    ProductOnVegetation loaded(plant_.get());
    ASSERT_TRUE(load_holder(buffer.str(), loaded));
    EXPECT_EQ(loaded.slot_count(), 1);
    EXPECT_TRUE(loaded.slot_free(0));
    ASSERT_EQ(loaded.slot_states().size(), 1u);
    EXPECT_EQ(loaded.slot_states()[0].angle, 5.0f);
    EXPECT_EQ(loaded.slot_states()[0].max_angle, 9.0f);
    EXPECT_EQ(loaded.slot_states()[0].node, 0);
}

TEST_F(ProductsOnPlantTest, A2DProductShrinksAboutItsCentreOutsideThe3DMode) {
    // The picture is opaque white, so the alpha of the canvas alone tells which pixels were drawn.
    auto picture = std::make_shared<Brio::MemoryImage>(nullptr);
    const std::vector<std::uint32_t> white(40 * 30, 0xFFFFFFFFu);
    picture->SetBits(white.data(), 40, 30, true);
    threaded_.loader->existing.insert("root/products/pear");
    threaded_.loader->pictures["root/products/pear"] = picture;
    nodes(1);
    holder().read_settings();
    holder().grow_product("pear", 0);
    sun_vale::Product& pear = *holder().slots()[0];

    Brio::MemoryImage canvas;
    canvas.Create(200, 200);
    Brio::Graphics g(&canvas);
    ProductOnVegetation::SlotState state;
    // At scale 0.5 the 40 x 30 picture becomes 20 x 15. To keep its centre it moves in by half of
    // what it lost: (40 - 20) / 2 = 10 across and (30 - 15) / 2 = 7.5, cut to 7, down.
    holder().draw_product(g, pear, state, 0.5f, {50, 60});
    const auto at = [&canvas](int x, int y) { return canvas.GetBits()[y * 200 + x] >> 24; };
    // 20 x 15 at (50 + 10, 60 + 7).
    EXPECT_EQ(at(60, 67), 255u);
    // The last pixel covered is 60 + 20 - 1 = 79 across and 67 + 15 - 1 = 81 down. The four zero
    // checks lie one pixel beyond the left, top, right and bottom edges.
    EXPECT_EQ(at(79, 81), 255u);
    EXPECT_EQ(at(59, 67), 0u);
    EXPECT_EQ(at(60, 66), 0u);
    EXPECT_EQ(at(80, 81), 0u);
    EXPECT_EQ(at(79, 82), 0u);
    EXPECT_EQ(state.image.get(), picture.get()) << "the slot keeps the picture";
}

// A 3D product is drawn where clicks find it, and its own picture keeps that place (the
// tutorial's pointer and the gathering flight read it): on a plant without an animation it was
// drawn at the window's corner and its picture kept (0, 0).
TEST_F(ProductsOnPlantTest, AThreeDProductIsDrawnAndKeptWhereClicksFindIt) {
    nodes(1);
    holder().read_settings();
    // The animation is handed over before the apple grows, because a product that found none does
    // not ask for it again.
    give_animation("data/products_a3d/apple/apple.a3d", items_test::rectangle_animation(0, 0, 6, 6, 0xFFFF0000u));
    holder().grow_product("apple", 0);
    // Two seconds outlast the appearance, so the apple is drawn at its full size.
    holder().update(2.0f);
    sun_vale::Product& apple = *holder().slots()[0];
    Brio::MemoryImage target;
    target.Create(400, 400);
    target.Clear();
    Brio::Graphics g(&target);
    holder().draw(g, {200, 300}, Brio::Color(255, 255, 255, 255));
    const auto hang = holder().product_point(0);
    // Adding 0.5 before the cast rounds to the nearest pixel, as 199.6 gives 200. This holds for
    // positive coordinates, which the asserts below make sure of.
    const sun_vale::Product::Point at(static_cast<int>(hang.x + 0.5f), static_cast<int>(hang.y + 0.5f));
    // red_within reads pixels without a bounds check. A margin of more than 10 keeps its square of
    // 8 pixels each way inside the 400 x 400 target.
    ASSERT_GT(at.x, 10);
    ASSERT_LT(at.x, 390);
    ASSERT_GT(at.y, 10);
    ASSERT_LT(at.y, 390);
    EXPECT_EQ(apple.a3d_position(), at);
    const auto red_within = [&](int cx, int cy, int r) {
        int red = 0;
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                red += (target.GetBits()[static_cast<std::size_t>(y) * target.GetWidth() + x] & 0x00FF0000u) != 0;
        return red;
    };
    EXPECT_GT(red_within(at.x, at.y, 8), 0) << "drawn where it hangs";
    // This square covers pixels 0 to 16 both ways, from the very corner of the target.
    EXPECT_EQ(red_within(8, 8, 8), 0) << "not at the corner";
}

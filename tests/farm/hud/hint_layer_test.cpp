// The hint layer: the experience of gathering and watering with the fast-action bonuses, the
// throttled and combo hints, the hearts and gauges over the field's objects and the sign of a
// lost plant.
#include "farm/hud/hint_layer.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <new>

#include "farm/base/visuals/heart_progress.h"
#include "farm/field/ridge.h"
#include "farm/pests/pests_fixtures.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/product.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/water.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/user.h"
#include "farm/shop/water_storage_obj.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/string_spot.h"
#include "kestrel/properties/property_managers.h"

namespace {

// Calls the hint layer as its game would, with products, plants, pests and prizes, and checks the
// texts, experience, statistics and bars that result. The fixture makes a game with one planted
// bed and a layer that listens to the game's events, while recording views collect the flying
// texts. Time reaches the layer in two ways: on_update moves windows, bars and signs on by the
// seconds given, and the clock below drives the throttling of hints. Tests also write into the
// layer's own maps to start from exact values.
std::int64_t hint_clock_ms = 0;
// The layer is given this function with 1000 ticks to the second, so a test moves the time by
// assigning the variable. The value outlives a test, and the fixture therefore sets it back to 0.
std::int64_t hint_clock_now() { return hint_clock_ms; }

using Layer = sun_vale::HintLayer;

class HintLayerTest : public pests_test::PestsTest {
protected:
    HintLayerTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        // The skin has to exist before the strings below can be put into it. The texts are short
        // and all different, so a hint's text alone tells which grade was chosen.
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        skin.set_string_value("root/bonus_events/@fast_gather_best", u"best");
        skin.set_string_value("root/bonus_events/@fast_gather_good", u"good");
        skin.set_string_value("root/bonus_events/@fast_gather", u"plain");
        skin.set_string_value("root/bonus_events/@fast_pour_best", u"pour best");
        skin.set_string_value("root/bonus_events/@fast_pour", u"pour");
        skin.set_string_value("root/bonus_events/@econom_pour", u"econom");
        skin.set_string_value("root/bonus_events/@combo_hits", u"combo ");
        skin.set_string_value("root/bonus_events/@damages", u"damage ");
        skin.set_string_value("root/events/@no_room", u"no room");
        hint_clock_ms = 0;
        farm_node("time=\"60\"");
        ridges(1);
        storage_levels(kLocation, "water_storage", 1, 2);
        // Experience counts in the adventure only.
        game_ = std::make_unique<sun_vale::Game>("adventure");
        game_->set_user(user_);
        game_->set_location(kLocation);
        set("root/products/hint_pear", "exp", "3");
        // The link between bed and plant is made in both directions: the bed holds the plant, and
        // the plant gets a raw pointer back to the bed.
        const sun_vale::Farm::RidgePtr& ridge = farm().ridges().front();
        ridge->bind_to_farm(&farm());
        plant_ = plant_on(ridge);
        plant_->set_ridge(ridge.get());
        plant_->thirst_seconds = 20.0f;
        // The layer is made while the clock stands at 0, and the throttling test counts its first
        // three seconds from there.
        layer_ = std::make_unique<Layer::Impl>(*game_, sun_vale::StopwatchClock{&hint_clock_now, 1000});
        game_->events().add_listener(layer_.get());
    }
    // The game gets the layer as a raw pointer, so the layer is taken off the events before it is
    // destroyed. The skin goes last, after the layer that uses it.
    ~HintLayerTest() override {
        game_->events().remove_listener(layer_.get());
        layer_.reset();
        quill::kestrel::destroy_skin();
    }

    // The texts handed to the flying texts, but for the experience changes (which have no text
    // in these tests).
    std::vector<std::u16string> hints() const {
        // The texts come in the order they were shown and are not cleared here, so a test that
        // wants just the next ones empties views_.texts first.
        std::vector<std::u16string> out;
        for (const auto& spot : views_.texts)
            if (!spot->text().empty()) out.push_back(spot->text());
        return out;
    }
    std::int32_t exp() const { return user_->exp(); }
    std::int32_t counter(const std::string& name) const {
        std::int32_t value = 0;
        user_->statistics().get_int(name, value);
        return value;
    }
    // A call makes a new object of the same kind, worth 3 experience. Two pears share a name but
    // are separate products to the layer, which keeps a window for the object and not for the
    // name.
    boost::shared_ptr<sun_vale::Product> pear() {
        auto product = boost::make_shared<sun_vale::Product>();
        product->init("hint_pear", kLocation);
        return product;
    }
    Layer::Impl& layer() { return *layer_; }

    game_test::RecordingViews views_;
    boost::shared_ptr<pests_test::BittenPlant> plant_;
    std::unique_ptr<Layer::Impl> layer_;
};

}  // namespace

TEST_F(HintLayerTest, AFastGatherIsGradedByTheSecondsLeftInItsWindow) {
    // With 0.5 the best grade gets half of its own sum on top: 4 * 3 = 12, plus 6, is 18. The
    // other two grades get no addition and pay 9 and 6. Exactly 0.5 seconds left is already the
    // second grade, and 0.25 the lowest.
    game_->bonuses()->percent_exp_add_for_fast_actions = 0.5f;
    const struct {
        float left;
        const char16_t* text;
        Brio::Color colour;
        std::int32_t exp;  // of a product worth 3
    } cases[] = {
        {0.6f, u"best", Layer::best_colour, 4 * 3 + 6},  // plus half for the fastest
        {0.5f, u"good", Layer::good_colour, 3 * 3},
        {0.25f, u"plain", Layer::plain_colour, 2 * 3},
    };
    for (const auto& c : cases) {
        const auto product = pear();
        // Writing the window directly fixes the seconds left without running updates. The chain is
        // put back to 1, as the gather in the pass before raised it to 2 and would double this
        // one's experience.
        layer().gather_windows[*product] = c.left;
        layer().gather_chain = 1;
        views_.texts.clear();
        const std::int32_t before = exp();
        layer().product_harvested(*plant_, *product, {300, 200}, false);
        ASSERT_FALSE(views_.texts.empty()) << c.left;
        // The grade's hint comes first; texts for the change of experience may follow it.
        const auto& hint = views_.texts.front();
        EXPECT_EQ(hint->text(), c.text) << c.left;
        EXPECT_EQ(hint->color(), c.colour) << c.left;
        EXPECT_EQ(exp() - before, c.exp) << c.left;
        EXPECT_TRUE(layer().gather_windows.empty());
        EXPECT_EQ(layer().gather_chain, 2);
    }
    EXPECT_EQ(counter("fast_gather"), 3);
}

TEST_F(HintLayerTest, FastGathersChainWhileAWindowStaysOpenAndSlowOnesGrantThePlainExperience) {
    const auto first = pear();
    const auto second = pear();
    const auto slow = pear();
    layer().product_appeared(*plant_, *first);
    layer().product_appeared(*plant_, *second);
    // A window opens with one second, and 0.7 left is still above the 0.5 that separates the best
    // grade from the next.
    layer().on_update(0.3f);  // 0.7 left
    const std::int32_t start = exp();
    layer().product_harvested(*plant_, *first, {300, 200}, false);
    layer().product_harvested(*plant_, *second, {300, 200}, false);
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"best", u"best x2"}));
    // The chain multiplies the grade: the first gather pays 1 * 12 and the second 2 * 12, together
    // 36. The text names the multiplier from 2 on.
    EXPECT_EQ(exp() - start, 1 * 4 * 3 + 2 * 4 * 3);
    // This pear never appeared, so it has no window, earns no hint and leaves the chain at 3. The
    // last argument sends its experience to the helper instead of the player.
    layer().product_harvested(*plant_, *slow, {300, 200}, true);
    EXPECT_EQ(user_->helper_exp(), 3) << "no window: the product's own experience, to the helper";
    EXPECT_EQ(layer().gather_chain, 3);

    layer().product_appeared(*plant_, *slow);
    layer().on_update(1.0f);
    EXPECT_EQ(layer().gather_chain, 1) << "a window that runs out ends the chain";
    layer().day_ended();
    EXPECT_EQ(layer().gather_chain, 2);
    EXPECT_EQ(layer().pour_chain, 2);
}

TEST_F(HintLayerTest, WateringRewardsTheEconomicalTheFastAndNotTheFirstSecond) {
    const std::int32_t e = plant_->exp_for_pour();
    plant_->thirsty = true;
    // The plant's wish for water opens two things at once: the gauge that decides the economical
    // bonus and the window for a fast watering.
    layer().plant_wants_water(*plant_);
    ASSERT_EQ(layer().water_gauges.count(*plant_), 1u);
    // The reference is written through until the end of the test, so the gauge must stay in place
    // while the plant is watered again and again.
    auto& gauge = layer().water_gauges[*plant_];

    // The gauge's water as last updated decides; 3.0 is still economical, and the fast window
    // stays open.
    farm().set_time_left(30.0f);
    gauge.water = 3.0f;
    std::int32_t before = exp();
    layer().plant_watered(*plant_, true, false);
    // The economical watering pays double and comes before the fast one: the window is open here
    // too, yet its bonus is neither paid nor used up.
    EXPECT_EQ(exp() - before, 2 * e);
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"econom"}));
    EXPECT_EQ(counter("economical_watering"), 1);
    EXPECT_EQ(layer().pour_windows.count(*plant_), 1u);

    // A fast watering inside the window.
    gauge.water = 10.0f;
    views_.texts.clear();
    before = exp();
    // With 10 in the gauge the economical bonus is out of reach, so the window left open above
    // decides. No update has run since it opened, which gives the best grade, four times the plain
    // experience at a chain of 1.
    layer().plant_watered(*plant_, true, false);
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"pour best"}));
    EXPECT_EQ(exp() - before, 4 * e);
    EXPECT_EQ(counter("fast_pour"), 1);
    EXPECT_EQ(layer().pour_chain, 2);

    // The first second of the day grants nothing but the economical bonus.
    farm().set_time_left(farm().total_time() - 0.5f);
    gauge.water = 10.0f;
    before = exp();
    // Half a second into the day and with too much water for the economical bonus, the watering
    // leaves the experience as it was.
    layer().plant_watered(*plant_, true, false);
    EXPECT_EQ(exp(), before);

    // Without a player the plain experience goes to the helper.
    farm().set_time_left(30.0f);
    gauge.water = 10.0f;
    // The second argument tells whether the player watered; with false the plain amount goes to
    // the helper.
    layer().plant_watered(*plant_, false, false);
    EXPECT_EQ(user_->helper_exp(), e);
}

// What the layer keeps for a product or a plant belongs to that object: one made exactly where a
// freed one stood is another, never paid as the old one nor taken for it when the old one's loss
// is settled.
TEST_F(HintLayerTest, AnObjectMadeWhereAFreedOneStoodIsNotTakenForIt) {
    // Placement into a local buffer guarantees that the second product has the address of the
    // first, which the heap would not promise. The buffer needs the type's alignment, and its
    // objects must be destroyed by hand.
    alignas(sun_vale::Product) unsigned char product_place[sizeof(sun_vale::Product)];
    auto* gathered = new (product_place) sun_vale::Product();
    gathered->init("hint_pear", kLocation);
    layer().product_appeared(*plant_, *gathered);
    gathered->~Product();
    auto* later = new (product_place) sun_vale::Product();
    later->init("hint_pear", kLocation);
    std::int32_t before = exp();
    // The layer saw the first product appear but not this one. If it went by the address alone,
    // the old window would pay the best grade, 12, instead of the plain 3.
    layer().product_harvested(*plant_, *later, {300, 200}, false);
    EXPECT_TRUE(hints().empty()) << "the window was the gathered product's";
    EXPECT_EQ(exp() - before, 3);
    later->~Product();

    const sun_vale::Farm::RidgePtr& ridge = farm().ridges().front();
    alignas(pests_test::BittenPlant) unsigned char plant_place[sizeof(pests_test::BittenPlant)];
    const auto plant_in_place = [&] {
        // The memory belongs to the test's stack, so the deleter runs the destructor and frees
        // nothing. The buffer may be used again once the last shared pointer is gone.
        boost::shared_ptr<pests_test::BittenPlant> plant(new (plant_place) pests_test::BittenPlant(),
                                                         [](pests_test::BittenPlant* p) { p->~BittenPlant(); });
        ridge->set_vegetation(plant);
        plant->set_ridge(ridge.get());
        return plant;
    };
    farm().set_time_left(30.0f);
    auto dried = plant_in_place();
    dried->thirsty = true;
    layer().plant_wants_water(*dried);
    layer().plant_dried(*dried);
    // The bed shares ownership of the plant, so it has to let go before the reset below can
    // destroy it.
    ridge->remove_vegetation();
    const boost::weak_ptr<pests_test::BittenPlant> dried_ref = dried;
    dried.reset();
    // If something still held the plant, the next placement would build over a living object, so
    // the test stops here.
    ASSERT_TRUE(dried_ref.expired());

    // Planted in the same frame, before the layer's next update.
    auto planted = plant_in_place();
    before = exp();
    // The new plant never asked for water. Plain experience and no hint show that it inherited
    // neither the nearly fresh window nor the gauge kept for the old one.
    layer().plant_watered(*planted, true, false);
    EXPECT_TRUE(hints().empty()) << "neither the gauge nor the window of the dried plant";
    EXPECT_EQ(exp() - before, planted->exp_for_pour());
    layer().on_update(0.1f);
    // The bed is occupied again, at the same address even, but the layer still sees that the plant
    // which dried out is gone.
    EXPECT_EQ(layer().lost_plant_signs.size(), 1u) << "the dried plant leaves its sign over the bed";

    // The bed belongs to the fixture and outlives the buffer, so the plant must be off it and
    // destroyed before the test returns.
    ridge->remove_vegetation();
    const boost::weak_ptr<pests_test::BittenPlant> planted_ref = planted;
    planted.reset();
    ASSERT_TRUE(planted_ref.expired());
}

TEST_F(HintLayerTest, NoRoomHintsAreThrottledToOneInThreeSeconds) {
    hint_clock_ms = 2999;
    layer().no_room({100, 100}, *game_);
    EXPECT_TRUE(hints().empty()) << "none in the layer's first three seconds";
    hint_clock_ms = 3000;
    layer().no_room({100, 100}, *game_);
    // Two seconds after the hint at 3000 this call shows nothing, and it does not restart the wait
    // either: the one at 6000 is exactly three seconds after the last hint shown and appears.
    hint_clock_ms = 5000;
    layer().no_room({100, 100}, *game_);
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"no room"}));
    ASSERT_EQ(views_.texts.size(), 1u);
    EXPECT_EQ(views_.texts[0]->color(), Layer::warning_colour);
    hint_clock_ms = 6000;
    layer().no_room({100, 100}, *game_);
    EXPECT_EQ(hints().size(), 2u);
}

TEST_F(HintLayerTest, CombosShowFromThreeHitsAndNameTheDamageOnlyWhenItChanges) {
    kind("ant", "life", "10");
    const auto ant = pest("ant", 100.0f, 100.0f);
    // Two hits are too few for a hint. The third names the damage of 1.5, the fourth has the same
    // factor and leaves it out, and the fifth gives just the count although its factor went back
    // to 1.0.
    layer().combo_attack_on_bug(*ant, 2, 1.5f);
    EXPECT_TRUE(hints().empty());
    layer().combo_attack_on_bug(*ant, 3, 1.5f);
    layer().combo_attack_on_bug(*ant, 4, 1.5f);
    layer().combo_attack_on_bug(*ant, 5, 1.0f);
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"combo 3 damage 1.5", u"combo 4", u"combo 5"}));
}

TEST_F(HintLayerTest, APestsHeartsStayTwoSecondsAfterTheLastHitThenFadeInHalfASecond) {
    kind("ant", "life", "9");
    kind("beetle", "life", "10");
    quill::kestrel::KestrelPropertyHolder weak("root/progresses/attack_bug", quill::kestrel::kLangPropertyManagerId);
    // The results of these two reads are dropped; they are made to put the defaults of 3 and 7
    // hearts in place before the bars look them up.
    weak.get_int("max_hearts", 3);
    quill::kestrel::KestrelPropertyHolder strong("root/progresses/attack_bug_strong",
                                                 quill::kestrel::kLangPropertyManagerId);
    strong.get_int("max_hearts", 7);
    const auto ant = pest("ant", 100.0f, 100.0f);
    // The fractions show that a bar's position is rounded and not cut off: 300.6 becomes 301 and
    // 200.4 becomes 200.
    const auto beetle = pest("beetle", 200.4f, 300.6f);
    layer().bug_hit(*beetle, 1.0f);
    auto& beetle_bar = layer().bug_bars[*beetle];
    EXPECT_EQ(beetle_bar.bar->max_hearts(), 7) << "full life 10 is strong";
    EXPECT_EQ(beetle_bar.position, Layer::Point(200, 301));
    layer().bug_hit(*ant, 1.0f);
    // A full life of 9 still gets the weak pest's bar, so the strong one starts at 10.
    EXPECT_EQ(layer().bug_bars[*ant].bar->max_hearts(), 3);

    layer().on_update(1.5f);
    // The hit starts the ant's two seconds again. After the twenty steps the ant is at 2.0 seconds
    // and still opaque, while the beetle is at 3.5, past its 2.0 of waiting and 0.5 of fading.
    layer().bug_hit(*ant, 1.0f);  // the second hit
    for (int i = 0; i < 20; ++i) layer().on_update(0.1f);
    EXPECT_FLOAT_EQ(layer().bug_bars[*ant].alpha, 1.0f);
    EXPECT_EQ(layer().bug_bars.count(*beetle), 0u) << "the first hit's bar has faded";
    layer().on_update(0.25f);
    // A quarter of a second into a fade of half a second leaves half the opacity; the next quarter
    // removes the bar.
    EXPECT_NEAR(layer().bug_bars[*ant].bar->alpha(), 0.5f, 1e-4f);
    layer().on_update(0.25f);
    EXPECT_EQ(layer().bug_bars.count(*ant), 0u);
}

TEST_F(HintLayerTest, BarsGoWithTheirObjectsAndTheDayButHungerStays) {
    kind("ant", "life", "10");
    const auto ant = pest("ant", 100.0f, 100.0f);
    const auto gone = pest("ant", 150.0f, 100.0f);
    layer().bug_hit(*ant, 1.0f);
    layer().bug_hit(*gone, 1.0f);
    layer().bug_killed(*ant);
    // The small canvas just gives the drawing a target; its pixels are not looked at.
    Brio::MemoryImage canvas;
    canvas.Create(8, 8);
    Brio::Graphics g(&canvas);
    layer().draw(g);
    EXPECT_EQ(layer().bug_bars.count(*ant), 0u) << "a killed pest's bar goes at the next drawing";
    farm().mutable_bugs().remove(gone);
    // No time passes in this update, so the bar goes because its pest is no longer among the
    // field's and not because it has faded.
    layer().on_update(0.0f);
    EXPECT_TRUE(layer().bug_bars.empty()) << "a pest that left the field takes its bar along";

    layer().plant_attacked(*plant_, 1.0f);
    layer().show_water_progress(*plant_);
    // Indexing with an empty key creates an entry without a hungry object, which is enough to see
    // whether the day's end clears the map.
    layer().hunger_bars[{}];
    layer().day_ended();
    EXPECT_TRUE(layer().vegetation_bars.empty());
    EXPECT_TRUE(layer().water_gauges.empty());
    EXPECT_EQ(layer().hunger_bars.size(), 1u);
}

TEST_F(HintLayerTest, AGaugeRunsFromItsStartAsThePlantUsesItsWater) {
    // The plant is given fresh water first, because the gauge takes its start from what is left at
    // the moment it is shown.
    plant_->restart_thirst();
    ASSERT_GT(plant_->thirst_left(), 0.0f);
    layer().show_water_progress(*plant_);
    auto& gauge = layer().water_gauges[*plant_];
    EXPECT_FLOAT_EQ(gauge.start_water, plant_->thirst_left());
    layer().on_update(0.1f);
    // Only the layer was updated and not the plant, so the water is unchanged: the gauge copies it
    // from the plant and does not count down by itself.
    EXPECT_FLOAT_EQ(gauge.water, gauge.start_water);
    gauge.start_water = 0.0f;
    layer().on_update(0.1f);  // no division by an empty start
    plant_->dead = true;
    layer().on_update(0.1f);
    EXPECT_TRUE(layer().water_gauges.empty()) << "a dead plant's gauge goes";
}

TEST_F(HintLayerTest, PrizesGrantExperienceBeforeMoneyByTheirNames) {
    const struct {
        const char* name;
        std::int32_t exp;
        std::int32_t money;
    } cases[] = {{"gold_exp", 5, 0}, {"gold", 0, 5}, {"gem", 0, 0}};  // 3 and half of it rounded up
    // A value of 3 plus half is 4.5, paid as 5. The first name contains both words and pays
    // experience alone, so that word is looked for before the one for money; the last contains
    // neither and pays nothing, whatever its value.
    game_->bonuses()->add_prizes_bonus_per = 0.5f;
    for (const auto& c : cases) {
        set(std::string("root/dropped_items/") + c.name, "value", "3");
        auto prize = boost::make_shared<sun_vale::DroppedItem>();
        prize->init(c.name);
        const std::int32_t exp_before = exp();
        const std::int32_t money_before = game_->money();
        layer().prize_gathered(*prize, *game_);
        EXPECT_EQ(exp() - exp_before, c.exp) << c.name;
        EXPECT_EQ(game_->money() - money_before, c.money) << c.name;
    }
}

TEST_F(HintLayerTest, AWaterPrizeFillsWhatRoomThereIsAndNamesTheUnitsThatWentIn) {
    farm().water_storage().set_level(1);
    ASSERT_EQ(farm().water_capacity(), 2);
    quill::kestrel::skin()->set_string_value("root/events/@dropped_item_water", u"+%value% water");
    set("root/dropped_items/water_5", "value", "5");
    auto prize = boost::make_shared<sun_vale::DroppedItem>();
    prize->init("water_5");
    const sun_vale::Water water;
    auto& stock = game_->inventory_manager(water);
    // With the stock emptied the room is exactly the capacity of 2, so of the 5 units offered 2 go
    // in and the hint says 2.
    stock.remove(water, stock.items_count(water));  // the water of the day's start
    layer().prize_gathered(*prize, *game_);
    EXPECT_EQ(stock.items_count(water), 2);
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"+2 water"}));
    // The storage is now full, so the same prize adds nothing and the count of hints stays at 1.
    layer().prize_gathered(*prize, *game_);
    EXPECT_EQ(hints().size(), 1u) << "none fitted: no hint";
}

TEST_F(HintLayerTest, AQuestItemNamesItsPlaceAmongThoseAskedForAndTheLastInItsOwnColour) {
    quill::kestrel::skin()->set_string_value("root/events/@gather_quest_item", u"%current% of %total%, %left% left");
    game_->need_items("acorn", 3);
    const auto acorn = [&] {
        auto item = boost::make_shared<sun_vale::QuestItem>();
        item->set_identity("acorn", kLocation);
        item->set_field_position({200, 150});
        return item;
    };
    // As the farm does: the event, then the item counted.
    for (int taken = 0; taken < 4; ++taken) {
        const auto item = acorn();
        // The hint counts the item being taken on top of those in stock, so it must come before
        // the item is added: with 0 in stock it says 1 of 3. On the fourth pass the stock already
        // holds 3 and no hint appears.
        layer().quest_item_taken(*item, *game_);
        game_->add_to_inventory(item);
    }
    EXPECT_EQ(hints(), (std::vector<std::u16string>{u"1 of 3, 2 left", u"2 of 3, 1 left", u"3 of 3, 0 left"}))
        << "none once the quests ask for no more";
    ASSERT_EQ(views_.texts.size(), 3u);
    EXPECT_EQ(views_.texts[0]->color(), Layer::quest_more_colour);
    EXPECT_EQ(views_.texts[2]->color(), Layer::quest_last_colour);
    const auto& last = *views_.texts[2];
    EXPECT_EQ(last.position().x + last.dimensions().width / 2, 200) << "centred on the item";

    const auto stranger = acorn();
    stranger->set_identity("pebble", kLocation);
    layer().quest_item_taken(*stranger, *game_);
    EXPECT_EQ(hints().size(), 3u) << "an item no quest asks for";
}

// A plant lost to pests or to thirst leaves a sign over its bed once the farm has taken it off,
// in the warning or the thirst colour; one watered in the frame it dried out leaves none, and a
// sign that would cover another stands above it.
TEST_F(HintLayerTest, ALostPlantLeavesASignOverItsBedSayingWhy) {
    // The signs' face, so that they have a size.
    farm_test::FakeGameResources resources;
    kestrel_test::FixedFont face;
    scratch_.put("data/fonts/bonus_events_white.txt", "");
    resources.fake->existing.insert("data/fonts/bonus_events_white.txt");
    // The face lives on the stack, so the shared pointer gets a deleter that does nothing.
    resources.fake->fonts["data/fonts/bonus_events_white.txt"] = std::shared_ptr<Brio::Font>(&face, [](Brio::Font*) {});
    sun_vale::SVResourceManager::instance().font_list();
    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    skin.set_string_value("root/events/@vegetation_eaten", u"eaten");
    skin.set_string_value("root/events/@vegetation_dried", u"dried");
    const sun_vale::Farm::RidgePtr ridge = farm().ridges().front();
    const auto centre = ridge->center_position();

    plant_->dead = true;
    // The report alone makes no sign. The layer notes the loss and looks at the bed in its updates
    // until the plant has been taken off.
    layer().plant_killed(*plant_);
    layer().on_update(0.1f);
    EXPECT_TRUE(layer().lost_plant_signs.empty()) << "no sign while the plant still stands";
    ridge->remove_vegetation();
    layer().on_update(0.1f);
    ASSERT_EQ(layer().lost_plant_signs.size(), 1u);
    const Layer::LostPlantSign& eaten = layer().lost_plant_signs.front();
    EXPECT_EQ(eaten.text->text(), u"eaten");
    EXPECT_EQ(eaten.text->color(), Layer::warning_colour);
    const auto size = eaten.text->dimensions();
    EXPECT_EQ(eaten.text->position().x + size.width / 2, centre.x) << "centred over the bed";
    EXPECT_LT(eaten.text->position().y, centre.y);
    // The sign is still there after 4 seconds and gone after 5. The reference to it above is not
    // used again once it may have been removed.
    layer().on_update(4.0f);
    EXPECT_EQ(layer().lost_plant_signs.size(), 1u) << "seen between two looks";
    layer().on_update(1.0f);
    EXPECT_TRUE(layer().lost_plant_signs.empty());

    plant_ = plant_on(ridge);
    plant_->set_ridge(ridge.get());
    layer().plant_dried(*plant_);
    layer().on_update(0.1f);
    EXPECT_TRUE(layer().pending_losses.empty()) << "watered in time: standing and alive, forgotten";
    // The loss has to be reported again, since the update above dropped the first report on
    // finding the plant alive in its bed.
    layer().plant_dried(*plant_);
    ridge->remove_vegetation();
    layer().on_update(0.1f);
    ASSERT_EQ(layer().lost_plant_signs.size(), 1u);
    EXPECT_EQ(layer().lost_plant_signs.front().text->text(), u"dried");
    EXPECT_EQ(layer().lost_plant_signs.front().text->color(), Layer::thirst_colour);

    plant_ = plant_on(ridge);
    plant_->set_ridge(ridge.get());
    // A second plant is lost over the same bed while the first sign is a fraction of a second old,
    // so both would stand in the same place.
    layer().plant_dried(*plant_);
    ridge->remove_vegetation();
    layer().on_update(0.1f);
    ASSERT_EQ(layer().lost_plant_signs.size(), 2u);
    const auto& older = *layer().lost_plant_signs.front().text;
    const auto& newer = *layer().lost_plant_signs.back().text;
    // Signs without height would pass the comparison below even when placed on top of each other.
    // With y growing downwards, the newer sign's lower edge must not pass the older one's top.
    ASSERT_GT(older.dimensions().height, 0);
    EXPECT_LE(newer.position().y + newer.dimensions().height, older.position().y) << "stacked above, not over it";
    // The signs are far from running out here, so it is the day's end that removes them.
    layer().day_ended();
    EXPECT_TRUE(layer().lost_plant_signs.empty());
}

// Decorations and their shop entry: level records, the name's registration, bonuses into the
// farm's record and its texts, the measured height, the art's scale, the record; the entry's
// sale at the highest level, its names, conditions, price, purchase and buy effect, and clone.
#include "farm/shop/decoration.h"

#include <gtest/gtest.h>

#include "farm/rules/game_bonuses.h"
#include "farm/shop/decoration_shop_item.h"
#include "farm/shop/shop_fixtures.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

// Every property node of these tests sits below this path, and a decoration's own path() equals
// the node built from it.
constexpr char kDecorations[] = "root/locations/location_1/decorations";

// Tests write the property documents first and then call first() or entry(), which bring up the
// farm that reads them. Values set after that reach the live decorations too, as the rename and
// own_name tests rely on.
class DecorationTest : public shop_test::ShopFieldTest {
protected:
    // Node numbers start at 1 while decorations() is indexed from 0, so node(1) belongs to
    // decorations()[0].
    static std::string node(int n) { return std::string(kDecorations) + "/decoration." + std::to_string(n); }
    // Level numbers start at 0: a max_level of 2 stands for the three records level_0, level_1 and
    // level_2.
    static std::string level_node(int n, int level) { return node(n) + "/levels/level_" + std::to_string(level); }
    // Decoration n of the name with levels 0 to max_level, each priced 100 times its number.
    static void decoration(int n, const std::string& name, int max_level) {
        set(kDecorations, "count", std::to_string(n));
        set(node(n), "max_level", std::to_string(max_level));
        set(node(n), "name", name);
        // Level 0 is the state before any purchase and gets no price. A max_level of 2 gives
        // prices of 100 and 200.
        for (int level = 1; level <= max_level; ++level)
            set(level_node(n, level), "price", std::to_string(100 * level));
    }
    // The bonus node first: a level reads its bonuses when their count changes.
    static void bonus(int n, int level, int j, const std::string& name, const std::string& value) {
        set(level_node(n, level) + "/bonus." + std::to_string(j), "name", name);
        set(level_node(n, level) + "/bonus." + std::to_string(j), "bonus_value", value);
        set(level_node(n, level), "bonus_count", std::to_string(j));
    }
    // The file path is built from the name and the level, so a level for which this was not called
    // has no art at all. The rectangle is always 20 wide and fully opaque, which lets a drawing
    // test read its extent from the alpha values.
    void art(const std::string& name, int level, float height) {
        give_animation(
            "data/game/farms/a3d/location_1/decoration/" + name + "/" + name + "_" + std::to_string(level) + ".a3d",
            items_test::rectangle_animation(0, 0, 20, height, 0xff0000ffu));
    }
    // Takes front() without a look at the size, so at least one decoration has to be declared
    // before the call.
    sun_vale::Decoration& first() { return *farm().decorations().front(); }
    // The farm's decorations register their entries as the farm reads them.
    std::shared_ptr<sun_vale::DecorationShopItem> entry(const std::string& key) {
        // Called for its effect only: without a farm that has read its decorations the registry
        // holds no entry for them.
        farm();
        // The cast gives null when the registry has no such key and also when the entry is of
        // another type, so tests assert the result before using it.
        return std::dynamic_pointer_cast<sun_vale::DecorationShopItem>(game_->shop_items().create_shop_item(key));
    }
};

}  // namespace

TEST_F(DecorationTest, ALevelZeroDecorationHasOneRecordAndNothingToSell) {
    decoration(1, "fence", 0);
    // The record of level 0 counts, hence 1 and not 0 with a max_level of 0.
    EXPECT_EQ(first().level_count(), 1);
    // An index past the last level gives a null record rather than a failure.
    EXPECT_FALSE(first().level_data(1));
    const auto sold = entry("fence");
    ASSERT_TRUE(sold);
    EXPECT_FALSE(sold->can_buy());
    EXPECT_FALSE(sold->has_icon());
    EXPECT_EQ(sold->price(), 0);
    // With no next level to offer, the key is the bare name; with one it carries that level's
    // number, such as "fence_1".
    EXPECT_EQ(sold->key(), "fence");
}

TEST_F(DecorationTest, TheNameRegistersTheEntryAndARenameMovesIt) {
    // The level count is valid here, so the missing name alone keeps the decoration out of the
    // registry.
    decoration(1, "", 1);
    EXPECT_FALSE(first().art(0));
    EXPECT_FALSE(game_->shop_items().has_item("")) << "no name, no entry";
    set(node(1), "name", "fence");
    // The decoration is already built at this point: the change of its name property is what
    // registers the entry, without a rebuild of the farm.
    EXPECT_TRUE(game_->shop_items().has_item("fence"));
    set(node(1), "name", "gate");
    EXPECT_TRUE(game_->shop_items().has_item("gate"));
    // The old key has to go together with the rename, otherwise the shop would still offer a name
    // that no decoration bears.
    EXPECT_FALSE(game_->shop_items().has_item("fence"));
    // Rebuilding with a count of 0 drops every decoration of the farm.
    farm().rebuild_decorations(0);
    EXPECT_FALSE(game_->shop_items().has_item("gate")) << "a decoration that goes takes its entry along";
}

TEST_F(DecorationTest, BonusesOfEveryBoughtLevelAddUpInTheFarmAndTheirTexts) {
    decoration(1, "fence", 2);
    bonus(1, 1, 1, "life_veg_per_add", "0.1");
    // Same bonus name in the same level as the line before: the values add up to 0.25, and the
    // second does not replace the first.
    bonus(1, 1, 2, "life_veg_per_add", "0.15");
    // A deliberately large value at level 0: if that level were counted, the sum of 0.5 below
    // would be at least 1.5.
    bonus(1, 0, 1, "bug_speed_per_take", "1");
    bonus(1, 2, 1, "bug_speed_per_take", "0.3");
    // The expected texts below have no entry for this name, though level 2 carries it.
    bonus(1, 2, 2, "golden_touch", "5");
    // This call raises the count from 1 to 2. Decorations therefore have to be declared in rising
    // order, or the later call would lower the count again.
    decoration(2, "well_deco", 1);
    bonus(2, 1, 1, "bug_speed_per_take", "0.2");
    sun_vale::Farm& f = farm();
    f.decorations()[0]->set_level(2);
    f.decorations()[1]->set_level(1);
    // The levels were set on the decorations directly, so the farm's totals are brought up to date
    // by hand before they are read.
    f.recompute_bonuses();
    EXPECT_FLOAT_EQ(f.bonuses()->life_veg_per_add, 0.25f) << "two bonuses of one name";
    // 0.3 from level 2 of the fence and 0.2 from level 1 of the other decoration make 0.5.
    EXPECT_FLOAT_EQ(f.bonuses()->bug_speed_per_take, 0.5f) << "levels 1 to the current of each; level 0 never";

    std::map<std::u16string, std::int32_t> texts;
    first().fill_bonus_texts(texts, 1);
    // Filled into the same map as level 1: each call handles its one level and leaves the entries
    // already there. Fractions become whole percents, 0.1 + 0.15 giving 25 and 0.3 giving 30.
    first().fill_bonus_texts(texts, 2);
    EXPECT_EQ(texts,
              (std::map<std::u16string, std::int32_t>{{u"%life_veg_per_add%", 25}, {u"%bug_speed_per_take%", 30}}));
}

TEST_F(DecorationTest, AHeightOfZeroTakesTheArtsHeightAndWritesItBack) {
    // The art has to be in place before the farm reads the level, since that is when a height of 0
    // is replaced by the 37 of the picture.
    art("fence", 0, 37);
    decoration(1, "fence", 1);
    set(level_node(1, 0), "height", "0");
    set(level_node(1, 1), "height", "74");
    ASSERT_TRUE(first().level_data(0));
    EXPECT_FLOAT_EQ(first().level_data(0)->height, 37.0f);
    // A second holder on the same node reads the property itself, which shows that the measured
    // height went into the document and not only into the level's record.
    quill::kestrel::KestrelPropertyHolder level(level_node(1, 0), true);
    EXPECT_EQ(level.get_string("height", ""), "37");
    // The scale is the level's height over the art's height, here 37 / 37.
    EXPECT_FLOAT_EQ(first().art_scale(0), 1.0f);

    art("fence", 1, 37);
    // The set height of 74 is kept, as only 0 asks for measuring, and 74 / 37 gives 2.
    EXPECT_FLOAT_EQ(first().art_scale(1), 2.0f);
}

TEST_F(DecorationTest, AnArtWithoutHeightOrWithoutFileScalesByOne) {
    art("fence", 1, 0);
    decoration(1, "fence", 2);
    EXPECT_FLOAT_EQ(first().art_scale(1), 1.0f) << "no division by a height of 0";
    EXPECT_FLOAT_EQ(first().art_scale(2), 1.0f) << "no art";
}

TEST_F(DecorationTest, TheRecordRoundTripsAndRefusesAPathOutsideTheDecorations) {
    decoration(1, "fence", 2);
    first().set_level(2);
    bool good = false;
    // The decoration goes through bytes and back into a new object, so what is compared below
    // comes from the record and not from the farm.
    const auto copy = items_test::loaded<sun_vale::Decoration>(items_test::saved(farm().decorations().front()), &good);
    ASSERT_TRUE(good);
    EXPECT_EQ(copy->level(), 2);
    EXPECT_EQ(copy->location(), kLocation);
    EXPECT_EQ(copy->path(), node(1));

    // Forged records: the same lengths, other texts.
    const std::string bytes = items_test::saved(farm().decorations().front());
    // Each replacement is as long as the text it replaces, 10 and 13 characters. All later bytes
    // of the record keep their places, so a refusal is due to the path and not to a record that no
    // longer parses.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"location_1", "../../etc."}, {"/decorations/", "/obstacles_x/"}}) {
        SCOPED_TRACE(to);
        std::string forged = bytes;
        // Replaces every occurrence, because the location's name may stand in the record more than
        // once. The search goes on behind the inserted text.
        for (std::size_t at = forged.find(from); at != std::string::npos; at = forged.find(from, at + to.size()))
            forged.replace(at, from.size(), to);
        // If the text were not found, the unchanged record would be loaded and the refusal below
        // would test nothing.
        ASSERT_NE(forged, bytes);
        // The flag is still true from the load before, so the loader has to clear it itself for
        // the next line to hold.
        items_test::loaded<sun_vale::Decoration>(forged, &good);
        EXPECT_FALSE(good) << "art and sound paths stay under the data's own names";
    }
}

TEST_F(DecorationTest, AtTheHighestLevelTheEntryKeepsItsLastTexts) {
    decoration(1, "fence", 1);
    set_text("root/decorations/fence_1/@name", u"Fence %fence_level%");
    set_text("root/decorations/fence_1/@desc", u"A fence");
    const auto sold = entry("fence");
    ASSERT_TRUE(sold);
    // At level 0 the entry offers level 1, and its key names the level on offer, not the current
    // one.
    EXPECT_EQ(sold->key(), "fence_1");
    // The placeholder is filled with the number of the level on offer.
    EXPECT_EQ(sold->name(), u"Fence 1");
    game_->set_money(1000);
    sold->buy();
    EXPECT_EQ(first().level(), 1);
    EXPECT_EQ(game_->money(), 900);
    EXPECT_FALSE(sold->can_buy());
    EXPECT_FALSE(sold->has_icon());
    EXPECT_EQ(sold->price(), 0);
    // The same entry object now answers differently, as its key follows the decoration's level.
    EXPECT_EQ(sold->key(), "fence");
    // There is no level 2 and no text for one, so the entry goes on showing what it showed for the
    // last level sold.
    EXPECT_EQ(sold->name(), u"Fence 1");
    EXPECT_EQ(sold->description(), u"A fence");
    // Buying again must change neither level nor money, even though 900 would pay for another 100.
    sold->buy();
    EXPECT_EQ(first().level(), 1) << "nothing is bought past the highest level";
    EXPECT_EQ(game_->money(), 900);
}

TEST_F(DecorationTest, NamesComeFromTheFirstLevelsTextUnlessEachLevelHasItsOwn) {
    decoration(1, "fence", 3);
    bonus(1, 2, 1, "veg_produce_per_add", "0.05");
    set_text("root/decorations/fence_1/@name", u"Fence %fence_level%");
    set_text("root/decorations/fence_1/@desc", u"Bears %veg_produce_per_add%% sooner");
    set_text("root/decorations/fence_2/@name", u"Tall fence");
    // From level 1 the entry offers level 2, so the tests below show which level's text and which
    // level's numbers are used.
    first().set_level(1);
    const auto sold = entry("fence");
    // The wording is that of fence_1 but the number is 2, although a text for fence_2 exists.
    EXPECT_EQ(sold->name(), u"Fence 2");
    // The placeholder takes one percent sign on each side, so of the two at its end the second
    // stays as text: 0.05 becomes 5, followed by "%".
    EXPECT_EQ(sold->description(), u"Bears 5% sooner");
    set(node(1), "own_name", "true");
    // The entry was made before own_name was set, so the choice of text is made when the name is
    // asked for.
    EXPECT_EQ(sold->name(), u"Tall fence");
}

TEST_F(DecorationTest, ALevelWhoseConditionsFailIsNotForSale) {
    decoration(1, "fence", 1);
    set(level_node(1, 1) + "/conditions.1", "type", "have_mark");
    set(level_node(1, 1) + "/conditions.1", "mark", "fence_1");
    set(level_node(1, 1), "condition_count", "1");
    game_->set_money(1000);
    // Money is ample, so the unmet condition is the only thing that can stop the sale.
    const auto sold = entry("fence");
    EXPECT_FALSE(sold->can_buy());
    // A level that is not on offer answers 0 rather than its real price, just as at the highest
    // level.
    EXPECT_EQ(sold->price(), 0);
    game_->set_mark("fence_1");
    // The mark is set after the entry was made: conditions are judged on each question and not
    // stored at creation.
    EXPECT_TRUE(sold->can_buy());
    EXPECT_EQ(sold->price(), 100);
}

TEST_F(DecorationTest, ThePriceTakesTheDecorationDiscountAndTheCheapChanceHalvesIt) {
    decoration(1, "fence", 2);
    game_->bonuses()->percent_decrease_price_decoration = 0.25f;
    game_->set_money(1000);
    const auto sold = entry("fence");
    // A discount of 0.25 leaves 75 of 100 here and 150 of 200 for the next level.
    EXPECT_EQ(sold->price(), 75);
    sold->buy();
    EXPECT_EQ(game_->money(), 925);
    EXPECT_EQ(sold->price(), 150);
    // A chance above 1 makes the cheap purchase certain, so the result does not depend on a random
    // draw.
    game_->bonuses()->percent_chance_buy_items_cheap = 2.0f;
    sold->buy();
    // Half of the discounted 150, so the halving comes on top of the discount.
    EXPECT_EQ(game_->money(), 925 - 75);
}

TEST_F(DecorationTest, TheBuyEffectEndsAfterAboutHalfItsTimeAndABuyRestartsIt) {
    // Three levels leave something to buy for both purchases, which cost 100 and 200 of the 1000.
    decoration(1, "fence", 3);
    game_->set_money(1000);
    const auto sold = entry("fence");
    sold->buy();
    EXPECT_FLOAT_EQ(sold->effect_time_left(), 0.5f);
    int updates = 0;
    bool restarted = false;
    // The bound on the updates ends the loop even if the effect never runs out.
    while (sold->effect_time_left() > 0.0f && updates < 100) {
        sold->update_item(0.01f);
        ++updates;
        // After ten steps the effect is still running, so the purchase here falls into a running
        // effect. The counter starts again at 0 so that it measures the restarted effect alone.
        if (updates == 10 && !restarted) {
            sold->buy();
            EXPECT_FLOAT_EQ(sold->effect_time_left(), 0.5f) << "restarted from its full length";
            updates = 0;
            restarted = true;
        }
    }
    // An effect of 0.5 ends after about 25 steps of 0.01, which is 0.25 of update time. One step
    // of tolerance covers rounding in the repeated subtraction.
    EXPECT_NEAR(updates, 25, 1);
}

TEST_F(DecorationTest, ACloneOnAFarmWithoutTheKeyIsEmpty) {
    decoration(1, "fence", 1);
    const auto sold = entry("fence");
    ASSERT_TRUE(sold);
    // The entry refers to the farm's own decoration, not to a copy, which is why a purchase shows
    // in first().
    EXPECT_EQ(sold->decoration(), &first());
    set(node(1), "name", "gate");
    // The clone looks its decoration up again by the key, and the rename has taken that key away;
    // the result is null, so callers have to test it.
    EXPECT_FALSE(sold->clone()) << "the farm has no \"fence\" any more";
}

TEST_F(DecorationTest, ALevelSetByAnActionStaysWithinTheDecorationsLevels) {
    decoration(1, "fence", 2);
    bonus(1, 2, 1, "bug_speed_per_take", "0.3");
    // The argument is limited to the range 0 to 2 instead of being refused.
    farm().set_decoration_level("fence", 7);
    EXPECT_EQ(first().level(), 2) << "the highest level";
    // No recompute_bonuses here: this way of setting a level updates the totals itself, unlike
    // set_level on the decoration.
    EXPECT_FLOAT_EQ(farm().bonuses()->bug_speed_per_take, 0.3f);
    const auto sold = entry("fence");
    ASSERT_TRUE(sold);
    EXPECT_FALSE(sold->can_buy());
    farm().set_decoration_level("fence", -3);
    EXPECT_EQ(first().level(), 0);
    EXPECT_FLOAT_EQ(farm().bonuses()->bug_speed_per_take, 0.0f);
}

TEST_F(DecorationTest, TwoFarmsWithOneKeyKeepTheirOwnEntriesWhenEitherGoes) {
    decoration(1, "fence", 1);
    const std::string other = "root/locations/location_2/decorations";
    set(other, "count", "1");
    set(other + "/decoration.1", "max_level", "1");
    set(other + "/decoration.1", "name", "fence");
    // This farm has to be built before the other one, as the order of building decides whose entry
    // is found first.
    sun_vale::Farm& here = farm();
    const auto there = game_->farm("location_2");
    ASSERT_EQ(there->decorations().size(), 1u);
    // With one key registered twice, the later registration answers.
    EXPECT_EQ(entry("fence")->decoration(), there->decorations().front().get()) << "the later farm's";

    there->rebuild_decorations(0);
    ASSERT_TRUE(game_->shop_items().has_item("fence")) << "the other farm's decoration keeps its entry";
    // Once the later decoration is gone, the key falls back to the earlier one, so the registry
    // must not forget an entry that another has covered.
    EXPECT_EQ(entry("fence")->decoration(), &first());

    // Building the decoration again registers it again, which makes it the later one once more.
    there->rebuild_decorations(1);
    EXPECT_EQ(entry("fence")->decoration(), there->decorations().front().get());
    // Now the covered entry goes, and its removal must leave the answering one alone.
    here.rebuild_decorations(0);
    ASSERT_TRUE(game_->shop_items().has_item("fence")) << "and the other way round";
    EXPECT_EQ(entry("fence")->decoration(), there->decorations().front().get());
}

TEST_F(DecorationTest, TheFieldDrawsTheCurrentLevelScaledAtItsPlaceUnlessHidden) {
    art("fence", 1, 20);
    decoration(1, "fence", 1);
    set(level_node(1, 1), "position", "50; 60");
    set(level_node(1, 1), "height", "40");
    set(level_node(1, 1), "draw_priority_add", "7");
    set(node(1), "position", "0; 100");
    set(node(1), "dimensions", "10; 30");
    sun_vale::Decoration& fence = first();
    fence.set_level(1);
    Brio::MemoryImage canvas(nullptr);
    canvas.Create(200, 200);
    const auto alpha = [&canvas](int x, int y) { return canvas.GetBits()[y * 200 + x] >> 24; };
    fence.update(0.01f);
    // The level's addition of 7, the decoration's vertical position of 100 and its height of 30
    // make the key 137.
    EXPECT_EQ(fence.draw_key(), 7 + 100 + 30);
    {
        Brio::Graphics g(&canvas);
        fence.draw(g);
    }
    // The art is 20 x 20 and scaled by 40 / 20, so it covers 50 to 90 across and 60 to 100 down.
    // This point lies inside that area but outside the unscaled one, and it shows that drawing
    // uses the level's position alone.
    EXPECT_EQ(alpha(85, 95), 255u) << "twice the art's 20 pixels";
    EXPECT_EQ(alpha(95, 105), 0u);

    // Without the wipe, the pixels of the first drawing would still be there and hide whether the
    // second drew anything.
    canvas.Clear();
    set(node(1), "can_draw", "false");
    set(level_node(1, 1), "draw_priority_add", "8");
    fence.update(0.01f);
    // The addition is 8 by now, so an unchanged key shows that the update skips a hidden
    // decoration.
    EXPECT_EQ(fence.draw_key(), 7 + 100 + 30) << "a hidden decoration keeps its key";
    {
        Brio::Graphics g(&canvas);
        fence.draw(g);
    }
    EXPECT_EQ(alpha(85, 95), 0u);
}

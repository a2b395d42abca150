// The two pest behaviours: the change of walk at a share of life, and watering on death.
#include "farm/pests/bug_behaviour.h"

#include <gtest/gtest.h>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "pests_fixtures.h"

namespace {

class BugBehaviourTest : public pests_test::PestsTest {
protected:
    // Life 10 puts half the life at exactly 5, and speed 33 is odd, so that a factor of 1.5 gives
    // a fraction to round.
    BugBehaviourTest() {
        kind("ant", "life", "10");
        kind("ant", "speed", "33");
        kind("ant", "obst_radius", "0");
        kind("ant", "cant_walk", "true");
    }
    // Writes below the ant's own node for this behaviour, so the setting belongs to this kind of
    // pest.
    static void change_setting(const std::string& key, const std::string& value) {
        kind("ant", key, value, "/behaviours/change_animation_by_life");
    }
};

TEST_F(BugBehaviourTest, TheWalkChangesAtTheShareOfLifeAndLastsThroughALoad) {
    kind("ant", "behaviours", "change_animation_by_life");
    auto ant = pest("ant", 100.0f, 100.0f);
    ant->take_hit(4.9f, 1.0f, false);
    ant->update(0.01f);
    EXPECT_EQ(ant->speed(), 33) << "5.1 of 10 is above half";
    // 10 less 4.9 leaves 5.1, which is not enough; another 0.1 brings the life to 5, and the
    // change comes at exactly half.
    ant->take_hit(0.1f, 1.0f, false);
    ant->update(0.01f);
    EXPECT_EQ(ant->speed(), 66);
    ant->update(0.01f);
    EXPECT_EQ(ant->speed(), 66) << "the next frame keeps it";
    // The new walk replaces the "move" entry, and the name it was loaded under is no longer in the
    // table.
    EXPECT_EQ(ant->animation_table().at("move").names, (std::map<std::int32_t, std::string>{{0, "run"}}));
    EXPECT_FALSE(ant->has_animation("changed_by_life"));

    const auto read = items_test::loaded<sun_vale::Bug>(items_test::saved(ant));
    ASSERT_TRUE(read);
    // The loaded pest is joined to the farm before its first update. The walk is already checked
    // before that update, so it comes from the load and not from a new change.
    read->attach_to_farm(&farm());
    EXPECT_EQ(read->animation_table().at("move").names, (std::map<std::int32_t, std::string>{{0, "run"}}));
    read->update(0.01f);
    // Doubling again would give 132.
    EXPECT_EQ(read->speed(), 66) << "no second change";
}

TEST_F(BugBehaviourTest, TheSpeedFactorRoundsHalfUp) {
    kind("ant", "behaviours", "change_animation_by_life");
    // 33 * 1.5 is 49.5 and becomes 50; 33 * 2 is 66 with nothing to round.
    for (const auto& [factor, speed] : {std::pair<const char*, int>{"2.0", 66}, {"1.5", 50}}) {
        change_setting("bug_speed_k", factor);
        auto ant = pest("ant", 100.0f, 100.0f);
        ant->take_hit(6.0f, 1.0f, false);
        ant->update(0.01f);
        EXPECT_EQ(ant->speed(), speed) << factor;
    }
}

TEST_F(BugBehaviourTest, EachPourWatersThePlantsCloserThanItsScaledReach) {
    // The behaviour is listed twice on purpose: each entry pours by itself, so a plant in reach is
    // watered two times.
    kind("ant", "behaviours", "pour_on_die; pour_on_die");
    kind("ant", "zoom", "0.5");
    // The reach is 100 scaled by the zoom 0.5, so 50 pixels. The ridges lie 49, 50 and 30 pixels
    // from the pest, and the one at 50 stays dry because the distance has to be smaller.
    kind("ant", "radius_pour", "100", "/behaviours/pour_on_die");
    ridges(3);
    location_ridge("at_start", 1, "249; 200");
    location_ridge("at_start", 2, "200; 250");
    location_ridge("at_start", 3, "200; 170");
    std::vector<boost::shared_ptr<pests_test::BittenPlant>> plants;
    for (const auto& ridge : farm().ridges()) plants.push_back(plant_on(ridge));
    auto ant = pest("ant", 200.0f, 200.0f);
    Brio::MemoryImage canvas;
    canvas.SetBits(std::vector<std::uint32_t>(16, 0xFF000000u).data(), 4, 4, true);
    Brio::Graphics g(&canvas);
    ant->draw(g);
    ant->take_hit(10.0f, 1.0f, false);
    EXPECT_TRUE(ant->is_dead());
    EXPECT_EQ(plants[0]->pours, 2) << "49 pixels away";
    EXPECT_EQ(plants[1]->pours, 0) << "exactly at the reach";
    EXPECT_EQ(plants[2]->pours, 2) << "30 pixels away";
}

}  // namespace

// Hits on a pest, its death once, what it leaves behind, and the target marker.
#include <gtest/gtest.h>

#include "../rules/game_fixtures.h"
#include "farm/base/visuals/aura.h"
#include "farm/pests/bug.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "pests_fixtures.h"

namespace {

// Counts hits, kills and doubled experience apart, since a pest can die without a hit event and a
// kill need not double anything.
class HitsCounter : public sun_vale::GameEventsListener {
public:
    void bug_hit(sun_vale::Bug&, float damage) override { hits.push_back(damage); }
    void bug_killed(sun_vale::Bug&) override { ++kills; }
    void perk_multiple_exp_on_kill(sun_vale::Bug&) override { ++doubled; }

    std::vector<float> hits;
    int kills = 0;
    int doubled = 0;
};

class BugHitsTest : public pests_test::PestsTest {
protected:
    BugHitsTest() {
        // Replaces the fixture's game with a new one, so the player and the location are set again
        // and the listener is added to the new game's events.
        game_ = std::make_unique<sun_vale::Game>("adventure");
        game_->set_user(user_);
        game_->set_location(kLocation);
        game_->events().set_sound_player([](const std::string&) {});
        game_->events().add_listener(&events_);
        // Life 5 lets a single hit of 5 kill, and experience 4 is the unit that the sums in the
        // tests are built from.
        kind("ant", "life", "5");
        kind("ant", "exp", "4");
    }
    // The listener is a member of this fixture and the game holds its address, so it is removed
    // first.
    ~BugHitsTest() override { game_->events().remove_listener(&events_); }

    HitsCounter events_;
};

TEST_F(BugHitsTest, DeathWorkIsDoneOnceAndALaterHitIsRefused) {
    auto ant = pest("ant", 200.0f, 200.0f);
    const std::int32_t money = game_->money();
    // The life goes from 5 to 2 and then to 0, not to -1. The killing hit still returns true; the
    // third one returns false and adds no event.
    EXPECT_TRUE(ant->take_hit(3.0f, 1.0f, false));
    EXPECT_FLOAT_EQ(ant->life(), 2.0f);
    EXPECT_TRUE(ant->take_hit(3.0f, 1.0f, false));
    EXPECT_FLOAT_EQ(ant->life(), 0.0f);
    EXPECT_FALSE(ant->is_targetable());
    EXPECT_FALSE(ant->take_hit(3.0f, 1.0f, false));
    EXPECT_EQ(events_.hits, (std::vector<float>{3.0f, 3.0f}));
    EXPECT_EQ(events_.kills, 1);
    EXPECT_EQ(user_->exp(), 4);
    EXPECT_EQ(game_->money(), money + 1) << "a farm without plants pays a coin";

    // Asked twice on purpose: the answer may be repeated, but the kill must enter the statistics
    // once.
    EXPECT_TRUE(ant->is_dead());
    EXPECT_TRUE(ant->is_dead());
    EXPECT_FALSE(ant->alive());
    float killed = 0.0f;
    ASSERT_TRUE(user_->statistics().get_float_parameter("bug_killed", killed));
    EXPECT_FLOAT_EQ(killed, 1.0f) << "counted once, from nothing";
}

TEST_F(BugHitsTest, AKillShowsTheCoinAndThePlayersExperienceAsFlyingTexts) {
    // Records the flying texts from here on, so it has to exist before the first kill.
    game_test::RecordingViews views;
    pest("ant", 200.4f, 199.6f)->take_hit(5.0f, 1.0f, false);
    EXPECT_EQ(views.texts.size(), 2u) << "the coin of a farm without plants, then the experience";
    views.texts.clear();
    // The last argument marks the hit as the helper's, which leaves the coin's text as the one
    // shown.
    pest("ant", 300.0f, 300.0f)->take_hit(5.0f, 1.0f, true);
    EXPECT_EQ(views.texts.size(), 1u) << "the helper's experience flies nowhere";
}

TEST_F(BugHitsTest, TheFactorScalesTheDamageButNotTheEvent) {
    auto ant = pest("ant", 200.0f, 200.0f);
    ant->take_hit(2.0f, 1.5f, false);
    // 2 damage times 1.5 takes 3 from the life of 5, while the event keeps the plain 2.
    EXPECT_FLOAT_EQ(ant->life(), 2.0f);
    EXPECT_EQ(events_.hits, (std::vector<float>{2.0f}));
}

TEST_F(BugHitsTest, ACaughtPestDiesSilentlyAndLeavesNoBornPests) {
    kind("ant", "born_bugs_after_die", "ant; ant");
    auto ant = pest("ant", 200.0f, 200.0f);
    ant->set_caught(true);
    ant->take_hit(5.0f, 1.0f, true);
    EXPECT_TRUE(events_.hits.empty());
    // The dead pest is still in the farm's list, as no farm update has run; a count of 1 therefore
    // means that nothing was born.
    EXPECT_EQ(farm().bugs().size(), 1u);
    EXPECT_EQ(user_->helper_exp(), 4) << "its experience goes to the helper";

    auto free_ant = pest("ant", 300.0f, 300.0f);
    free_ant->take_hit(5.0f, 1.0f, false);
    // The two dead pests plus the two born ones make 4.
    EXPECT_EQ(farm().bugs().size(), 4u) << "two born where it died";
}

TEST_F(BugHitsTest, AnAuraDrawsThePrizeSetOncePerGuaranteedPrize) {
    // The set has a single prize and gives one at each draw, so the number of prizes on the farm
    // equals the number of draws.
    const std::string node = std::string("root/locations/") + kLocation + "/farm/prizes_set";
    set(node + "/prize.1", "prizes", "coin_bag");
    set(node, "prizes_count", "1");
    auto plain = pest("ant", 200.0f, 200.0f);
    plain->take_hit(5.0f, 1.0f, false);
    EXPECT_EQ(farm().prizes().size(), 1u) << "one draw";

    auto strong = pest("ant", 400.0f, 300.0f);
    auto aura = boost::make_shared<sun_vale::Aura>();
    // Three guaranteed prizes mean three draws, which come on top of the one prize the plain pest
    // left: 1 + 3 = 4.
    aura->set_garant_prizes(3);
    strong->apply_aura(aura);
    strong->take_hit(5.0f, 1.0f, false);
    EXPECT_EQ(farm().prizes().size(), 4u);
}

TEST_F(BugHitsTest, ACertainDoubleExperienceChanceDoublesEveryKill) {
    // A chance above 1 makes the outcome certain, so the test needs no luck: three kills at 4
    // experience, doubled, make 24.
    game_->bonuses()->percent_chance_multiple_exp_hero = 1.5f;
    for (int n = 0; n < 3; ++n) pest("ant", 200.0f + 50.0f * n, 200.0f)->take_hit(5.0f, 1.0f, false);
    EXPECT_EQ(user_->exp(), 24);
    EXPECT_EQ(events_.doubled, 3);
}

TEST_F(BugHitsTest, MarkerPlacesStayInsideTheClickAreaAndItsSideGrowsWithTheCombo) {
    // The last place is twice the radius less 25, less one: 24 for radius 25 and 54 for 40. For 12
    // nothing is left, so the marker stays at 0.
    for (const auto& [radius, last] : {std::pair<int, int>{25, 24}, {40, 54}, {12, 0}}) {
        kind("ant", "click_radius", std::to_string(radius));
        auto ant = pest("ant", 200.0f, 200.0f);
        int high = 0;
        // The places are random, so the upper end is looked for over 2000 moves of two coordinates
        // each, enough to make missing it practically impossible.
        for (int n = 0; n < 2000; ++n) {
            ant->move_marker();
            EXPECT_GE(ant->marker_offset().x, 0);
            EXPECT_LE(ant->marker_offset().x, last);
            high = std::max({high, ant->marker_offset().x, ant->marker_offset().y});
        }
        EXPECT_EQ(high, last) << radius;
        EXPECT_TRUE(ant->marker_shown());
    }
    EXPECT_EQ(sun_vale::Bug::marker_side(2), 17);
}

}  // namespace

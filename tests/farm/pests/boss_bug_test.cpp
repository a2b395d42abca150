// The boss pest: its bites, its hits and flinching, the hit test with and without a mask, the
// target marker and its record.
#include "farm/pests/boss_bug.h"

#include <gtest/gtest.h>

#include <sstream>

#include "farm/field/farm.h"
#include "farm/rules/game_events.h"
#include "pests_fixtures.h"
#include "quill/io/stream.h"

namespace {

// Keeps the damage of each hit event in order, so a test can compare it with the life the boss
// really lost and count the events.
class BossHits : public sun_vale::GameEventsListener {
public:
    void boss_bug_hit(sun_vale::BossBug&, float damage) override { hits.push_back(damage); }
    std::vector<float> hits;
};

class BossBugTest : public pests_test::PestsTest {
protected:
    BossBugTest() {
        // An empty player replaces the sound output, so events can fire without playing anything.
        game_->events().set_sound_player([](const std::string&) {});
        game_->events().add_listener(&events);
        ridges(2);
        location_ridge("at_start", 1, "100; 560", "48; 30");
        location_ridge("at_start", 2, "150; 560", "48; 30");
        set("root/vegetations/rose", "life", "90");
    }
    // The game's events hold the address of a member of this fixture, so it is taken off the list
    // before it is destroyed.
    ~BossBugTest() override { game_->events().remove_listener(&events); }

    static void boss_setting(const std::string& key, const std::string& value) {
        farm_test::set_node_property("bugs", "root/boss_bugs/king", key, value);
    }
    // The boss's "eat" animation plays for 50 s (speed times play time).
    void eat_animation() {
        threaded_.loader->existing.insert("data/bugs/king/eat_right.a3d");
        farm_test::set_node_property("bugs", "root/boss_bugs/king/anims/eat", "play_time", "1");
    }
    // The boss is made at the first call, so a test writes its settings, marks and pictures for
    // the boss before it calls this.
    sun_vale::BossBug& boss() {
        if (!farm().boss_bug()) farm().set_boss_bug("king");
        return *farm().boss_bug();
    }

    BossHits events;
};

TEST_F(BossBugTest, EatsTheLaterPlantInReachInItsNumberOfBites) {
    auto first = plant_on(farm().ridges().front());
    auto second = plant_on(farm().ridges().back());
    // With this offset both ridges are in reach, 50 pixels apart, so the order of the list decides
    // which plant is bitten.
    boss_setting("bug_attack_offset_x", "300");
    boss().update(0.01f);
    EXPECT_FLOAT_EQ(second->damage_taken, 30.0f) << "90 in 3 bites";
    EXPECT_EQ(first->bites, 0) << "the later ridge in the list goes first";
    EXPECT_EQ(boss().target_ridge(), nullptr) << "each bite looks for the plant again";
}

TEST_F(BossBugTest, AHitWhileEatingWithTheHitMarkKeepsItEating) {
    eat_animation();
    plant_on(farm().ridges().front());
    boss_setting("bug_attack_offset_x", "300");
    boss().update(0.01f);
    ASSERT_EQ(boss().state(), sun_vale::BossBug::eating);
    // The mark's name is the boss's name followed by "_can_hit".
    game_->set_mark("king_can_hit");
    boss().take_hit(5.0f, 2.0f);
    EXPECT_EQ(boss().state(), sun_vale::BossBug::eating);
    // The boss starts with 100: 5 damage times the factor 2 takes 10 and leaves 90, while the
    // event below still says 5.
    EXPECT_FLOAT_EQ(boss().life(), 90.0f);
    EXPECT_EQ(events.hits, (std::vector<float>{5.0f})) << "the event has the damage without the factor";

    // The plant vanishes in the middle of the bite. Two updates make 0.02 s of an animation of 50
    // s, so the state must not change yet.
    farm().ridges().front()->remove_vegetation();
    boss().update(0.01f);
    boss().update(0.01f);
    EXPECT_EQ(boss().state(), sun_vale::BossBug::eating) << "the bite is not over";
}

TEST_F(BossBugTest, AHitWhileWalkingFlinchesAndSlowsItForTheHitTime) {
    boss_setting("speed", "100");
    game_->set_mark("king_can_hit");
    boss().take_hit(1.0f, 1.0f);
    EXPECT_EQ(boss().state(), sun_vale::BossBug::flinching);
    const float x = boss().position().x;
    boss().update(0.04f);
    // Half of speed 100 is 50 pixels a second, which makes 2 pixels in 0.04 s.
    EXPECT_FLOAT_EQ(boss().position().x, x + 2.0f) << "half speed while flinching";
    // This brings the flinching to 0.06 s in all, by which the hit time has run out.
    boss().update(0.02f);
    EXPECT_EQ(boss().state(), sun_vale::BossBug::walking);

    // 99 life less 200 stops at 0 and does not go negative. This killing hit still sends its
    // event; the one after it does not, so the count stays at 2.
    boss().take_hit(200.0f, 1.0f);
    EXPECT_FLOAT_EQ(boss().life(), 0.0f);
    EXPECT_TRUE(boss().killed());
    boss().take_hit(1.0f, 1.0f);
    EXPECT_EQ(events.hits.size(), 2u) << "no event once the life is 0";
}

TEST_F(BossBugTest, WithoutAMaskAClickAtTheRadiusMisses) {
    boss_setting("click_radius", "50");
    const auto at = boss().position();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // The radius itself is outside: 49 pixels away hits and 50 misses, sideways as well as
    // upwards.
    EXPECT_TRUE(boss().hit_test({x + 49, y}));
    EXPECT_FALSE(boss().hit_test({x + 50, y}));
    EXPECT_FALSE(boss().hit_test({x, y - 50}));
}

TEST_F(BossBugTest, TheMarkerFallsBackToTheCircleRuleWithoutOpaqueMaskPixels) {
    boss_setting("click_radius", "40");
    // The offset is added to the click's distance from the boss: 9 + 10 is column 19, the last of
    // the 20 in the mask, and 10 + 10 is column 20, just past it.
    boss_setting("bug_mask_offset", "10; 10");
    threaded_.loader->existing.insert("data/bugs/king/bug_mask");
    // Each pixel has alpha 0x80: enough for a click to count, but not the opaque pixel that the
    // marker looks for.
    threaded_.loader->pictures["data/bugs/king/bug_mask"] = farm_test::plain_image(20, 20, 0x80FFFFFFu);
    sun_vale::BossBug& king = boss();
    king.load_animations();
    const auto at = king.position();
    EXPECT_TRUE(king.hit_test({static_cast<int>(at.x) + 9, static_cast<int>(at.y)})) << "half-transparent counts";
    EXPECT_FALSE(king.hit_test({static_cast<int>(at.x) + 10, static_cast<int>(at.y)})) << "outside the mask";
    // The place is chosen anew at each call, so the range is checked over fifty calls. With radius
    // 40 the offset runs from 0 to 54, as 2 * 40 - 25 = 55 is left out.
    for (int i = 0; i < 50; ++i) {
        king.choose_target();  // never searches forever
        EXPECT_GE(king.target_offset().x, 0);
        EXPECT_LT(king.target_offset().x, 2 * 40 - 25);
    }
    EXPECT_TRUE(king.has_target());
}

TEST_F(BossBugTest, ASmallClickRadiusKeepsTheMarkerAtTheCorner) {
    // 2 * 12 - 25 is -1, so no range is left to choose from and the marker must stay at 0, 0.
    boss_setting("click_radius", "12");
    boss().choose_target();
    EXPECT_EQ(boss().target_offset(), sun_vale::BossBug::PointI(0, 0));
}

TEST_F(BossBugTest, ItsRecordRoundTripsAndAnOldOneLoadsNotKilled) {
    // The damage and the chosen target give the record values that differ from those of a new
    // boss, so a field lost in the round trip would show.
    boss().take_hit(30.0f, 1.0f);
    boss().choose_target();
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        boss().save(out);
    }
    const std::string bytes = buffer.str();
    sun_vale::BossBug copy;
    {
        std::stringbuf in_buffer(bytes);
        quill::io::IStream in(&in_buffer);
        // Makes the stream throw on a failed or skipped read, so a record whose layout does not
        // match cannot load half way unnoticed.
        in.exceptions(quill::io::bad | quill::io::fail | quill::io::skipped);
        copy.load(in);
    }
    EXPECT_EQ(copy.name(), "king");
    EXPECT_FLOAT_EQ(copy.life(), 70.0f);
    EXPECT_EQ(copy.target_offset(), boss().target_offset());
    EXPECT_EQ(copy.state(), sun_vale::BossBug::walking);

    // Version 0 has no killed byte.
    std::string old = bytes.substr(0, bytes.size() - 1);
    // The version is the first byte and the killed flag the last, so cutting off the end and
    // zeroing the start turns a current record into one of version 0. The other fields must still
    // load, hence the check of the life.
    old[0] = 0;
    sun_vale::BossBug killed_before;
    std::stringbuf old_buffer(old);
    quill::io::IStream in(&old_buffer);
    in.exceptions(quill::io::bad | quill::io::fail | quill::io::skipped);
    killed_before.load(in);
    EXPECT_FALSE(killed_before.killed());
    EXPECT_FLOAT_EQ(killed_before.life(), 70.0f);
}

}  // namespace

// A pest's animation variants, mirrored directions, aura look, arrival in an effect and step.
#include <gtest/gtest.h>

#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/aura.h"
#include "farm/base/visuals/effects_object.h"
#include "farm/pests/bug.h"
#include "framework/d3d/d3d_test_host.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_render.h"
#include "pests_fixtures.h"

namespace {

class BugLifeTest : public pests_test::PestsTest {
protected:
    // The ant stands still in these tests, so its picture stays at the point where the drawing and
    // the hit tests expect it.
    BugLifeTest() {
        canvas_.SetBits(std::vector<std::uint32_t>(64 * 64, 0xFF000000u).data(), 64, 64, true);
        kind("ant", "cant_walk", "true");
        kind("ant", "obst_radius", "0");
    }

    Brio::MemoryImage canvas_;
};

TEST_F(BugLifeTest, NumberedHitVariantsFollowTheBase) {
    kind("ant", "hits_anims_count", "2");
    auto ant = pest("ant", 100.0f, 100.0f);
    // A count of 2 adds two variants to the base one, which keeps index 0 and has no number in its
    // name.
    const auto& hit = ant->animation_table().at("hit");
    EXPECT_EQ(hit.names, (std::map<std::int32_t, std::string>{{0, "hit"}, {1, "hit_1"}, {2, "hit_2"}}));
    for (const char* state : {"move", "stand", "eat"}) EXPECT_TRUE(ant->has_animation(state)) << state;
    EXPECT_FALSE(ant->has_animation("dead"));
}

TEST_F(BugLifeTest, LeftFacingDirectionsDrawAndHitTestMirrored) {
    // A stand picture reaching ten pixels right of and above the pest's point.
    give_animation("data/bugs/ant/stand_right.a3d", items_test::rectangle_animation(0, -10, 10, 10, 0xFFFF0000u));
    auto ant = pest("ant", 100.0f, 100.0f);
    Brio::Graphics g(&canvas_);
    for (int direction = 0; direction < 8; ++direction) {
        ant->mover().set_direction(direction);
        // Directions 0, 4 and 6 are the ones that face left; they have no art of their own here
        // and reuse the right-facing picture turned over.
        const bool left = direction == 0 || direction == 4 || direction == 6;
        // Facing right, the picture covers x 100 to 110 and y 90 to 100, so 105, 95 hits. Turned
        // over about the pest's point it covers x 90 to 100, and the hit moves to 95, 95.
        EXPECT_EQ(ant->hit_test({105.0f, 95.0f}), !left) << direction;
        EXPECT_EQ(ant->hit_test({95.0f, 95.0f}), left) << direction;
        // The pest is drawn before its shown spot is read, as drawing is what sets the mirroring
        // on it.
        ant->draw(g);
        ASSERT_TRUE(ant->shown_spot());
        EXPECT_EQ(ant->shown_spot()->render().mirrored(), left) << direction;
    }
}

TEST_F(BugLifeTest, TheAuraTintsAndGrowsThePest) {
    struct Case {
        float life_k, attack_k, speed_k;
        std::int32_t prizes;
        float scale;
        Brio::Color color;
    };
    // Attack drives the red, speed the blue and guaranteed prizes the green: attack 2 gives 128,
    // speed 1.5 gives 64 and one prize gives 64. Life changes the size instead: a factor of 3
    // gives 1.4, while 8 gives no more than 1.5.
    const Case cases[] = {
        {1.0f, 2.0f, 1.5f, 0, 1.0f, Brio::Color(128, 0, 64, 255)},
        {3.0f, 1.0f, 1.0f, 0, 1.4f, Brio::Color(0, 0, 0, 255)},
        {8.0f, 1.0f, 1.0f, 1, 1.5f, Brio::Color(0, 64, 0, 255)},
    };
    Brio::Graphics g(&canvas_);
    for (const Case& c : cases) {
        auto ant = pest("ant", 30.0f, 30.0f);
        auto aura = boost::make_shared<sun_vale::Aura>();
        aura->set_health_k(c.life_k);
        aura->set_attack_k(c.attack_k);
        aura->set_speed_k(c.speed_k);
        aura->set_garant_prizes(c.prizes);
        ant->apply_aura(aura);
        // Scale and colour are read after a draw, because they are handed to the render at that
        // moment.
        ant->draw(g);
        const auto& render = ant->shown_spot()->render();
        EXPECT_FLOAT_EQ(render.scale, c.scale) << c.life_k;
        EXPECT_EQ(render.color(), c.color) << c.life_k;
    }
}

// The aura's tint is added to the art on the display: a pest without an aura shows its own
// colours (not a black silhouette) and a fierce one is redder; the context's colour operation is
// left as it was.
TEST_F(BugLifeTest, TheAuraTintIsAddedToThePestsArt) {
    give_animation("data/bugs/ant/stand_right.a3d", items_test::rectangle_animation(0, -10, 10, 10, 0xFF4080C0u));
    // The display outlives the pests and the resources the fixture lets go of afterwards.
    static Brio::test::D3DTestHost host(64, 64);
    ASSERT_TRUE(host.ok);
    // Images made from here on use this host; it is reset at the end so that later tests do not
    // draw through it.
    Brio::ImageHost::SetProcessHost(&host);
    struct Case {
        float attack_k;
        std::uint32_t red;
    };
    // The art's red is 0x40. An attack factor of 2 adds 128, or 0x80, which gives 0xC0, while a
    // factor of 1 adds nothing.
    for (const Case c : {Case{1.0f, 0x40u}, Case{2.0f, 0xC0u}}) {
        // Each case starts from a black screen, so the pixel read below cannot come from the pest
        // before it.
        host.ClearScreen(0xFF000000u);
        {
            Brio::D3DImage screen(&host);
            screen.Create(64, 64);
            Brio::Graphics g(&screen);
            auto ant = pest("ant", 30.0f, 30.0f);
            auto aura = boost::make_shared<sun_vale::Aura>();
            aura->set_attack_k(c.attack_k);
            ant->apply_aura(aura);
            // Set to a known value before the draw, which changes the operation for the tint and
            // has to put this one back.
            g.SetColorOp(4);
            ant->draw(g);
            EXPECT_EQ(g.GetColorOp(), 4);
        }
        // The picture covers x 30 to 40 and y 20 to 30, so this is its middle, away from the
        // edges. Green and blue must keep the art's own values in both cases.
        const std::uint32_t p = host.ScreenAt(35, 25);
        EXPECT_NEAR(double((p >> 16) & 0xFFu), double(c.red), 2.0) << c.attack_k;
        EXPECT_NEAR(double((p >> 8) & 0xFFu), 0x80, 2.0) << c.attack_k;
        EXPECT_NEAR(double(p & 0xFFu), 0xC0, 2.0) << c.attack_k;
    }
    Brio::ImageHost::SetProcessHost(nullptr);
}

TEST_F(BugLifeTest, AStartEffectSortsAboveTheFieldAndLandsEvenWithNoFreeCellInReach) {
    // The effect is looked up under the pest's kind in the common settings, and it is written
    // before the pest is made.
    farm_test::set_node_property(quill::kestrel::kCommonPropertyManagerId, "root/effects/bugs/ant", "time", "1");
    kind("ant", "start_effect", "true");
    kind("ant", "effect_radius", "3");
    sun_vale::WayMap& grid = farm().grid_map();
    // The blocked circle of 400 is far wider than the effect radius of 3, so the search for a free
    // cell near the pest must fail. It is placed before the pest arrives.
    grid.add_round_blocker({240, 300}, 400);
    auto ant = pest("ant", 240.0f, 300.0f);
    ASSERT_TRUE(ant->start_effect_object());
    EXPECT_EQ(ant->position(), sun_vale::Bug::PointF(240.0f, 300.0f)) << "its own cell";
    // The priority is the effect's height on the screen, cut to a whole number, plus 8000.
    EXPECT_EQ(ant->draw_priority(), static_cast<std::int32_t>(ant->start_effect_object()->position().y) + 8000);
}

TEST_F(BugLifeTest, ASlowedPestPlaysItsWalkSlowerAndAStunStopsIt) {
    kind("ant", "speed", "40");
    kind("ant", "play_time", "2", "/anims/move");
    auto ant = pest("ant", 100.0f, 100.0f);
    *ant->slow_factor() = 0.5f;
    // A factor of 0.5 halves the speed from 40 to 20 and doubles the play time of the walk from 2
    // s to 4 s, so the legs keep pace with the ground.
    ant->update(0.01f);
    EXPECT_EQ(ant->speed(), 20);
    EXPECT_FLOAT_EQ(ant->animations("move")[0].spot->play_duration(), 4.0f);
    EXPECT_FLOAT_EQ(ant->animations("stand")[0].spot->play_duration(), 1.0f) << "other states keep their time";

    set(std::string("root/common/locations/") + kLocation + "/common_prop", "bug_stun_time_hero", "0.5");
    // The stun lasts 0.5 s by the setting above. The pest still stands after 0.1 s; the next 0.5 s
    // use up the rest, and after one more short update it is free again.
    ant->set_stun(false);
    ant->update(0.1f);
    EXPECT_TRUE(ant->standing());
    ant->update(0.5f);
    ant->update(0.1f);
    EXPECT_FALSE(ant->standing());
}

}  // namespace

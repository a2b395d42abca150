// The scenario "adventure_monolith", played with recorded input through the game: the sample's
// tower starts its monolith; the player watches each phase's plates light, clicks during a
// demonstration, misses a plate once (the phase replays) and repeats both phases; the monolith
// runs the tower's "monolith_mini_game_complete" and leaves the scene. The tower's level document
// is the sample's own (data/xml/levels/tower.xml); the plates' pictures are drawn here. The state
// after each step is dumped and compared with tests/data/adventure/adventure_monolith.txt
// (SUNVALE_UPDATE_SCENARIOS=1 rewrites it).
#include <gtest/gtest.h>

#include <sstream>

#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure_session_fixture.h"

namespace {

namespace wt = quill::wander_trail;
using adventure_test::solid_picture;
using Point = quill::math::Point2<int>;

// The plates' centres in the sample's tower.
const Point plate_a(248, 248);
const Point plate_b(512, 208);
const Point plate_c(776, 248);
// The hive's and the lock door's centres.
const Point hive(500, 600);
const Point lock_door(928, 468);

class AdventureMonolith : public adventure_test::AdventureSession {
protected:
    AdventureMonolith() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", adventure_test::sample_file("xml/levels/tower.xml"));
        for (const char* plate : {"plate_a", "plate_b", "plate_c"}) {
            solid_picture(world.at(std::string("data/objects/tower/") + plate + ".png"), 96, 96, 0xFF50506Au);
            solid_picture(world.at(std::string("data/objects/tower/") + plate + "_shine.png"), 96, 96, 0x80F0E070u);
        }
        for (const char* object : {"hive", "lock_door"})
            solid_picture(world.at(std::string("data/objects/tower/") + object + ".png"), 96, 96, 0xFF806040u);
        start_first_scene();
        // The stones begin their show three and a half seconds after the player enters, once the
        // hint that explains them has been read.
        world.step(351);
    }

    void click(const Point& at) {
        click_scene(at);
        world.step(1);
    }
    boost::shared_ptr<wt::MonolithMiniGameSceneObject> monolith() {
        const auto scene = world.game->current_scene();
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (auto found =
                    boost::dynamic_pointer_cast<wt::MonolithMiniGameSceneObject>(scene->BaseScene::object_at(i)))
                return found;
        return nullptr;
    }
    // Steps until the demonstration is over.
    void watch() {
        for (int i = 0; i < 1000 && monolith() && monolith()->show_timer() > 0; ++i) world.step(1);
    }
    std::string dump(const std::string& step) {
        std::ostringstream out;
        out << step << ":";
        if (const auto game = monolith()) {
            out << " phase=" << game->phase() << " clicked=" << game->clicked()
                << " demonstrating=" << (game->show_timer() > 0) << " delay=" << (game->phase_delay() > 0) << " shown=";
            for (const std::string& name : game->shown()) out << name << ",";
        } else {
            out << " monolith=gone";
        }
        const auto scene = world.game->current_scene();
        out << " shines=";
        for (const char* shine : {"plate_a_shine", "plate_b_shine", "plate_c_shine"}) {
            const auto object = scene->find_renderable_object(shine);
            out << (object && object->is_visible() ? 1 : 0);
        }
        out << " solved=" << world.game->has_global_mark("monolith_solved") << "\n";
        return out.str();
    }
};

TEST_F(AdventureMonolith, RepeatBothPhasesAfterAMiss) {
    std::string states;
    // The plates light from the tower's opening on: the show is running here already.
    states += dump("started");
    click(plate_c);
    states += dump("click during the show");
    watch();
    states += dump("phase 0 shown");
    click(plate_a);
    click(plate_b);
    states += dump("phase 0 repeated");
    world.step(80);
    states += dump("phase 1 begins");
    watch();
    click(plate_a);
    states += dump("a miss replays phase 1");
    watch();
    click(plate_c);
    click(plate_a);
    states += dump("two of three");
    click(plate_b);
    states += dump("phase 1 repeated");
    world.step(80);
    states += dump("done");

    adventure_test::expect_adventure_dump(states, "adventure_monolith");
}

// The tower's material objects carry their click lists as a scene object's own actions, so a
// click on them starts their mini-games.
TEST_F(AdventureMonolith, TheHiveStartsItsMiniGame) {
    click(hive);
    world.step(2);
    const auto scene = world.game->current_scene();
    ASSERT_TRUE(scene->current_mini_game());
    EXPECT_EQ(scene->current_mini_game_name(), "rondo");
}

TEST_F(AdventureMonolith, TheLockDoorStartsItsMiniGame) {
    click(lock_door);
    world.step(2);
    const auto scene = world.game->current_scene();
    ASSERT_TRUE(scene->current_mini_game());
    EXPECT_EQ(scene->current_mini_game_name(), "lock");
}

}  // namespace

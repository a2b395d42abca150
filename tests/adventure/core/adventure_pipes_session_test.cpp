// The scenario "adventure_pipes", played with recorded input through the game: a click on the
// sample tower's valve starts its pipes board, the board fades in over the scene, recorded presses
// turn the pieces that join both chains (a right press turns one back, a press on a chain end and
// one beside the board do nothing), a wrong submit first plays its miss, and the right one sets
// the completion's mark as the board fades out; the board then stays closed, solved and unseen:
// the valve's next click opens no fresh one.
// The level document is the sample's own; the pictures are drawn here. The state after each step
// is dumped and compared with tests/data/adventure/adventure_pipes.txt
// (SUNVALE_UPDATE_SCENARIOS=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/pipes/pipes_mini_game_control.h"
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"
#include "adventure_session_fixture.h"
#include "kestrel/gui/buttons/image_buttons.h"

namespace adventure_pipes_session_test {

namespace wt = quill::wander_trail;
using adventure_test::sample_file;
using Point = quill::math::Point2<int>;

// The centre of a board cell: the board stands at (352, 264) in 80 px cells.
Point cell_centre(int x, int y) { return Point(352 + 80 * x + 40, 264 + 80 * y + 40); }

class AdventurePipes : public adventure_test::AdventureSession {
protected:
    AdventurePipes() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", sample_file("xml/levels/tower.xml"));
        std::filesystem::create_directories(world.at("data/objects/tower/mini_games/pipes"));
        adventure_test::solid_picture(world.at("data/objects/tower/pipes_valve.png"), 70, 100, 0xFF808080u);
        for (const char* piece : {"lr", "lrb", "ltrb", "rb"})
            adventure_test::solid_picture(
                world.at(std::string("data/objects/tower/mini_games/pipes/") + piece + ".png"), 80, 80, 0xFF808080u);
        start_first_scene();
        world.step(1);
        renderables.clear();
    }

    boost::shared_ptr<wt::PipesMiniGameSceneObject> pipes() {
        const auto scene = world.game->current_scene();
        for (std::int32_t i = 0; scene && i < scene->object_count(); ++i)
            if (auto found = boost::dynamic_pointer_cast<wt::PipesMiniGameSceneObject>(scene->BaseScene::object_at(i)))
                return found;
        return nullptr;
    }
};

// One recorded press: a cell's centre (or a point) with the left or the right button.
struct Press {
    Point at;
    bool right;
};

TEST_F(AdventurePipes, JoinBothChainsAndSubmit) {
    std::string states;
    const auto dump = [this, &states](const std::string& step) {
        std::ostringstream out;
        out << step << ":";
        if (const auto game = pipes()) {
            out << " board=";
            for (std::uint32_t y = 0; y < game->board().height(); ++y) {
                for (std::uint32_t x = 0; x < game->board().width(); ++x) {
                    const auto& node = game->board().at(x, y);
                    for (quill::kestrel_game::pipes::PipeDirection side = 0; side < 4; ++side)
                        out << node.connector(side);
                    out << (x + 1 < game->board().width() ? "," : "");
                }
                out << (y + 1 < game->board().height() ? "/" : "");
            }
            out << " solved=" << game->board().is_solved() << " complete=" << game->is_complete();
            if (const auto& control = game->control())
                out << " shown=" << control->is_visible() << " submit=" << control->submit_button()->is_visible();
        } else {
            out << " pipes=gone";
        }
        const auto* hand =
            dynamic_cast<const wt::WanderTrailSceneInputHandler*>(world.game->current_scene()->input_handler().get());
        out << " locked=" << (hand && hand->input_locked()) << " joined=" << world.game->has_global_mark("pipes_joined")
            << "\n";
        states += out.str();
    };
    mini_game_test::Cursor cursor;
    const auto play = [this, &cursor](const std::vector<Press>& presses) {
        for (const Press& press : presses) {
            cursor.move_to(press.at.x, press.at.y);
            if (press.right) {
                quill::kestrel::Input input;
                input.set_position(press.at);
                pipes()->control()->on_event(quill::kestrel::ContextPressEvent(input));
            } else {
                pipes()->control()->on_event(cursor.press(press.at.x, press.at.y));
            }
            step(20);  // past each turn's animation
        }
    };

    ASSERT_FALSE(pipes());
    step(400);  // the monolith's first demonstration
    click_scene(Point(95, 270));
    step(2);
    ASSERT_TRUE(pipes());
    ASSERT_TRUE(pipes()->control());
    dump("started");
    step(210);
    dump("faded in");
    play(
        {{cell_centre(1, 0), false}, {cell_centre(2, 0), false}, {cell_centre(0, 0), false}, {Point(340, 300), false}});
    dump("the top row joined; a chain end and the frame do nothing");
    play({{cell_centre(1, 2), false},
          {cell_centre(2, 1), false},
          {cell_centre(2, 2), false},
          {cell_centre(1, 1), true}});
    dump("three of four; the cross turned back");
    pipes()->submit();
    step(20);
    dump("a wrong submit");
    play({{cell_centre(2, 2), false}});
    dump("both chains joined");
    pipes()->submit();
    step(1);
    dump("submitted");
    step(210);
    dump("done, the board closed");
    click_scene(Point(95, 270));
    step(2);
    dump("the valve again: no board opens");

    adventure_test::expect_adventure_dump(states, "adventure_pipes");
}

}  // namespace adventure_pipes_session_test

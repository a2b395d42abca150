// The pipes mini-game: its board from the level, the picture table, turns by presses, the submit
// buttons, hints, fades, completion and its record.
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/close_up_strip_control.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/pipes/pipes_mini_game_control.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/render/image_renderable.h"
#include "kestrel/gui/buttons/image_buttons.h"

namespace pipes_game_test {

namespace wt = quill::wander_trail;
namespace pipes = quill::kestrel_game::pipes;
using pipes::PipeNode;
using scene_test::SceneWorld;
using Cell = pipes::PipeNodePosition;
using Point = quill::math::Point2<int>;

// The board's node in the property tree. put() appends its suffix as it stands, so a suffix is
// either empty, for the board itself, or begins with a slash.
constexpr const char* kNode = "root/scenes/hall/mini_games/board";

void put(const std::string& node, const std::string& key, const std::string& value) {
    SceneWorld::put_property(kNode + node, key, value);
}

// The row node stands above the column node: x = 2, y = 1 is written to /board/y_1/x_2. The four
// connectors run top, right, bottom, left, so "0; 1; 1; 0" is the corner whose picture is named
// rb.
void cell(std::uint32_t x, std::uint32_t y, const std::string& connectors) {
    put("/board/y_" + std::to_string(y) + "/x_" + std::to_string(x), "connectors", connectors);
}

// 40 x 40, each picture its own shade, with one marked pixel at (1, 0) to follow turns.
boost::shared_ptr<Brio::MemoryImage> pipe_picture(std::uint32_t shade) {
    auto image = scene_test::scene_test_image(40, 40, shade);
    // Index 1 is the second pixel of the top row, that is (1, 0).
    image->GetBits()[1] = 0xFFFF0000u;
    image->MarkBitsChanged();
    return image;
}

SceneWorld::Images pipe_pictures(const std::vector<std::string>& names) {
    SceneWorld::Images images;
    std::uint32_t shade = 0xFF101010u;
    // The shade rises before it is used: the first name gets 0xFF202020, the fifth 0xFF606060, so
    // no channel runs over into the next. The keys carry no extension, while files_of() gives the
    // same names with ".png".
    for (const std::string& name : names) images["mini_games/board/" + name] = pipe_picture(shade += 0x101010u);
    return images;
}

std::vector<std::string> files_of(const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back("mini_games/board/" + name + ".png");
    return files;
}

class PipesTest : public ::testing::Test {
protected:
    // One list of names feeds both the files and the images, so a picture left out of it is
    // missing from both.
    explicit PipesTest(const std::vector<std::string>& pictures = {"lr", "lrb", "ltrb", "rb", "hint"})
        : world_(files_of(pictures), {}, true, pipe_pictures(pictures)) {}

    // Puts a new board into the scene and gives it one short update. Level values that are read on
    // attaching must be put() before this. A second call replaces game_ but leaves the earlier
    // board in the scene, which the tests of reopening rely on.
    boost::shared_ptr<wt::PipesMiniGameSceneObject> start() {
        game_ = boost::dynamic_pointer_cast<wt::PipesMiniGameSceneObject>(wt::create_mini_game("pipes", "board"));
        world_.scene->add_object(game_);
        world_.scene->update(0.01f);
        return game_;
    }
    // The fades on the screen and the scene, each by the same time.
    void run(float seconds, float step = 0.05f) {
        // The margin of 1e-4 keeps float rounding from adding a step: 0.05 summed 42 times may
        // fall a hair short of 2.1, and a 43rd update would then run.
        for (float done = 0; done < seconds - 1e-4f; done += step) {
            for (const auto& add : world_.log->added) add.renderable->update(step);
            world_.scene->update(step);
        }
    }
    // Goes straight to the control, past the scene's input handler, so the lock an open board
    // holds on scene input does not matter. The board must still have its control, which is gone
    // once it has faded out.
    void press(int x, int y) { game_->control()->on_event(cursor_.press(x, y)); }
    // Looks for the board game_ holds now, by address. After a second start() that is the newer
    // board, and an older one has to be looked up by hand.
    bool in_scene() const {
        return static_cast<const quill::kestrel_game::logic::BaseScene&>(*world_.scene).find_object(game_.get()) !=
               nullptr;
    }
    // The names since the log was last cleared, in the order sent and with repeats, so one
    // comparison checks both order and count.
    std::vector<std::string> action_names() const {
        std::vector<std::string> names;
        for (const auto& action : world_.log->actions) names.push_back(action.name());
        return names;
    }

    SceneWorld world_;
    boost::shared_ptr<wt::PipesMiniGameSceneObject> game_;
    mini_game_test::Cursor cursor_;
};

TEST_F(PipesTest, TheLevelSizesTheBoardAndNamesAtMostFiveChains) {
    // The width 25 is cut to 20 while the height 3 stays: each side has the limit on its own.
    put("/board", "dimensions", "25; 3");
    put("/target_chains", "count", "7");
    // The count asks for seven and six are described. Each start carries its own number, so the
    // chains can be told apart below.
    for (int n = 1; n <= 6; ++n) put("/target_chains/target_" + std::to_string(n), "start", std::to_string(n) + "; 0");
    put("/target_chains/target_2", "type", "3");
    start();
    ASSERT_TRUE(game_->control());
    EXPECT_EQ(game_->board().width(), 20u);
    EXPECT_EQ(game_->board().height(), 3u);
    ASSERT_EQ(game_->board().chain_count(), 5u);
    // Chains count from 0 on the board and from 1 in the level: chain(4) is target_5, starting at
    // (5, 0), and chain(1) is target_2 with its type 3.
    EXPECT_EQ(game_->board().chain(4).start, Cell(5, 0));
    EXPECT_EQ(game_->board().chain(1).type, 3);
}

TEST_F(PipesTest, ACellTakesExactlyFourNumbersAndRebuildsItsPicture) {
    put("/board", "dimensions", "2; 1");
    cell(0, 0, "0; 1; 0; 1");
    start();
    EXPECT_EQ(game_->board().at(0, 0), PipeNode(0, 1, 0, 1));
    const auto before = game_->control()->cell_renderable(Cell(0, 0));
    ASSERT_TRUE(before);
    // The running board follows the level's properties, with no update needed for its connectors.
    // A list of the wrong length leaves the old four whole instead of filling in a part of them.
    cell(0, 0, "1; 0; 1");
    EXPECT_EQ(game_->board().at(0, 0), PipeNode(0, 1, 0, 1)) << "three numbers change nothing";
    cell(0, 0, "1; 0; 1; 0");
    EXPECT_EQ(game_->board().at(0, 0), PipeNode(1, 0, 1, 0));
    // Zero seconds let the control rebuild its pieces without moving an animation on.
    game_->control()->update(0);
    const auto after = game_->control()->cell_renderable(Cell(0, 0));
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "the pieces were rebuilt";
    EXPECT_EQ(after->image(), game_->pipe_images().at(PipeNode(1, 0, 1, 0)));
}

TEST_F(PipesTest, EachPictureServesItsQuarterTurns) {
    start();
    const auto& images = game_->pipe_images();
    // lr gives 2 entries, as a half turn brings it back to itself, lrb gives 4, ltrb 1 and rb 4: 2
    // + 4 + 1 + 4 = 11. The hint picture is no piece and adds none.
    EXPECT_EQ(images.size(), 11u);
    const auto rb = images.at(PipeNode(0, 1, 1, 0));
    // A clockwise quarter turn moves the connectors one place on: right and bottom (0, 1, 1, 0)
    // become bottom and left (0, 0, 1, 1).
    const auto turned = images.at(PipeNode(0, 0, 1, 1));
    ASSERT_TRUE(rb && turned);
    EXPECT_EQ(rb->GetPixel(1, 0).PackedARGB(), 0xFFFF0000u);
    // With N = 40 the mark goes from (1, 0) to (39, 1). The same rule applied again gives (39 - 1,
    // 39) = (38, 39), which the next check reads.
    EXPECT_EQ(turned->GetPixel(39, 1).PackedARGB(), 0xFFFF0000u) << "(x, y) went to (N - 1 - y, x)";
    EXPECT_EQ(images.at(PipeNode(1, 0, 0, 1))->GetPixel(38, 39).PackedARGB(), 0xFFFF0000u) << "two turns";
    // The upright piece is not among the named pictures; it is lr turned once.
    EXPECT_EQ(images.count(PipeNode(1, 0, 1, 0)), 1u);
}

// With the corner picture alone, straight pieces have nothing to draw, and neither has the hint.
class PipesOnlyRbTest : public PipesTest {
protected:
    PipesOnlyRbTest() : PipesTest({"rb"}) {}
};

TEST_F(PipesOnlyRbTest, AMissingPictureAddsNoEntriesAndItsCellsStillTurn) {
    put("/board", "dimensions", "2; 1");
    cell(0, 0, "0; 1; 1; 0");
    cell(1, 0, "0; 1; 0; 1");
    start();
    EXPECT_EQ(game_->pipe_images().size(), 4u);
    for (const PipeNode& node :
         {PipeNode(0, 1, 1, 0), PipeNode(0, 0, 1, 1), PipeNode(1, 0, 0, 1), PipeNode(1, 1, 0, 0)})
        EXPECT_EQ(game_->pipe_images().count(node), 1u);
    EXPECT_FALSE(game_->control()->cell_renderable(Cell(1, 0))) << "no picture for a straight piece";
    // One quarter turn, asked of the control directly. The connectors must move on even though
    // there is no renderable to turn, or a missing picture would make the board unsolvable.
    game_->control()->rotate_cell(1, Cell(1, 0));
    EXPECT_EQ(game_->board().at(1, 0), PipeNode(1, 0, 1, 0));
    EXPECT_FALSE(game_->control()->is_turning(Cell(1, 0))) << "nothing to animate";
    EXPECT_FLOAT_EQ(game_->hint_requested(nullptr), 0.0f) << "no hint picture: nothing shown, nothing charged";
}

// A 3 x 2 board at (100, 50) of 40 px pieces: a chain from (0, 0) to (2, 0) through a vertical
// piece at (1, 0), and a straight piece at (0, 1) under the chain's start.
class PipesBoardTest : public PipesTest {
protected:
    // The level is written before start(), which brings the board in. As this runs in the
    // constructor, a test that needs another value at attaching must put() it and then bring a
    // board in again.
    PipesBoardTest() {
        put("", "board_offset", "100; 50");
        put("/board", "dimensions", "3; 2");
        // The start opens only to the right and the end only to the left, so the chain hangs on
        // (1, 0): upright it parts them, and one quarter turn to (0, 1, 0, 1) joins them.
        cell(0, 0, "0; 1; 0; 0");
        cell(1, 0, "1; 0; 1; 0");
        cell(2, 0, "0; 0; 0; 1");
        // With no opening below the chain's start, this piece can be turned either way without
        // touching the solution. The tests use it for turns that must not solve the board.
        cell(0, 1, "0; 1; 0; 1");
        cell(1, 1, "0; 1; 0; 1");
        cell(2, 1, "0; 1; 1; 0");
        put("/target_chains", "count", "1");
        put("/target_chains/target_1", "start", "0; 0");
        put("/target_chains/target_1", "end", "2; 0");
        // "actions" lists the child nodes, and here each child's name is the same word, so the log
        // shows "wrong", "done" or "begin" according to the occasion.
        put("/wrong_submit_actions", "actions", "wrong");
        put("/wrong_submit_actions/wrong", "name", "wrong");
        put("/actions", "actions", "done");
        put("/actions/done", "name", "done");
        put("/on_start_actions", "actions", "begin");
        put("/on_start_actions/begin", "name", "begin");
        put("", "hint_image_id", "mini_games/board/hint");
        put("", "hint_image_offset", "300; 200");
        put("", "hint_time", "3");
        start();
        // Zero seconds, so that the pieces have their renderables before a test looks for them.
        game_->control()->update(0);
    }
    // This is the control, what stands on the screen; game_->board() is the model with the
    // connectors. The tests check one against the other.
    const wt::PipesMiniGameControl& board() const { return *game_->control(); }
};

TEST_F(PipesBoardTest, CellsStandOnTheOffsetGridAndPressesFindThem) {
    ASSERT_TRUE(board().cell_renderable(Cell(2, 1)));
    // Offset plus cell times size: 100 + 2 * 40 = 180 and 50 + 1 * 40 = 90.
    EXPECT_EQ(board().cell_renderable(Cell(2, 1))->position(), Point(180, 90));
    EXPECT_FALSE(board().cell_renderable(Cell(0, 0))) << "chain ends are not drawn";
    // The last pixel of cell (1, 0): 79 / 40 and 39 / 40 round down to 1 and 0. One pixel further
    // right or down is already another cell.
    press(179, 89);
    EXPECT_EQ(game_->board().at(1, 0), PipeNode(0, 1, 0, 1));
    // One pixel left of the board, one above it, on the chain's start, and far past the right edge
    // at 220. The third does hit a cell, but a chain's end must not turn.
    for (const Point& miss : {Point(99, 60), Point(110, 49), Point(110, 60), Point(400, 60)}) {
        press(miss.x, miss.y);
        EXPECT_EQ(game_->board().at(0, 0), PipeNode(0, 1, 0, 0)) << miss.x << ", " << miss.y;
        EXPECT_EQ(game_->board().at(2, 0), PipeNode(0, 0, 0, 1)) << miss.x << ", " << miss.y;
    }
    // No update comes between the new offset and the check, so the pieces have to move with the
    // property itself.
    put("", "board_offset", "0; 0");
    EXPECT_EQ(board().cell_renderable(Cell(2, 1))->position(), Point(80, 40)) << "moved at once";
}

TEST_F(PipesBoardTest, APressTurnsThePieceWithAQuarterTurnAnimation) {
    // Taken before the press and kept, because the turn is read from this same renderable further
    // down.
    const auto picture = board().cell_renderable(Cell(0, 1));
    press(110, 100);
    // The connectors change with the press, before the picture has moved: the board's state leads
    // and the animation follows.
    EXPECT_EQ(game_->board().at(0, 1), PipeNode(1, 0, 1, 0));
    EXPECT_TRUE(board().is_turning(Cell(0, 1)));
    game_->control()->update(0.05f);
    // A press on a turning piece is dropped. Had it counted, this straight piece would be back at
    // (0, 1, 0, 1).
    press(110, 100);
    EXPECT_EQ(game_->board().at(0, 1), PipeNode(1, 0, 1, 0)) << "still turning";
    game_->control()->update(0.05f);
    game_->control()->update(0.05f);
    // Three updates of 0.05 s make 0.15 s, by which the picture has made its full quarter, pi / 2.
    // After one more short update the cell is free for the next press.
    EXPECT_NEAR(picture->rotation(), 1.5707964f, 1e-4f);
    game_->control()->update(0.01f);
    EXPECT_FALSE(board().is_turning(Cell(0, 1)));
    // The first right press carries an Input whose position was not set, so it points at no cell.
    // The second carries the place of the same piece as before.
    game_->control()->on_event(quill::kestrel::ContextPressEvent(quill::kestrel::Input()));
    quill::kestrel::Input input;
    input.set_position(Point(110, 100));
    game_->control()->on_event(quill::kestrel::ContextPressEvent(input));
    EXPECT_EQ(game_->board().at(0, 1), PipeNode(0, 1, 0, 1)) << "a right press turns back";
}

TEST_F(PipesBoardTest, OneSubmitButtonShowsAsTheBoardIsSolvedOrNot) {
    EXPECT_FALSE(board().submit_button()->is_visible());
    EXPECT_TRUE(board().failed_button()->is_visible());
    // (150, 60) is cell (1, 0), as 50 / 40 rounds down to 1 and 10 / 40 to 0. This is the solving
    // move in the tests of this fixture, and the buttons swap with no update between.
    press(150, 60);
    EXPECT_TRUE(board().submit_button()->is_visible());
    EXPECT_FALSE(board().failed_button()->is_visible());
    // The change comes from the level and not from a press; the buttons must follow the board's
    // state from either side.
    cell(1, 0, "0; 0; 0; 0");
    EXPECT_FALSE(board().submit_button()->is_visible()) << "an edited cell parts the chain";
}

TEST_F(PipesBoardTest, AWrongSubmitRunsItsActionsEachTimeASolvedOneCompletesAsItFadesOutAndCloses) {
    run(2.1f);
    EXPECT_TRUE(board().is_visible()) << "faded in";
    EXPECT_EQ(action_names(), (std::vector<std::string>{"begin"}));
    // A wrong submit leaves nothing behind that would hold up the next one, so two of them run the
    // actions twice.
    game_->submit();
    game_->submit();
    EXPECT_FALSE(game_->is_complete());
    EXPECT_EQ(action_names(), (std::vector<std::string>{"begin", "wrong", "wrong"}));
    press(150, 60);
    game_->submit();
    // submit() itself marks the board complete. The next update begins the fade and sends the
    // completion actions.
    EXPECT_TRUE(game_->is_complete());
    world_.scene->update(0.01f);
    ASSERT_TRUE(game_->fade_out());
    EXPECT_FALSE(game_->control()->is_visible());
    EXPECT_EQ(action_names(), (std::vector<std::string>{"begin", "wrong", "wrong", "done"}))
        << "its completion as the fade begins";
    // For the scene the board is closed from here on, although its control lives until the fade
    // ends.
    EXPECT_TRUE(game_->is_closed_solved());
    EXPECT_FALSE(wt::find_open_close_up(*world_.scene));
    // Saved in its fade, it reads back closed: its completion has run.
    EXPECT_TRUE(scene_test::record_round_trip(*game_)->is_closed_solved());
    // 1.9 s stop short of the fade's end and another 0.2 s pass it. The control then goes, while
    // the object stays in the scene as the mark of a solved board.
    run(1.9f);
    EXPECT_TRUE(game_->control()) << "still fading";
    run(0.2f);
    EXPECT_FALSE(game_->control());
    EXPECT_TRUE(in_scene()) << "kept, so that it is not opened afresh";
    run(0.5f);
    EXPECT_EQ(action_names(), (std::vector<std::string>{"begin", "wrong", "wrong", "done"})) << "done once";
}

TEST_F(PipesBoardTest, ASolvedBoardDoesNotOpenAgainNorAfterLoading) {
    // Null where the scene has another handler or none; the lock checks are then left out and the
    // rest still runs.
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    press(150, 60);
    game_->submit();
    run(2.5f);
    // start() overwrites game_, so the solved board is held here for the checks and for taking it
    // out later.
    const auto solved = game_;
    ASSERT_TRUE(solved->is_closed_solved());
    const std::int32_t locks = handler ? handler->input_lock_count() : 0;
    // Emptied so that the checks below see just what happens after the first board has closed.
    world_.log->actions.clear();
    world_.log->added.clear();

    // The valve's next click: a board of the same name, which goes without a sight of it.
    start();
    run(0.5f);
    EXPECT_FALSE(game_->control());
    EXPECT_FALSE(in_scene());
    EXPECT_TRUE(world_.log->added.empty()) << "no fade-in";
    EXPECT_TRUE(world_.log->actions.empty()) << "neither its start nor its completion again";
    if (handler) {
        EXPECT_EQ(handler->input_lock_count(), locks);
    }

    // Saved and read back, the solved board stays closed and still keeps the next one away.
    const auto back = scene_test::record_round_trip(*solved);
    EXPECT_TRUE(back->is_closed_solved());
    // The loaded board takes the solved one's place, so from here it alone can keep the next board
    // away.
    world_.scene->remove_object(solved.get());
    world_.scene->add_object(back);
    run(0.5f);
    EXPECT_FALSE(back->control());
    EXPECT_TRUE(world_.log->actions.empty()) << "a loaded solved board runs nothing again";
    start();
    run(0.5f);
    EXPECT_FALSE(in_scene());
    // The turned piece came back with the record, not just the flag that says complete.
    EXPECT_TRUE(back->board().is_solved());
}

TEST_F(PipesBoardTest, AHintShowsItsPictureForOnePlusHintTimePlusOneSeconds) {
    auto hint = boost::make_shared<wt::HintGameObject>();
    // The hint object is in the game first, then the board is taken out and put back, so that it
    // attaches with the hint object present.
    world_.game->add_object(hint);
    world_.scene->remove_object(game_.get());
    world_.scene->add_object(game_);
    world_.scene->update(0.01f);
    const float price = game_->hint_requested(nullptr);
    EXPECT_FLOAT_EQ(price, hint->direct_hint_price());
    EXPECT_GT(price, 0.0f);
    // The hint is drawn on layer 2. The lambda returns a reference to the live list, so each call
    // sees it as it is at that moment.
    const auto hint_layer = [this]() -> const auto& { return game_->control()->layers().layer(2).renderables; };
    game_->control()->update(0.5f);
    ASSERT_EQ(hint_layer().size(), 1u);
    const auto* shown = dynamic_cast<const quill::kestrel_game::ImageRenderable*>(hint_layer()[0].get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->position(), Point(300, 200));
    // 0.5 + 8 * 0.5 = 4.5 s, still within 1 + 3 + 1 = 5. The next 0.6 s reach 5.1, past the end,
    // and one more update follows before the layer is checked.
    for (int step = 0; step < 8; ++step) game_->control()->update(0.5f);
    EXPECT_EQ(hint_layer().size(), 1u) << "4.5 s of 5";
    game_->control()->update(0.6f);
    game_->control()->update(0.1f);
    EXPECT_TRUE(hint_layer().empty());
    // The board leaves the scene before the hint object it attached with leaves the game.
    world_.scene->remove_object(game_.get());
    world_.game->remove_object(hint.get());
}

TEST_F(PipesBoardTest, ASavedBoardKeepsItsTurnsWithoutFadeOrStartActions) {
    run(0.1f);
    press(150, 60);
    // Saved with the turn just begun: the record holds the turned connectors and no animation.
    const auto back = scene_test::record_round_trip(*game_);
    EXPECT_TRUE(back->is_restored());
    world_.scene->remove_object(game_.get());
    world_.log->added.clear();
    world_.log->actions.clear();
    // The level now asks for a single cell. A restored board that took its size from the level
    // would fail the width check below.
    put("/board", "dimensions", "1; 1");
    game_ = back;
    world_.scene->add_object(game_);
    world_.scene->update(0.01f);
    run(0.1f);
    ASSERT_TRUE(game_->control());
    EXPECT_TRUE(game_->control()->is_visible());
    EXPECT_TRUE(world_.log->added.empty()) << "no fade";
    EXPECT_TRUE(world_.log->actions.empty()) << "no start actions";
    EXPECT_EQ(game_->board().width(), 3u) << "the saved board, not the level";
    EXPECT_EQ(game_->board().at(1, 0), PipeNode(0, 1, 0, 1));
    EXPECT_TRUE(game_->board().is_solved());
}

TEST_F(PipesBoardTest, AttachingAgainKeepsTheTurnedPieces) {
    press(150, 60);
    // The same object, with no record between: attaching again must not read the cells afresh from
    // the level, where (1, 0) is still upright.
    world_.scene->remove_object(game_.get());
    world_.scene->add_object(game_);
    world_.scene->update(0.01f);
    ASSERT_TRUE(game_->control());
    EXPECT_EQ(game_->board().at(1, 0), PipeNode(0, 1, 0, 1));
}

TEST_F(PipesBoardTest, TheExitStripPutsTheBoardAwayUnsolvedAndTheNextBoardTakesItsTurnsOver) {
    put("", "exit_rect_pos", "0; 0");
    put("", "exit_rect_dim", "1024; 40");
    // The strip is read as the board comes into the scene.
    world_.scene->remove_object(game_.get());
    mini_game_test::ScreenLog screen(world_.session.action_dispatcher());
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    // Counted while no board is in the scene, so the count must be back at this value after the
    // exit.
    const std::int32_t locks = handler ? handler->input_lock_count() : 0;
    start();
    run(2.1f);
    // Turns (0, 1), which is off the chain: the board stays unsolved and yet has a turn to hand
    // on.
    press(110, 100);
    // The strip covers y from 0 to 40. The move to 20 enters it, 30 stays inside and sends
    // nothing, 60 leaves it: two cursor changes for three moves.
    game_->control()->on_event(cursor_.move(500, 20));
    game_->control()->on_event(cursor_.move(500, 30));
    game_->control()->on_event(cursor_.move(500, 60));
    EXPECT_EQ(screen.cursors, (std::vector<std::string>{"leave_mini_game", "normal"})) << "once each way";

    const auto first = game_;
    press(500, 10);
    EXPECT_TRUE(first->is_put_away());
    ASSERT_TRUE(first->fade_out());
    run(2.2f);
    EXPECT_FALSE(first->control()) << "faded out and gone from the screen";
    EXPECT_TRUE(in_scene()) << "kept, with its turns, for the next board";
    if (handler) {
        EXPECT_EQ(handler->input_lock_count(), locks);
    }
    // Two boards have come into the scene by now, the fixture's and this one, yet the log holds a
    // single "begin".
    EXPECT_EQ(action_names(), (std::vector<std::string>{"begin"})) << "not solved: no completion actions";

    // Saved while put away, it comes back as a board saved open does, with its turns.
    const auto saved = scene_test::record_round_trip(*first);
    EXPECT_FALSE(saved->is_put_away());
    EXPECT_FALSE(saved->is_complete());
    EXPECT_EQ(saved->board().at(0, 1), PipeNode(1, 0, 1, 0));

    // Opened while the first board is still in the scene, since that is where the turns are taken
    // from.
    start();
    EXPECT_TRUE(game_->fade_in()) << "it opens as a fresh one does";
    EXPECT_EQ(game_->board().at(0, 1), PipeNode(1, 0, 1, 0)) << "the turned piece stays turned";
    EXPECT_EQ(game_->board().at(1, 0), PipeNode(1, 0, 1, 0)) << "the others as the level laid them";
    run(2.1f);
    EXPECT_FALSE(static_cast<const quill::kestrel_game::logic::BaseScene&>(*world_.scene).find_object(first.get()))
        << "the old board goes once taken over";
    EXPECT_EQ(action_names(), (std::vector<std::string>{"begin"})) << "its start ran once";
    press(150, 60);
    game_->submit();
    EXPECT_TRUE(game_->is_complete());
    // On the strip once more, but after completion: a complete board is no longer put away by it.
    press(500, 10);
    EXPECT_FALSE(game_->is_put_away()) << "a solved board ends as it fades";
}

// Open, the board is the scene's close-up: the caption stands over its strip, Escape's closing
// puts it away as the strip does, and the task line may name the task its solving completes.
TEST_F(PipesBoardTest, TheOpenBoardIsTheScenesCloseUpWithItsStripCaptioned) {
    put("", "exit_rect_pos", "0; 16");
    put("", "exit_rect_dim", "1024; 30");
    // Replaces the fixture's list, so "done" has to be named again. For set_task_complete the name
    // property is the task, which is what tasks_completed_by() returns.
    put("/actions", "actions", "done; set_task_complete");
    put("/actions/set_task_complete", "name", "board_task");
    world_.scene->remove_object(game_.get());
    start();
    wt::CloseUpStripControl strip(world_.game.get());
    run(0.1f);
    ASSERT_EQ(wt::find_open_close_up(*world_.scene), game_.get());
    EXPECT_EQ(wt::tasks_completed_by(game_->close_up_completion_actions()), std::vector<std::string>{"board_task"});
    // The strip takes its state from the open close-up when it is updated, so an update of zero
    // seconds stands before each look at its visibility.
    strip.on_update(0);
    EXPECT_TRUE(strip.is_visible());
    EXPECT_EQ(strip.position(), Point(0, 16));
    EXPECT_EQ(strip.dimensions(), quill::math::Dimensions2<int>(1024, 30));
    EXPECT_FALSE(strip.hit_test(Point(10, 10))) << "the press goes on to the board";

    game_->close_close_up();
    EXPECT_TRUE(game_->is_put_away());
    EXPECT_FALSE(wt::find_open_close_up(*world_.scene));
    strip.on_update(0);
    EXPECT_FALSE(strip.is_visible());
}

TEST_F(PipesTest, PressesBeforeAnyPictureTurnNothing) {
    put("/board", "dimensions", "1; 1");
    // The value 2 has no entry in the picture table, whose pieces are made of 0 and 1. With no
    // picture the cells measure 0 x 0, and a press cannot be divided into a column and a row.
    cell(0, 0, "2; 0; 2; 0");
    start();
    EXPECT_EQ(game_->control()->cell_size(), quill::math::Dimensions2<int>(0, 0));
    press(5, 5);
    EXPECT_EQ(game_->board().at(0, 0), PipeNode(2, 0, 2, 0));
}

TEST_F(PipesTest, ABoardWithoutChainsCompletesAtTheFirstSubmit) {
    start();
    // Solved means that no chain is left open, which holds for a board that has none.
    EXPECT_TRUE(game_->control()->submit_button()->is_visible());
    game_->submit();
    EXPECT_TRUE(game_->is_complete());
}

TEST_F(PipesTest, WhileAttachedTheSceneInputIsLocked) {
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    if (!handler) GTEST_SKIP() << "the scene has no input handler here";
    const std::int32_t before = handler->input_lock_count();
    start();
    // Attaching takes one lock and detaching gives it back, even for a board neither solved nor
    // put away. A lock kept would leave the scene without input.
    EXPECT_EQ(handler->input_lock_count(), before + 1);
    world_.scene->remove_object(game_.get());
    EXPECT_EQ(handler->input_lock_count(), before);
}

}  // namespace pipes_game_test

namespace pipes_game_test {

// A saved game holds the board itself: one beyond the game's limits (a damaged or foreign save) is
// cut to them as the level's is, so the connection search stays within 400 cells.
TEST(PipesRecord, ARestoredBoardIsCutToTwentyByTwentyCellsAndFiveChains) {
    pipes::PipesBoard big;
    big.resize(25, 30);
    // Seven chains from the top row down to row 29. Cut to 20 rows, the board no longer holds
    // their ends.
    for (std::uint32_t n = 0; n < 7; ++n) big.add_chain(pipes::TargetChain{0, Cell(n, 0), Cell(n, 29)});
    std::stringbuf record;
    {
        quill::io::OStream out(&record);
        // Written by hand in the order load() reads: version, name, board, complete flag.
        out.write_int(std::int32_t{0});
        out.write_std_string("board");
        big.save(out);
        out.write_bool(false);
    }
    wt::PipesMiniGameSceneObject restored;
    quill::io::IStream in(&record);
    restored.load(in);
    // Too large a board is no read error: the stream stays good and the excess is dropped.
    EXPECT_TRUE(in.good());
    EXPECT_EQ(restored.board().width(), 20u);
    EXPECT_EQ(restored.board().height(), 20u);
    EXPECT_EQ(restored.board().chain_count(), 5u);
    EXPECT_FALSE(restored.board().is_solved()) << "a chain whose end was cut off is never joined";
}

// The record of a board: version 0, the name, the board and the complete flag.
std::string pipes_record(std::int32_t version, const pipes::PipesBoard& board, bool complete, int put_away_byte) {
    std::stringbuf record;
    {
        quill::io::OStream out(&record);
        out.write_int(version);
        out.write_std_string("board");
        board.save(out);
        out.write_bool(complete);
        // -1 leaves the byte out, as in version 0. Otherwise it is written whatever the version,
        // so a record of an unknown version can be as long as one of version 1.
        if (put_away_byte >= 0) out.write_bool(put_away_byte != 0);
    }
    return record.str();
}

// A board is written in version 0: complete once solved, and never whether it is put away.
TEST(PipesRecord, ABoardIsWrittenInVersionZeroWithItsCompleteFlagOnly) {
    pipes::PipesBoard board;
    board.resize(2, 1);
    // A version 1 record, complete and put away, so the object has both marks set when it is saved
    // again.
    std::stringbuf record(pipes_record(1, board, true, 1));
    quill::io::IStream in(&record);
    wt::PipesMiniGameSceneObject solved;
    solved.load(in);
    ASSERT_TRUE(solved.is_closed_solved());
    std::stringbuf written;
    {
        quill::io::OStream out(&written);
        solved.save(out);
    }
    // Whole records are compared byte for byte: an extra field or another order would fail here.
    EXPECT_EQ(written.str(), pipes_record(0, board, true, -1));
}

// Version 0 is what the game writes, version 1 what earlier builds wrote, with a byte for a board
// put away; any other is damage, even where its bytes would read as version 1's. A complete
// board of version 0 has run its completion and reads back closed; one of version 1 is closed
// where its byte says so, and otherwise finishes again.
TEST(PipesRecord, OnlyTheVersionsWrittenReadAndAnyOtherFailsTheStream) {
    pipes::PipesBoard board;
    board.resize(2, 1);
    // The last three flags are what loading must give. In the rows that read, closed is set just
    // where complete and put_away both are: {1, true, 0} and {1, false, 1} each have one of them
    // and stay open to finish.
    const struct Case {
        std::int32_t version;
        bool complete;
        int put_away_byte;  // -1: none
        bool reads;
        bool put_away;
        bool closed;
    } cases[] = {
        {0, false, -1, true, false, false},
        {0, true, -1, true, true, true},
        {1, false, 1, true, true, false},
        {1, true, 0, true, false, false},
        {1, true, 1, true, true, true},
        {2, false, 1, false, false, false},
        {INT32_MAX, false, 1, false, false, false},
        {-1, false, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", complete " << c.complete);
        std::stringbuf record(pipes_record(c.version, board, c.complete, c.put_away_byte));
        wt::PipesMiniGameSceneObject restored;
        quill::io::IStream in(&record);
        restored.load(in);
        EXPECT_EQ(static_cast<bool>(in), c.reads);
        // Nothing is asked of an object whose record failed.
        if (!c.reads) continue;
        EXPECT_EQ(restored.board().width(), 2u);
        EXPECT_EQ(restored.is_put_away(), c.put_away);
        EXPECT_EQ(restored.is_closed_solved(), c.closed);
        // For version 1 this shows that the extra byte was consumed. Left behind, it would be
        // taken for the start of whatever follows in the stream.
        EXPECT_EQ(record.in_avail(), 0) << "read to its end";
    }
}

}  // namespace pipes_game_test

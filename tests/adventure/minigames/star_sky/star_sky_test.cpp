// The star sky: constellations and their record, the stars read from the star folder, the dotted
// lines, the control's clicks, completion and hints, and the object's life in the scene.
#include "adventure/minigames/star_sky/star_sky_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/minigames/mini_game_fixtures.h"
#include "adventure/minigames/star_sky/star_sky_mini_game_control.h"
#include "adventure/minigames/star_sky/star_sky_renderables.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/hint_renderables.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/render/image_renderable.h"
#include "kestrel/data_folder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/io/stream.h"

namespace star_sky_test {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;
using Point = quill::math::Point2<int>;
using Constellation = wt::StarSkyMiniGameSceneObject::Constellation;

// Path of the sky's properties. Its last element matches the name "sky" given to create_mini_game
// in start().
const std::string k_sky = "root/scenes/hall/mini_games/sky";

// The node is either empty, for the sky itself, or a path below it that begins with a slash, as in
// "/stars/b".
void put(const std::string& node, const std::string& key, const std::string& value) {
    SceneWorld::put_property(k_sky + node, key, value);
}

// The fallback text keeps a property that was never written apart from one that is there but
// empty.
std::string stored(const std::string& node, const std::string& key) {
    quill::kestrel::KestrelPropertyHolder holder(k_sky + node, "hall");
    return holder.get_string(key, "(missing)");
}

TEST(StarSkyConstellation, JoinsOnlyNeighboursOnceAndCompletesEveryPair) {
    Constellation bear("bear");
    for (const char* star : {"a", "b", "c"}) bear.add_star(star);
    // The chain a, b, c has the pairs a-b and b-c only. Joining a to c is refused and must leave
    // no trace, which the next check confirms. connect() returns true just for a join that is new,
    // whichever of the two stars is named first.
    EXPECT_FALSE(bear.connect("a", "c"));
    EXPECT_FALSE(bear.are_connected("a", "c"));
    EXPECT_TRUE(bear.connect("b", "a"));
    EXPECT_TRUE(bear.are_connected("a", "b")) << "both ways";
    EXPECT_FALSE(bear.connect("a", "b")) << "already joined";
    EXPECT_FALSE(bear.is_complete());
    EXPECT_TRUE(bear.connect("c", "b"));
    EXPECT_TRUE(bear.is_complete());

    // With no stars or a single one there is no pair left to join, so such a constellation is
    // complete from the start. The scene test of the ending relies on this to get the lyra out of
    // the way.
    EXPECT_TRUE(Constellation("none").is_complete());
    Constellation lone("lone");
    lone.add_star("a");
    EXPECT_TRUE(lone.is_complete());
    Constellation loop("loop");
    // The chain a, b, a yields the pairs a-b and b-a. A join counts both ways, so one call settles
    // both.
    for (const char* star : {"a", "b", "a"}) loop.add_star(star);
    loop.connect("a", "b");
    EXPECT_TRUE(loop.is_complete()) << "a repeated pair needs one join";
}

// Mirrors how the record stores a string: a 32-bit length, then the characters with no terminator.
// "bear" becomes 8 bytes. The length is copied in the machine's own byte order.
std::string string_bytes(const std::string& text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    return std::string(reinterpret_cast<const char*>(&size), 4) + text;
}
std::string int_bytes(std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

TEST(StarSkyRecord, WritesTheConstellationsJoinsByNameAndReadsThemBack) {
    wt::StarSkyMiniGameSceneObject sky("sky");
    std::stringbuf buffer;
    {
        // Built by reading a record: the level is not at hand here.
        quill::io::OStream out(&buffer);
        // The fields have to come in the order in which load() reads them: version, name, number
        // of constellations, the constellations themselves, and last the byte that says whether
        // the sky is complete.
        out.write_int(std::int32_t{0});
        out.write_std_string("sky");
        out.write_int(std::int32_t{1});
        Constellation bear("bear");
        bear.add_star("a");
        bear.add_star("b");
        bear.connect("a", "b");
        bear.save(out);
        out.write_bool(false);
    }
    quill::io::IStream in(&buffer);
    sky.load(in);
    ASSERT_TRUE(in.good());
    ASSERT_EQ(sky.constellation_count(), 1u);
    // The record's last byte says that the sky is not complete, yet this constellation is: its
    // state follows from its joins and does not depend on that byte.
    EXPECT_TRUE(sky.constellation(0).is_complete());
    EXPECT_TRUE(sky.is_restored());

    std::stringbuf again;
    {
        quill::io::OStream out(&again);
        sky.save(out);
    }
    // Each join is stored from both ends. After the two star names comes the number of stars with
    // joins, 2, then a with 1 partner, b, and b with 1 partner, a. The final zero is built with a
    // count because a plain "\0" literal would be taken as an empty string and add nothing.
    const std::string expected = int_bytes(0) + string_bytes("sky") + int_bytes(1) + int_bytes(0) +
                                 string_bytes("bear") + int_bytes(2) + string_bytes("a") + string_bytes("b") +
                                 int_bytes(2) + string_bytes("a") + int_bytes(1) + string_bytes("b") +
                                 string_bytes("b") + int_bytes(1) + string_bytes("a") + std::string(1, '\0');
    EXPECT_EQ(again.str(), expected) << "version 0, the complete byte last";
}

// Version 1 is what earlier builds wrote, with a byte for a sky put away after the complete one;
// any other version, of either the sky's record or a constellation's, is damage, even where its
// bytes would read. A complete sky has run its completion and reads back closed, solved; in
// version 1 a sky put away and complete was one whose joins a later sky had taken, which goes.
TEST(StarSkyRecord, OnlyTheVersionsWrittenReadAndAnyOtherFailsTheStream) {
    // The constellation's own version is left out here and put in front by whoever uses the text:
    // the sky below adds 0, the last case adds 1 to get a record that must fail.
    const std::string bear = string_bytes("bear") + int_bytes(1) + string_bytes("a") + int_bytes(0);
    const std::string sky = string_bytes("sky") + int_bytes(1) + int_bytes(0) + bear;
    // One row holds a whole record and the state expected after reading it. The bytes added behind
    // the sky are its trailer: version 0 has just the complete byte, version 1 has the complete
    // byte and then the put-away byte. So '\0' + '\1' means put away but not complete.
    const struct Case {
        const char* why;
        std::string record;
        bool reads;
        bool put_away;
        bool solved;
        bool finished;
    } cases[] = {
        {"version 0", int_bytes(0) + sky + '\0', true, false, false, false},
        {"version 0 complete", int_bytes(0) + sky + '\1', true, true, true, false},
        {"version 1 put away", int_bytes(1) + sky + '\0' + '\1', true, true, false, false},
        {"version 1 complete", int_bytes(1) + sky + '\1' + '\0', true, true, true, false},
        {"version 1 taken over", int_bytes(1) + sky + '\1' + '\1', true, true, false, true},
        {"version 2", int_bytes(2) + sky + '\0' + '\1', false, false, false, false},
        {"the largest version", int_bytes(INT32_MAX) + string_bytes("sky") + int_bytes(0) + '\0' + '\0', false, false,
         false, false},
        {"version -1", int_bytes(-1) + string_bytes("sky") + int_bytes(0) + '\0', false, false, false, false},
        {"a constellation of version 1", int_bytes(0) + string_bytes("sky") + int_bytes(1) + int_bytes(1) + bear + '\0',
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::stringbuf buffer(c.record);
        quill::io::IStream in(&buffer);
        wt::StarSkyMiniGameSceneObject read;
        read.load(in);
        EXPECT_EQ(static_cast<bool>(in), c.reads);
        // Once the stream has failed nothing is promised about the half-read object, so only the
        // failure itself is checked for those rows.
        if (!c.reads) continue;
        EXPECT_EQ(read.name(), "sky");
        EXPECT_EQ(read.constellation_count(), 1u);
        EXPECT_EQ(read.is_put_away(), c.put_away);
        EXPECT_EQ(read.is_solved(), c.solved);
        EXPECT_EQ(read.is_finished(), c.finished);
        // Leftover bytes would show that a version's trailer was read too short, for example if
        // the second byte of version 1 were skipped, and whatever follows in a save would then be
        // read out of step.
        EXPECT_EQ(buffer.in_avail(), 0) << "read to its end";
    }
}

TEST(StarSkyFolder, OnlyRelativeFoldersWithoutUpwardStepsAreTaken) {
    struct Case {
        const char* folder;
        bool safe;
    };
    // Only a path element that is exactly two dots steps upwards, which is why "a..b" is taken.
    // Backslashes, a leading slash and a drive letter are turned down even where the rest of the
    // path looks ordinary.
    for (const Case& c :
         {Case{"stars", true}, Case{"mini_games/sky/stars", true}, Case{"a..b", true}, Case{"..", false},
          Case{"stars/../../x", false}, Case{"/etc", false}, Case{"c:/windows", false}, Case{"stars\\..\\..", false}})
        EXPECT_EQ(wt::is_safe_star_folder(c.folder), c.safe) << c.folder;
}

// The scene "hall" with a star folder "stars" on disk (for its listing and layout) and among the
// scene's resources (for the pictures): a, b and c of the bear, d and e of the lyra, each star
// 20 x 20 in a row; a 1 px white dot and a 20 px highlight.
class StarSkyTest : public ::testing::Test {
protected:
    // The bear's stars are listed as b, a, c and the lyra's as e, d, so a test that finds them in
    // name order knows that they were sorted and not just read in sequence. Star d has no
    // dimensions on purpose, to reach the default size.
    static constexpr const char* kLayout =
        "<root>"
        "<b position=\"200; 100\" dimensions=\"20; 20\" type_name=\"bear\"/>"
        "<a position=\"100; 100\" dimensions=\"20; 20\" type_name=\"bear\"/>"
        "<c position=\"300; 100\" dimensions=\"20; 20\" type_name=\"bear\"/>"
        "<e position=\"200; 300\" dimensions=\"20; 20\" type_name=\"lyra\"/>"
        "<d position=\"100; 300\" type_name=\"lyra\"/>"
        "</root>";

    explicit StarSkyTest(bool load = true)
        : world_({"stars/a.png", "stars/b.png", "stars/c.png", "stars/d.png", "stars/e.png", "dot.png", "active.png",
                  "thumbs/bear.png", "thumbs/bear_complete.png"},
                 {}, load,
                 {{"dot", scene_test::scene_test_image(1, 1, 0xFFFFFFFFu)},
                  {"active", scene_test::scene_test_image(20, 20, 0xFFFFFF00u)}}) {
        // The files on disk are empty because only their names are needed for the listing. The
        // pictures themselves come from the resources passed to the world above.
        for (const char* star : {"a", "b", "c", "d", "e"})
            data_.write(std::string("data/objects/hall/stars/") + star + ".png", "");
        data_.write("data/objects/hall/stars/layer_positions.xml", kLayout);
        put("/stars", "folder", "stars");
        put("", "connection_dot_image", "dot");
        put("", "active_star_image", "active");
        put("", "connected_line_color", "0; 255; 0");
        put("", "not_connected_line_color", "255; 0; 0");
        put("/constellations/bear/thumb", "image_id", "thumbs/bear");
        put("/on_complete", "actions", "done");
        put("/on_complete/done", "name", "done");
        // A fixed seed makes whatever is drawn from the platform's generator the same in every
        // run.
        platform::srand(3);
    }

    boost::shared_ptr<wt::StarSkyMiniGameSceneObject> start() {
        // This replaces sky_, so a test that still needs the previous sky must copy the pointer
        // before it calls start() again. The sky is added as a plain scene object, which attaches
        // it at once.
        sky_ = boost::dynamic_pointer_cast<wt::StarSkyMiniGameSceneObject>(wt::create_mini_game("star_sky", "sky"));
        world_.scene->add_object(sky_);
        return sky_;
    }
    // The screen's renderables and the scene, each by the same time.
    void run(float seconds, float step = 0.05f) {
        // The small margin absorbs the rounding that adds up in the float sum. run(0.1f) makes two
        // steps of 0.05; without the margin a sum just short of 0.1 could add a third.
        for (float done = 0; done < seconds - 1e-4f; done += step) {
            // The renderables go first, so a fade that ends in this step is already over when the
            // scene updates and the sky looks at it.
            for (const auto& add : world_.log->added) add.renderable->update(step);
            world_.scene->update(step);
        }
    }
    wt::StarSkyMiniGameControl& control() { return *sky_->control(); }
    // find_star() gives null for an unknown name and the result is used unchecked, so only stars
    // that exist may be passed, here and to click_star().
    Point centre(const std::string& star) { return sky_->find_star(star)->centre(); }
    void click_star(const std::string& star) { control().click(centre(star)); }
    bool in_scene() const {
        return static_cast<const quill::kestrel_game::logic::BaseScene&>(*world_.scene).find_object(sky_.get()) !=
               nullptr;
    }
    std::vector<std::string> action_names() const {
        std::vector<std::string> names;
        for (const auto& action : world_.log->actions) names.push_back(action.name());
        return names;
    }

    // The order of these members matters. The folder on disk is there before the world is built
    // and goes only after it, and the sky pointer is let go first of the three.
    kestrel_test::DataFolder data_;
    SceneWorld world_;
    boost::shared_ptr<wt::StarSkyMiniGameSceneObject> sky_;
};

TEST_F(StarSkyTest, StarsComeFromTheFolderAndGroupsMakeConstellationsInNameOrder) {
    start();
    ASSERT_EQ(sky_->star_count(), 5u);
    ASSERT_EQ(sky_->constellation_count(), 2u);
    EXPECT_EQ(sky_->constellation(0).name(), "bear");
    EXPECT_EQ(sky_->constellation(0).stars(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sky_->constellation(1).name(), "lyra");
    // No chain was set for the bear, so the sky made one from the names of its stars and stored it
    // as a property, in the same "a; b; c" form that a designer would write.
    EXPECT_EQ(stored("/constellations/bear", "stars"), "a; b; c") << "the default is written for the designer";
    EXPECT_EQ(sky_->find_star("b")->position(), Point(200, 100));
    EXPECT_EQ(sky_->find_star("d")->dimensions(), (quill::math::Dimensions2<int>(50, 50))) << "no dimensions given";
    EXPECT_EQ(stored("/stars/a", "image_id"), "stars/a");
    EXPECT_FALSE(sky_->find_star("zz"));
}

TEST_F(StarSkyTest, ADesignerChainDecidesTheOrder) {
    // Star c stands at both ends, which closes the chain into a ring with the pairs c-a, a-b and
    // b-c. The repeated name must survive, or the last pair would be lost.
    put("/constellations/bear", "stars", "c; a; b; c");
    start();
    EXPECT_EQ(sky_->constellation(0).stars(), (std::vector<std::string>{"c", "a", "b", "c"}));
}

TEST_F(StarSkyTest, AFolderLeavingTheSceneGivesNoStars) {
    // There is a picture in the outside folder, so finding no stars means that the folder was
    // refused and not merely that it was empty.
    data_.write("data/objects/outside/a.png", "");
    put("/stars", "folder", "../outside");
    start();
    EXPECT_EQ(sky_->star_count(), 0u);
    EXPECT_EQ(sky_->constellation_count(), 0u);
}

TEST_F(StarSkyTest, AFreshAttachFadesTheSkyInLocksTheSceneAndTakesTheHintButton) {
    auto hint = boost::make_shared<wt::HintGameObject>();
    world_.game->add_object(hint);
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    // The count is taken before the sky is added, so the checks compare against whatever locks the
    // scene had already. If the scene has another kind of handler, the lock checks are skipped.
    const std::int32_t locks = handler ? handler->input_lock_count() : 0;
    start();
    ASSERT_TRUE(sky_->control());
    ASSERT_TRUE(sky_->fade_in());
    EXPECT_FALSE(control().is_visible());
    EXPECT_FLOAT_EQ(sky_->fade_in()->duration(), 2.0f);
    if (handler) {
        EXPECT_EQ(handler->input_lock_count(), locks + 1);
    }
    EXPECT_FLOAT_EQ(sky_->hint_price(), hint->direct_hint_price());
    run(2.1f);
    EXPECT_TRUE(control().is_visible());
    EXPECT_FALSE(sky_->fade_in());
    // The test still owns the sky, so leaving the scene must be what gives the lock back, not the
    // sky's destruction.
    world_.scene->remove_object(sky_.get());
    if (handler) {
        EXPECT_EQ(handler->input_lock_count(), locks);
    }
    world_.game->remove_object(hint.get());
}

TEST_F(StarSkyTest, AClickSelectsAndANeighbourClickJoins) {
    start();
    // The fade-in takes 2 seconds and is far from over here. The clicks still work because they
    // are made on the control directly and do not pass through the scene's input.
    run(0.1f);
    click_star("a");
    EXPECT_EQ(control().selected_star(), sky_->find_star("a"));
    ASSERT_EQ(control().highlights().count("a"), 1u);
    EXPECT_FLOAT_EQ(control().busy_time(), 0.5f);
    // Half of the 0.5 second fade, hence an alpha of about 0.5 below.
    control().update(0.25f);
    EXPECT_NEAR(control().highlights().at("a").image->alpha(), 0.5f, 0.01f) << "fades in over 0.5 s";
    EXPECT_EQ(control().layers().layer(6).renderables.size(), 1u);

    // The neighbour becomes the new selection along with the join, so a player can go through a
    // chain with one click a star.
    click_star("b");
    EXPECT_TRUE(sky_->constellation(0).are_connected("a", "b"));
    EXPECT_EQ(control().selected_star(), sky_->find_star("b"));
    // Open lines are kept by the index of their constellation; 0 is the bear. The line is red, the
    // colour for lines of an unfinished constellation, because b-c is still missing.
    ASSERT_EQ(control().open_lines().count(0), 1u);
    const auto line = control().open_lines().at(0).front();
    EXPECT_TRUE(line->is_growing());
    EXPECT_EQ(line->colour().PackedARGB(), 0xFFFF0000u);

    click_star("d");
    EXPECT_FALSE(sky_->constellation(1).are_connected("b", "d")) << "no neighbour: the selection only moves";
    EXPECT_EQ(control().selected_star(), sky_->find_star("d"));
}

TEST_F(StarSkyTest, ClicksHitTheNearestStarWithinTenPixelsOrNone) {
    // Shrinking b to 4 x 4 separates the two ways to hit a star: inside its box, or near its
    // centre. The point (210, 102) is outside the box but within ten pixels of the centre, and
    // (213, 102) is neither.
    put("/stars/b", "dimensions", "4; 4");  // centre (202, 102)
    start();
    run(0.1f);
    EXPECT_EQ(control().find_star_at(Point(118, 110)), sky_->find_star("a")) << "inside";
    EXPECT_EQ(control().find_star_at(Point(210, 102)), sky_->find_star("b")) << "8 px right of the centre";
    EXPECT_FALSE(control().find_star_at(Point(213, 102))) << "11 px";
    click_star("a");
    control().click(Point(213, 102));
    EXPECT_FALSE(control().selected_star()) << "a miss clears the selection";
    // Now a covers (100, 100) to (120, 120) and b covers (105, 105) to (125, 125), and (112, 112)
    // lies in both. It is nearer to a's centre at (110, 110) than to b's at (115, 115), yet b
    // wins: inside the boxes the order of the stars counts and not the distance.
    put("/stars/b", "position", "105; 105");
    put("/stars/b", "dimensions", "20; 20");
    EXPECT_EQ(control().find_star_at(Point(112, 112)), sky_->find_star("b")) << "the later star of the overlap";
}

TEST_F(StarSkyTest, CompletingAConstellationFadesItsLinesAndSwapsItsThumb) {
    start();
    run(0.1f);
    click_star("a");
    click_star("b");
    click_star("c");
    ASSERT_TRUE(sky_->constellation(0).is_complete());
    // The lines are copied because the next update drops the bear's entry from open_lines(). The
    // copy keeps them alive so that their colours can still be checked.
    const auto lines = control().open_lines().at(0);
    control().update(0.01f);
    EXPECT_EQ(control().open_lines().count(0), 0u);
    for (const auto& line : lines) EXPECT_EQ(line->target_colour().PackedARGB(), 0xFF00FF00u);
    // The control reports itself busy for about a second after a completion, and 0.01 of it has
    // already passed. The sky waits for this time before it ends.
    EXPECT_GE(control().busy_time(), 0.99f);
    EXPECT_EQ(control().thumbs().at("bear").thumb->resource_id(), "thumbs/bear_complete");
}

TEST_F(StarSkyTest, TheEndWaitsForTheControlRunsItsActionsOnceAndClosesForGood) {
    // With a single star the lyra has no pair to join and is complete from the start, so finishing
    // the bear alone solves the sky.
    put("/constellations/lyra", "stars", "d");
    start();
    run(2.1f);
    click_star("a");
    click_star("b");
    click_star("c");
    // Only half of the roughly one second of animation is over. The further 0.6 below takes it
    // past the end, and only then do the actions run and the closing fade begin.
    run(0.5f);
    EXPECT_TRUE(action_names().empty()) << "the completion animations still run";
    EXPECT_FALSE(sky_->fade_out());
    run(0.6f);
    EXPECT_EQ(action_names(), (std::vector<std::string>{"done"}));
    ASSERT_TRUE(sky_->fade_out());
    EXPECT_TRUE(sky_->is_solved_and_closed());
    EXPECT_FALSE(wt::find_open_close_up(*world_.scene));
    // Taken while the closing fade still runs, for the last part of this test. The fade lasts 2
    // seconds: after 1.9 the control is still there, and after 2.2 it is gone.
    const auto saved = scene_test::record_round_trip(*sky_);
    run(1.9f);
    EXPECT_TRUE(sky_->control()) << "still fading";
    run(0.3f);
    EXPECT_FALSE(sky_->control());
    EXPECT_TRUE(in_scene()) << "kept, so that the telescope opens no fresh sky";
    EXPECT_EQ(action_names(), (std::vector<std::string>{"done"}));

    // A later sky of its name goes unseen.
    world_.log->actions.clear();
    world_.log->added.clear();
    // start() overwrites sky_, so the solved one is kept here. It is still in the scene under the
    // same name, and that is what makes the new sky withdraw.
    const auto solved = sky_;
    start();
    run(0.5f);
    EXPECT_FALSE(in_scene());
    EXPECT_FALSE(sky_->control());
    EXPECT_TRUE(world_.log->added.empty()) << "no fade-in";

    // Saved in its closing fade, it reads back closed and solved, and runs nothing again.
    world_.scene->remove_object(solved.get());
    // The solved sky has just been removed, so the loaded one is alone under its name. What it
    // does now follows from its record and not from meeting another sky.
    sky_ = saved;
    world_.scene->add_object(sky_);
    run(0.5f);
    EXPECT_TRUE(in_scene());
    EXPECT_TRUE(sky_->is_solved());
    EXPECT_FALSE(sky_->control());
    EXPECT_TRUE(world_.log->actions.empty());
}

TEST_F(StarSkyTest, HintsPickIncompleteConstellationsOnly) {
    auto hint = boost::make_shared<wt::HintGameObject>();
    world_.game->add_object(hint);
    start();
    run(0.1f);
    click_star("a");
    click_star("b");
    click_star("c");
    // Asked several times, because one request could pick the right constellation by chance. The
    // bear has two pairs and the lyra one, so a hint with two lines would give away that the
    // finished bear was chosen.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sky_->hint_requested(nullptr), hint->direct_hint_price());
        ASSERT_FALSE(control().hints().empty());
        const auto& shown = *control().hints().rbegin();
        EXPECT_EQ(shown.second.size(), 1u) << "the lyra's one pair";
    }
    click_star("d");
    click_star("e");
    // With both constellations complete there is nothing left to show, so the price is zero and
    // the player does not pay for an empty hint.
    EXPECT_FLOAT_EQ(sky_->hint_requested(nullptr), 0.0f);
    world_.scene->remove_object(sky_.get());
    world_.game->remove_object(hint.get());
}

TEST_F(StarSkyTest, AHintCentresOnTheStarsItsChainHas) {
    // The missing star takes no part in the centre. The boxes of d and e together span x from 100
    // to 220 and y from 300 to 350, and the middle of that is (160, 325). The chain still has the
    // two pairs d-zz and zz-e, which is why the hint counts two lines.
    put("/constellations/lyra", "stars", "d; zz; e");
    start();
    run(0.1f);
    // d spans (100, 300) to (150, 350), e (200, 300) to (220, 320); zz names no star.
    EXPECT_EQ(wt::constellation_centre(*sky_, sky_->constellation(1)), Point(160, 325));
    Constellation nowhere("nowhere");
    nowhere.add_star("zz");
    EXPECT_EQ(wt::constellation_centre(*sky_, nowhere), Point(0, 0)) << "no box from the extreme integers";
    control().show_hint(sky_->constellation(1));
    ASSERT_EQ(control().hints().size(), 1u);
    EXPECT_EQ(control().hints().begin()->first->position(), Point(160, 325));
    EXPECT_EQ(control().hints().begin()->second.size(), 2u) << "a line to a missing star draws nothing but counts";
}

TEST_F(StarSkyTest, ARestoredSkyKeepsItsJoinsAndShowsThemAtOnce) {
    start();
    run(0.1f);
    click_star("a");
    click_star("b");
    const auto back = scene_test::record_round_trip(*sky_);
    // The old sky has to leave before its copy is added, so that the scene does not hold two skies
    // of one name. Clearing the log also keeps run() from updating the old sky's renderables.
    world_.scene->remove_object(sky_.get());
    world_.log->added.clear();
    sky_ = back;
    world_.scene->add_object(sky_);
    EXPECT_FALSE(sky_->fade_in());
    EXPECT_TRUE(control().is_visible());
    // Only the names in the chains and the joins are in the record. Positions, sizes and pictures
    // come from the folder again on attaching, and without them the restored joins could not be
    // drawn.
    EXPECT_EQ(sky_->star_count(), 5u) << "the stars are read again";
    EXPECT_TRUE(sky_->constellation(0).are_connected("a", "b"));
    ASSERT_EQ(control().open_lines().at(0).size(), 1u);
    // A join made by a click grows from star to star; a restored one is shown whole at once.
    EXPECT_FALSE(control().open_lines().at(0).front()->is_growing());
}

TEST_F(StarSkyTest, TheExitStripPutsTheSkyAwayUnsolvedAndTheNextSkyTakesItsJoinsOver) {
    // The strip covers the top 40 pixels across the full width, so y decides on its own whether a
    // point is in it: 10, 20 and 30 are inside, 60 is below.
    put("", "exit_rect_pos", "0; 0");
    put("", "exit_rect_dim", "1024; 40");
    mini_game_test::ScreenLog screen(world_.session.action_dispatcher());
    mini_game_test::Cursor cursor;
    auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(world_.scene->input_handler().get());
    const std::int32_t locks = handler ? handler->input_lock_count() : 0;
    start();
    run(2.1f);
    click_star("a");
    click_star("b");
    // Three moves give two cursor changes. The first enters the strip, the second stays in it and
    // must send nothing, and the third leaves it.
    control().on_event(cursor.move(500, 20));
    control().on_event(cursor.move(500, 30));
    control().on_event(cursor.move(500, 60));
    EXPECT_EQ(screen.cursors, (std::vector<std::string>{"leave_mini_game", "normal"})) << "once each way";
    control().on_event(cursor.press(500, 60));
    EXPECT_FALSE(sky_->is_put_away()) << "below the strip the sky plays on";

    // Kept under its own name because start() will replace sky_, while the old sky has to be
    // checked again after that.
    const auto first = sky_;
    control().on_event(cursor.press(500, 10));
    EXPECT_TRUE(first->is_put_away());
    ASSERT_TRUE(first->fade_out());
    run(2.2f);
    EXPECT_FALSE(first->control()) << "faded out and gone from the screen";
    EXPECT_TRUE(in_scene()) << "kept, with its joins, for the next sky";
    if (handler) {
        // The lock is given back although the sky stays in the scene, so the rest of the scene can
        // be used while the sky is put away.
        EXPECT_EQ(handler->input_lock_count(), locks);
    }
    EXPECT_TRUE(action_names().empty()) << "not solved: no completion actions";

    // Saved while put away, it comes back as a sky saved open does, with its join: it shows at
    // once when its scene is attached again.
    const auto saved = scene_test::record_round_trip(*first);
    EXPECT_FALSE(saved->is_put_away());
    EXPECT_FALSE(saved->is_finished());
    EXPECT_TRUE(saved->is_restored());
    EXPECT_TRUE(saved->constellation(0).are_connected("a", "b"));

    // The joins move over as soon as the new sky is attached. The old one is only gone after the
    // updates that follow, so for a moment both are in the scene.
    start();
    EXPECT_TRUE(sky_->fade_in()) << "it opens as a fresh one does";
    EXPECT_TRUE(sky_->constellation(0).are_connected("a", "b"));
    EXPECT_FALSE(sky_->constellation(0).are_connected("b", "c"));
    ASSERT_EQ(control().open_lines().at(0).size(), 1u) << "the kept join is drawn";
    run(0.1f);
    EXPECT_FALSE(static_cast<const quill::kestrel_game::logic::BaseScene&>(*world_.scene).find_object(first.get()))
        << "the old sky goes once taken over";
    // Only b-c was missing. That this single join completes the bear shows that a-b, taken over
    // from the old sky, really counts and is not just drawn.
    click_star("b");
    click_star("c");
    EXPECT_TRUE(sky_->constellation(0).is_complete());
}

// Lines drawn onto a clear picture: the dots are the opaque pixels of row 5.
class StarSkyLineTest : public StarSkyTest {
protected:
    explicit StarSkyLineTest(bool load = true) : StarSkyTest(load) {
        // Both stars keep the same default size, so their centres are shifted from their positions
        // by the same amount and the line stays level and 100 pixels long.
        from_->set_position(Point(0, 0));
        to_->set_position(Point(100, 0));
    }
    // A grow time of 0 gives a line that is whole from the start.
    boost::shared_ptr<wt::StarSkyStarConnectionRenderable> line(float grow_time) {
        return boost::make_shared<wt::StarSkyStarConnectionRenderable>(world_.resources, "dot", from_, to_, grow_time);
    }
    std::vector<int> dots(wt::StarSkyStarConnectionRenderable& drawn) {
        // The canvas starts fully transparent, so any pixel with some alpha was put there by the
        // line. The Graphics object lives in its own block and is gone before the pixels are read.
        auto canvas = scene_test::scene_test_image(200, 20, 0);
        {
            Brio::Graphics g(canvas.get());
            drawn.draw(g);
        }
        std::vector<int> xs;
        for (int x = 0; x < 200; ++x)
            if (canvas->GetPixel(x, 5).GetAlpha() > 0) xs.push_back(x);
        return xs;
    }

    std::shared_ptr<wt::StarSkyStar> from_ = std::make_shared<wt::StarSkyStar>("from");
    std::shared_ptr<wt::StarSkyStar> to_ = std::make_shared<wt::StarSkyStar>("to");
};

TEST_F(StarSkyLineTest, ALineIsADotAPixelAndGrowsFromItsFirstStar) {
    auto whole = line(0);
    // The line gets an update of zero time before it is drawn or timed, as the others in these
    // tests do.
    whole->update(0);
    const std::vector<int> all = dots(*whole);
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.front(), 5);
    EXPECT_EQ(all.back(), 104);
    auto growing = line(0.5f);
    growing->update(0);
    // Half of the 0.5 second grow time shows half of the 100 dots. They run from x = 5 to 54, so
    // the line has grown from its first star's end.
    growing->update(0.25f);
    const std::vector<int> half = dots(*growing);
    ASSERT_EQ(half.size(), 50u);
    EXPECT_EQ(half.back(), 54);
    // The line shares the star and is not told about the move. It comes out empty at the next
    // draw, so the ends are read from the stars at that time and not stored when the line is made.
    to_->set_position(Point(0, 0));
    EXPECT_TRUE(dots(*whole).empty()) << "both centres alike: length 0";
}

TEST_F(StarSkyLineTest, AColourFadeRunsItsTimeAndEndsOnTheTarget) {
    auto faded = line(0);
    faded->update(0);
    faded->set_colour(Brio::Color(255, 255, 255, 0));
    // Asking for the colour the line already has must not start a fade, or the line would count as
    // fading for two seconds without any visible change.
    faded->fade_to_colour(Brio::Color(255, 255, 255, 0), 2);
    EXPECT_FALSE(faded->is_fading()) << "already that colour";
    // The alpha goes evenly from 0 to 200 over 2 seconds, so it is 100 after one. After the second
    // one the fade is over and colour() gives exactly the target.
    faded->fade_to_colour(Brio::Color(255, 255, 255, 200), 2);
    faded->update(1);
    EXPECT_EQ(faded->drawing_colour().GetAlpha(), 100);
    faded->update(1);
    EXPECT_FALSE(faded->is_fading());
    EXPECT_EQ(faded->colour().GetAlpha(), 200);
}

class StarSkyUnloadedLineTest : public StarSkyLineTest {
protected:
    StarSkyUnloadedLineTest() : StarSkyLineTest(false) {}
};

TEST_F(StarSkyUnloadedLineTest, NothingAdvancesBeforeTheResourcesLoad) {
    auto waiting = line(0.5f);
    // Together these two updates bring 0.8 seconds, more than the whole 0.5 of growth. The line
    // still grows afterwards because time does not count until the pictures are loaded.
    waiting->update(0.4f);
    waiting->update(0.4f);
    EXPECT_TRUE(waiting->is_growing());
    world_.resources->load_all();
    waiting->update(0);
    // A quarter second after loading the line has 50 of its 100 dots. Had the earlier 0.8 seconds
    // been saved up, it would be whole by now.
    waiting->update(0.25f);
    EXPECT_TRUE(waiting->is_growing()) << "a quarter second of growth so far";
    EXPECT_EQ(dots(*waiting).size(), 50u);
}

}  // namespace star_sky_test

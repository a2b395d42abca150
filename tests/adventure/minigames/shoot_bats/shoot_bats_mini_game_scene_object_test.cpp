// The shoot-bats mini-game in a hall with two 3D bats, a plain owl and the find-by-name task.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/take_object_renderable.h"
#include "adventure/scene_fixtures.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/gui/fixed_font.h"

namespace shoot_bats_test {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using Point = quill::math::Point2<int>;
using scene_test::SceneWorld;

// An animation whose frame covers (x, y) to (x + w, y + h) at the object's place.
boost::shared_ptr<quill::kestrel::a3d::Animation> bat_animation(float x, float y, float w, float h) {
    auto animation = boost::make_shared<quill::kestrel::a3d::Animation>();
    // Screen y grows downwards and the model's upwards, so the box is mirrored and given by its
    // lower edge: y = 100 with h = 20 becomes -120, reaching up to -100.
    auto quad = a3d_test::quad_object(x, -(y + h), w, h);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, 0xFF303030u));
    quad->material().diffuse_map().set_texture_name("bat.png");
    animation->objects().push_back(quad);
    return animation;
}

class ShootBats : public ::testing::Test {
protected:
    using ItemPtr = boost::shared_ptr<wt::ItemByNameSceneObject>;

    // bat_1 covers (100, 100)-(180, 120), bat_2 (150.5, 100.5)-(230.5, 120.5) above it (its corner
    // truncates to (150, 100)); the owl is a
    // 30 x 30 picture at (0, 0).
    ShootBats()
        : world_({"anims/bat_1.a3d", "anims/bat_2.a3d", "owl.png"},
                 {{"anims/bat_1", bat_animation(100, 100, 80, 20)},
                  {"anims/bat_2", bat_animation(150.5f, 100.5f, 80, 20)}},
                 true, {{"owl", scene_test::scene_test_image(30, 30)}}) {
        world_.scene->add_object(boost::make_shared<wt::KeyHolderSceneObject>());
        // The level rises with the order of the names, so bat_2 lies above bat_1 where they
        // overlap, from x = 150.5 to 180.
        int level = 1;
        for (const char* name : {"bat_1", "bat_2", "owl"}) {
            items_.push_back(boost::make_shared<wt::ItemByNameSceneObject>(name, level++));
            // The bats draw from an animation resource. The owl keeps its own name and plain
            // picture, which makes it the listed item that cannot be shot.
            if (items_.back()->name() != "owl") items_.back()->set_resource_name(std::string("anims/") + name);
            world_.scene->add_object(items_.back());
        }
        world_.scene->add_object(task_);
        // One update first, as the layout below needs the task's control. The game itself is not
        // added here: each test decides when it starts.
        step();
        // The panel laid out with a 10 x 12 font, so every listed name has a slot.
        task_->control()->set_dimensions(quill::math::Dimensions2<int>(400, 40));
        task_->control()->set_font(boost::make_shared<kestrel_test::FixedFont>(10, 12, 10));
        // Comes after the size and the font, since the slots are laid out from both.
        task_->control()->rebuild();
    }

    // The list is put before the object is added, because it is read on attaching. The default has
    // a space before a semicolon, which must not become part of a name, and a name that no object
    // bears.
    void start(const std::string& bats = "bat_1; bat_2 ; owl; ghost") {
        SceneWorld::put_property("root/scenes/hall/mini_games/bats", "bats", bats);
        world_.scene->add_object(game_);
    }
    void step(float seconds = 0.01f) { world_.scene->update(seconds); }
    // lb_down() carries no position: the shot goes where the last mouse_move() pointed. With
    // handled set, something else has already taken the press.
    void press(int x, int y, bool handled = false) {
        game_->mouse_move(Point(x, y), false);
        game_->lb_down(handled);
    }
    std::vector<boost::shared_ptr<wt::TakeObjectRenderable>> flights() const {
        std::vector<boost::shared_ptr<wt::TakeObjectRenderable>> out;
        for (const auto& added : world_.log->added)
            if (auto flight = boost::dynamic_pointer_cast<wt::TakeObjectRenderable>(added.renderable))
                out.push_back(flight);
        return out;
    }
    // The names of the "take_object" records sent, with their "instantly" flags.
    std::vector<std::string> takes() const {
        // A "!" marks a take sent with instantly = "true", so "bat_1!" checks the name and the
        // flag in one comparison. at() throws if either parameter is missing.
        std::vector<std::string> out;
        for (const logic::Action& action : world_.log->actions)
            if (action.name() == "take_object")
                out.push_back(action.params().at("name") + (action.params().at("instantly") == "true" ? "!" : ""));
        return out;
    }
    bool in_scene(const boost::shared_ptr<logic::BaseSceneObject>& object) const {
        return object->scene() == world_.scene.get();
    }

    // Declared first and so destroyed last: this fixture's pointers to the items, the task and the
    // game are let go while the world still stands.
    SceneWorld world_;
    std::vector<ItemPtr> items_;
    boost::shared_ptr<wt::NecessaryObjectsByNameSceneObject> task_ =
        boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    boost::shared_ptr<wt::ShootBatsMiniGameSceneObject> game_ =
        boost::make_shared<wt::ShootBatsMiniGameSceneObject>("bats");
};

TEST_F(ShootBats, EntryTakesTheScenesInputHandlerShowsTheBatsAndDropsUnknownNames) {
    const auto handler = world_.scene->input_handler();
    ASSERT_TRUE(handler && in_scene(handler));
    // Hidden beforehand, so that the check further down shows that entering the game brings a
    // listed bat back into sight.
    items_[0]->hide();
    start();
    // The handler is out of the scene while the game runs, and the game holds it meanwhile.
    // Without that hold it could not be given back.
    EXPECT_FALSE(in_scene(handler));
    EXPECT_EQ(game_->scene_input_handler(), handler);
    EXPECT_EQ(game_->bats(), (std::set<std::string>{"bat_1", "bat_2", "owl"})) << "\"ghost\" names no object";
    EXPECT_TRUE(items_[0]->is_visible());
    world_.scene->remove_object(game_.get());
    EXPECT_TRUE(in_scene(handler)) << "given back on leaving";
    EXPECT_FALSE(game_->scene_input_handler());
}

TEST_F(ShootBats, APressShootsTheTopmostListedAnimatedBatAndItsPictureFliesToItsSlot) {
    start();
    ASSERT_TRUE(task_->control());
    // The point lies on both bats, but the press is already handled, so nothing may be shot.
    press(160, 110, true);
    press(10, 10);  // the owl: not drawn by an animation
    press(5, 300);  // nothing there
    EXPECT_TRUE(flights().empty());
    EXPECT_EQ(game_->bats().size(), 3u);

    const int slot = task_->control()->index_of(items_[1].get());
    ASSERT_GE(slot, 0);
    // A known slot size fixes the flight's end: the 80 x 20 bat scaled by 40 / 80 = 0.5 measures
    // 40 x 10, and (20 - 10) / 2 = 5 centres it in the slot's height.
    task_->control()->slot(static_cast<std::size_t>(slot))->set_size(quill::math::Dimensions2<int>(40, 20));
    press(160, 110);  // both bats: the later in the list is shot
    ASSERT_EQ(flights().size(), 1u);
    const auto flight = flights()[0];
    EXPECT_EQ(flight->start(), Point(150, 100));
    EXPECT_EQ(flight->end_size(), quill::math::Dimensions2<int>(40, 10));
    const Point panel = task_->control()->absolute_position();
    const Point rest = task_->control()->slot_motion(static_cast<std::size_t>(slot)).target;
    EXPECT_EQ(flight->end(), Point(panel.x + rest.x, panel.y + rest.y + 5));
    EXPECT_FALSE(items_[1]->is_visible());
    EXPECT_TRUE(items_[0]->is_visible());
    EXPECT_EQ(game_->bats(), (std::set<std::string>{"bat_1", "owl"}));
    // A shot bat leaves the list at once, while its take waits here for the flight to end. In
    // between it is hidden but not yet taken.
    EXPECT_EQ(game_->pending_takes().count(items_[1]), 1u);
    EXPECT_TRUE(takes().empty()) << "taken when the flight ends";

    // Removing the flight stands for its arrival. The take goes out with it, with no update of the
    // scene.
    flight->remove();
    EXPECT_EQ(takes(), std::vector<std::string>{"bat_2!"});
    EXPECT_TRUE(game_->pending_takes().empty());
}

TEST_F(ShootBats, ABatWhoseNameHasNoSlotInThePanelIsTakenAtOnce) {
    start();
    // Without a font the rebuilt panel has no slot for the name, so index_of() gives -1 and there
    // is nowhere to fly to. The bat must still be taken, or the task could not be finished.
    task_->control()->set_font(nullptr);
    task_->control()->rebuild();
    ASSERT_EQ(task_->control()->index_of(items_[0].get()), -1);
    press(110, 110);
    EXPECT_TRUE(flights().empty());
    EXPECT_EQ(takes(), std::vector<std::string>{"bat_1!"});
    EXPECT_TRUE(game_->pending_takes().empty());
    EXPECT_FALSE(items_[0]->is_visible());
}

TEST_F(ShootBats, ABatOffTheTaskListCannotBeShot) {
    start();
    // The bat is still on the game's own list; what is gone is the task that would count it. It
    // must stay visible and listed.
    world_.scene->remove_object(task_.get());
    press(110, 110);
    EXPECT_TRUE(flights().empty());
    EXPECT_TRUE(items_[0]->is_visible());
    EXPECT_EQ(game_->bats().count("bat_1"), 1u);
}

TEST_F(ShootBats, NoBatLeftAndNothingInFlightEndsTheGameAtItsFirstUpdate) {
    const auto handler = world_.scene->input_handler();
    // An empty list still starts the game: it takes the input handler and ends at the update, not
    // while it is being attached.
    start("");
    EXPECT_FALSE(in_scene(handler));
    step();
    EXPECT_FALSE(in_scene(game_));
    EXPECT_TRUE(in_scene(handler));

    auto second = boost::make_shared<wt::ShootBatsMiniGameSceneObject>("bats");
    // start() and press() work through game_, so the second game has to be put there first.
    game_ = second;
    start("bat_1");
    press(110, 110);
    // The list is empty after the one shot, but the pending take keeps the game going. It ends at
    // the first update after the flight is gone.
    step();
    EXPECT_TRUE(in_scene(game_)) << "a flight still runs";
    ASSERT_FALSE(flights().empty());
    flights().back()->remove();
    step();
    EXPECT_FALSE(in_scene(game_));
    EXPECT_TRUE(in_scene(handler));
}

TEST_F(ShootBats, DetachingMidFlightSendsTheTakeAtOnce) {
    start();
    press(110, 110);
    ASSERT_EQ(game_->pending_takes().size(), 1u);
    world_.scene->remove_object(game_.get());
    // Both the take and the emptied list are checked: a take left waiting for a flight would have
    // no game to send it.
    EXPECT_EQ(takes(), std::vector<std::string>{"bat_1!"});
    EXPECT_TRUE(game_->pending_takes().empty());
}

TEST_F(ShootBats, ASaveDuringAFlightTakesTheBatAtTheFirstUpdateAfterLoading) {
    start();
    press(110, 110);
    // Saved with bat_1 already off the list and its take still pending, so the record has to carry
    // both.
    const auto back = scene_test::record_round_trip(*game_);
    EXPECT_EQ(back->name(), "bats");
    EXPECT_TRUE(back->scene_input_handler());
    EXPECT_EQ(back->bats(), (std::set<std::string>{"bat_2", "owl"}));
    ASSERT_EQ(back->pending_takes().size(), 1u);
    EXPECT_EQ(back->pending_takes().begin()->first->name(), "bat_1");
    // The flag tells that no flight is awaited any more, which lets the take go out at the next
    // update.
    EXPECT_TRUE(back->pending_takes().begin()->second) << "flights are not saved";

    // The loaded object in the running scene: the take goes at once, without a new flight.
    world_.scene->remove_object(game_.get());
    // Taking the old game out has just sent its own take of bat_1. With the log cleared, the take
    // found below can only come from the loaded game.
    world_.log->actions.clear();
    const std::size_t flown = flights().size();
    game_ = back;
    world_.scene->add_object(game_);
    step();
    EXPECT_EQ(takes(), std::vector<std::string>{"bat_1!"});
    EXPECT_EQ(flights().size(), flown);
    EXPECT_TRUE(game_->pending_takes().empty());
}

// The same two bats shot in opposite orders: an order of addresses would be wrong in one round.
TEST(ShootBatsRecord, FlightsAreSavedAndEndedInTheOrderTheBatsWereShot) {
    // Deriving from the fixture gives each round a world of its own. TestBody() is pure virtual in
    // gtest, so it needs a body for Round to be created, though check() does the work.
    struct Round : ShootBats {
        void TestBody() override {}
        void check(bool reversed) {
            start();
            // Each point lies on one bat alone: 110 is left of bat_2's edge at 150.5, and 200 is
            // right of bat_1's at 180.
            const Point bat_1(110, 110), bat_2(200, 110);
            for (const Point& at : reversed ? std::vector{bat_2, bat_1} : std::vector{bat_1, bat_2}) press(at.x, at.y);
            const std::vector<std::string> order =
                reversed ? std::vector<std::string>{"bat_2", "bat_1"} : std::vector<std::string>{"bat_1", "bat_2"};
            const auto back = scene_test::record_round_trip(*game_);
            std::vector<std::string> saved;
            for (const auto& entry : back->pending_takes()) saved.push_back(entry.first->name());
            EXPECT_EQ(saved, order);
            // Detaching ends both flights together, and the takes must still go out in the order
            // of the shots.
            world_.scene->remove_object(game_.get());
            EXPECT_EQ(takes(), (std::vector<std::string>{order[0] + "!", order[1] + "!"}));
        }
    };
    // gtest does not run these objects, so no SetUp() is called; the fixture does its work in the
    // constructor.
    for (const bool reversed : {false, true}) Round().check(reversed);
}

TEST_F(ShootBats, AHintRingFollowsTheBatAndCostsTheDirectPrice) {
    start();
    EXPECT_EQ(game_->hint_requested(items_[0]), 0.0f) << "no hint object";
    auto hints = boost::make_shared<wt::HintGameObject>();
    world_.game->add_object(hints);
    // The game is attached again so that it finds the hint object added since; before that the
    // same request cost nothing.
    world_.scene->remove_object(game_.get());
    world_.scene->add_object(game_);
    EXPECT_EQ(game_->hint_requested(items_[0]), hints->direct_hint_price());
    const auto ring = boost::dynamic_pointer_cast<wt::BatsHintRenderable>(world_.log->added.back().renderable);
    ASSERT_TRUE(ring);
    // The centre of bat_1's box: (100 + 180) / 2 = 140 and (100 + 120) / 2 = 110.
    EXPECT_EQ(ring->position(), Point(140, 110));
    items_[0]->set_position(Point(20, -30));
    // The ring follows on its own update. Moving the item by (20, -30) takes the centre from (140,
    // 110) to (160, 80).
    ring->update(0.01f);
    EXPECT_EQ(ring->position(), Point(160, 80)) << "the centre of the moved box";

    const auto plain = boost::make_shared<wt::BatsHintRenderable>(boost::weak_ptr<wt::TakeableSceneObject>(items_[2]));
    EXPECT_TRUE(plain->is_removed()) << "the owl has no animation to follow";
    // The game leaves the scene before the hint object it attached with leaves the game world.
    world_.scene->remove_object(game_.get());
    world_.game->remove_object(hints.get());
}

}  // namespace shoot_bats_test

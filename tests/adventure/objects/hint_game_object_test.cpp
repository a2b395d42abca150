// The hint: what a request costs and where the pointer goes, the recharge, the level's actions,
// and the record.
#include "adventure/objects/hint_game_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// Puts two visible items in a scene and a hint in the game, then drives the hint by dispatched
// messages as the game would. With the default charge time of "0" the charge refills at the next
// update, so a test that wants to see a price must read the charge before updating, or use the
// slow variant.
class Hint : public ::testing::Test {
protected:
    explicit Hint(const char* charge_time = "0") {
        // Written before the hint is made and added, so that it finds this charge time when it
        // reads its settings.
        scene_test::SceneWorld::put_property(wt::hint_indicator_path(), "charge_time", charge_time,
                                             quill::kestrel::kCommonPropertyManagerId);
        for (const auto& object : {coin, jug}) world.scene->add_object(object);
        world.scene->update(0.01f);
        hint = boost::make_shared<wt::HintGameObject>();
        world.game->add_object(hint);
    }
    // The game holds the hint too, so it is taken out here, while the world still stands; members
    // are destroyed only after this body, the world last.
    ~Hint() override { world.game->remove_object(hint.get()); }

    void want(const boost::shared_ptr<logic::BaseObject>& object) {
        world.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::want_hint, object));
    }
    void run(const logic::Action& action) { world.session.action_dispatcher().dispatch(logic::ActionMessage(action)); }
    // The names of the "set_hint" texts asked for, in order.
    std::vector<std::string> hint_texts() const {
        std::vector<std::string> texts;
        for (const logic::Action& action : world.log->actions)
            if (action.name() == "set_hint") texts.push_back(action.params().at("name"));
        return texts;
    }
    // Null both for an index past the end and for a renderable that is not a ring, so a test can
    // assert on the result alone.
    boost::shared_ptr<wt::HintRenderable> ring(std::size_t index = 0) const {
        const auto shown = hint->hint_renderables();
        return index < shown.size() ? boost::dynamic_pointer_cast<wt::HintRenderable>(shown[index]) : nullptr;
    }
    // A closed chest that holds the hidden coin.
    boost::shared_ptr<wt::ContainerSceneObject> chest_with_coin() {
        auto chest = boost::make_shared<wt::ContainerSceneObject>("chest", 2);
        world.scene->add_object(chest);
        chest->set_items({"coin"});
        world.scene->update(0.01f);
        // The coin is hidden by hand, and a test shows it again by hand; the chest itself need not
        // be opened.
        coin->hide();
        return chest;
    }

    scene_test::SceneWorld world{{"coin.png", "jug.png", "chest.png"}};
    boost::shared_ptr<wt::ItemByNameSceneObject> coin = boost::make_shared<wt::ItemByNameSceneObject>("coin", 1);
    boost::shared_ptr<wt::ItemByNameSceneObject> jug = boost::make_shared<wt::ItemByNameSceneObject>("jug", 1);
    boost::shared_ptr<wt::HintGameObject> hint;
};

// With a full charge taking 100 seconds, an update of 0.01 s adds only 0.0001, so prices stay
// visible after updates.
class SlowHint : public Hint {
protected:
    SlowHint() : Hint("100") {}
};

TEST_F(Hint, OnlyAFullChargeHintsAndAVisibleItemCostsTheDirectPrice) {
    // Just short of full is still refused: the request gives the low battery text, takes nothing
    // from the charge and shows no pointer.
    hint->set_charge(0.999f);
    want(coin);
    EXPECT_EQ(hint_texts(), std::vector<std::string>{"root/hints/@cant_hint_low_battery"});
    EXPECT_FLOAT_EQ(hint->charge(), 0.999f);
    EXPECT_TRUE(hint->hint_renderables().empty());

    // At exactly 1 the request goes through. The direct price is the whole charge, so 0 is left.
    hint->set_charge(1.0f);
    want(coin);
    EXPECT_FLOAT_EQ(hint->charge(), 0.0f);
    ASSERT_TRUE(ring());
    EXPECT_EQ(ring()->position(), wt::RenderableSceneObjectHintRenderable::hint_point(*coin));
    EXPECT_TRUE(hint->hint_sound_pending());
}

// An indirect hint costs 0.33 and leaves 0.67. When the coin itself appears, the remaining 0.67 is
// taken, so both steps together cost as much as one direct hint. Until then the request is kept as
// an open container hint.
TEST_F(SlowHint, AnItemInAClosedContainerIsHintedThereAndThePointerGlidesToItOnceItShows) {
    const auto chest = chest_with_coin();
    std::vector<logic::BaseObject*> containers;
    // Declared after the vector that its handler captures by reference, so the connection ends
    // before the vector does.
    logic::ActionConnections tutorial(&world.session.action_dispatcher());
    tutorial.connect(logic::action_names::container_hint, [&containers](const logic::BaseAction& m) {
        // The cast relies on this action name being sent with an ObjectPointerAction; the type is
        // not checked at run time.
        containers.push_back(static_cast<const logic::ObjectPointerAction&>(m).object);
    });
    want(coin);
    EXPECT_NEAR(hint->charge(), 0.67f, 1e-5f);
    EXPECT_EQ(containers, std::vector<logic::BaseObject*>{chest.get()});
    EXPECT_EQ(hint->container_hints_count(), 1u);
    EXPECT_EQ(ring()->position(), wt::RenderableSceneObjectHintRenderable::hint_point(*chest));

    hint->update(0.01f);
    EXPECT_NEAR(hint->charge(), 0.67f, 1e-3f) << "the coin is still hidden";
    coin->set_visible(true);
    hint->update(0.01f);
    EXPECT_NEAR(hint->charge(), 0.0f, 1e-3f) << "the rest of the direct price";
    // Settled, so showing the coin cannot be charged a second time.
    EXPECT_EQ(hint->container_hints_count(), 0u);
    const auto moving = boost::dynamic_pointer_cast<wt::RenderableSceneObjectHintRenderable>(ring());
    ASSERT_TRUE(moving);
    // The ring belongs to the coin as soon as it appears, before the glide has brought it there.
    EXPECT_EQ(moving->object().lock(), coin);
    // 60 steps of 0.01 s are 0.6 s, a little more than the half second the glide takes.
    for (int i = 0; i < 60; ++i) moving->update(0.01f);
    EXPECT_EQ(moving->position(), quill::math::Point2<int>(coin->position().x + coin->dimensions().width / 2,
                                                           coin->position().y + coin->dimensions().height / 2));
}

// The scene's node for the item lists the action names, and a child node named after the action
// holds its parameters. A single logged action also proves that no "set_hint" text was sent.
TEST_F(Hint, WithoutAContainerTheScenesInventoryHintActionsRunForTheIndirectPrice) {
    scene_test::SceneWorld::put_property("root/scenes/hall/inventory_hint/coin", "actions", "set_global_mark");
    scene_test::SceneWorld::put_property("root/scenes/hall/inventory_hint/coin/set_global_mark", "name", "looked");
    coin->hide();
    want(coin);
    ASSERT_EQ(world.log->actions.size(), 1u);
    EXPECT_EQ(world.log->actions[0].name(), "set_global_mark");
    // The same 0.33 as for a container hint, although no pointer is shown.
    EXPECT_NEAR(hint->charge(), 0.67f, 1e-5f);
    EXPECT_TRUE(hint->hint_renderables().empty());
}

// The fader at level 10 lies over the coin at level 1, so the coin counts as being in another
// scene even though it is visible.
TEST_F(Hint, AVisibleFaderAboveTheItemAnswersItemInOtherSceneForFree) {
    auto fader = boost::make_shared<wt::ContainerFaderSceneObject>();
    world.scene->add_object(fader);
    fader->set_deep_level(10);
    world.scene->update(0.01f);
    ASSERT_TRUE(fader->is_visible());
    want(coin);
    EXPECT_EQ(hint_texts(), std::vector<std::string>{"root/hints/@item_in_other_scene"});
    // Read without an update in between; with a charge time of 0 an update would refill the charge
    // and hide a price.
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f);
}

// A charge time of 0 must be handled as an instant refill, since it cannot serve as a divisor.
TEST_F(Hint, ANoughtChargeTimeRefillsAtTheNextUpdate) {
    want(coin);
    EXPECT_FLOAT_EQ(hint->charge(), 0.0f);
    hint->update(0.01f);
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f);
}

// At 100 seconds for a full charge, 50 seconds give 0.5. The expert factor 2 makes it 200 seconds,
// so the same half takes 100.
TEST_F(SlowHint, TheExpertLevelRefillsTwiceAsSlowly) {
    hint->set_charge(0);
    for (int i = 0; i < 50; ++i) hint->update(1.0f);
    EXPECT_NEAR(hint->charge(), 0.5f, 1e-4f);
    // The rules are set after the hint joined the game, so the factor has to be asked for while
    // updating and not remembered from the start.
    world.game->set_difficult_rules(boost::make_shared<wt::WTGameDifficultRules>(1));
    hint->set_charge(0);
    for (int i = 0; i < 100; ++i) hint->update(1.0f);
    EXPECT_NEAR(hint->charge(), 0.5f, 1e-4f);
    // One second more than needed covers the rounding of many small sums; the surplus is cut off
    // at 1.
    for (int i = 0; i < 101; ++i) hint->update(1.0f);
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f);
}

TEST_F(SlowHint, ChargeHintAddsAFractionOfAFullCharge) {
    hint->set_charge(0.7f);
    logic::Action charge("charge_hint");
    charge.set_param("percent", 0.5f);
    run(charge);
    // 0.7 + 0.5 would be 1.2; the charge stops at 1.
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f);
    run(logic::Action("charge_hint"));
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f) << "without its parameter nothing";
}

TEST_F(Hint, APressFadesEveryHintAndForgetsTheGroups) {
    logic::Action named("hint_object");
    // The list is split at semicolons and the spaces around names are dropped. The unknown name is
    // passed over without spoiling the others, so two rings appear, and they form one group.
    named.set_param("name", "coin; jug; nowhere");
    run(named);
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f) << "the level's hints are free";
    ASSERT_EQ(hint->hint_renderables().size(), 2u);
    EXPECT_EQ(hint->hint_groups_count(), 1u);
    // A press need not hit an object; the null one here must still end the hints. The rings fade
    // and are not removed at once, while the group is forgotten immediately.
    world.session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::lb_down, nullptr));
    EXPECT_TRUE(ring(0)->is_finishing());
    EXPECT_TRUE(ring(1)->is_finishing());
    EXPECT_EQ(hint->hint_groups_count(), 0u);
}

// Infinite rings do not run out by themselves, so the second ring can only be finishing because
// the first one was. The group is checked in the update, not at the moment of finish().
TEST_F(Hint, AGroupEndsTogether) {
    logic::Action named("hint_object");
    named.set_param("name", "coin;jug");
    named.set_param("infinite", true);
    run(named);
    ASSERT_TRUE(ring(1));
    EXPECT_TRUE(ring(0)->is_looping());
    ring(0)->finish();
    hint->update(0.01f);
    EXPECT_TRUE(ring(1)->is_finishing());
}

TEST_F(Hint, ARequestWithoutASceneOrAnInventoryShowsNothing) {
    // Neither a null object nor an item outside every scene may cost charge or raise a text; the
    // single text expected at the end confirms that.
    want(nullptr);
    want(boost::make_shared<wt::ItemByNameSceneObject>("stray", 1));
    EXPECT_FLOAT_EQ(hint->charge(), 1.0f);
    world.game->set_current_scene(nullptr);
    logic::Action named("hint_object");
    named.set_param("name", "coin");
    run(named);
    EXPECT_TRUE(hint->hint_renderables().empty());
    // The low battery text still comes without a current scene, because the coin belongs to a
    // scene of its own.
    hint->set_charge(0.5f);
    want(coin);
    EXPECT_EQ(hint_texts(), std::vector<std::string>{"root/hints/@cant_hint_low_battery"})
        << "told in the item's scene";
}

TEST_F(Hint, OnlyTheChargeIsSaved) {
    hint->set_charge(0.25f);
    // Refused at 0.25, so the request leaves the charge as it was set.
    want(coin);
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    hint->save(out);
    // Eight bytes leave room for two four-byte values and nothing more.
    EXPECT_EQ(buffer.str().size(), 8u);
    EXPECT_FLOAT_EQ(scene_test::record_round_trip(*hint)->charge(), 0.25f);
}

}  // namespace

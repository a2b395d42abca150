// The sample adventure in data/: its scenario's folders, the hall's stored action lists and the
// objects' names.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>
#include <luabind/lua_include.hpp>

#include <algorithm>
#include <set>

#include "adventure/core/action_reader.h"
#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"
#include "adventure/minigames/find_differencies/find_differencies_spot_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/input_mask_image.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/scene_objects_factory.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/game_resources.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/script/script_host.h"
#include "kestrel/xml/document.h"
#include "platform/os/file_system.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/type_name.h"

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::Action;

namespace {

// The sample's documents, read from the data folder and never written.
class SampleAdventure : public ::testing::Test {
protected:
    // The current folder is saved in the initializer list, before the body moves to the data
    // folder. The move has to come before the create_manager calls, because "xml/levels/hall.xml"
    // and the other paths are relative. Each level document is registered under its scene's name,
    // so the tests can pass one string, such as "hall", both as the scene and as the id of its
    // property manager.
    SampleAdventure() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(std::string(SUNVALE_TEST_DATA) + "/../../data");
        wt::forget_scene_folders();
        managers_.disable_saving();
        quill::kestrel::set_property_managers(&managers_);
        managers_.create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
        managers_.create_manager("hall", "xml/levels/hall.xml");
        managers_.create_manager("cellar", "xml/levels/cellar.xml");
        managers_.create_manager("garden", "xml/levels/garden.xml");
        managers_.create_manager("tower", "xml/levels/tower.xml");
    }
    // The global pointer is cleared in the body, while managers_ still exists, because members are
    // destroyed only after the body has run. The folder is put back as well, so the next fixture
    // saves the real starting folder and a relative SUNVALE_TEST_DATA still resolves from there.
    ~SampleAdventure() override {
        quill::kestrel::set_property_managers(nullptr);
        wt::forget_scene_folders();
        platform::os::set_current_folder(previous_);
    }

    // Reads one of the hall's stored lists by its name below the stored actions node. The node's
    // "actions" property gives the kinds in order, and the path goes along so that the reader can
    // find the nodes holding their parameters. Both lookups are dereferenced at once, so the list
    // must exist in the hall's document with an "actions" property of its own.
    static std::vector<Action> stored_list(const std::string& list) {
        const std::string path = wt::scene_stored_actions_path("hall") + "/" + list;
        std::vector<Action> records;
        wt::read_scene_actions(quill::kestrel::manager("hall")->find_node(path)->own_property("actions")->value(), path,
                               "hall", records);
        return records;
    }

private:
    std::string previous_;
    // Owned by the fixture, while the global registry holds just its address. A node or property
    // pointer obtained through quill::kestrel::manager() therefore must not be kept beyond the
    // test that asked for it.
    quill::kestrel::PropertyManagers managers_;
};

// A scene's id and its folder differ: "hall" lives in manor_hall, and the sub-scene "well" adds
// "/sub_scenes/well" to its parent's folder. Code that needs a path should ask scene_folder for it
// and not build it from the id.
TEST_F(SampleAdventure, TheScenarioGivesEachSceneItsPictureFolder) {
    EXPECT_EQ(wt::scene_folder("hall"), "data/objects/manor_hall");
    EXPECT_EQ(wt::scene_folder("cellar", "well"), "data/objects/manor_cellar/sub_scenes/well");
    quill::kestrel::xml::Document names(wt::language_texts_path());
    std::u16string candle;
    EXPECT_TRUE(quill::kestrel::xml::get_attribute(names.roots, "root/object_names/hall", "candle", candle));
    EXPECT_EQ(candle, u"Candle");
}

TEST_F(SampleAdventure, TheHallsListsReadWithTheirNumberedNodesAndConditions) {
    const std::vector<Action> start = stored_list("on_start");
    // The size is asserted, not merely expected, because the lines below index the list. A shorter
    // list ends the test here and does not read past the end of the vector.
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].name(), "set_mark");
    EXPECT_EQ(start[0].params().at("name"), "hall_entered");
    EXPECT_EQ(start[1].name(), "set_mark_to_sv") << "the farm's game learns that the manor is begun";

    const std::vector<Action> done = stored_list("on_complete");
    // Records 1 and 2 are checked here. Record 0, which carries the name "hall_cleared", is
    // checked by the test that fills the list of curios, so a change to this stored list touches
    // both tests.
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[1].name(), "set_task_complete");
    EXPECT_EQ(done[2].params().at("text_key"), "root/texts/hall/@searched");

    // The camera's find: numbered nodes of one kind, and a hint a moment later.
    const std::string camera = wt::scene_object_path("hall", "", "camera") + "/take_actions";
    std::vector<Action> found;
    wt::read_scene_actions(quill::kestrel::manager("hall")->find_node(camera)->own_property("actions")->value(), camera,
                           "hall", found);
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[1].name(), "show_object");
    EXPECT_EQ(found[1].params().at("name"), "to_town_sign") << "the strip's sign, under the camera's banner till now";
    EXPECT_EQ(found[3].name(), "enable_group");
    EXPECT_EQ(found[3].params().at("name"), "default");
    // prop_base holds the path of the node an action took its parameters from. The list may name
    // one kind several times, and the numbered node is what tells the records apart: here it is
    // the list's own path followed by "/activate_task_2".
    EXPECT_EQ(found[5].params().at("prop_base"), camera + "/activate_task_2");
    // Parameters are kept as text, so this compares strings. Writing the delay as "1" or "1.0" in
    // the document would fail here although the number is the same.
    EXPECT_EQ(found[6].params().at("action_delay"), "1.00");

    // The door says it is locked only while it is.
    const std::string door = wt::scene_object_path("hall", "", "door") + "/actions";
    std::vector<Action> knock;
    wt::read_scene_actions(quill::kestrel::manager("hall")->find_node(door)->own_property("actions")->value(), door,
                           "hall", knock);
    ASSERT_EQ(knock.size(), 1u);
    // The condition is carried along as a parameter naming "have_not_marks_1". Reading the list
    // does not weigh it: the record is there whether or not the condition would hold.
    EXPECT_EQ(knock[0].params().at("conditions"), "have_not_marks_1");
}

TEST_F(SampleAdventure, TheHallsPicturesAnimationAndSkipActionsAreThere) {
    wt::SceneResourcesObject resources;
    // prepare_load names the scene and has to come first, and load_all then brings in the pictures
    // and animations. Resources are asked for after both, and is_complete reports that nothing is
    // left to load.
    resources.prepare_load("hall");
    resources.load_all();
    EXPECT_TRUE(resources.is_complete());
    using quill::kestrel_game::ResourcesWalker;
    struct Expected {
        const char* id;
        std::int32_t kind;
    };
    // The ids are paths below the scene's folder without a file extension, so a sub-scene's
    // pictures are reached from the parent scene's resources, as "sub_scenes/cupboard/jar" is. The
    // table covers both kinds, pictures and an animation.
    for (const Expected e :
         {Expected{"background", ResourcesWalker::image}, Expected{"lamp", ResourcesWalker::image},
          Expected{"shadows/lamp_shadow", ResourcesWalker::image}, Expected{"lamp_glow", ResourcesWalker::image},
          Expected{"anims/lamp_lit", ResourcesWalker::animation},
          Expected{"sub_scenes/cupboard/inside", ResourcesWalker::image},
          Expected{"sub_scenes/cupboard/jar", ResourcesWalker::image}}) {
        // Declared inside the loop, so the kind found for one id cannot stand in for the next one
        // when a lookup fails and leaves the variable untouched.
        std::int32_t kind = -1;
        EXPECT_TRUE(resources.resource_kind(e.id, kind)) << e.id;
        EXPECT_EQ(kind, e.kind) << e.id;
    }
    const auto lit = resources.animation("anims/lamp_lit");
    ASSERT_TRUE(lit);
    EXPECT_FALSE(lit->has_repeating_controller()) << "the state animation plays once";
    // The play time is computed in floating point, so a small band is allowed: anything from 1.49
    // to 1.51 passes.
    EXPECT_NEAR(lit->play_time(), 1.5f, 0.01f);

    quill::kestrel::ParticleSystemInfo smoke;
    // Particle effects are read straight from their .psi file in the particles folder, outside the
    // scene's resources, so loading the hall above has no part in this check.
    EXPECT_TRUE(quill::kestrel::read_particle_info(wt::particles_folder() + "/candle_smoke.psi", smoke));
    EXPECT_EQ(smoke.emission, 40);

    const std::string intro = wt::scene_stored_actions_path("hall") + "/skipable_blocks/intro";
    std::vector<Action> skip;
    wt::read_scene_actions(quill::kestrel::manager("hall")->find_node(intro)->own_property("actions")->value(), intro,
                           "hall", skip);
    ASSERT_EQ(skip.size(), 2u);
    // Skipping the intro has to leave the hall as the played intro would, which is why its list
    // sets a state, "lit", and then shows an object.
    EXPECT_EQ(skip[0].params().at("state_name"), "lit");
    EXPECT_EQ(skip[1].name(), "show_object");
}

TEST_F(SampleAdventure, TheCellarsPicturesAndTheGamesSparklesRingAndRay) {
    wt::SceneResourcesObject resources;
    resources.prepare_load("cellar");
    resources.load_all();
    for (const char* id :
         {"background", "dark", "shrine", "candle_stub", "coin", "key_1", "key_3", "vase_1", "vase_3"}) {
        std::int32_t kind = -1;
        // Only the presence of the id matters in this loop. The kind is an output the call
        // demands, and it is not looked at.
        EXPECT_TRUE(resources.resource_kind(id, kind)) << id;
    }
    const auto dark = resources.resource("dark");
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->GetWidth(), 1024) << "the darkness is drawn from a power-of-two picture";

    // The pictures and animations shared by the scenes come from GameResources, apart from a
    // scene's own resources. The lists must be built before load_all, and both must be done before
    // an image or animation is asked for. The other tests that use this class follow the same
    // three steps.
    quill::kestrel_game::GameResources game("data", "data_en", "fonts", "gui", "none");
    game.build_lists();
    game.load_all();
    const auto small = game.animation("blinks/small");
    const auto hos = game.animation("blinks/hos");
    ASSERT_TRUE(small);
    ASSERT_TRUE(hos);
    EXPECT_FALSE(small->has_repeating_controller()) << "a random blink plays once";
    EXPECT_TRUE(game.animation("interface/circle_animation"));
    EXPECT_TRUE(game.image("circles/circle"));
    EXPECT_TRUE(game.image("lantern/lantern_ray"));
}

// The bell trigger and the key group are driven through the dispatcher, and the actions sent in
// answer are gathered as text. Six are expected: the start_trigger sent by the test, one
// show_object once the shrine is lit, and four when the second key completes the group.
TEST_F(SampleAdventure, TheCellarsBellWaitsForTheShrineAndTwoKeysComplete) {
    namespace logic = quill::kestrel_game::logic;
    logic::BaseGameSession session;
    auto game = boost::make_shared<wt::WanderTrailGame>();
    session.set_game(game, true);
    std::vector<std::string> sent;
    // Declared after both the session and the vector, so it is destroyed before them. The callback
    // holds a reference to the vector and the connections hold the address of the dispatcher, and
    // both must still be there when the connections go.
    logic::ActionConnections listen(&session.action_dispatcher());
    listen.connect(logic::action_names::custom_action, [&sent](const logic::BaseAction& message) {
        // The cast is unchecked: it relies on messages sent under custom_action being
        // ActionMessage objects. The name is looked up with find because some actions have none.
        // "show_object" with the name key_3 is recorded as "show_object key_3", while
        // "show_game_info_dialog" is recorded bare.
        const Action& action = static_cast<const logic::ActionMessage&>(message).action;
        const auto name = action.params().find("name");
        sent.push_back(action.name() + (name == action.params().end() ? "" : " " + name->second));
    });
    auto scene = boost::make_shared<wt::WanderTrailScene>("cellar");
    auto marks = boost::make_shared<wt::KeyHolderSceneObject>();
    auto groups = boost::make_shared<wt::ItemsByNameGroupManagerSceneObject>();
    std::vector<boost::shared_ptr<wt::ItemByNameSceneObject>> keys;
    for (const char* name : {"key_1", "key_2", "key_3"})
        keys.push_back(boost::make_shared<wt::ItemByNameSceneObject>(name, 6));
    scene->add_object(marks);
    scene->add_object(groups);
    for (const auto& key : keys) scene->add_object(key);
    game->add_object(scene);

    Action start("start_trigger");
    start.set_param("name", "bell");
    session.action_dispatcher().dispatch(logic::ActionMessage(start));
    scene->update(0.01f);
    // Three keys stand in the scene but the group asks for two. That is why the loop below takes
    // just the first two and leaves key_3 where it is.
    EXPECT_EQ(groups->need_count("keys"), 2);
    // The single entry is the test's own start_trigger, which the listener hears as well. With the
    // mark still missing, the update has added nothing, which shows that the trigger is waiting.
    EXPECT_TRUE(sent.size() == 1 && sent[0] == "start_trigger bell");
    marks->add_mark("shrine_lit");
    scene->update(0.01f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "show_object key_3");

    for (int i = 0; i < 2; ++i) {
        // Taking a key has two parts: the message that tells the listeners which object was taken,
        // and its removal from the scene. The message goes first, while the object still belongs
        // to the scene.
        session.action_dispatcher().dispatch(logic::ObjectAction(logic::action_names::take_object_by_name, keys[i]));
        scene->remove_object(keys[i].get());
    }
    // Two entries were there before, and the finished group adds four. Had the first key alone set
    // off some action, the count would be higher, so this also shows that one key is not enough.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2], "set_mark keys_found");
    EXPECT_EQ(sent[4], "set_task_complete cellar_keys");
    EXPECT_EQ(sent[5], "show_game_info_dialog") << "and the player is told";
    // The session is declared first and so destroyed last, after the game and scene pointers
    // declared below it. Detaching here ends the link while the objects on both sides are still
    // alive.
    session.detach_game();
}

TEST_F(SampleAdventure, TheCellarsHiddenKeyIsNotAskedForBeforeTheShrineShowsIt) {
    namespace logic = quill::kestrel_game::logic;
    logic::BaseGameSession session;
    auto game = boost::make_shared<wt::WanderTrailGame>();
    session.set_game(game, true);
    auto scene = boost::make_shared<wt::WanderTrailScene>("cellar");
    auto marks = boost::make_shared<wt::KeyHolderSceneObject>();
    auto groups = boost::make_shared<wt::ItemsByNameGroupManagerSceneObject>();
    auto task = boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    std::vector<boost::shared_ptr<wt::ItemByNameSceneObject>> keys;
    for (const char* name : {"key_1", "key_2", "key_3"})
        keys.push_back(boost::make_shared<wt::ItemByNameSceneObject>(name, 6));
    scene->add_object(marks);
    scene->add_object(groups);
    for (const auto& key : keys) scene->add_object(key);
    scene->add_object(task);
    game->add_object(scene);
    // The group is enabled by an action sent from the test, once the group manager, the keys and
    // the task list have all joined the game, so that they are in place when the message arrives.
    Action enable("enable_group");
    enable.set_param("name", "keys");
    session.action_dispatcher().dispatch(logic::ActionMessage(enable));

    // This list belongs to no scene and stays empty, so no item already listed can influence the
    // answer. The two can_enter_task_list calls get the same arguments, and what differs between
    // them is the "shrine_lit" mark: false before it, true after.
    const wt::NecessaryObjectsByNameSceneObject empty_list;
    EXPECT_FALSE(
        wt::NecessaryObjectsByNameSceneObject::can_enter_task_list(*keys[2], empty_list, marks.get(), groups.get()));
    // Whatever the random fill draws, the two places of the group go to the keys the player sees.
    for (int round = 0; round < 8; ++round) {
        // Clearing the list at the end of a round makes the next update fill it afresh. If the
        // three keys were drawn evenly, key_1 with key_2 would be one pair out of three, and eight
        // such rounds in a row would come up about once in 6561 runs, so a wrong rule has little
        // chance of passing.
        scene->update(0.01f);
        EXPECT_TRUE(task->task_items().contains(keys[0].get()) && task->task_items().contains(keys[1].get()));
        task->task_items().clear();
    }
    marks->add_mark("shrine_lit");
    EXPECT_TRUE(
        wt::NecessaryObjectsByNameSceneObject::can_enter_task_list(*keys[2], empty_list, marks.get(), groups.get()));
    session.detach_game();
}

TEST_F(SampleAdventure, TheHallsThingsToFindAndPressAreThere) {
    wt::SceneResourcesObject resources;
    resources.prepare_load("hall");
    resources.load_all();
    for (const char* id : {"key", "book", "vase", "coin_1", "coin_2", "bell", "buttons/bell_active",
                           "buttons/bell_selected", "candles", "inputs/lamp_input", "states/door_open"})
        EXPECT_TRUE(resources.resource(id)) << id;
    const auto sign = resources.resource("sign");
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->GetWidth(), 1) << "a text object stands on a 1 x 1 picture";
    EXPECT_EQ(sign->GetHeight(), 1);

    // Gives a readable "(missing)" when the node or the property is absent. A gap in the data then
    // shows up as a failed comparison with that word in it, and the test goes on to the remaining
    // checks.
    const auto value = [](const std::string& manager, const std::string& node, const std::string& name) {
        const auto* found = quill::kestrel::manager(manager)->find_node(node);
        const auto* property = found ? found->own_property(name) : nullptr;
        return property ? property->value() : std::string("(missing)");
    };
    // Shortens the lookup to objects of the hall itself. The empty second argument of
    // scene_object_path stands for no sub-scene.
    const auto object = [&](const std::string& name, const std::string& key) {
        return value("hall", wt::scene_object_path("hall", "", name), key);
    };
    int items_by_name = 0;
    // Each comparison gives 0 or 1, so the sum counts the objects of the right type. A result of 4
    // says that one of the five is wrong, but not which one.
    for (const char* name : {"key", "book", "vase", "coin_1", "coin_2"})
        items_by_name += object(name, "object_type") == "item_by_name";
    EXPECT_EQ(items_by_name, 5);
    EXPECT_EQ(object("key", "group"), "curios");
    // The two coins are separate objects sharing one multi_object_name, so the list can treat them
    // as a single entry with a number. The title read further down must contain "%count%" to leave
    // room for that number.
    EXPECT_EQ(object("coin_1", "multi_object_name"), object("coin_2", "multi_object_name"));
    EXPECT_EQ(object("bell", "object_type"), "button");
    EXPECT_EQ(object("sign", "object_type"), "text");
    EXPECT_EQ(object("candles", "phantoms_count"), "2");
    // A phantom is an object node of its own, named after its original with "_phantom_" and a
    // number. Changing phantoms_count in the data therefore means looking at these nodes too.
    EXPECT_EQ(object("candles_phantom_2", "object_type"), "image");
    EXPECT_EQ(value(quill::kestrel::kCommonPropertyManagerId, "root/gui/contours/default", "depth"), "10");

    quill::kestrel::xml::Document texts(wt::language_texts_path());
    std::u16string title;
    EXPECT_TRUE(quill::kestrel::xml::get_attribute(texts.roots, "root/tasks/multi_item_by_name", "title", title));
    EXPECT_NE(title.find(u"%count%"), std::u16string::npos);
    std::u16string sign_text;
    EXPECT_TRUE(quill::kestrel::xml::get_attribute(texts.roots, "root/texts/hall", "sign", sign_text));
}

TEST_F(SampleAdventure, TheHallsLampHasAnInputMaskAndOneFileServesTwoIds) {
    wt::SceneResourcesObject resources;
    resources.prepare_load("hall");
    resources.load_all();
    // The cast tells a mask from an ordinary picture. It gives an empty pointer both when the id
    // is unknown and when the resource is of another class, and the assertion stops the test
    // before the mask is used.
    const auto mask = boost::dynamic_pointer_cast<wt::InputMaskImage>(resources.resource("inputs/lamp_input"));
    ASSERT_TRUE(mask);
    // The two points lie in the same row, 22 pixels apart: one on the lamp and one beside it near
    // the left edge. Together they show that the mask follows the shape and is not simply set
    // throughout.
    EXPECT_TRUE(mask->is_set(24, 60)) << "the stem";
    EXPECT_FALSE(mask->is_set(2, 60));
    std::string glow, hint;
    ASSERT_TRUE(resources.resource_path("lamp_glow", glow));
    ASSERT_TRUE(resources.resource_path("lamp_hint", hint));
    EXPECT_EQ(glow, hint);
    // Two ids with the same path share one loaded picture, not two equal copies, so the pointers
    // themselves are compared.
    EXPECT_EQ(resources.resource("lamp_glow"), resources.resource("lamp_hint"));
    resources.mark_unloaded("lamp_hint");
    // Just one id was marked, yet both are reported. They stand for the same picture, so it cannot
    // count as unloaded for one id and as loaded for the other.
    EXPECT_EQ(resources.unloaded(), (std::set<std::string>{"lamp_glow", "lamp_hint"}));

    quill::kestrel::ParticleSystemInfo sparkles;
    ASSERT_TRUE(quill::kestrel::read_particle_info(wt::particles_folder() + "/take_item.psi", sparkles));
    EXPECT_EQ(sparkles.emission, 120);
    EXPECT_FLOAT_EQ(sparkles.lifetime, 0.5f);
}

// ---- the scene's action kinds

TEST_F(SampleAdventure, TheHallStoresEverySceneKindItsScriptsPaintingAndLayerPositions) {
    const std::vector<Action> kinds = stored_list("scene_kinds");
    // The names are compared by position, so this table has to keep the order of the "scene_kinds"
    // list in the hall's document. A kind added to one has to be added at the same place in the
    // other.
    const std::vector<std::string> expected = {"lua_function",
                                               "show_object",
                                               "hide_object",
                                               "remove_object",
                                               "set_animation_time",
                                               "pause_animation",
                                               "set_hint",
                                               "random_hint",
                                               "show_interface",
                                               "hide_interface",
                                               "enter_skipable_block",
                                               "leave_skipable_block",
                                               "close_skipable_block",
                                               "skip_block",
                                               "add_particles",
                                               "remove_particles",
                                               "hide_all_zoomed",
                                               "set_takeable",
                                               "reset_takeable",
                                               "zoom_object",
                                               "show_dialog",
                                               "show_inventory_item_dialog",
                                               "show_game_info_dialog",
                                               "current_dialog_next_page",
                                               "execute",
                                               "start_script",
                                               "stop_script",
                                               "attach_script",
                                               "start_trigger",
                                               "stop_trigger",
                                               "set_object_state",
                                               "play_sound",
                                               "set_sound_group_volume",
                                               "enable_sound_group",
                                               "start_mini_game",
                                               "drop_object",
                                               "break_drop",
                                               "rotate_object",
                                               "set_object_cursor",
                                               "show_sub_scene"};
    // A difference in length ends the test here. The loop below indexes both lists with one
    // counter and would otherwise run past the shorter one.
    ASSERT_EQ(kinds.size(), expected.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i].name(), expected[i]);

    quill::kestrel::KestrelPropertyHolder painting(wt::scene_object_path("hall", "", "painting"), "hall");
    // The default passed to a holder is chosen to differ from the expected value, here "" and
    // false. A property missing from the document then fails the check and does not pass by way of
    // its default.
    EXPECT_EQ(painting.get_string("content_type", ""), "static_image");
    EXPECT_TRUE(painting.get_bool("fader", false));

    quill::kestrel_game::LayerPositions positions;
    ASSERT_TRUE(quill::kestrel_game::load_layer_positions(positions, wt::scene_folder("hall"), true));
    Action lamp;
    // A layer record arrives as an Action whose parameters are the record's attributes, all as
    // text, hence "5" in quotes. For the shadow offset just its presence is checked.
    ASSERT_TRUE(quill::kestrel_game::find_layer_position(positions, "lamp", lamp));
    EXPECT_EQ(lamp.params().at("deep_level"), "5");
    EXPECT_EQ(lamp.params().count("shadow_offset"), 1u);

    // The Lua state exists between script_init and script_close, so the lookups must stay between
    // them. The checks inside use EXPECT, which lets the test go on after a failure and still
    // reach the closing call.
    quill::sun_vale::script_init();
    lua_State* state = quill::sun_vale::script_lua_state();
    for (const char* function : {"hall_lamp_lit", "hall_pendulum"}) {
        // lua_getglobal pushes one value even for an unknown name, in which case it is nil and the
        // check fails. The pop removes that value, so the stack has the same height after each
        // round.
        lua_getglobal(state, function);
        EXPECT_TRUE(lua_isfunction(state, -1)) << function;
        lua_pop(state, 1);
    }
    quill::sun_vale::script_close();
}

// ---- the hall's cupboard, carried things and exits

TEST_F(SampleAdventure, TheHallsCupboardItemsKeyAndExitsRead) {
    // The fixture does not load this document, so it is added to the same registry before the
    // scene is built. It goes away together with the fixture's other managers.
    quill::kestrel::property_managers()->create_manager("common_scene", "xml/levels/common_scene.xml");
    namespace logic = quill::kestrel_game::logic;
    logic::BaseGameSession session;
    auto game = boost::make_shared<wt::WanderTrailGame>();
    session.set_game(game, true);
    auto inventory = boost::make_shared<wt::InventoryGameObject>();
    game->add_object(inventory);
    auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
    auto cupboard = boost::make_shared<wt::ContainerSceneObject>("cupboard", 4);
    scene->add_object(cupboard);
    game->add_object(scene);

    // Compared as a set, so the order in which the cupboard's data names its items does not
    // matter. The exit names below are compared as a vector, and there the order counts.
    EXPECT_EQ(cupboard->items(), (std::set<std::string>{"cupboard_close", "door_key"}));
    EXPECT_FALSE(cupboard->is_hidden("door_key")) << "the key shows as the cupboard opens";

    std::vector<std::string> exits;
    scene->exit_rects().exit_names(exits);
    EXPECT_EQ(exits, (std::vector<std::string>{"cellar_door", "to_town"}));
    EXPECT_EQ(scene->exit_rects().exit_to_scene("cellar_door"), "cellar");
    // The strip back to the farm's town leaves no scene behind: it runs the farm's "exit_to_sv".
    EXPECT_EQ(scene->exit_rects().exit_to_scene("to_town"), "");
    // An exit with an empty target scene does its work through a list of actions. The pointer to
    // that list is asserted before it is dereferenced in the next line.
    ASSERT_TRUE(scene->exit_rects().exit_actions("to_town"));
    EXPECT_EQ(scene->exit_rects().exit_actions("to_town")->size(), 1u);

    // A carried item is made in two layers: the object as it lies in the scene, and the game
    // object that wraps it together with the name of its scene. The inventory takes the second,
    // and the questions below are put to it.
    auto key_object = boost::make_shared<wt::InventoryItemSceneObject>("door_key", 8);
    auto key = boost::make_shared<wt::InventoryItemGameObject>(key_object, "hall");
    inventory->take_item(key);
    EXPECT_TRUE(key->removes_from_inventory("door")) << "the key stays in the door";
    ASSERT_EQ(key->click_actions().size(), 1u);

    wt::SceneResourcesObject resources;
    resources.prepare_load("hall");
    resources.load_all();
    for (const char* id : {"door_key", "inventory/door_key", "cupboard_close", "door", "states/door_open"})
        EXPECT_TRUE(resources.resource(id)) << id;
    session.detach_game();
}

// ---- finding objects by name

TEST_F(SampleAdventure, TheHallsCuriosFillAListOfFourAndTheTakeEffectsAreThere) {
    namespace logic = quill::kestrel_game::logic;
    logic::BaseGameSession session;
    auto game = boost::make_shared<wt::WanderTrailGame>();
    session.set_game(game, true);
    auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
    auto resources = boost::make_shared<wt::SceneResourcesObject>();
    // The resources are loaded before they join the scene, so the pictures are there by the time
    // the update builds the task list.
    resources->prepare_load("hall");
    resources->load_all();
    scene->add_object(resources);
    std::vector<boost::shared_ptr<wt::ItemByNameSceneObject>> curios;
    for (const char* name : {"book", "vase", "clock", "cup", "hat", "scroll"}) {
        curios.push_back(boost::make_shared<wt::ItemByNameSceneObject>(name, 6));
        scene->add_object(curios.back());
    }
    auto task = boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
    scene->add_object(task);
    game->add_object(scene);
    game->set_current_scene(scene);
    scene->update(0.01f);
    // The objects were made from a name and a number alone. Their group is therefore not given by
    // this test, and finding "curios" on all six shows that the scene's data has reached them.
    for (const auto& item : curios) EXPECT_EQ(item->group(), "curios") << item->name();
    // Six curios are on offer and the list has room for four, so two are left waiting. Both the
    // size of the list and the number of entries in use are checked: the first without the second
    // would let a half-filled list pass.
    EXPECT_EQ(task->task_list_size(), 4u);
    EXPECT_EQ(task->task_count(), 4u);
    const std::vector<Action> cleared = stored_list("on_complete");
    ASSERT_FALSE(cleared.empty());
    EXPECT_EQ(cleared[0].params().at("name"), "hall_cleared");
    for (const char* id : {"clock", "cup", "hat", "scroll"}) EXPECT_TRUE(resources->resource(id)) << id;
    session.detach_game();

    quill::kestrel_game::GameResources pictures("data", "data_en", "fonts", "gui", "none");
    pictures.build_lists();
    pictures.load_all();
    const auto burn = pictures.animation("game/item_by_name_dissapear");
    ASSERT_TRUE(burn);
    // The animation names a replaceable texture, "@ghost_object", and set_texture reports whether
    // it was found. The background serves as a convenient picture for this, since what matters is
    // that the slot exists.
    EXPECT_TRUE(burn->set_texture("@ghost_object", pictures.image("by_name/background")))
        << "the burn shows the taken picture";
    EXPECT_TRUE(pictures.animation("game/item_by_name_overed_fog"));
    // The id must not exist. The check also shows that an unknown animation comes back as an empty
    // pointer, which gives the positive checks around it their meaning.
    EXPECT_FALSE(pictures.animation("game/item_by_name_overed_fog_2"));
    for (const char* name : {"by_name/background", "by_name/delimiter", "particles/sick_star_2"})
        EXPECT_TRUE(pictures.image(name)) << name;
    EXPECT_TRUE(pictures.font("main_font"));
    EXPECT_TRUE(pictures.font("small_font"));
    const auto* panel = quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)
                            ->find_node("root/gui/necessary_objects_by_name");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->own_property("background")->value(), "by_name/background");
}

TEST_F(SampleAdventure, TheInterfacePanelsPicturesAndTheHandsSettingsAreThere) {
    quill::kestrel_game::GameResources pictures("data", "data_en", "fonts", "gui", "none");
    pictures.build_lists();
    pictures.load_all();
    for (const char* name :
         {"interface/background", "buttons/menu_button_normal", "buttons/menu_button_active",
          "buttons/menu_button_selected", "buttons/menu_button_disabled", "game/item_in_hand_target_hint"})
        EXPECT_TRUE(pictures.image(name)) << name;
    quill::kestrel::KestrelPropertyHolder hand("root/common/input_handler", quill::kestrel::kCommonPropertyManagerId);
    EXPECT_TRUE(hand.get_bool("contour_for_item_in_hand", false));
    quill::kestrel::KestrelPropertyHolder panel("root/gui/interface", quill::kestrel::kCommonPropertyManagerId);
    // The panel starts at y 704. The same number is written again as kPanelTop and as the lower
    // edge of the hint balloons in later tests, so moving the panel means changing all three
    // places.
    EXPECT_EQ(panel.get_point("background_offset", {}), quill::math::Point2<int>(0, 704));
    // The inventory hangs above the top edge and opens when the cursor enters it: its lower rim
    // reaches into the screen far enough to be aimed at, or the hidden-object game's inventory
    // never opens; open, it still covers that rim, so the cursor that opened it holds it open, and
    // the whole panel counts, so the cursor on it never reaches the scene beneath.
    quill::kestrel::KestrelPropertyHolder inventory("root/gui/interface/inventory",
                                                    quill::kestrel::kCommonPropertyManagerId);
    const int height = inventory.get_dimensions("dimensions", {}).height;
    // The inventory's y is negative while it hangs above the screen, and the rim is what remains
    // visible. With, say, y -84 and height 100, the rim is 16, which lies between the limits of 12
    // and 24.
    const int rim = inventory.get_point("position", {}).y + height;
    EXPECT_GE(rim, 12);
    EXPECT_LE(rim, 24) << "and stays a rim";
    // The rim less the height is the closed y again, so this sum is the top edge of the opened
    // panel. With y -84 and an opening offset of 80 it is -4: the panel still reaches past the top
    // of the screen and leaves no gap above it.
    EXPECT_LE(rim + inventory.get_point("opened_offset", {}).y - height, 0);
    EXPECT_TRUE(inventory.get_bool("inside_by_rect", false));
    // Each scene's strip back to the town, and its sign, begins below the rim: the rim is the bag's.
    for (const char* scene : {"hall", "cellar", "garden", "tower"}) {
        const std::string root = std::string("root/scenes/") + scene;
        quill::kestrel::KestrelPropertyHolder strip(root + "/params/exit_rects/to_town", scene);
        quill::kestrel::KestrelPropertyHolder sign(root + "/objects/to_town_sign", scene);
        // The default point is (0, 0), so a strip or sign without a position would read as y 0 and
        // fall short of a rim of at least 12. Missing data fails here as wrong data does.
        EXPECT_GE(strip.get_point("position", {}).y, rim) << scene;
        EXPECT_GE(sign.get_point("position", {}).y, rim) << scene;
    }
    quill::kestrel::KestrelPropertyHolder menu("root/gui/interface/menu", quill::kestrel::kCommonPropertyManagerId);
    EXPECT_EQ(menu.get_dimensions("dimensions", {}), (quill::math::Dimensions2<int>{64, 40}));
}

// What a player must click to take it lies above the interface panel along the bottom (its top at
// y 704): the tower's floor items lay under it, the lost tile and the lock's key and gear shown
// by a few pixels, the note pad not at all.
TEST_F(SampleAdventure, WhatThePlayerTakesLiesAboveTheInterfacePanel) {
    constexpr int kPanelTop = 704;
    // Counts the objects that were really measured. Without it the test would also pass if a
    // renamed type or an empty object list made the loop skip everything.
    int checked = 0;
    for (const char* scene : {"hall", "cellar", "garden", "tower"}) {
        wt::SceneResourcesObject resources;
        resources.prepare_load(scene);
        resources.load_all();
        const std::string objects = std::string("root/scenes/") + scene + "/objects";
        std::set<std::string> names;
        quill::kestrel::manager(scene)->child_names(objects, names);
        for (const std::string& name : names) {
            quill::kestrel::KestrelPropertyHolder object(objects + "/" + name, scene);
            const std::string type = object.get_string("object_type", "");
            // These are the types that the player collects. The test for the hint balloons repeats
            // the same list, so a new type of this sort belongs in both.
            const bool taken = type == "inventory_item" || type == "print_password_holder" || type == "item_by_name" ||
                               type == "item_by_contour" || type == "item_by_type";
            if (!taken || object.get_string("group", "") == "never_enabled") continue;
            const auto picture = resources.resource(name);
            ASSERT_TRUE(picture) << scene << " " << name;
            // The bottom is the first row below the picture, so ending exactly on the panel's edge
            // is allowed. A picture 54 high at y 650 ends at 704 and passes, while one pixel more
            // gives 705 and fails.
            const int bottom = object.get_point("position", {}).y + picture->GetHeight();
            EXPECT_LE(bottom, kPanelTop) << scene << " " << name << " ends at y " << bottom;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

// ---- scenes built from their data

// The class name of each object the factory makes of a scene's data, with its object name.
std::vector<std::string> sample_scene_objects(const std::string& scene) {
    wt::SceneResourcesObject resources;
    // The resources are prepared but not loaded: the factory is given the scene's lists, and
    // labels can be made without bringing in the pictures.
    resources.prepare_load(scene);
    wt::SceneObjectList made;
    wt::make_scene_objects(scene, resources, made);
    std::vector<std::string> labels;
    for (const auto& object : made) {
        // typeid gives the class of the real object when it is applied to a reference to a
        // polymorphic type. Applied to the pointer, it would name the pointer's type.
        const auto& made_object = *object;
        std::string label = quill::dynamic_type_name(typeid(made_object));
        // Cuts off the namespaces, leaving "CatSceneObject" for a name that ends in
        // "::CatSceneObject". Without a colon rfind returns npos, and adding 1 wraps to 0, so the
        // whole name is kept.
        label = label.substr(label.rfind(':') + 1);
        // Only renderable objects are asked for a name. The others are labelled with the class
        // alone, as the cat is in the garden's list.
        if (const auto renderable = boost::dynamic_pointer_cast<wt::RenderableSceneObject>(object))
            label += " " + renderable->name();
        labels.push_back(label);
    }
    return labels;
}

TEST_F(SampleAdventure, TheGardenIsBuiltFromItsLayerRecordsAndLevelDocument) {
    // The whole list is compared, in order: the named objects stand alphabetically and the
    // nameless cat comes last. An object added to the garden has to be entered at its alphabetical
    // place.
    EXPECT_EQ(
        sample_scene_objects("garden"),
        (std::vector<std::string>{
            "RenderableSceneObject background", "ItemByContourSceneObject bucket", "RenderableSceneObject cellar_door",
            "ItemByTypeSceneObject coin_1", "ItemByTypeSceneObject coin_2", "ItemByTypeSceneObject coin_3",
            "DarknessSceneObject dark", "ItemByContourSceneObject flower_pot", "UltraVioletSceneObject ghost_writing",
            "ItemByContourSceneObject glove", "GrassCutterSceneObject lawn", "ItemByNameSceneObject rake",
            "ItemByContourSceneObject shovel", "TextSceneObject sign", "TextSceneObject to_town_sign",
            "MaterialSceneObject tower_gate", "ItemByNameSceneObject watering_can", "CatSceneObject"}));
    quill::kestrel::KestrelPropertyHolder birds("root/scenes/garden/sounds/birds", "garden");
    EXPECT_EQ(birds.get_string("sounds", ""), "blackbird; sparrow");
    wt::SceneResourcesObject resources;
    resources.prepare_load("garden");
    std::int32_t kind = 0;
    // The sounds property lists bare names separated by semicolons, while the resource ids add
    // "sounds/" in front. Their kinds are already known after prepare_load, so nothing is loaded
    // for this check.
    for (const char* sound : {"sounds/wind", "sounds/blackbird", "sounds/sparrow"}) {
        EXPECT_TRUE(resources.resource_kind(sound, kind)) << sound;
        EXPECT_EQ(kind, quill::kestrel_game::ResourcesWalker::sound) << sound;
    }
}

TEST_F(SampleAdventure, TheTowersMirrorHidesTwoDifferencesOnShadowedPieces) {
    const std::vector<std::string> tower = sample_scene_objects("tower");
    for (const char* object : {"MaterialSceneObject mirror", "FindDifferenciesSceneObject mirror_progress"})
        EXPECT_NE(std::find(tower.begin(), tower.end(), object), tower.end()) << object;
    // The pieces belong to the mini game and must not also be made as objects of the scene. The
    // search is for "left" anywhere in a label, so an ordinary tower object with that word in its
    // name would trip it as well.
    for (const std::string& label : tower) EXPECT_EQ(label.find("left"), std::string::npos) << "pieces are no objects";

    auto scene = boost::make_shared<wt::WanderTrailScene>("tower");
    auto resources = boost::make_shared<wt::SceneResourcesObject>();
    // Nothing but the scene tells these resources that they are the tower's, as prepare_load is
    // not called here. They therefore have to be added to the scene before load_all.
    scene->add_object(resources);
    resources->load_all();
    auto mirrors = boost::make_shared<wt::FindDifferenciesMiniGameSceneObject>("mirrors");
    scene->add_object(mirrors);
    // Two counts are at work: the differences to be found, two, and the spots on the board, four.
    // The spots include pieces that are the same on both sides, and all four need a shadow
    // picture, such as "shadows/sun_shadow".
    EXPECT_EQ(mirrors->total_count(), 2);
    std::vector<std::string> pieces;
    for (std::int32_t i = 0; i < mirrors->spot_count(); ++i) {
        pieces.push_back(mirrors->spot_at(i)->name());
        EXPECT_TRUE(resources->resource("mini_games/mirrors/shadows/" + pieces.back() + "_shadow")) << pieces.back();
    }
    // Sorted so that the comparison does not depend on the order in which the mini game keeps its
    // spots.
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, (std::vector<std::string>{"boat", "left", "right", "sun"}));
    quill::kestrel::KestrelPropertyHolder sun("root/scenes/tower/mini_games/mirrors/objects/sun", "tower");
    EXPECT_EQ(sun.get_point("position", {}), quill::math::Point2<int>(362, 224)) << "from layer_positions.xml";
    EXPECT_EQ(sun.get_string("shadow_offset", ""), "6; 6");
    EXPECT_TRUE(sun.get_bool("diff", false));
    quill::kestrel::KestrelPropertyHolder board("root/scenes/tower/mini_games/mirrors/second_board", "tower");
    EXPECT_EQ(board.get_point("position", {}), quill::math::Point2<int>(562, 184));
    quill::kestrel_game::GameResources pictures("data", "data_en", "fonts", "gui", "none");
    pictures.build_lists();
    pictures.load_all();
    EXPECT_TRUE(pictures.image("cursors/find_differencies_second_cursor"));
}

TEST_F(SampleAdventure, TheTowersBoardGamesHaveTheirOpenersSettingsAndPictures) {
    const std::vector<std::string> tower = sample_scene_objects("tower");
    for (const char* object : {"MaterialSceneObject tiles_frame", "InventoryItemSceneObject tile_5",
                               "MaterialSceneObject slider_box", "MaterialSceneObject hive"})
        EXPECT_NE(std::find(tower.begin(), tower.end(), object), tower.end()) << object;

    auto scene = boost::make_shared<wt::WanderTrailScene>("tower");
    auto resources = boost::make_shared<wt::SceneResourcesObject>();
    scene->add_object(resources);
    resources->load_all();
    std::vector<std::string> pictures = {"inventory/tile_5",
                                         "mini_games/tiles/background",
                                         "mini_games/slider/background",
                                         "mini_games/slider/key_2",
                                         "mini_games/slider/log_2",
                                         "mini_games/slider/plank_2",
                                         "mini_games/rondo/background",
                                         "mini_games/rondo/circle",
                                         "mini_games/rondo/roll",
                                         "mini_games/rondo/circle_decor"};
    for (int n = 1; n <= 9; ++n) pictures.push_back("mini_games/tiles/tile_" + std::to_string(n));
    // Each of the eight bees has a picture for two states, which adds 16 ids to the ten written
    // out and the nine tiles: 35 in all.
    for (int n = 1; n <= 8; ++n)
        for (const char* state : {"_normal", "_active"})
            pictures.push_back("mini_games/rondo/bee_" + std::to_string(n) + state);
    for (const std::string& picture : pictures) EXPECT_TRUE(resources->resource(picture)) << picture;

    // The sunrise: a 3 x 3 table whose middle tile is brought from the floor, two swaps from done.
    const std::string tiles = "root/scenes/tower/mini_games/tiles";
    quill::kestrel::KestrelPropertyHolder table(tiles, "tower");
    EXPECT_EQ(table.get_string("table_dim", ""), "3; 3");
    int misplaced = 0;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) {
            quill::kestrel::KestrelPropertyHolder cell(
                tiles + "/table/y_" + std::to_string(y) + "/x_" + std::to_string(x), "tower");
            // Counts the cells whose tile is not the one needed there. A swap can put at most two
            // cells right, so four misplaced cells are what a table two swaps from done must show.
            misplaced += cell.get_string("type", "") != cell.get_string("need_type", "");
            // The default is true, so a cell may leave "placed" out when its tile is there. Only
            // the middle cell, x 2 and y 2, has to say false, because its tile is the one to be
            // brought.
            EXPECT_EQ(cell.get_bool("placed", true), x == 2 && y == 2 ? false : true) << x << ", " << y;
        }
    EXPECT_EQ(misplaced, 4);
    // The box: the key's way out to the right, past two logs.
    quill::kestrel::KestrelPropertyHolder slider("root/scenes/tower/mini_games/slider", "tower");
    EXPECT_EQ(slider.get_string("user_block", ""), "key");
    // Compared as one string, so the order of the blocks and the space after each semicolon count
    // too.
    EXPECT_EQ(slider.get_string("items", ""), "key_1; log_1; log_2; plank_1");
    // The rondo: eight bees around the plate.
    for (int n = 1; n <= 8; ++n) {
        quill::kestrel::KestrelPropertyHolder bee(
            "root/scenes/tower/mini_games/rondo/bee_buttons/button_" + std::to_string(n), "tower");
        EXPECT_EQ(bee.get_string("dimensions", ""), "60; 60") << n;
    }
}

TEST_F(SampleAdventure, TheTowersBelfryHasItsRopeBatsAndTheirFlight) {
    const std::vector<std::string> tower = sample_scene_objects("tower");
    for (const char* object :
         {"MaterialSceneObject rope", "ItemByNameSceneObject bat_1", "ItemByNameSceneObject bat_2"})
        EXPECT_NE(std::find(tower.begin(), tower.end(), object), tower.end()) << object;
    quill::kestrel::KestrelPropertyHolder gallery("root/scenes/tower/mini_games/bats", "tower");
    // The gallery refers to the bats by name, and these are the names of the two objects found in
    // the scene above. Renaming a bat means changing its object, this list and its pictures
    // together.
    EXPECT_EQ(gallery.get_string("bats", ""), "bat_1; bat_2");

    auto scene = boost::make_shared<wt::WanderTrailScene>("tower");
    auto resources = boost::make_shared<wt::SceneResourcesObject>();
    scene->add_object(resources);
    resources->load_all();
    for (const char* picture : {"rope", "bat_1", "bat_2", "inputs/rope_input"})
        EXPECT_TRUE(resources->resource(picture)) << picture;
    // The flight files are looked for on disk, by a path relative to the data folder that the
    // fixture has made current.
    for (const char* flight : {"bat_1.a3d", "bat_2.a3d", "bat.png"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/objects/tower/bats/") + flight)) << flight;
}

// The lawn's long grass lies in the garden as grass, not as a lighter picture with edges: its rim
// is see-through and thins out inwards, and over the garden it is near the short grass's shade.
TEST_F(SampleAdventure, TheGardensLawnFadesIntoTheGrassAroundIt) {
    wt::SceneResourcesObject resources;
    resources.prepare_load("garden");
    resources.load_all();
    // The pixels can be read only from a MemoryImage, so the pictures are cast to it. These are
    // plain pointers to pictures held by the resources object, which must therefore live as long
    // as they are used.
    auto* lawn = dynamic_cast<Brio::MemoryImage*>(resources.resource("lawn").get());
    auto* garden = dynamic_cast<Brio::MemoryImage*>(resources.resource("background").get());
    ASSERT_TRUE(lawn && garden);
    quill::kestrel_game::LayerPositions positions;
    ASSERT_TRUE(quill::kestrel_game::load_layer_positions(positions, wt::scene_folder("garden"), true));
    Action place;
    ASSERT_TRUE(quill::kestrel_game::find_layer_position(positions, "lawn", place));
    std::vector<std::string> corner;
    ::sun_vale::split_semicolon_list(corner, place.params().at("position").c_str());
    ASSERT_EQ(corner.size(), 2u);
    // The position is text of the form "x; y". The two parts are checked before they are indexed,
    // and std::stoi skips leading spaces, so the blank after the semicolon does no harm.
    const quill::math::Point2<int> at(std::stoi(corner[0]), std::stoi(corner[1]));
    const int width = lawn->GetWidth(), height = lawn->GetHeight();
    const std::uint32_t* grass = lawn->GetBits();
    // The pixels lie row by row, 32 bits each, with alpha in the top byte: 0xFF000000 shifted
    // right by 24 gives 255, which is fully opaque.
    const auto alpha = [&](int x, int y) { return grass[std::size_t(y) * std::size_t(width) + std::size_t(x)] >> 24; };
    // Joining the two alphas with "|" gives 0 only when both are 0, so one comparison covers the
    // top and bottom rows. The next loop does the same for the left and right columns.
    for (int x = 0; x < width; ++x) EXPECT_EQ(alpha(x, 0) | alpha(x, height - 1), 0u) << "column " << x;
    for (int y = 0; y < height; ++y) EXPECT_EQ(alpha(0, y) | alpha(width - 1, y), 0u) << "row " << y;
    EXPECT_LT(alpha(4, height / 2), alpha(12, height / 2));
    EXPECT_EQ(alpha(width / 2, height / 2), 255u);
    // Mean green of the lawn laid over the garden, against the garden's own beneath it.
    double over = 0, beneath = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t below =
                garden->GetBits()[std::size_t(at.y + y) * std::size_t(garden->GetWidth()) + std::size_t(at.x + x)];
            const std::uint32_t above = grass[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            const double share = double(above >> 24) / 255.0;
            const double green_below = double((below >> 8) & 0xFF);
            beneath += green_below;
            // Ordinary alpha blending of the green channel, bits 8 to 15. With alpha 51 the share
            // is 0.2, so green 150 over green 100 gives 0.2 * 150 + 0.8 * 100 = 110. A fully clear
            // pixel adds the same to both sums and draws the ratio towards 1.
            over += share * double((above >> 8) & 0xFF) + (1 - share) * green_below;
        }
    // Both sums run over the same pixels, so their ratio equals the ratio of the means. The
    // blended 110 over 100 above would be 1.1, just inside the upper limit.
    EXPECT_LT(over / beneath, 1.12);
    EXPECT_GT(over / beneath, 0.92);
}

TEST_F(SampleAdventure, TheHintAndTheGardensSearchesHaveTheirSettingsAndPictures) {
    quill::kestrel_game::GameResources pictures("data", "data_en", "fonts", "gui", "none");
    pictures.build_lists();
    pictures.load_all();
    for (const char* name : {"game/hint", "interface/contours_back", "particles/sick_star_2"})
        EXPECT_TRUE(pictures.image(name)) << name;
    EXPECT_TRUE(pictures.animation("game/click_penalty_overed_fog"));
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    quill::kestrel::KestrelPropertyHolder indicator("root/gui/interface/hint/indicator", common);
    EXPECT_GT(indicator.get_float("charge_time", 0), 0.0f);
    quill::kestrel::KestrelPropertyHolder balloon("root/gui/interface/hint/indicator/on_indicator_click_hint", common);
    EXPECT_EQ(balloon.get_string("text_key", ""), "root/hints/@indicator");
    // Both click penalty nodes need a limit of their own. The default is 0, so a node without the
    // property fails the check.
    for (const char* node : {"root/common/click_penalty", "root/common/click_penalty_expert"})
        EXPECT_GT(quill::kestrel::KestrelPropertyHolder(node, common).get_int("max_miss_clicks", 0), 0) << node;
    quill::kestrel::KestrelPropertyHolder cell("root/gui/necessary_objects_by_contour/cells/cell_4", common);
    EXPECT_EQ(cell.get_point("position", {}), quill::math::Point2<int>(216, 7));
    quill::kestrel::KestrelPropertyHolder coins("root/scenes/garden/collect_in_groups/by_type/coin", "garden");
    // The number matches the three coins, coin_1 to coin_3, that the garden is built with. Asking
    // for more than the scene holds would leave a group that cannot be completed.
    EXPECT_EQ(coins.get_int("need_objects", 0), 3);
}

// ---- what a player reads and sees

// The farm's skin, where the manor's texts are looked up: "root/a/b/@c" names the attribute c of
// the node root/a/b.
bool skin_text_exists(const std::string& key) {
    // Being static, the document is read once, on the first call, and kept for later ones. Its
    // path is relative, so that first call has to come from a test whose fixture has already moved
    // to the data folder.
    static const quill::kestrel::xml::Document skin("xml/en/en.xml");
    // For "root/hints/@indicator" the mark is found at 10, which gives the node "root/hints" and,
    // from 12 on, the attribute "indicator". A key without "/@" counts as missing, and so does one
    // whose text is empty.
    const std::size_t at = key.find("/@");
    if (at == std::string::npos) return false;
    std::u16string text;
    return quill::kestrel::xml::get_attribute(skin.roots, key.substr(0, at), key.substr(at + 2), text) && !text.empty();
}

// A path without a slash comes back whole, since npos + 1 wraps to 0.
std::string last_part(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Starting rfind at position 0 leaves the beginning of the text as the one place where the prefix
// can match, so the rest is not searched.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Every task line the scenes open, every hint they give and every line they show is written in
// the skin: a missing one would show an empty strip, balloon or page.
TEST_F(SampleAdventure, EveryTextTheManorShowsIsWritten) {
    int checked = 0;
    for (const char* scene : {"hall", "cellar", "garden", "tower"}) {
        for (const auto& [path, node] : quill::kestrel::manager(scene)->nodes()) {
            const std::string kind = last_part(path);
            // A structured binding cannot be captured directly by a lambda before C++20, so the
            // node is captured through a reference of the same name. An absent property reads as
            // an empty string.
            const auto value = [&node = node](const char* key) {
                const auto* property = node->own_property(key);
                return property ? property->value() : std::string();
            };
            std::string key;
            // Kinds are matched by prefix, so numbered nodes such as "activate_task_2" are caught
            // too. Tasks give a bare name, and "cellar_keys" becomes "root/tasks/@cellar_keys". A
            // hint's name is already a full key. A task node without a name still yields a key
            // that is not empty, so it is looked up and not skipped.
            if (starts_with(kind, "activate_task") || starts_with(kind, "set_task_complete"))
                key = "root/tasks/@" + value("name");
            else if (starts_with(kind, "set_hint")) key = value("name");
            else if (starts_with(kind, "show_game_info_dialog")) key = value("text_key");
            else if (node->own_property("text_key")) key = value("text_key");
            if (key.empty()) continue;
            EXPECT_TRUE(skin_text_exists(key)) << scene << ": " << path << " says " << key;
            ++checked;
        }
    }
    // Most nodes have no text and are passed over silently, so the number of texts looked up is
    // checked as well. Otherwise a change in the node names could leave the loop with nothing to
    // examine.
    EXPECT_GT(checked, 40);
}

// Each puzzle of the tower tells the player when it is solved, as a line over the scene.
TEST_F(SampleAdventure, EveryPuzzleSaysWhenItIsSolved) {
    // The puzzles keep their closing actions in different places: some under on_complete, some
    // under actions, and two among the scene's stored actions. A new puzzle has to be entered here
    // with the path of its own list.
    const std::string games = "root/scenes/tower/mini_games";
    const std::string stored = "root/scenes/tower/stored_actions";
    for (const std::string& list :
         {games + "/lock/on_complete", games + "/mirrors/actions", games + "/tiles/on_complete",
          games + "/slider/on_complete", games + "/rondo/on_complete", games + "/weights/on_complete",
          games + "/pipes/actions", games + "/sky/on_complete", stored + "/monolith_mini_game_complete",
          stored + "/on_group_complete/bats"}) {
        const auto* node = quill::kestrel::manager("tower")->find_node(list);
        ASSERT_TRUE(node) << list;
        std::vector<Action> actions;
        wt::read_scene_actions(node->own_property("actions")->value(), list, "tower", actions);
        const auto said = std::find_if(actions.begin(), actions.end(),
                                       [](const Action& action) { return action.name() == "show_game_info_dialog"; });
        // Asserted because the iterator is dereferenced in the next line, which is not allowed for
        // the end of the list.
        ASSERT_NE(said, actions.end()) << list << " says nothing";
        EXPECT_TRUE(skin_text_exists(said->params().at("text_key"))) << list;
    }
}

// A picture's rectangle in a scene, from its object node and its picture.
struct SceneRect {
    // Right and bottom lie just outside the picture. Both methods keep to that: a point at x ==
    // right is not contained, and two rectangles that merely touch, one ending at 640 where the
    // other begins, do not meet.
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool meets(const SceneRect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Every way out of a scene is something the player sees: a door, a gate or stairs stand over each
// exit (with its own words while it is shut), and the strip along the top that leads back to the
// town carries a sign that says so.
TEST_F(SampleAdventure, EveryWayOutIsAPictureThePlayerSees) {
    int exits_checked = 0;
    for (const char* scene : {"hall", "cellar", "garden", "tower"}) {
        wt::SceneResourcesObject resources;
        resources.prepare_load(scene);
        resources.load_all();
        const std::string objects = std::string("root/scenes/") + scene + "/objects";
        // The hall's sign of the way back shows once the camera is found: until then the camera's
        // task banner covers the strip and says what to do.
        const auto shown_later = [&](const std::string& name) {
            return std::string(scene) == "hall" && name == "to_town_sign";
        };
        const auto picture_rect = [&](const std::string& name, SceneRect& rect) {
            // One name serves as both the picture's id and the object's node. The function answers
            // false for an object without a picture or one that starts hidden, apart from the
            // hall's sign, and the rectangle is filled in only when it answers true.
            const auto picture = resources.resource(name);
            quill::kestrel::KestrelPropertyHolder object(objects + "/" + name, scene);
            if (!picture || !(object.get_bool("visible", true) || shown_later(name))) return false;
            const auto at = object.get_point("position", {});
            rect = {at.x, at.y, at.x + picture->GetWidth(), at.y + picture->GetHeight()};
            return true;
        };
        std::set<std::string> names;
        quill::kestrel::manager(scene)->child_names(objects, names);
        const std::string rects = std::string("root/scenes/") + scene + "/params/exit_rects";
        std::vector<std::string> exits;
        ::sun_vale::split_semicolon_list(
            exits, quill::kestrel::KestrelPropertyHolder(rects, scene).get_string("rects", "").c_str());
        for (const std::string& exit : exits) {
            quill::kestrel::KestrelPropertyHolder rect(rects + "/" + exit, scene);
            const auto at = rect.get_point("position", {});
            const auto size = rect.get_dimensions("dimensions", {});
            // The middle of the exit stands for the whole of it. An exit at (400, 20) measuring
            // 224 by 30 is tested at (512, 35), so a picture covering just a corner does not count
            // as showing the way.
            const int x = at.x + size.width / 2, y = at.y + size.height / 2;
            std::string shown;
            for (const std::string& name : names) {
                SceneRect picture;
                // The background is left out because it would answer for an exit by itself. The
                // names come from a sorted set and a later match replaces an earlier one, so of
                // several pictures over the point the alphabetically last remains.
                if (name != "background" && picture_rect(name, picture) && picture.contains(x, y)) shown = name;
            }
            // An exit with no target scene is the strip to the town. Here the picture must be the
            // sign itself, so no object whose name sorts after it, as "tower_gate" does, may cover
            // the middle of the strip.
            if (rect.get_string("exit_to_scene", "").empty()) {
                EXPECT_EQ(shown, "to_town_sign") << scene << ": the strip " << exit << " is named";
            } else {
                EXPECT_FALSE(shown.empty()) << scene << ": nothing shows the way " << exit;
            }
            ++exits_checked;
        }
    }
    // The exact number guards against exits that drop out of a scene's "rects" list, which the
    // loop could not notice. Adding an exit to a scene means raising it.
    EXPECT_EQ(exits_checked, 10);
}

// The text hint's balloon and the hint button's balloon rise from the strip along the bottom
// over the scene; nothing the player is asked to take lies under them.
TEST_F(SampleAdventure, WhatThePlayerTakesLiesClearOfTheHintBalloons) {
    // The area both balloons may cover, 550 wide and 64 high, resting on the panel's top edge at
    // 704. These are fixed numbers, not read from the balloons' settings, so they have to follow
    // when a balloon is moved.
    const SceneRect balloons{296, 640, 846, 704};
    for (const char* scene : {"hall", "cellar", "garden", "tower"}) {
        wt::SceneResourcesObject resources;
        resources.prepare_load(scene);
        resources.load_all();
        const std::string objects = std::string("root/scenes/") + scene + "/objects";
        std::set<std::string> names;
        quill::kestrel::manager(scene)->child_names(objects, names);
        for (const std::string& name : names) {
            quill::kestrel::KestrelPropertyHolder object(objects + "/" + name, scene);
            const std::string type = object.get_string("object_type", "");
            const bool taken = type == "inventory_item" || type == "print_password_holder" || type == "item_by_name" ||
                               type == "item_by_contour" || type == "item_by_type";
            const auto picture = resources.resource(name);
            // An object without a picture is passed over here, since there is no rectangle to
            // compare. The test for the panel is the one that insists on the picture.
            if (!taken || !picture) continue;
            const auto at = object.get_point("position", {});
            const SceneRect rect{at.x, at.y, at.x + picture->GetWidth(), at.y + picture->GetHeight()};
            EXPECT_FALSE(rect.meets(balloons)) << scene << " " << name;
        }
    }
}

TEST_F(SampleAdventure, TheHallHasACameraToFindFirst) {
    const std::vector<std::string> hall = sample_scene_objects("hall");
    // Counted, not just searched for, so a second camera object would fail the test as well as a
    // missing one.
    EXPECT_EQ(std::count(hall.begin(), hall.end(), "CameraSceneObject camera"), 1);
    const std::string camera = wt::scene_object_path("hall", "", "camera");
    std::vector<Action> misses;
    // The kind is given here as a literal and not read from the node's "actions" property. The
    // parameters still come from the document below this path, which is how the sound's name
    // "key_drop" can appear in the result.
    wt::read_scene_actions("play_sound", camera + "/miss_click_actions", "hall", misses);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].params().at("name"), "key_drop");
    quill::kestrel::KestrelPropertyHolder node(camera, "hall");
    EXPECT_EQ(node.get_string("task_text_id", ""), "root/texts/hall/@find_camera");
}

}  // namespace

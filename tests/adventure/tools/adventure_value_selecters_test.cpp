// The adventure's value lists for the property window and the chooser of scene objects.
#include "adventure/tools/adventure_value_selecters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "../scene_fixtures.h"
#include "adventure/core/object_type_property_value_selecter.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "adventure/objects/takeable_scene_object.h"
#include "adventure/tools/select_material_object_selecter.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/events.h"
#include "platform/os/file_system.h"

namespace {

namespace wt = quill::wander_trail;

// Reads count() once, before any item. The scene lists rebuild themselves inside count(), so
// asking again in the loop could change the list under the index. Items are copied into strings,
// so the result stays usable after the next rebuild.
std::vector<std::string> listed(const quill::properties::StringListPropertyValueSelecter& selecter) {
    std::vector<std::string> out;
    const int count = selecter.count();
    for (int i = 0; i < count; ++i) out.push_back(selecter.item(i));
    return out;
}

TEST(AdventureValueSelecters, TheFixedListsHoldTheirWordsAndOptions) {
    const auto conditions = listed(*wt::scene_conditions_selecter());
    ASSERT_EQ(conditions.size(), 25u);
    EXPECT_EQ(conditions.front(), "have_marks");
    EXPECT_EQ(conditions.back(), "false");
    EXPECT_TRUE(wt::scene_conditions_selecter()->first_option());
    EXPECT_EQ(wt::scene_conditions_selecter(), wt::scene_conditions_selecter()) << "one shared list";
    EXPECT_EQ(wt::mini_game_selecter()->count(), 10);
    EXPECT_TRUE(wt::mini_game_selecter()->third_option());
    EXPECT_STREQ(wt::mini_game_selecter()->item(9), "inventory_item_lock");
    EXPECT_EQ(wt::object_type_selecter()->count(), 15);
    EXPECT_EQ(listed(*wt::transition_kind_selecter()), (std::vector<std::string>{"default", "fade", "zoom", "none"}));
    EXPECT_EQ(wt::interface_modes_selecter()->count(), 5);
    EXPECT_TRUE(wt::interface_modes_selecter()->first_option());
    EXPECT_TRUE(wt::interface_modes_selecter()->fourth_option());
}

// The selecter finds xml/levels relative to the working folder, so the fixture moves the whole
// process into a scratch folder. The old folder is noted before the constructor body changes it,
// and the destructor returns there before folder_ is destroyed.
class ScenesListTest : public ::testing::Test {
protected:
    ScenesListTest() : previous_(platform::os::current_folder()) { platform::os::set_current_folder(folder_.root()); }
    ~ScenesListTest() override { platform::os::set_current_folder(previous_); }
    sunvale_test::ScratchFolder folder_;
    std::string previous_;
};

TEST_F(ScenesListTest, LevelFilesAreListedWithoutTheCommonSceneAndTheirExtension) {
    wt::ScenesPropertyValueSelecter scenes;
    // An empty result is not kept: the next count() searches the folder again, which is why the
    // files added below are found by the same selecter.
    EXPECT_EQ(scenes.count(), 0) << "no levels folder";
    folder_.put("xml/levels/hall.xml", "<root/>");
    folder_.put("xml/levels/common_scene.xml", "<root/>");
    // Only the last extension is cut off, so this file is listed as "a.b" and not as "a".
    folder_.put("xml/levels/a.b.xml", "<root/>");
    folder_.put("xml/levels/notes.txt", "");
    std::vector<std::string> names = listed(scenes);
    // Folder searches promise no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.b", "hall"})) << "searched again while empty";
    // The list already holds two names, so this third file is not noticed and the count stays at
    // 2.
    folder_.put("xml/levels/cellar.xml", "<root/>");
    EXPECT_EQ(scenes.count(), 2) << "kept once found";
}

// A scene with three takeable objects and one plain material object. Two of the takeables share
// the task context "kitchen", which lets the tests tell a list of distinct contexts from a list
// with one entry for each object.
class SceneListsTest : public ::testing::Test {
protected:
    SceneListsTest() {
        world_.put_property(scene_test::SceneWorld::object_path("cup"), "task_context", "kitchen");
        world_.put_property(scene_test::SceneWorld::object_path("jug"), "task_context", "kitchen");
        world_.put_property(scene_test::SceneWorld::object_path("key"), "task_context", "cellar");
        for (const char* name : {"cup", "jug", "key"})
            world_.scene->add_object(boost::make_shared<wt::TakeableSceneObject>(name, 1));
        // The fixture keeps its own reference to the lamp, so removing it from the scene alone
        // does not destroy it.
        lamp_ = boost::make_shared<wt::MaterialSceneObject>("lamp", 5);
        world_.scene->add_object(lamp_);
    }
    // The function reads world_.scene each time it is called and holds only a pointer to the
    // fixture, so the selecters made from it must not outlive the fixture.
    wt::CurrentSceneSource source() {
        return [this] { return world_.scene; };
    }

    scene_test::SceneWorld world_{{"cup.png", "jug.png", "key.png", "lamp.png"}};
    boost::shared_ptr<wt::MaterialSceneObject> lamp_;
};

TEST_F(SceneListsTest, TheSceneListsNameTheirKindOfObjectAndRefreshAtEachCount) {
    wt::TaskContextsPropertyValueSelecter contexts(source());
    EXPECT_EQ(listed(contexts), (std::vector<std::string>{"cellar", "kitchen"})) << "distinct, in ascending order";
    wt::TakeableSceneObjectsPropertyValueSelecter takeables(true, source());
    EXPECT_TRUE(takeables.first_option());
    EXPECT_EQ(listed(takeables), (std::vector<std::string>{"cup", "jug", "key"}));
    wt::MaterialSceneObjectsPropertyValueSelecter materials(false, source());
    // Takeable objects are material objects too, so this list has all four names while the
    // takeable list above leaves out the lamp.
    std::vector<std::string> names = listed(materials);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"cup", "jug", "key", "lamp"}));
    wt::CirclesSceneObjectsPropertyValueSelecter circles(true, source());
    EXPECT_EQ(circles.count(), 0);
    // Both references have to go, the scene's here and the fixture's on the next line, before the
    // object is really gone. The following count() then drops from 4 to 3.
    world_.scene->remove_object(lamp_.get());
    lamp_.reset();
    EXPECT_EQ(materials.count(), 3) << "a material object that is gone is left out";

    wt::RenderableSceneObjectsPropertyValueSelecter none(true,
                                                         [] { return boost::shared_ptr<wt::WanderTrailScene>(); });
    EXPECT_EQ(none.count(), 0) << "no adventure running";
    // This shared list is not given the fixture's source, so it stays empty although world_ holds
    // two contexts.
    EXPECT_EQ(wt::task_contexts_selecter()->count(), 0) << "the makers' lists read the application's scene";
}

TEST_F(SceneListsTest, ResourceIdsGiveInventoryItemsWithoutSubfoldersAndCursorsWhenAsked) {
    world_.put("data/gui/inventory/ring.png", "");
    world_.put("data/gui/inventory/old/box.png", "");
    world_.put("data/gui/cursors/hand.png", "");
    world_.put("data/gui/cursors/big/arrow.png", "");
    auto resources =
        boost::make_shared<quill::kestrel_game::GameResources>(world_.at("data"), "", "fonts", "gui", "sounds");
    // The lists are built from the files on disk, so this has to follow the put() calls above.
    resources->build_lists();
    world_.session.set_resources(resources);
    wt::GlobalInventoryItemsPropertyValueSelecter items(source());
    // "old/box" is left out because it lies in a subfolder. The cursor list below does keep such
    // entries, with the subfolder as part of the name.
    EXPECT_EQ(listed(items), (std::vector<std::string>{"ring"}));
    wt::CursorsPropertyValueSelecter cursors(source());
    EXPECT_EQ(cursors.count(), 0) << "filled only when the window asks the first option";
    // The call matters for its side effect: it returns false, yet it fills the list that is read
    // next. Without it the count would still be 0.
    EXPECT_FALSE(cursors.first_option());
    std::vector<std::string> names = listed(cursors);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"big/arrow", "hand"}));
    // The session is made to let go of the resources before the fixture and its folder are taken
    // down.
    world_.session.set_resources(nullptr);
}

TEST_F(SceneListsTest, AMaterialObjectOffersTheCursorsInDesignMode) {
    // The selecter registry must exist before the object is added, because the object registers
    // its cursor list while joining the scene.
    quill::properties::create_property_selecters();
    world_.scene->add_object(boost::make_shared<wt::MaterialSceneObject>("vase", 1));
    const auto registered = quill::properties::selecter(scene_test::SceneWorld::object_path("vase"), "cursor");
    // The shared pointer taken above keeps the selecter alive, so the registry can be destroyed
    // before the type is checked.
    quill::properties::destroy_property_selecters();
    EXPECT_TRUE(std::dynamic_pointer_cast<wt::CursorsPropertyValueSelecter>(registered));
}

// Puts the four objects at known places so that a pointer position picks a known one. At y = 5, x
// = 5 hits the cup, 25 the jug, 45 the lamp and 65 the key; the gaps between them, and everything
// from x = 70 on, hit nothing.
class ObjectChooserTest : public SceneListsTest {
protected:
    // The pictures are 10 x 8, in a row 10 apart.
    ObjectChooserTest() {
        Brio::ImageHost::SetProcessHost(&host_);
        world_.scene->update(0.01f);
        for (const auto& [name, x] : {std::pair<const char*, int>{"cup", 0}, {"jug", 20}, {"key", 60}, {"lamp", 40}}) {
            auto object = world_.scene->find_object(name);
            object->set_dimensions({10, 8});
            object->set_position({x, 0});
        }
    }
    // The process host is a bare pointer to the member host_, so it is cleared before that member
    // is destroyed.
    ~ObjectChooserTest() override { Brio::ImageHost::SetProcessHost(nullptr); }
    const wt::SceneObjectRenderableInterface& picture(const std::string& name) {
        return *world_.scene->find_object(name)->renderable();
    }
    // The position is stored in input_ first, because the event refers to that object. It also
    // stays there for press(), which clicks wherever the last move() left the pointer.
    void move(wt::SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl& control, int x, int y) {
        input_.set_position({x, y});
        control.on_event(quill::kestrel::PositionEvent(input_, {0, 0}));
    }
    void press(wt::SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl& control) {
        control.on_event(quill::kestrel::SelectPressEvent(input_));
    }
    void key(wt::SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl& control, int code) {
        control.on_event(quill::kestrel::KeyPressEvent(input_, code, 0));
    }

    Brio::ImageHost host_;
    quill::kestrel::Input input_;
};

TEST_F(ObjectChooserTest, OneClickPicksASingleObject) {
    wt::SelectMaterialObjectPropertyValueSelecter chooser(false, source());
    // "jug" is in the scene and stays chosen even though the chooser takes a single pick;
    // "nowhere" matches no object and is dropped.
    chooser.begin_select("jug; nowhere");
    ASSERT_NE(chooser.control(), nullptr);
    auto& control = *chooser.control();
    move(control, 45, 5);
    EXPECT_EQ(control.hovered(), lamp_);
    EXPECT_FLOAT_EQ(picture("lamp").scale(), 1.6f);
    // The picture grows around its centre. At scale 1.6 the width goes from 10 to 16, so the left
    // edge moves by 3, from 40 to 37. The height grows by 4.8, half of which is 2.4, and the top
    // edge lands on -3.
    EXPECT_EQ(picture("lamp").position(), (wt::SceneObjectRenderableInterface::Point(37, -3)));
    // The highest possible level puts the hovered object above its neighbours, which its enlarged
    // picture may overlap.
    EXPECT_EQ(picture("lamp").level(), std::numeric_limits<std::int32_t>::max());
    // With false passed to the constructor, the first click is also the acceptance, so no Enter is
    // needed for a result.
    press(control);
    EXPECT_TRUE(chooser.has_result());
    EXPECT_EQ(chooser.result(), "jug; lamp") << "names the scene lacks are dropped; the pick comes last";
    EXPECT_EQ(picture("lamp").scale(), 1.0f) << "the picked object gets its look back";
    // This destroys the control, so the reference taken from it above must not be used afterwards.
    chooser.end_select();
    EXPECT_EQ(chooser.control(), nullptr);
}

TEST_F(ObjectChooserTest, SeveralObjectsToggleAndEnterAccepts) {
    wt::SelectMaterialObjectPropertyValueSelecter chooser(true, source());
    chooser.begin_select("");
    auto& control = *chooser.control();
    // The clicks fall on cup, jug, lamp and cup again. The second click on the cup takes it out,
    // which leaves "jug; lamp".
    for (const int x : {5, 25, 45, 5}) {
        move(control, x, 5);
        press(control);
    }
    // When several objects may be chosen, clicks only change the choice. There is no result until
    // Enter is pressed.
    EXPECT_FALSE(chooser.has_result());
    key(control, quill::kestrel::KeyEvent::kEnter);
    EXPECT_TRUE(chooser.has_result());
    EXPECT_EQ(chooser.result(), "jug; lamp") << "in the order chosen";
}

TEST_F(ObjectChooserTest, AChoiceLeftAloneGivesBackTheTextItStartedFrom) {
    // Both orders of the same objects: an order of addresses would change one of them.
    for (const char* value : {"lamp; cup", "cup; lamp"}) {
        wt::SelectMaterialObjectPropertyValueSelecter chooser(true, source());
        chooser.begin_select(value);
        key(*chooser.control(), quill::kestrel::KeyEvent::kEnter);
        EXPECT_EQ(chooser.result(), value);
        chooser.end_select();
    }
}

TEST_F(ObjectChooserTest, EscapeEndsWithoutAValueAndTheHoveredObjectIsRestored) {
    wt::SelectMaterialObjectPropertyValueSelecter chooser(false, source());
    chooser.begin_select("cup");
    auto& control = *chooser.control();
    move(control, 25, 5);
    ASSERT_TRUE(control.hovered());
    Brio::MemoryImage target;
    target.Create(100, 100);
    {
        // The inner scope ends the Graphics object before the pixels of its target are read.
        Brio::Graphics g(&target);
        control.set_dimensions({100, 100});
        control.on_draw(g);
    }
    // The image is 100 wide, so index 20 is the pixel (20, 0): the corner of the jug where it
    // stood before hovering enlarged it. Index 0 is the same corner of the cup, chosen through the
    // starting text.
    EXPECT_EQ(target.GetBits()[20], 0xFF00FF00u) << "the green frame of the hovered object";
    EXPECT_EQ(target.GetBits()[0], 0xFFFFFFFFu) << "the white frame of a chosen one";
    key(control, quill::kestrel::KeyEvent::kEscape);
    EXPECT_TRUE(chooser.cancelled());
    EXPECT_FALSE(chooser.has_result());
    // Escape arrives while the jug is still hovered. By the end of this call its scale, its
    // position and its level, 1 as given to the constructor, must be back, or the scene would keep
    // the enlarged picture.
    chooser.end_select();
    EXPECT_EQ(picture("jug").scale(), 1.0f);
    EXPECT_EQ(picture("jug").position(), (wt::SceneObjectRenderableInterface::Point(20, 0)));
    EXPECT_EQ(picture("jug").level(), 1);

    wt::SelectMaterialObjectPropertyValueSelecter idle(false, [] { return boost::shared_ptr<wt::WanderTrailScene>(); });
    // Without a scene there is nothing to choose from, so no control is made and the selection
    // counts as cancelled at once. Callers have to check control() for null before they use it.
    idle.begin_select("cup");
    EXPECT_EQ(idle.control(), nullptr) << "no adventure running";
    EXPECT_TRUE(idle.cancelled());
}

TEST_F(ObjectChooserTest, MovingOffEveryObjectBringsTheOverlayBack) {
    wt::SelectMaterialObjectPropertyValueSelecter chooser(true, source());
    chooser.begin_select("");
    auto& control = *chooser.control();
    control.set_dimensions({100, 100});
    move(control, 5, 5);
    // (90, 90) lies outside all four pictures, so the cup loses the hover and gets its own scale
    // back.
    move(control, 90, 90);
    EXPECT_FALSE(control.hovered());
    EXPECT_EQ(picture("cup").scale(), 1.0f);
    Brio::MemoryImage target;
    target.Create(100, 100);
    {
        Brio::Graphics g(&target);
        control.on_draw(g);
    }
    // 99 * 100 + 99 is the last pixel, (99, 99), far from any object, so only the veil can have
    // coloured it.
    EXPECT_NE(target.GetBits()[99 * 100 + 99], 0u) << "the white veil over the window";
}

}  // namespace

// The material object: the hover contour and its fades, the input mask, the saved cursor and
// blink, and the action lists of the current state.
#include "adventure/objects/material_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "quill/io/stream.h"

namespace {

using quill::wander_trail::AlphaFaderImageRenderable;
using quill::wander_trail::MaterialSceneObject;
using quill::wander_trail::RenderableSceneObject;
using scene_test::SceneWorld;
using Point = MaterialSceneObject::Point;

// The object's record written and read into a fresh object.
boost::shared_ptr<MaterialSceneObject> material_round_trip(const MaterialSceneObject& object) {
    // The inner block ends the output stream before the buffer is read. The copy starts without a
    // name, so whatever it answers later comes from the record or from a new attach.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        object.save(out);
    }
    quill::io::IStream in(&buffer);
    auto back = boost::make_shared<MaterialSceneObject>();
    back->load(in);
    EXPECT_TRUE(in.good());
    return back;
}

// An action list node of the lamp: one action of the kind with a "name".
void put_lamp_list(const std::string& list_path, const std::string& kind, const std::string& name) {
    // The list names the kind, and the parameters sit in a child node called after that kind. The
    // list path may lead into a state's node as well.
    const std::string path = SceneWorld::object_path("lamp") + list_path;
    SceneWorld::put_property(path, "actions", kind);
    SceneWorld::put_property(path + "/" + kind, "name", name);
}

boost::shared_ptr<AlphaFaderImageRenderable> last_fader(const SceneWorld& world) {
    // Takes the renderable added last and gives null if it is of another class. Something must
    // have been added before, as the log is not checked for being empty.
    return boost::dynamic_pointer_cast<AlphaFaderImageRenderable>(world.log->added.back().renderable);
}

TEST(MaterialSceneObjectContour, AHoverFadesAContourInAboveTheObjectAndALeaveFadesItOutFromWhereItGot) {
    SceneWorld world({"lamp.png"});
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "contour", "default");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "100; 50");
    auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    // Attaching the lamp adds renderables of its own, so the tests compare with this count instead
    // of with zero.
    const std::size_t before = world.log->added.size();

    lamp->on_mouse_enter();
    ASSERT_EQ(world.log->added.size(), before + 1);
    const auto contour = last_fader(world);
    ASSERT_TRUE(contour);
    EXPECT_EQ(contour, lamp->contour_renderable());
    EXPECT_EQ(world.log->added.back().kind, 0);
    // One above the lamp's level 3, so the contour is drawn over the picture.
    EXPECT_EQ(contour->level(), 4);
    EXPECT_EQ(contour->duration(), 0.25f);
    EXPECT_FALSE(contour->remove_when_done());
    EXPECT_EQ(contour->alpha(), 0.0f);
    // The picture is 10 wide and grows by 10 on both sides: 10 + 2 * 10 = 30. The contour starts
    // the same 10 pixels further up and left, at 90 and 40, which keeps it aligned with the lamp.
    EXPECT_EQ(contour->image()->GetWidth(), 30) << "outside by the default depth 10 on each side";
    EXPECT_EQ(contour->position(), Point(90, 40));

    // 0.1 of the 0.25 second fade gives alpha 0.4, so the mouse leaves in the middle of the fade.
    contour->update(0.1f);
    EXPECT_NEAR(contour->alpha(), 0.4f, 0.01f);
    // The rising contour is removed and a second fader takes over with the same image, position
    // and level. It starts at the alpha reached, so there is no jump.
    lamp->on_mouse_leave();
    EXPECT_TRUE(contour->is_removed());
    ASSERT_EQ(world.log->added.size(), before + 2);
    const auto fade = last_fader(world);
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->image(), contour->image());
    EXPECT_EQ(fade->position(), Point(90, 40));
    EXPECT_EQ(fade->level(), 4);
    EXPECT_NEAR(fade->from_alpha(), 0.4f, 0.01f);
    EXPECT_EQ(fade->to_alpha(), 0.0f);
    // The way back takes as long as the way up did: 0.4 of 0.25 seconds is 0.1. A full duration
    // would make a short hover fade too slowly.
    EXPECT_NEAR(fade->duration(), 0.1f, 0.003f);
    // Unlike the first fader, which stays while the mouse is over the object, this one has to
    // clear itself away.
    EXPECT_TRUE(fade->remove_when_done());
    fade->update(0.11f);
    EXPECT_TRUE(fade->is_removed());
}

TEST(MaterialSceneObjectContour, WithoutAContourNameAHoverRunsItsActionsAndAddsNothing) {
    SceneWorld world({"lamp.png"});
    // The hover actions do not depend on a contour: the list runs although nothing is added to the
    // scene's picture.
    put_lamp_list("/on_over_actions", "set_mark", "lamp_seen");
    auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    const std::size_t before = world.log->added.size();
    lamp->on_mouse_enter();
    EXPECT_EQ(world.log->added.size(), before);
    EXPECT_FALSE(lamp->contour_renderable());
    ASSERT_FALSE(world.log->actions.empty());
    EXPECT_EQ(world.log->actions.back().name(), "set_mark");
    EXPECT_EQ(world.log->actions.back().params().at("name"), "lamp_seen");
}

TEST(MaterialSceneObjectContour, AnObjectWithoutAPictureShowsNoContour) {
    SceneWorld world;
    SceneWorld::put_property(SceneWorld::object_path("ghost"), "contour", "default");
    auto ghost = boost::make_shared<MaterialSceneObject>("ghost", 3);
    world.scene->add_object(ghost);
    const std::size_t before = world.log->added.size();
    // A contour is asked for, but there is no picture to outline. The hover itself still
    // registers, so the later leave has something to end.
    ghost->on_mouse_enter();
    EXPECT_EQ(world.log->added.size(), before);
    EXPECT_FALSE(ghost->contour_renderable());
    EXPECT_TRUE(ghost->hovered());
}

TEST(MaterialSceneObjectContour, OnlyInsideAndOutsideOutlineOneSide) {
    struct Case {
        const char* type;
        int width;
        bool inside_marked;   // a pixel of the picture, next to its edge
        bool outside_marked;  // a pixel just outside the picture
    };
    // An inside contour keeps the picture's width of 10, the others grow to 30. The last type,
    // "around", gives the same result as "both".
    for (const Case c : {Case{"inside", 10, true, false}, Case{"outside", 30, false, true},
                         Case{"both", 30, true, true}, Case{"around", 30, true, true}}) {
        SceneWorld world({"lamp.png"});
        SceneWorld::put_property("root/gui/contours/look", "contour_type", c.type, "common_property_manager_id");
        SceneWorld::put_property(SceneWorld::object_path("lamp"), "contour", "look");
        auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
        world.scene->add_object(lamp);
        lamp->on_mouse_enter();
        const auto contour = lamp->contour_renderable();
        ASSERT_TRUE(contour) << c.type;
        ASSERT_EQ(contour->image()->GetWidth(), c.width) << c.type;
        // The distance from the contour image's edge to the picture within it: 0 for the inside
        // type and 10 for the others.
        const int margin = (c.width - 10) / 2;
        // The pixel lies in the first column of the picture, one row down, so it touches the left
        // edge without being a corner.
        EXPECT_EQ(contour->image()->GetPixel(margin, margin + 1).mAlpha > 0, c.inside_marked) << c.type;
        // Skipped at margin 0, where the column left of the picture would be -1 and outside the
        // image.
        if (margin > 0) EXPECT_EQ(contour->image()->GetPixel(margin - 1, margin + 1).mAlpha > 0, c.outside_marked);
    }
}

TEST(MaterialSceneObjectMask, TheMaskAtItsOffsetDecidesHits) {
    auto mask = scene_test::scene_test_image(4, 4, 0u);
    // One opaque pixel in an otherwise clear 4 by 4 mask, so a hit is possible at exactly one
    // point.
    mask->GetBits()[0] = 0xFF000000u;
    mask->MarkBitsChanged();
    SceneWorld world({"lamp.png", "shelf.png", "inputs/lamp_input.png"}, {}, true, {{"inputs/lamp_input", mask}});
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "position", "100; 100");
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "input_offset", "10; 5");
    auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    ASSERT_EQ(lamp->input_mask(), mask);
    EXPECT_EQ(lamp->input_offset(), Point(10, 5));
    // Position and offset add up to 110 and 105, the place of the single set pixel. It lies just
    // right of the 10 pixel wide picture, so the mask can extend the clickable area as well as cut
    // it down.
    EXPECT_TRUE(lamp->hit_test(Point(110, 105))) << "mask pixel (0, 0)";
    EXPECT_FALSE(lamp->hit_test(Point(109, 105))) << "left of the mask";
    EXPECT_FALSE(lamp->hit_test(Point(111, 105))) << "a clear mask pixel over the opaque picture";
    // The mask covers rows 105 to 108. A point outside it is a miss, with no look back at the
    // picture.
    EXPECT_FALSE(lamp->hit_test(Point(110, 109))) << "below the mask";

    auto shelf = boost::make_shared<MaterialSceneObject>("shelf", 3);
    SceneWorld::put_property(SceneWorld::object_path("shelf"), "position", "100; 100");
    world.scene->add_object(shelf);
    EXPECT_FALSE(shelf->input_mask());
    // Without a mask the picture decides: column 109 is its last and 110 is already outside.
    EXPECT_TRUE(shelf->hit_test(Point(109, 107))) << "the picture without a mask";
    EXPECT_FALSE(shelf->hit_test(Point(110, 107)));
}

TEST(MaterialSceneObjectRecord, ASetCursorSurvivesAttachesAndSaves) {
    SceneWorld world({"lamp.png"});
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "cursor", "hand");
    auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    EXPECT_EQ(lamp->cursor(), "hand");
    // From here on the chosen cursor outranks the property, which still says "hand" and is met
    // again at the next attach.
    lamp->set_cursor("take");
    world.scene->remove_object(lamp.get());
    world.scene->add_object(lamp);
    EXPECT_EQ(lamp->cursor(), "take");

    const auto back = material_round_trip(*lamp);
    // The record must keep the fact that a cursor was chosen, not just its name; without it the
    // attach below would take the property's value.
    EXPECT_TRUE(back->cursor_set());
    world.scene->add_object(back);
    EXPECT_EQ(back->cursor(), "take");
}

TEST(MaterialSceneObjectRecord, AVersion0CursorIsANumberThatIsDropped) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // Builds an old record by hand: version 0, the base class's part, the flag for a chosen
        // cursor, and a number where newer records have a name.
        out.write_int(std::int32_t{0});
        RenderableSceneObject("lamp", 2).save(out);
        out.write_bool(true);
        out.write_int(std::uint32_t{77});
        // Not part of the record but a marker behind it. Reading it back intact proves that the
        // load stopped at the right byte; one field too many would swallow it.
        out.write_int(std::int32_t{12345});
    }
    quill::io::IStream in(&buffer);
    MaterialSceneObject lamp;
    lamp.load(in);
    std::int32_t after = 0;
    in.read_int(after);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(after, 12345) << "no later field is read from a version-0 record";
    EXPECT_TRUE(lamp.cursor_set());
    // The number is read to get past it and then dropped, so the cursor falls back to "normal"
    // although the flag stays set.
    EXPECT_EQ(lamp.cursor(), "normal");
    EXPECT_EQ(lamp.name(), "lamp");
}

TEST(MaterialSceneObjectRecord, AStoppedBlinkStaysOffAfterALoad) {
    SceneWorld world({"lamp.png"});
    SceneWorld::put_property(SceneWorld::object_path("lamp"), "blink_enabled", "true");
    SceneWorld::put_property(SceneWorld::object_path("lamp") + "/blink", "blink_type", "glow");
    auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    ASSERT_TRUE(lamp->blink_data());
    EXPECT_EQ(lamp->blink_data()->blink_type, "glow");
    // Stopping is remembered by the object, while the blink_enabled property stays true. After the
    // load the remembered stop has to win over the property, or the blink would start again on
    // attaching.
    lamp->stop_blink();
    world.scene->remove_object(lamp.get());

    const auto back = material_round_trip(*lamp);
    world.scene->add_object(back);
    EXPECT_FALSE(back->blink_data());
    EXPECT_TRUE(back->blink_stopped());
}

TEST(MaterialSceneObjectStates, AStateUsesTheListsOfItsOwnNode) {
    SceneWorld world({"lamp.png"});
    // The normal state reads its lists directly from the object's node, while any other state here
    // has a node of its own below "states".
    put_lamp_list("/actions", "show_object", "normal_click");
    put_lamp_list("/states/open/actions", "show_object", "open_click");
    put_lamp_list("/states/open/on_leave_actions", "hide_object", "open_leave");
    auto lamp = boost::make_shared<MaterialSceneObject>("lamp", 3);
    world.scene->add_object(lamp);
    // Clicks and returns the name carried by the newest logged action. It relies on the click
    // having run a list, as otherwise an older action would answer.
    const auto clicked = [&]() {
        lamp->on_click(Point(0, 0));
        return world.log->actions.back().params().at("name");
    };
    EXPECT_EQ(clicked(), "normal_click");
    lamp->set_state("open");
    EXPECT_EQ(clicked(), "open_click");
    // The open state has no hover list, so the newest action after both calls is the one from its
    // leave list.
    lamp->on_mouse_enter();
    lamp->on_mouse_leave();
    EXPECT_EQ(world.log->actions.back().params().at("name"), "open_leave");
    // Going back to the first state brings its own list back, so the lists follow the current
    // state and are not replaced for good.
    lamp->set_state("normal");
    EXPECT_EQ(clicked(), "normal_click");
}

TEST(MaterialSceneObjectStates, OutsideASceneTheStateHasNoListsAndTheSharedEmptyOneAnswers) {
    // This object never joins a scene and so has no property node to read lists from. Callers
    // still get a valid reference to an empty list and need no null check, and a hit test simply
    // answers false.
    MaterialSceneObject lamp("lamp", 0);
    EXPECT_FALSE(lamp.state_data());
    EXPECT_TRUE(lamp.current_state_data().actions.empty());
    EXPECT_FALSE(lamp.hit_test(Point(0, 0)));
}

}  // namespace

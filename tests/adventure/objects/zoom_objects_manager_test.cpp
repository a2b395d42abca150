// Zoomed views: what opens them, where the close button sits, how the fader and the closing work,
// and whether hints may run.
#include "adventure/objects/zoom_objects_manager.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/fader_control.h"
#include "adventure/objects/zoomed_content_factory.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel::Control;
using scene_test::SceneWorld;

// Registers one content type, "box", whose content is a bare control of 100 x 80, and gives it to
// the objects chest and drawer. An object with any other type, or none, has no creator to build
// its view.
class ZoomedViews : public ::testing::Test {
protected:
    ZoomedViews() {
        auto factory = boost::make_shared<wt::ZoomedContentFactory>();
        factory->register_creator("box", [](quill::kestrel::KestrelPropertyHolder&) {
            auto content = std::make_shared<Control>();
            content->set_dimensions({100, 80});
            return content;
        });
        world.game->add_object(factory);
        SceneWorld::put_property(path("chest"), "content_type", "box");
        SceneWorld::put_property(path("drawer"), "content_type", "box");
    }
    static std::string path(const std::string& object) { return SceneWorld::object_path(object); }
    wt::ZoomObjectsManager& zoom() { return world.scene->zoom_objects(); }
    // Views are keyed by the object's full property path. The lookup throws when the object has no
    // open view, and the reference should not be used after the update that closes the view.
    const wt::ZoomObjectsManager::ZoomedObject& view(const std::string& object) {
        return *zoom().zoomed().at(path(object));
    }

    SceneWorld world;
};

TEST_F(ZoomedViews, OnlyAKnownContentTypeOpensAView) {
    SceneWorld::put_property(path("vase"), "content_type", "no_such_type");
    // The two objects fail for different reasons: vase names a type nobody registered, and plain
    // has no content_type at all.
    for (const char* object : {"vase", "plain"}) {
        zoom().zoom_object(path(object));
        EXPECT_TRUE(zoom().zoomed().empty()) << object;
    }
    zoom().zoom_object(path("chest"));
    // Opening the same path again must leave one entry, not two.
    zoom().zoom_object(path("chest"));
    EXPECT_EQ(zoom().zoomed().size(), 1u) << "the second replaces the first";
    EXPECT_FALSE(view("chest").fader) << "no fader unless asked";
}

// The zoom node is the object's own node, where the object's reading may have left "dimensions"
// of its own (here none at all, 0 x 0): the frame keeps the size its content gives it, and writes
// that size back into the node.
TEST_F(ZoomedViews, TheFrameTakesItsContentsSizeOverTheObjectsDimensions) {
    SceneWorld::put_property(path("chest"), "position", "560; 380");
    // An explicit 0 x 0 is the hard case: if the frame took its size from the node after the
    // content was in place, it would shrink to nothing.
    SceneWorld::put_property(path("chest"), "dimensions", "0; 0");
    zoom().zoom_object(path("chest"));
    const auto& opened = view("chest");
    EXPECT_EQ(opened.frame->position(), Control::Point(560, 380));
    EXPECT_EQ(opened.frame->dimensions(), Control::Dimensions(100, 80));
    // A fresh holder reads the document itself, with an empty size as the default, so 100 x 80 can
    // only come from what the frame wrote over the earlier "0; 0".
    quill::kestrel::KestrelPropertyHolder node(path("chest"), "hall");
    EXPECT_EQ(node.get_dimensions("dimensions", {}), Control::Dimensions(100, 80));
}

TEST_F(ZoomedViews, TheCloseButtonSitsAtItsOffsetFromTheTopRightCorner) {
    // The offset belongs to the common property document, not to the scene's, hence the explicit
    // manager id. It is set before the view opens so that the button can be placed by it.
    SceneWorld::put_property("root/common/tooltips/zoomable_object", "close_button_right_offset", "-30; 10",
                             quill::kestrel::kCommonPropertyManagerId);
    zoom().zoom_object(path("chest"));
    const auto& opened = view("chest");
    EXPECT_EQ(opened.close_button->parent(), opened.frame.get());
    // The button is a child of the frame, so its position is relative to the frame. With the box
    // 100 wide, x is 100 - 30 = 70 and y is 10; a negative offset moves it inwards from the right
    // edge.
    EXPECT_EQ(opened.close_button->position(), Control::Point(opened.frame->dimensions().width - 30, 10));
    // Selecting the button only asks for the closing. The entry stays in the map until the scene's
    // next update, so the view is not taken away while its own button is still handling the
    // selection.
    opened.close_button->set_selected(true);
    EXPECT_EQ(zoom().zoomed().size(), 1u) << "closes at the next update";
    world.scene->update(0.01f);
    EXPECT_TRUE(zoom().zoomed().empty());
}

TEST_F(ZoomedViews, APressOnTheFaderClosesTheViewAtTheNextUpdate) {
    SceneWorld::put_property(path("chest"), "fader", "true");
    zoom().zoom_object(path("chest"));
    const auto fader = view("chest").fader;
    ASSERT_TRUE(fader);
    quill::kestrel::Input input;
    // The fader reports a position event as handled, which keeps it from whatever lies beneath,
    // but only a select press asks for the closing.
    EXPECT_TRUE(fader->on_event(quill::kestrel::PositionEvent(input, {0, 0}))) << "it takes other events";
    EXPECT_EQ(zoom().zoomed().size(), 1u);
    EXPECT_TRUE(fader->on_event(quill::kestrel::SelectPressEvent(input)));
    EXPECT_EQ(zoom().zoomed().size(), 1u);
    world.scene->update(0.01f);
    EXPECT_TRUE(zoom().zoomed().empty());
}

TEST_F(ZoomedViews, HintsRunOnlyWhileEveryOpenViewAllowsThem) {
    SceneWorld::put_property(path("chest"), "allow_hint", "true");
    zoom().zoom_object(path("chest"));
    EXPECT_TRUE(zoom().all_allow_hint());
    // The drawer has no allow_hint, and a view without it forbids hints. One such view is enough
    // to turn the answer to false, although the chest allows them.
    zoom().zoom_object(path("drawer"));
    EXPECT_FALSE(zoom().all_allow_hint());
    zoom().close_zoomed(path("drawer"));
    // The step carries out the requested closing. Only the chest is left then, so the answer turns
    // true again.
    world.scene->update(0.01f);
    EXPECT_TRUE(zoom().all_allow_hint());
    zoom().hide_all_zoomed();
    EXPECT_EQ(zoom().zoomed().size(), 1u) << "not at once";
    world.scene->update(0.01f);
    EXPECT_TRUE(zoom().zoomed().empty());
}

}  // namespace

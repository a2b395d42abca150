// The scene utilities: text cursor names, interface modes, scene sounds and pictures of
// renderables.
#include "adventure/core/scene_utilities.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/empty_scene_object_renderable.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"

namespace {

namespace wt = quill::wander_trail;
using scene_test::SceneWorld;

TEST(SceneUtilities, TextCursorNames) {
    struct Case {
        const char* name;
        bool parsed;
        const char* style;
        const char* key;
        const char* cursor;
    };
    // The last field is the cursor expected after the call. It is preset to "keep", so a name with
    // two parts, as "text(default, door)", must leave the caller's cursor alone, while a third
    // part replaces it: "take".
    for (const Case c : {Case{"text(default, door)", true, "default", "door", "keep"},
                         Case{"text( big ,  exit_left , take )", true, "big", "exit_left", "take"},
                         Case{"text(default)", false, "", "", "keep"},
                         Case{"text default, door", false, "", "", "keep"}, Case{"normal", false, "", "", "keep"}}) {
        std::string style, key, cursor = "keep";
        EXPECT_EQ(wt::parse_text_cursor_name(c.name, style, key, cursor), c.parsed) << c.name;
        // A refused name is checked by its return value alone, so the empty style and key in those
        // cases are only fillers.
        if (!c.parsed) continue;
        EXPECT_EQ(style, c.style) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
    }
}

TEST(SceneUtilities, AnEmptyListOfInterfaceModesIsReadAgainAtEveryCall) {
    SceneWorld world;
    // The modes outlive a single call, so a list read by an earlier test in the same process could
    // otherwise answer here.
    wt::forget_interface_modes();
    SceneWorld::put_property(wt::common_params_path(), "enabled_interface_modes", "",
                             quill::kestrel::kCommonPropertyManagerId);
    EXPECT_FALSE(wt::interface_mode_enabled("inventory"));
    // Nothing is forgotten between the two lists on purpose: the new one is seen only because the
    // empty one was not kept as an answer.
    SceneWorld::put_property(wt::common_params_path(), "enabled_interface_modes", "tasks; item_by_name",
                             quill::kestrel::kCommonPropertyManagerId);
    EXPECT_TRUE(wt::interface_mode_enabled("item_by_name"));
    EXPECT_FALSE(wt::interface_mode_enabled("inventory"));
}

TEST(SceneUtilities, ASoundOnlyOnDiskHasNoPreloadedLength) {
    SceneWorld world;
    EXPECT_EQ(wt::scene_sound_length("door", *world.scene), 0.0f);
    EXPECT_EQ(wt::scene_sound_id("door"), "sounds/door");
    EXPECT_EQ(wt::button_sound_pattern("menu"), "data/sounds/menu_button_%state%");
}

TEST(SceneUtilities, PicturesOfRenderables) {
    SceneWorld world({"lamp.png"});
    auto lamp = boost::make_shared<wt::RenderableSceneObject>("lamp", 0);
    world.scene->add_object(lamp);
    auto picture = boost::dynamic_pointer_cast<wt::SceneObjectRenderable>(lamp->renderable());
    ASSERT_TRUE(picture);
    // This compares pointers, so a copy with equal pixels would fail.
    EXPECT_EQ(wt::renderable_to_image(*picture), picture->image()) << "the image itself, not a copy";
    wt::EmptySceneObjectRenderable empty;
    // A renderable without a picture still gives an image, one pixel wide, so callers get no null
    // here.
    const auto drawn = wt::renderable_to_image(empty);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->GetWidth(), 1);
}

TEST(SceneUtilities, TheSoundPlayerBelongsToTheCurrentSceneOnly) {
    SceneWorld world;
    EXPECT_TRUE(wt::make_scene_sound_player(world.scene));
    // The cellar is made on its own and never becomes the world's scene, so no player is given for
    // it.
    auto other = boost::make_shared<wt::WanderTrailScene>("cellar");
    EXPECT_FALSE(wt::make_scene_sound_player(other));
}

}  // namespace

// The text object: its mark-up placed in its rectangle by the alignments, and settings changed
// in one frame laid out once.
#include "adventure/objects/text_scene_object.h"

#include <gtest/gtest.h>

#include "../scene_fixtures.h"
#include "adventure/objects/text_scene_object_renderable.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace {

using quill::wander_trail::TextSceneObject;
using quill::wander_trail::TextSceneObjectRenderable;
using scene_test::SceneWorld;
using Point = TextSceneObject::Point;

// The hall's text object "board" at (100, 60), 200 x 50, whose text is a 120 x 10 picture of
// the scene's resources named in its mark-up.
class TextObjectTest : public ::testing::Test {
protected:
    TextObjectTest() : world({"board.png", "sign.png"}, {}, true, {{"sign", scene_test::scene_test_image(120, 10)}}) {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::skin()->set_string_value("root/texts/@sign", u"#image=(sign)");
        SceneWorld::put_property(SceneWorld::object_path("board"), "position", "100; 60");
        SceneWorld::put_property(SceneWorld::object_path("board"), "dimensions", "200; 50");
        SceneWorld::put_property(text_path(), "text_key", "root/texts/@sign");
    }
    ~TextObjectTest() override { quill::kestrel::destroy_skin(); }

    static std::string text_path() { return SceneWorld::object_path("board") + "/text"; }
    void add_board() {
        board = boost::make_shared<TextSceneObject>("board", 4);
        world.scene->add_object(board);
        picture = board->text_renderable();
        ASSERT_TRUE(picture);
        ASSERT_EQ(board->renderable(), picture);
    }

    SceneWorld world;
    boost::shared_ptr<TextSceneObject> board;
    boost::shared_ptr<TextSceneObjectRenderable> picture;
};

TEST_F(TextObjectTest, TheAlignmentsPlaceTheTextInTheRectangle) {
    struct Case {
        const char* h_align;
        const char* v_align;
        Point at;
    };
    add_board();
    ASSERT_TRUE(picture->image());
    EXPECT_EQ(picture->image()->GetWidth(), 120);
    EXPECT_EQ(picture->position(), Point(100, 60)) << "left and top by default";
    for (const Case c : {Case{"center", "top", Point(140, 60)}, Case{"right", "bottom", Point(180, 100)},
                         Case{"middle", "center", Point(100, 80)}}) {
        SceneWorld::put_property(text_path(), "h_align", c.h_align);
        SceneWorld::put_property(text_path(), "v_align", c.v_align);
        EXPECT_EQ(picture->position(), c.at) << c.h_align << " " << c.v_align;
        EXPECT_EQ(picture->position_f().x, 100.0f);
    }
    EXPECT_TRUE(picture->hit_test(Point(101, 81))) << "the placed picture";
    EXPECT_FALSE(picture->hit_test(Point(101, 79)));
}

TEST_F(TextObjectTest, SettingsChangedInOneFrameAreLaidOutOnceOnTheNextUpdate) {
    add_board();
    const auto first = picture->image();
    SceneWorld::put_property(text_path(), "max_width", "300");
    SceneWorld::put_property(text_path(), "color", "10; 20; 30", "lang_property_manager_id");
    EXPECT_TRUE(board->layout_dirty());
    EXPECT_EQ(picture->image(), first) << "nothing laid out before the update";
    EXPECT_EQ(board->markup().max_width(), 300);
    EXPECT_EQ(board->markup().color().mGreen, 20);

    board->update(0.01f);
    const auto second = picture->image();
    EXPECT_NE(second, first);
    EXPECT_FALSE(board->layout_dirty());
    board->update(0.01f);
    EXPECT_EQ(picture->image(), second);
}

TEST_F(TextObjectTest, AnEmptyTextDrawsNothing) {
    SceneWorld::put_property(text_path(), "text_key", "root/texts/@missing");
    add_board();
    EXPECT_FALSE(picture->image());
    EXPECT_FALSE(board->hit_test(Point(100, 60)));
}

}  // namespace

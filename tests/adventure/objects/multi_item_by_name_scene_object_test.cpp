// The multi-item: its parts counted down in its title, its own take once the last part is gone,
// and its saved parts.
#include "adventure/objects/multi_item_by_name_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../scene_fixtures.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace names = quill::kestrel_game::logic::action_names;
using quill::kestrel_game::logic::ObjectAction;
using quill::wander_trail::ItemByNameSceneObject;
using quill::wander_trail::MultiItemByNameSceneObject;
using scene_test::SceneWorld;

// The hall with three candles that form the multi-item "candles", and the texts of its title.
class MultiItemTest : public ::testing::Test {
protected:
    // The skin is global state, so each test creates its own here and the destructor takes it
    // down. It has to exist before its strings are set, and the strings before a title is asked
    // for.
    MultiItemTest() : world({"candle_1.png", "candle_2.png", "candle_3.png"}) {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::skin()->set_string_value("root/tasks/multi_item_by_name/@title", u"%name% x%count%");
        quill::kestrel::skin()->set_string_value("root/object_names/hall/@candles", u"Candles");
        candles = boost::make_shared<MultiItemByNameSceneObject>("candles");
        // parts[i] is named candle_ followed by i + 1, so parts[0] is candle_1. Each part goes
        // both into the scene and into the multi-item, which joins the scene itself only after its
        // parts.
        for (int i = 1; i <= 3; ++i) {
            parts.push_back(boost::make_shared<ItemByNameSceneObject>("candle_" + std::to_string(i), 2));
            world.scene->add_object(parts.back());
            candles->add_part(parts.back());
        }
        world.scene->add_object(candles);
    }
    // The destructor's body runs before the members are destroyed, so the skin goes while the
    // scene and its candles still exist.
    ~MultiItemTest() override { quill::kestrel::destroy_skin(); }

    // The take goes through the session's dispatcher and nothing here tells the multi-item of it,
    // so a lower count shows that it noticed the action itself.
    void take(const boost::shared_ptr<ItemByNameSceneObject>& part) {
        world.session.action_dispatcher().dispatch(ObjectAction(names::take_object, part));
    }

    SceneWorld world;
    boost::shared_ptr<MultiItemByNameSceneObject> candles;
    std::vector<boost::shared_ptr<ItemByNameSceneObject>> parts;
};

// The format gives "Candles x3" and "Candles x2", but with a single part left the title is the
// bare name, without "x1".
TEST_F(MultiItemTest, TakingThePartsCountsTheTitleDownThenTakesTheWhole) {
    EXPECT_EQ(candles->title(), u"Candles x3");
    take(parts[0]);
    EXPECT_EQ(candles->parts_count(), 2);
    EXPECT_EQ(world.log->lines.back(), "item_by_name_change_title candles");
    EXPECT_EQ(candles->title(), u"Candles x2");

    take(parts[0]);
    EXPECT_EQ(candles->parts_count(), 2) << "a part taken twice counts once";
    take(parts[2]);
    EXPECT_EQ(candles->title(), u"Candles");

    // The line count taken before the last take shows that exactly one line follows it: the
    // multi-item's own take, with no title change for a count of zero.
    const std::size_t lines = world.log->lines.size();
    take(parts[1]);
    EXPECT_EQ(candles->parts_count(), 0);
    ASSERT_EQ(world.log->lines.size(), lines + 1) << "one take and no title message";
    ASSERT_FALSE(world.log->actions.empty());
    const auto& action = world.log->actions.back();
    EXPECT_EQ(action.name(), "take_object");
    EXPECT_EQ(action.params().at("name"), "candles");
    EXPECT_EQ(action.params().at("instantly"), "true");
}

// Both strings are set before the sub-scene is, so the first title shows that the shelf text is
// not used until the part belongs to the shelf.
TEST_F(MultiItemTest, AnItemOfASubSceneTakesItsTitleUnderTheSubScenesNode) {
    quill::kestrel::skin()->set_string_value("root/object_names/hall/@candle_1", u"Candle");
    quill::kestrel::skin()->set_string_value("root/object_names/hall/shelf/@candle_1", u"Shelf candle");
    EXPECT_EQ(parts[0]->title(), u"Candle");
    parts[0]->set_sub_scene("shelf");
    EXPECT_EQ(parts[0]->title(), u"Shelf candle");
}

// Taking candle_2 before saving leaves a gap in the middle. The parts read back close up, with
// candle_1 at 0 and candle_3 at 1, and the index past the end gives a null pointer.
TEST_F(MultiItemTest, ASavedMultiItemKeepsItsPartsAndDrawsNothing) {
    take(parts[1]);
    std::stringbuf buffer;
    {
        // The writing stream lives only in this block, so it is finished before the buffer is
        // read.
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, candles);
    }
    quill::io::IStream in(&buffer);
    boost::shared_ptr<MultiItemByNameSceneObject> back;
    quill::io::read_item(in, back);
    ASSERT_TRUE(in.good());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->parts_count(), 2);
    EXPECT_EQ(back->part(0)->name(), "candle_1");
    EXPECT_EQ(back->part(1)->name(), "candle_3");
    EXPECT_FALSE(back->part(2));
    // Both multi-items carry the same name, so the saved one leaves before the one read back
    // joins.
    world.scene->remove_object(candles.get());
    world.scene->add_object(back);
    EXPECT_EQ(back->title(), u"Candles x2");
    EXPECT_FALSE(back->hit_test(back->position()));
    // Passes when there is no image or when the image is not hit; only an image hit at the
    // object's own position fails.
    EXPECT_FALSE(back->renderable()->has_image() && back->renderable()->hit_test(back->position()));
}

}  // namespace

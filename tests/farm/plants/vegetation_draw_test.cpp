// Drawing a plant: where its animation lands, the cross-fade after an upgrade, the thirst
// overlay, the upgrade icon, the pour hit test and the linked decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/vegetation_a3d_visual_object.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/tri_vertex.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "vegetation_fixtures.h"

namespace {

// Records the colour and the vertical extent of every triangle call.
class RecordedTriangles : public Brio::Image {
public:
    // One record stands for a whole call, which may carry several triangles; y grows downwards, so
    // top is the smallest y.
    struct Call {
        Brio::Color color;
        float top;
        float bottom;
    };
    RecordedTriangles() {
        mWidth = 400;
        mHeight = 400;
    }
    void BltTrianglesTex(Brio::Image*, const Brio::TriVertex* vertices, int32_t count, const Brio::Rect&,
                         const Brio::Color& color, int32_t, float, float, bool) override {
        // Both extremes start from the first vertex and not from 0, which would stretch the extent
        // of a shape that lies away from 0. The call must carry at least one triangle, since
        // vertex 0 is read before the loop.
        Call call{color, vertices[0].y, vertices[0].y};
        for (int32_t i = 0; i < count * 3; ++i) {
            call.top = std::min(call.top, vertices[i].y);
            call.bottom = std::max(call.bottom, vertices[i].y);
        }
        calls.push_back(call);
    }
    std::vector<Call> calls;
};

class VegetationDrawTest : public vegetation_test::VegetationTest {
protected:
    VegetationDrawTest() {
        canvas_.Create(300, 300);
        // The first ridge's centre is its position while it has no animation of its own.
        location_ridge("at_start", 1, "100; 150");
    }
    // The type's animation: a white rectangle from (x, y) of the size, y down.
    void plant_animation(const std::string& name, float x, float y, float width, float height) {
        // The member keeps the same object that is registered, so a test can still add tracks to
        // it afterwards.
        animation_ = items_test::rectangle_animation(x, y, width, height, 0xFFFFFFFFu);
        give_animation("data/vegetations_a3d/" + name + "/" + name + ".a3d", animation_);
    }
    void draw(sun_vale::Vegetation& plant) {
        Brio::Graphics g(&canvas_);
        plant.draw(g);
    }
    std::uint32_t alpha(int x, int y) { return canvas_.GetBits()[y * 300 + x] >> 24; }
    static void language(const std::string& node, const std::string& key, const std::string& value) {
        quill::kestrel::KestrelPropertyHolder holder(node, false);
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }

    Brio::MemoryImage canvas_{nullptr};
    boost::shared_ptr<quill::kestrel::a3d::Animation> animation_;
};

TEST_F(VegetationDrawTest, APivotPointLandsOnTheRidgeCentre) {
    type("rose", "height", "100");
    plant_animation("rose", 0, 0, 40, 100);
    quill::g::TransformationController pivot;
    // The pivot's y points up while the rectangle runs down from 0 to 100, so -100 is its bottom
    // edge, and x 20 is the middle of its width of 40.
    pivot.set_position(quill::math::Vector3f(20, -100, 0));
    animation_->tracks()["pivot_point"] = pivot;
    const auto plant = planted("rose");
    EXPECT_FLOAT_EQ(plant->zoom(), 1.0f);
    // The ridge centre (100, 150) minus the pivot's distance from the frame's top-left corner,
    // (20, 100), is (80, 50).
    EXPECT_EQ(plant->position(), sun_vale::Vegetation::Point(80, 50));
    draw(*plant);
    EXPECT_NE(alpha(81, 51), 0u) << "the frame's top-left";
    EXPECT_NE(alpha(118, 148), 0u) << "its bottom-right, just above the centre";
    EXPECT_EQ(alpha(100, 151), 0u);
    EXPECT_EQ(alpha(78, 100), 0u);
}

TEST_F(VegetationDrawTest, WithoutAPivotTheImageOffsetIsZoomed) {
    type("rose", "height", "100");
    type("rose", "image_offset", "0; -10");
    plant_animation("rose", 0, 0, 20, 50);
    const auto plant = planted("rose");
    // Zoom is the type's height over the animation's: 100 / 50 = 2. The offset of -10 becomes -20,
    // which puts the plant at 150 - 20 = 130.
    EXPECT_FLOAT_EQ(plant->zoom(), 2.0f);
    EXPECT_EQ(plant->position(), sun_vale::Vegetation::Point(100, 130));
    draw(*plant);
    EXPECT_NE(alpha(101, 131), 0u);
    EXPECT_EQ(alpha(101, 128), 0u) << "20 pixels above the centre, not 10";
    EXPECT_NE(alpha(138, 228), 0u) << "drawn twice its size";
}

TEST_F(VegetationDrawTest, TheCrossFadeDrawsBothLooks) {
    type("bud", "height", "40");
    type("rose", "height", "40");
    plant_animation("bud", 0, -20, 10, 20);
    give_animation("data/vegetations_a3d/rose/rose.a3d", items_test::rectangle_animation(0, -20, 10, 20, 0xFFFFFFFFu));
    const auto plant = planted("rose");
    plant->start_upgrade_look("bud");
    ASSERT_TRUE(plant->previous_look());
    EXPECT_EQ(plant->previous_look()->name(), "bud");
    // At 0.75 of the fade the old look has alpha 0.25 x 255 = 63.75, rounded to 64, and the new
    // one 0.75 x 255 = 191.25, rounded to 191. The old look also grows, to 1 + 0.75 times its
    // size.
    plant->in_shop_update(0.75f);
    RecordedTriangles target;
    Brio::Graphics g(&target);
    plant->draw(g);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].color.mAlpha, 64) << "the old look first";
    EXPECT_EQ(target.calls[1].color.mAlpha, 191);
    EXPECT_FLOAT_EQ(target.calls[0].bottom - target.calls[0].top, 70.0f) << "1.75 times its 40 pixels";
    EXPECT_FLOAT_EQ(target.calls[1].bottom - target.calls[1].top, 40.0f);
    // The two steps add up to 1.05, past the full fade of 1, and the old look is let go.
    plant->in_shop_update(0.3f);
    EXPECT_FALSE(plant->previous_look()) << "the fade is over";
}

TEST_F(VegetationDrawTest, TheThirstOverlayRisesFromAQuarterLeft) {
    struct Case {
        float left;
        std::int32_t alpha;
    };
    // Below a quarter left the alpha grows in a straight line up to three quarters of 255. With
    // 0.1 left it is (1 - 0.1 / 0.25) x 191.25 = 114.75, rounded to 115.
    for (const Case& c : {Case{0.5f, 0}, Case{0.25f, 0}, Case{0.1f, 115}, Case{0.0f, 191}})
        EXPECT_EQ(sun_vale::thirst_overlay_alpha(c.left * 40.0f, 40.0f), c.alpha) << c.left;

    // Equal bounds leave one possible value, so the wait for thirst does not vary between runs.
    type("rose", "hunger_min", "1");
    type("rose", "hunger_max", "1");
    plant_animation("rose", 0, -20, 10, 20);
    const auto plant = planted("rose");
    RecordedTriangles quiet;
    Brio::Graphics gq(&quiet);
    plant->draw(gq);
    EXPECT_EQ(quiet.calls.size(), 1u) << "no overlay without thirst";
    while (plant->thirst_left() > 0.1f || !plant->wants_water()) plant->update(0.01f);
    RecordedTriangles target;
    Brio::Graphics g(&target);
    g.SetColorOp(4);
    plant->draw(g);
    ASSERT_EQ(target.calls.size(), 2u);
    // The expected alpha comes from the plant's own times, because steps of 0.01 need not stop at
    // a round value. The lower bound of 100 keeps the test from passing on an overlay of alpha 0.
    const std::int32_t expected = sun_vale::thirst_overlay_alpha(plant->thirst_left(), plant->thirst_total());
    EXPECT_GT(expected, 100);
    EXPECT_EQ(target.calls[1].color, Brio::Color(255, 0, 0, expected)) << "flat red over the plant";
    EXPECT_EQ(target.calls[0].color, Brio::Color(255, 255, 255, 255));
    EXPECT_EQ(g.GetColorOp(), 4) << "the operation is given back";
}

TEST_F(VegetationDrawTest, NoUpgradeIconWhileThePlantWantsWater) {
    auto icon = std::make_shared<Brio::MemoryImage>(nullptr);
    icon->Create(10, 10);
    std::fill(icon->GetBits(), icon->GetBits() + 100, 0xFFFF0000u);
    threaded_.loader->existing.insert("data/game/upgrade_vegetation");
    threaded_.loader->pictures["data/game/upgrade_vegetation"] = icon;
    // The upgrade falls due well before the thirst, so when the loop below ends the plant is both
    // ready and thirsty.
    type("tulip", "upgrade_time_min", "0.05");
    type("tulip", "upgrade_time_max", "0.05");
    type("tulip", "upgrade_to_vegetation", "tulip_red; tulip_white");
    type("tulip", "hunger_min", "1");
    type("tulip", "hunger_max", "1");
    const auto plant = planted("tulip");
    while (!plant->wants_water()) plant->update(0.01f);
    ASSERT_TRUE(plant->upgrade_ready());
    // The tulip has no animation here, so a pixel that is not empty can only be the icon.
    draw(*plant);
    EXPECT_EQ(alpha(100, 150), 0u);
    plant->pour(true, false, false);
    draw(*plant);
    // Ten pixels centred on (100, 150) cover x 95 to 104 and y 145 to 154, so (105, 155) already
    // lies outside.
    EXPECT_NE(alpha(95, 145), 0u) << "centred on the ridge";
    EXPECT_NE(alpha(104, 154), 0u);
    EXPECT_EQ(alpha(105, 155), 0u);
}

TEST_F(VegetationDrawTest, ThePourMaskHitsFromAlpha250) {
    auto mask = std::make_shared<Brio::MemoryImage>(nullptr);
    mask->Create(4, 4);
    std::fill(mask->GetBits(), mask->GetBits() + 16, 0u);
    // 0xF9 is 249 and 0xFA is 250, the first alpha that counts as a hit.
    mask->GetBits()[0] = 0xF9000000u;
    mask->GetBits()[1] = 0xFA000000u;
    threaded_.loader->existing.insert("data/vegetations/masks/rose");
    threaded_.loader->pictures["data/vegetations/masks/rose"] = mask;
    // The offset is taken away from the ridge centre: (100, 150) minus (50, 50) puts the mask's
    // first pixel at (50, 100).
    type("rose", "mask_offset", "50; 50");
    const auto plant = planted("rose");
    sun_vale::Ridge& ridge = *plant->ridge();
    EXPECT_FALSE(plant->inside_for_pour({50, 100}, ridge)) << "alpha 249";
    EXPECT_TRUE(plant->inside_for_pour({51, 100}, ridge)) << "alpha 250";
    EXPECT_FALSE(plant->inside_for_pour({49, 100}, ridge)) << "left of the mask";
    // This point is far outside the 4 x 4 mask, so the ridge's own area hits as well. It is 49
    // from the centre on both axes; the next point is 50 away in x and misses.
    EXPECT_TRUE(plant->inside_for_pour({149, 199}, ridge)) << "inside the ridge";
    EXPECT_FALSE(plant->inside_for_pour({150, 199}, ridge));
}

TEST_F(VegetationDrawTest, LinkedObjectsFollowTheAnchorAndThePlantsPriority) {
    language("root/vegetations/rose/linked/normal", "linked_count", "1");
    set("root/vegetations/rose/linked/normal/linked.1", "offset", "3; -2");
    set("root/vegetations/rose/linked/normal/linked.1", "draw_priority", "5");
    give_animation("data/vegetations_a3d/rose/linked_1.a3d", items_test::rectangle_animation(0, 0, 4, 4, 0xFFFFFFFFu));
    type("rose", "height", "10");
    type("rose", "image_offset", "5; 1");
    plant_animation("rose", 0, 0, 10, 100);
    location_ridge("at_start", 1, "10; 20");
    const auto plant = planted("rose");
    // Zoom is 10 / 100 = 0.1, so the image offset (5, 1) shrinks to (0.5, 0.1) and is added to the
    // ridge's (10, 20).
    const sun_vale::Vegetation::PointF anchor = plant->anchor_position();
    EXPECT_FLOAT_EQ(anchor.x, 10.5f);
    EXPECT_FLOAT_EQ(anchor.y, 20.1f);
    ASSERT_EQ(plant->linked_objects().size(), 1u);
    const auto& linked = plant->linked_objects().front();
    linked->update(0.01f);
    EXPECT_EQ(linked->draw_key(), plant->draw_priority() + 5);
    Brio::Graphics g(&canvas_);
    linked->draw(g);
    ASSERT_TRUE(linked->render());
    // The linked offset is not zoomed: (10.5, 20.1) plus (3, -2) is (13.5, 18.1), which is rounded
    // to whole pixels as (14, 18).
    EXPECT_EQ(linked->render()->position(), quill::math::Point2<float>(14.0f, 18.0f));
}

// A plant sold in the shop has no location of its own: its linked objects come from the group of
// the farm it is planted on, like its own animation, not from a group without a name.
TEST_F(VegetationDrawTest, LinkedObjectsOfAPlantFromTheShopComeFromItsFarmsGroup) {
    language("root/vegetations/rose/linked/normal", "linked_count", "1");
    const std::string file = "data/vegetations_a3d/rose/linked_1.a3d";
    give_animation(file, items_test::rectangle_animation(0, 0, 4, 4, 0xFFFFFFFFu));
    plant_animation("rose", 0, 0, 10, 100);
    const auto plant = boost::dynamic_pointer_cast<sun_vale::Vegetation>(sun_vale::Vegetation("rose", "").clone());
    ASSERT_TRUE(plant);
    ASSERT_EQ(plant->linked_objects().size(), 1u);
    const auto& linked = plant->linked_objects().front();
    linked->update(0.01f);
    EXPECT_FALSE(linked->render()) << "no group to look in before it is planted";

    sun_vale::Ridge& ridge = *farm().ridges().front();
    // Planting takes both calls: the ridge gets the shared pointer, and the plant gets a plain
    // pointer back to the ridge.
    ridge.set_vegetation(plant);
    plant->set_ridge(&ridge);
    plant->in_shop_update(0.01f);
    // The linked object is not updated directly this time; planting and one update of the plant
    // are enough to give it its render.
    ASSERT_TRUE(linked->render());
    EXPECT_TRUE(linked->render()->has_animation());
    auto& resources = sun_vale::SVResourceManager::instance();
    const auto filed_in = [&](const std::string& group) {
        // Records are named by resource key, so the file path is converted before it is compared.
        for (const auto& request : resources.group_resource_records(group))
            if (request.name == sun_vale::SVResourceManager::resource_key(file)) return true;
        return false;
    };
    EXPECT_TRUE(filed_in(kLocation)) << "released with the farm's group";
    EXPECT_FALSE(filed_in(""));
}

}  // namespace

// Where the sample content puts the buttons a player meets in the first town: the town screen's
// own buttons to the map and to the farm, and the head-up display's groups in the bottom corners,
// which stand over the town. A button under another, or under the town's hedge drawn over the
// screen's foot, can be neither seen nor clicked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/sample_data_test.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;
using Point = quill::math::Point2<int>;
using Dimensions = quill::math::Dimensions2<int>;

struct Box {
    std::string name;
    Point at;
    Dimensions size;

    bool overlaps(const Box& other) const {
        return at.x < other.at.x + other.size.width && other.at.x < at.x + size.width &&
               at.y < other.at.y + other.size.height && other.at.y < at.y + size.height;
    }
    bool on_screen() const {
        return size.width > 0 && size.height > 0 && at.x >= 0 && at.y >= 0 && at.x + size.width <= 1024 &&
               at.y + size.height <= 768;
    }
};

class TownLayoutSample : public farm_test::SampleDataTest {
protected:
    // A town screen button: its place and size in the common document.
    static Box town_button(const std::string& name) {
        KestrelPropertyHolder holder("root/town_screen/" + name, quill::kestrel::kCommonPropertyManagerId);
        return Box{name, holder.get_point("position", Point(-1, -1)), holder.get_dimensions("dimensions", {})};
    }

    // A head-up display button: its group's place (language document) plus its own (common
    // document); it is as large as its face.
    Box hud_button(const std::string& group, const std::string& name) {
        const std::string group_path = "root/game_screen/item_stat/" + group;
        const Point corner =
            KestrelPropertyHolder(group_path, quill::kestrel::kLangPropertyManagerId).get_point("position", {});
        const std::string path = group_path + "/" + name;
        const Point at =
            KestrelPropertyHolder(path, quill::kestrel::kCommonPropertyManagerId).get_point("position", {});
        const std::string face = KestrelPropertyHolder(path + "/spots/image", quill::kestrel::kCommonPropertyManagerId)
                                     .get_string("normal_image", "");
        std::unique_ptr<Brio::MemoryImage> image(host.ImageFromFile(face + ".png", true));
        const Dimensions size = image ? Dimensions(image->GetWidth(), image->GetHeight()) : Dimensions(0, 0);
        return Box{name, Point(corner.x + at.x, corner.y + at.y), size};
    }

    Brio::ImageHost host;
};

TEST_F(TownLayoutSample, NoTwoButtonsOverTheTownOverlapAndAllLieOnTheScreen) {
    const std::vector<Box> always = {town_button("to_global_map"), town_button("shop_screen_farm"),
                                     hud_button("left_buttons_control", "menu_button"),
                                     hud_button("left_buttons_control", "quest_button")};
    // The right group shows either the shop's pair or the field's pair in the same places.
    const std::vector<std::vector<Box>> right_sets = {
        {hud_button("right_buttons_control", "buy_water_button"),
         hud_button("right_buttons_control", "sell_products_button")},
        {hud_button("right_buttons_control", "fire_button"), hud_button("right_buttons_control", "geather_button")}};
    for (const std::vector<Box>& right : right_sets) {
        std::vector<Box> shown = always;
        shown.insert(shown.end(), right.begin(), right.end());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(shown[i].on_screen()) << shown[i].name;
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].overlaps(shown[j])) << shown[i].name << " and " << shown[j].name;
        }
    }
}

TEST_F(TownLayoutSample, TheTownsOwnButtonsStandAboveItsHedge) {
    const boost::shared_ptr<quill::kestrel::a3d::Animation> hedge =
        quill::kestrel::a3d::load_animation("data/game/towns/a3d/location_1/location_1_foreground.a3d", 0);
    ASSERT_TRUE(hedge);
    const float hedge_top = hedge->dimensions(0).top;
    for (const char* name : {"to_global_map", "shop_screen_farm"}) {
        const Box button = town_button(name);
        EXPECT_LE(float(button.at.y + button.size.height), hedge_top) << name;
    }
}

}  // namespace

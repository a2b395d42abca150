// The sample content's pictures of what the first farm sells: every entry of its shop strip has
// a small icon under the key it is sold by, a name and a popup picture, and each plant the
// buy screen offers has a picture of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/farm_fixtures.h"
#include "app/installed_thread_resources.h"
#include "app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/hud/shop_item_button_control.h"
#include "farm/rules/game.h"
#include "farm/shop/shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "support/scratch_folder.h"

namespace {

class SampleShopPictures : public farm_test::SampleDataTest {};

TEST_F(SampleShopPictures, EveryEntryOfTheFirstFarmsStripHasItsIconNameAndPicture) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        quill::kestrel::create_skin(nullptr);
        const farm_test::SynchronousRequests synchronous;
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        game.item_creator().register_all(game.game_holder());
        ASSERT_TRUE(game.current_farm());
        quill::kestrel::KestrelPropertyHolder list("root/locations/location_1/farm/shop/buy", true);
        std::vector<std::string> keys;
        sun_vale::split_semicolon_list(keys, list.get_string("items", "").c_str());
        int on_sale = 0;
        for (const std::string& listed : keys) {
            const std::shared_ptr<sun_vale::ShopItem> entry = game.shop_items().create_shop_item(listed);
            ASSERT_TRUE(entry) << listed;
            if (!entry->can_buy()) continue;
            ++on_sale;
            // The strip's button shows the icon of the key the entry is sold by, else the bare key.
            const std::string key = entry->key();
            EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image("data/shop_items/small_icons/location_1/" + key))
                << key;
            EXPECT_FALSE(entry->name().empty()) << key;
            EXPECT_TRUE(entry->image()) << key << ": the popup's picture";
        }
        EXPECT_GE(on_sale, 1) << "a new farm has something for sale";
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
}

TEST_F(SampleShopPictures, EachSamplePlantHasAPictureOfItsOwn) {
    const char* const plants[] = {"rose", "rose2", "sunflower", "carrot"};
    std::vector<std::vector<std::uint32_t>> pixels;
    for (const char* plant : plants) {
        const auto picture = sun_vale::SVResourcesLoader().load_image(std::string("data/vegetations/") + plant);
        ASSERT_TRUE(picture) << plant;
        auto* memory = dynamic_cast<Brio::MemoryImage*>(picture.get());
        ASSERT_NE(memory, nullptr) << plant;
        const std::uint32_t* bits = memory->GetBits();
        pixels.emplace_back(bits, bits + std::size_t(memory->GetWidth()) * std::size_t(memory->GetHeight()));
    }
    for (std::size_t a = 0; a < pixels.size(); ++a)
        for (std::size_t b = a + 1; b < pixels.size(); ++b)
            EXPECT_NE(pixels[a], pixels[b]) << plants[a] << " and " << plants[b] << " look the same";
}

// The fountain's place before it is bought is a ring of stones round the meadow, not a slab:
// no triangle of its art covers the centre, and some cover the ring.
TEST_F(SampleShopPictures, TheUnboughtFountainIsARingOfStones) {
    const auto place =
        quill::kestrel::a3d::load_animation("data/game/farms/a3d/location_1/decoration/fountain/fountain_0.a3d", 0);
    ASSERT_TRUE(place);
    const auto covers = [&place](float x, float y) {
        for (const auto& object : place->objects()) {
            const auto& vertices = object->mesh().vertices();
            const auto& indices = object->mesh().indices();
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const auto& a = vertices.at(indices[i]).position;
                const auto& b = vertices.at(indices[i + 1]).position;
                const auto& c = vertices.at(indices[i + 2]).position;
                const auto side = [x, y](const auto& p, const auto& q) {
                    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
                };
                const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
                if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(covers(0.0f, 0.0f)) << "the meadow shows in the middle";
    EXPECT_TRUE(covers(26.0f, 0.0f)) << "stones on the right";
    EXPECT_TRUE(covers(-26.0f, 0.0f)) << "and on the left";
}

// The strip's mark of an entry not yet looked at is a golden star drawn whole on its round
// button: the button clips what it draws, so a mark rising above its place shows only a row.
TEST_F(SampleShopPictures, TheNewEntryMarkIsAStarDrawnWholeOnItsButton) {
    const auto mark = quill::kestrel::a3d::load_animation(sun_vale::ShopItemButtonControl::kNewMark, 0);
    ASSERT_TRUE(mark);
    const auto face = sun_vale::SVResourcesLoader().load_image("data/buttons/round_medival_button_normal");
    ASSERT_TRUE(face);
    quill::kestrel::KestrelPropertyHolder strip(sun_vale::ShopItemButtonControl::kPath,
                                                quill::kestrel::kCommonPropertyManagerId);
    const quill::math::Point2<int> place = strip.get_point("new_icon_position", quill::math::Point2<int>(0, 0));
    // The pixels the mark covers drawn at a point of an image of the given size.
    auto drawn = [&](float time, int width, int height, quill::math::Point2<int> at) {
        Brio::MemoryImage image(nullptr);
        image.Create(width, height);
        Brio::Graphics g(&image);
        quill::kestrel::a3d::AnimationRender render;
        render.set_animation(mark);
        render.set_time(time);
        render.set_position(static_cast<float>(at.x), static_cast<float>(at.y));
        render.render(g);
        const std::uint32_t* bits = image.GetBits();
        return std::vector<std::uint32_t>(bits, bits + std::size_t(width) * std::size_t(height));
    };
    auto covered = [](const std::vector<std::uint32_t>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    };
    for (const float time : {0.0f, mark->play_time() / 2}) {
        const std::vector<std::uint32_t> on_button = drawn(time, face->GetWidth(), face->GetHeight(), place);
        const std::vector<std::uint32_t> free = drawn(time, 200, 200, {100, 100});
        EXPECT_GT(covered(free), 40) << time;
        EXPECT_EQ(covered(on_button), covered(free)) << time << ": the button cuts part of the mark off";
        // The box of what is drawn: a star leaves its corners bare and is golden at its middle.
        int left = 200, top = 200, right = -1, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (free[std::size_t(y * 200 + x)] >> 24) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_LE(left, right) << time;
        for (const int corner : {top * 200 + left, top * 200 + right, bottom * 200 + left, bottom * 200 + right})
            EXPECT_EQ(free[std::size_t(corner)] >> 24, 0u) << time << ": a square, not a star";
        const std::uint32_t middle = free[std::size_t((top + bottom) / 2 * 200 + (left + right) / 2)];
        EXPECT_GT((middle >> 16) & 0xFFu, 200u) << std::hex << middle;
        EXPECT_GT((middle >> 8) & 0xFFu, 150u) << std::hex << middle;
        EXPECT_LT(middle & 0xFFu, 120u) << std::hex << middle;
    }
}

}  // namespace

// What a player must recognise or read in the sample content: the products, the barn, the water
// tank, the bouquet shop's tent and sign, the field's prizes, the grounds, the beds and the plants
// are drawn pictures rather than checks of two colours, the selling cursor shows, the field's hints have a font that
// reads on any ground, the notice of a skill risen stands on its panel, and texts and pictures are placed clear of
// each other.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/sample_data_test.h"
#include "farm/app/app.h"
#include "farm/base/game_config_values.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/hud/screen_helpers.h"
#include "farm/hud/sv_string_button.h"
#include "farm/pests/skills.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/upgrade_vegetation_control.h"
#include "farm/screens/upgrade_vegetation_screen.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;
constexpr int kReadableCanvas = 240;

// The pixels an animation draws at a time on a canvas of the given size, its origin at (x, y).
std::vector<std::uint32_t> drawn_pixels(const std::string& path, float time, int width, int height, float x, float y) {
    const auto animation = quill::kestrel::a3d::load_animation(path, 0);
    if (!animation) return {};
    Brio::MemoryImage image(nullptr);
    image.Create(width, height);
    Brio::Graphics g(&image);
    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(animation);
    render.set_time(time);
    render.set_position(x, y);
    render.render(g);
    const std::uint32_t* bits = image.GetBits();
    return std::vector<std::uint32_t>(bits, bits + std::size_t(width) * std::size_t(height));
}

// The same on the square canvas, its origin at the canvas's middle or at (x, y).
std::vector<std::uint32_t> readable_drawn_pixels(const std::string& path, float time, float x = kReadableCanvas / 2.0f,
                                                 float y = kReadableCanvas / 2.0f) {
    return drawn_pixels(path, time, kReadableCanvas, kReadableCanvas, x, y);
}

struct ReadableBox {
    int left = kReadableCanvas, top = kReadableCanvas, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

ReadableBox readable_drawn_box(const std::vector<std::uint32_t>& pixels) {
    ReadableBox box;
    for (int y = 0; y < kReadableCanvas; ++y)
        for (int x = 0; x < kReadableCanvas; ++x)
            if (pixels[std::size_t(y * kReadableCanvas + x)] >> 24) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The relative luminance of an opaque colour, as contrast ratios measure it.
double luminance(std::uint32_t argb) {
    const auto channel = [](std::uint32_t value) {
        const double c = double(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

// The contrast ratio of two relative luminances (4.5 is the least a small text needs).
double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A check of two colours has two; a drawing has shades, a rim and soft edges.
std::size_t readable_opaque_colours(const std::vector<std::uint32_t>& pixels) {
    std::set<std::uint32_t> colours;
    for (const std::uint32_t p : pixels)
        if ((p >> 24) == 0xFF) colours.insert(p & 0xFFFFFFu);
    return colours.size();
}

class SampleReadability : public farm_test::SampleDataTest {};

TEST_F(SampleReadability, ProductsAndTheBarnAreDrawnPicturesNotChecks) {
    struct Product {
        const char* name;
        bool red;  // an apple is red, a pear yellow-green
    };
    for (const Product& product : {Product{"apple", true}, Product{"pear", false}}) {
        const std::string path = std::string("data/products_a3d/") + product.name + "/" + product.name + ".a3d";
        const std::vector<std::uint32_t> pixels = readable_drawn_pixels(path, 0);
        ASSERT_FALSE(pixels.empty()) << path;
        const ReadableBox box = readable_drawn_box(pixels);
        ASSERT_FALSE(box.empty()) << path;
        EXPECT_GT(readable_opaque_colours(pixels), 8u) << path;
        // Round fruit leaves the corners of its box bare; its body is in its colour.
        for (const int corner : {box.top * kReadableCanvas + box.left, box.bottom * kReadableCanvas + box.right,
                                 box.bottom * kReadableCanvas + box.left})
            EXPECT_EQ(pixels[std::size_t(corner)] >> 24, 0u) << path << ": a square";
        const std::uint32_t body =
            pixels[std::size_t((box.top + 2 * box.bottom) / 3 * kReadableCanvas + (box.left + box.right) / 2)];
        const std::uint32_t r = (body >> 16) & 0xFF, g = (body >> 8) & 0xFF;
        if (product.red) EXPECT_GT(r, 2 * g) << path << std::hex << " " << body;
        else EXPECT_TRUE(g > 150 && r > 120 && (body & 0xFF) < 100) << path << std::hex << " " << body;
    }
    for (const char* location : {"location_1", "location_2"}) {
        for (const char* level : {"1", "2"}) {
            const std::string path = std::string("data/game/farms/changecapacity/") + location +
                                     "/product_storage/product_storage_" + level + ".a3d";
            const auto animation = quill::kestrel::a3d::load_animation(path, 0);
            ASSERT_TRUE(animation) << path;
            const std::vector<std::uint32_t> empty = readable_drawn_pixels(path, 0);
            const std::vector<std::uint32_t> full = readable_drawn_pixels(path, animation->play_time());
            EXPECT_GT(readable_opaque_colours(empty), 8u) << path;
            // The barn stays as it is; its door fills with the harvest.
            const ReadableBox box = readable_drawn_box(empty);
            ASSERT_FALSE(box.empty()) << path;
            EXPECT_EQ(readable_drawn_box(full).top, box.top) << path;
            const int door = ((box.top + box.bottom * 4) / 5) * kReadableCanvas + (box.left + box.right) / 2;
            EXPECT_NE(empty[std::size_t(door)], full[std::size_t(door)]) << path << ": the harvest shows in the door";
            const int roof = (box.top + 4) * kReadableCanvas + (box.left + box.right) / 2;
            EXPECT_EQ(empty[std::size_t(roof)], full[std::size_t(roof)]) << path;
        }
    }
}

// The water tank, the bouquet shop's tent, level sign and medals and the prizes pests drop are
// pictures too; the tank's water rises in its gauge from the bottom, its barrel staying as it is.
TEST_F(SampleReadability, TheTankTheTentTheLevelSignAndThePrizesAreDrawnPicturesNotChecks) {
    for (const char* path :
         {"data/game/farms/changecapacity/location_1/water_storage/water_storage_1.a3d",
          "data/game/farms/changecapacity/location_2/water_storage/water_storage_2.a3d",
          "data/bouquets_shop/tent_a3d/tent_1_1.a3d", "data/bouquets_shop/tent_a3d/tent_1_2.a3d",
          "data/bouquets_shop/bouquet_level_control/bouquet_level_control.a3d",
          "data/bouquets_shop/bouquet_level_control/bouquet_level_control_completed.a3d",
          "data/bouquets_shop/medals_a3d/medal_1.a3d", "data/bouquets_shop/medals_a3d/medal_3.a3d",
          "data/prize_items_a3d/coins.a3d", "data/prize_items_a3d/drop.a3d", "data/prize_items_a3d/stars.a3d"}) {
        const std::vector<std::uint32_t> pixels = readable_drawn_pixels(path, 0);
        ASSERT_FALSE(pixels.empty()) << path;
        EXPECT_GT(readable_opaque_colours(pixels), 8u) << path;
    }
    for (const char* level : {"1", "2"}) {
        const std::string path =
            std::string("data/game/farms/changecapacity/location_1/water_storage/water_storage_") + level + ".a3d";
        const auto animation = quill::kestrel::a3d::load_animation(path, 0);
        ASSERT_TRUE(animation) << path;
        const std::vector<std::uint32_t> empty = readable_drawn_pixels(path, 0);
        const std::vector<std::uint32_t> half = readable_drawn_pixels(path, animation->play_time() / 2);
        // The tank hangs 80 pixels down from its point; the gauge runs down its middle, 14 to 70.
        const auto at = [](int down) {
            return std::size_t((kReadableCanvas / 2 + down) * kReadableCanvas + kReadableCanvas / 2 + 30);
        };
        EXPECT_NE(empty[at(64)], half[at(64)]) << path << ": half full shows water low in the gauge";
        EXPECT_EQ(empty[at(20)], half[at(20)]) << path << ": and none high in it";
        EXPECT_EQ(empty[at(4)], half[at(4)]) << path << ": the barrel's top stays";
        const std::uint32_t water = half[at(64)];
        EXPECT_GT(water & 0xFF, 2 * ((water >> 16) & 0xFF)) << path << std::hex << " " << water << ": blue";
    }
}

// The grounds of the towns, the farms, the menu, the map, the shops, the trophy room, the pantry
// and the fly-catcher, the field's beds and the plants standing in them, the order baskets and the
// map's towns are drawn pictures too: each texture holds many shades where a check of two colours
// stood (a texture is read whole, every third pixel, since the screen blends a stretched check).
TEST_F(SampleReadability, TheGroundsTheBedsAndThePlantsAreDrawnPicturesNotChecks) {
    const char* const pictures[] = {"data/game/towns/a3d/location_1/square",
                                    "data/game/towns/a3d/location_1/hedge",
                                    "data/game/towns/a3d/location_2/meadow2",
                                    "data/game/towns/a3d/location_2/river",
                                    "data/game/towns/a3d/location_2/mill",
                                    "data/game/towns/a3d/location_2/wheel",
                                    "data/game/towns/a3d/location_2/manor",
                                    "data/game/towns/a3d/location_2/reeds",
                                    "data/game/farms/location_1",
                                    "data/game/farms/location_2",
                                    "data/game/farms/a3d/location_1/ridge/ridge_soil",
                                    "data/game/farms/a3d/location_2/decoration/ridge/ridge_soil_framed",
                                    "data/vegetations_a3d/sunflower/sunflower_petals",
                                    "data/vegetations_a3d/carrot/carrot_leaves",
                                    "data/vegetations_a3d/rose/rose_bud",
                                    "data/vegetations_a3d/marigold/marigold_head",
                                    "data/main_menu/a3d_mainmenu/meadow",
                                    "data/main_menu/background",
                                    "data/loading/background",
                                    "data/game/global_map/a3d/meadow",
                                    "data/game/global_map/town_normal",
                                    "data/game/bouquets/a3d/shop_bg",
                                    "data/game/bouquets/a3d/awning",
                                    "data/bouquets_shop/bouquets_a3d/bouquet_1",
                                    "data/interface/shop_items_menu",
                                    "data/trophy_room_a3d/trophyroom_wall",
                                    "data/objects/pantry/background",
                                    "data/objects/pantry/basket",
                                    "data/mini_games/flycatcherminigame/back",
                                    "data/game/towns/hidden_items/location_1/ring"};
    for (const char* path : pictures) {
        const auto picture = sun_vale::SVResourcesLoader().load_image(path);
        ASSERT_TRUE(picture) << path;
        auto* memory = dynamic_cast<Brio::MemoryImage*>(picture.get());
        ASSERT_NE(memory, nullptr) << path;
        const std::uint32_t* bits = memory->GetBits();
        const std::size_t count = std::size_t(memory->GetWidth()) * std::size_t(memory->GetHeight());
        std::vector<std::uint32_t> sampled;
        for (std::size_t i = 0; i < count; i += 3) sampled.push_back(bits[i]);
        EXPECT_GT(readable_opaque_colours(sampled), 8u) << path;
    }
    // A bed is a mound of soil: its box's corners stay clear, its middle is earth brown.
    const std::vector<std::uint32_t> bed = readable_drawn_pixels("data/game/farms/a3d/location_1/ridge/ridge.a3d", 0);
    const ReadableBox box = readable_drawn_box(bed);
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(bed[std::size_t(box.top * kReadableCanvas + box.left)] >> 24, 0u) << "a square";
    EXPECT_EQ(bed[std::size_t(box.bottom * kReadableCanvas + box.right)] >> 24, 0u) << "a square";
    const std::uint32_t soil = bed[std::size_t((box.top + box.bottom) / 2 * kReadableCanvas + box.left + 12)];
    EXPECT_GT((soil >> 16) & 0xFF, (soil >> 8) & 0xFF) << std::hex << soil;
    EXPECT_GT((soil >> 8) & 0xFF, soil & 0xFF) << std::hex << soil;
}

// A bouquet level's medal as its window shows it: a clear margin all round (the window shrinks the
// picture into its frame, which must cut nothing), a ribbon above the metal, the metal's dark edge
// round its face.
TEST_F(SampleReadability, TheLevelMedalsLieWhollyInsideTheirPictureWithRibbonAndRim) {
    for (const char* rank : {"1", "2", "3"}) {
        const std::string path = std::string("data/bouquets_shop/medals/medal_") + rank;
        const auto picture = sun_vale::SVResourcesLoader().load_image(path);
        ASSERT_TRUE(picture) << path;
        auto* memory = dynamic_cast<Brio::MemoryImage*>(picture.get());
        ASSERT_NE(memory, nullptr) << path;
        const int w = memory->GetWidth(), h = memory->GetHeight();
        const std::uint32_t* bits = memory->GetBits();
        const auto at = [&](int x, int y) { return bits[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
        const int margin = w / 32;
        for (int i = 0; i < w; ++i)
            for (int d = 0; d < margin; ++d) {
                ASSERT_EQ(at(i, d) >> 24, 0u) << path << " top " << i;
                ASSERT_EQ(at(i, h - 1 - d) >> 24, 0u) << path << " bottom " << i;
                ASSERT_EQ(at(d, i) >> 24, 0u) << path << " left " << i;
                ASSERT_EQ(at(w - 1 - d, i) >> 24, 0u) << path << " right " << i;
            }
        // A ribbon's tail above, then down the middle the metal, its edge darker than its face.
        const std::uint32_t ribbon = at(w * 17 / 48, h / 6);
        EXPECT_GT(ribbon & 0xFF, 2 * ((ribbon >> 16) & 0xFF)) << path << std::hex << " " << ribbon;
        int edge = -1;
        for (int y = h - 1; y > 0 && edge < 0; --y)
            if ((at(w / 2, y) >> 24) != 0) edge = y;
        ASSERT_GT(edge, h / 2) << path;
        const auto brightness = [](std::uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
        EXPECT_LT(brightness(at(w / 2, edge - 1)), brightness(at(w / 2, edge - h / 10)))
            << path << ": a rim round the face";
    }
}

// The bouquet shop's sell modes switch to the cursor "sell": it must draw something, its tip at
// the pointer like the normal cursor's leaf.
TEST_F(SampleReadability, TheSellingCursorIsDrawnWithItsTipAtThePointer) {
    const std::vector<std::uint32_t> pixels = readable_drawn_pixels("data/cursors_a3d/sell.a3d", 0);
    ASSERT_FALSE(pixels.empty());
    const ReadableBox box = readable_drawn_box(pixels);
    ASSERT_FALSE(box.empty());
    EXPECT_LE(std::abs(box.left - kReadableCanvas / 2), 2);
    EXPECT_LE(std::abs(box.top - kReadableCanvas / 2), 2);
    EXPECT_GE(box.right - box.left, 20);
    // The coin: gold at the lower right.
    const std::uint32_t coin = pixels[std::size_t((box.bottom - 9) * kReadableCanvas + box.right - 9)];
    EXPECT_GT((coin >> 16) & 0xFF, 180u) << std::hex << coin;
    EXPECT_LT(coin & 0xFF, 120u) << std::hex << coin;
}

// The loading screens draw their animations from the screen's top-left corner: each stands whole
// on the screen. A loading animation covers every pixel of the screen opaque (nothing of the
// screen beneath shows through), its frame and bar stand clear of the edges, and the change
// animation turns in the middle.
TEST_F(SampleReadability, TheLoadingAnimationsStandWholeOnTheScreen) {
    constexpr int kWidth = 1024, kHeight = 768, kMargin = 64;
    struct Box {
        int left, top, right, bottom;
    };
    // The drawn pixels' box in screen coordinates, found on a canvas reaching past every edge, and
    // how many of the screen's pixels are left clear or see-through.
    int clear_on_screen = 0;
    const auto drawn_on_screen = [&clear_on_screen](const std::string& path, float time) {
        constexpr int kCanvasWidth = kWidth + 2 * kMargin, kCanvasHeight = kHeight + 2 * kMargin;
        const std::vector<std::uint32_t> pixels =
            drawn_pixels(path, time, kCanvasWidth, kCanvasHeight, float(kMargin), float(kMargin));
        Box box{kWidth + kMargin, kHeight + kMargin, -kMargin - 1, -kMargin - 1};
        clear_on_screen = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const int x = int(i % kCanvasWidth) - kMargin, y = int(i / kCanvasWidth) - kMargin;
            const bool on_screen = x >= 0 && x < kWidth && y >= 0 && y < kHeight;
            if (on_screen && (pixels[i] >> 24) != 0xFF) ++clear_on_screen;
            if (pixels[i] >> 24) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    };
    for (const char* number : {"0", "1", "2"}) {
        const std::string path = std::string("data/load_a3d/load_") + number + ".a3d";
        for (const float time : {0.0f, 0.5f, 1.5f}) {
            const Box box = drawn_on_screen(path, time);
            EXPECT_EQ(box.left, 0) << path << " at " << time;
            EXPECT_EQ(box.top, 0) << path << " at " << time;
            EXPECT_EQ(box.right, kWidth - 1) << path << " at " << time;
            EXPECT_EQ(box.bottom, kHeight - 1) << path << " at " << time;
            EXPECT_EQ(clear_on_screen, 0) << path << " at " << time;
        }
        // The tips are written on the meadow: their colour stands out from its average there.
        KestrelPropertyHolder tip("root/loading/tips/static_text", quill::kestrel::kLangPropertyManagerId);
        const auto at = tip.get_point("position", {});
        const auto size = tip.get_dimensions("dimensions", {});
        const std::vector<std::uint32_t> screen = drawn_pixels(path, 0, kWidth, kHeight, 0, 0);
        double sum = 0;
        for (int y = at.y; y < at.y + size.height; ++y)
            for (int x = at.x; x < at.x + size.width; ++x) sum += luminance(screen[std::size_t(y * kWidth + x)]);
        const double text = luminance(Brio::Color::Opaque(tip.get_color("color", {})).PackedARGB());
        const double ground = sum / (size.width * size.height);
        EXPECT_GE(contrast_ratio(text, ground), 4.5) << path;
    }
    const std::pair<const char*, float> pieces[] = {{"data/load_a3d/front_mask.a3d", 0.0f},
                                                    {"data/load_a3d/load_progress.a3d", 1.0f},
                                                    {"data/change_loading_a3d/loading.a3d", 0.0f},
                                                    {"data/change_loading_a3d/loading.a3d", 1.0f}};
    for (const auto& [path, time] : pieces) {
        const Box box = drawn_on_screen(path, time);
        ASSERT_LE(box.left, box.right) << path << ": draws nothing";
        EXPECT_GE(box.left, 100) << path;
        EXPECT_GE(box.top, 100) << path;
        EXPECT_LE(box.right, kWidth - 100) << path;
        EXPECT_LE(box.bottom, kHeight - 100) << path;
        EXPECT_NEAR((box.left + box.right) / 2, kWidth / 2, 8) << path << ": centred across the screen";
    }
}

// "No water!" flies up in the thirst colour: its font has white letters in a black rim, which
// the text colour tints to coloured letters in a black rim.
// The trophy room is a still wall with its shelf: nothing of it moves or lies over the shelf's
// brackets as a pale patch while the player looks at the trophies.
TEST_F(SampleReadability, TheTrophyRoomStandsStill) {
    const std::string room = "data/trophy_room_a3d/trophyroom.a3d";
    const std::vector<std::uint32_t> first = drawn_pixels(room, 0.0f, 1024, 768, 0.0f, 0.0f);
    ASSERT_EQ(first.size(), 1024u * 768u);
    EXPECT_NE(first[410 * 1024 + 900] >> 24, 0u) << "the wall under the shelf is drawn";
    for (const float time : {1.0f, 2.5f, 4.0f, 9.0f})
        EXPECT_EQ(drawn_pixels(room, time, 1024, 768, 0.0f, 0.0f), first) << "at " << time << " s";
}

// The hint's mark on what it points at is a ring: the thing shows through its middle, where a
// flat pale square used to cover it.
TEST_F(SampleReadability, TheHintsMarkIsARingThatShowsWhatItPointsAt) {
    const std::vector<std::uint32_t> mark = drawn_pixels("data/gui/game/hint_anim.a3d", 0.5f, 200, 200, 100, 100);
    ASSERT_EQ(mark.size(), 200u * 200u);
    const auto alpha = [&mark](int x, int y) { return mark[std::size_t(y) * 200 + std::size_t(x)] >> 24; };
    EXPECT_EQ(alpha(100, 100), 0u);
    EXPECT_EQ(alpha(120, 100), 0u);
    EXPECT_GT(alpha(140, 100), 128u) << "the ring";
    EXPECT_GT(alpha(100, 60), 128u);
}

TEST_F(SampleReadability, TheNoWaterHintHasABoldFontWithABlackRim) {
    for (const char* style : {"on_no_water", "on_no_water_helper"}) {
        KestrelPropertyHolder node(std::string("root/common/flying_text/") + style,
                                   quill::kestrel::kLangPropertyManagerId);
        EXPECT_EQ(node.get_string("font", ""), "bonus_events_white") << style;
    }
    EXPECT_TRUE(sun_vale::SVResourceManager::instance().font_list().count("bonus_events_white"));
    const auto glyphs = sun_vale::SVResourcesLoader().load_image("data/fonts/bonus_events_white");
    ASSERT_TRUE(glyphs);
    auto* memory = dynamic_cast<Brio::MemoryImage*>(glyphs.get());
    ASSERT_NE(memory, nullptr);
    const std::uint32_t* bits = memory->GetBits();
    int black = 0, white = 0;
    for (std::size_t i = 0; i < std::size_t(memory->GetWidth()) * std::size_t(memory->GetHeight()); ++i) {
        if ((bits[i] >> 24) != 0xFF) continue;
        if ((bits[i] & 0xFFFFFFu) == 0) ++black;
        if ((bits[i] & 0xFFFFFFu) == 0xFFFFFFu) ++white;
    }
    EXPECT_GT(black, 500);
    EXPECT_GT(white, 500);
}

class SampleTextRoom : public farm_test::SampleSkinTest {};

// Each championship's name on its button stays clear of the lock a closed one shows.
TEST_F(SampleTextRoom, ChampionshipNamesStandClearOfTheLock) {
    const std::string buttons = "root/screens/champing_screen/champings_buttons";
    KestrelPropertyHolder text(buttons + "/text", quill::kestrel::kCommonPropertyManagerId);
    KestrelPropertyHolder lock(buttons + "/lock_image", quill::kestrel::kCommonPropertyManagerId);
    const int centre = text.get_point("normal_position", {}).x;
    const int lock_left = lock.get_point("normal_position", {}).x;
    const sun_vale::FontHandle font = sun_vale::SVResourceManager::instance().get_font("main_font");
    ASSERT_TRUE(font);
    for (const char* name : {"spring_cup", "harvest_cup"}) {
        const std::u16string label = quill::kestrel::skin_text(std::string("root/champings/") + name + "/@name");
        ASSERT_FALSE(label.empty()) << name;
        EXPECT_LE(centre + font->StringWidth(label) / 2 + 4, lock_left) << name;
    }
}

// The bouquet shop's information box: its frame holds every line of it.
TEST_F(SampleTextRoom, TheBouquetShopsInformationBoxFramesItsLines) {
    const std::string box = "root/bouquets_screen/items_info_control";
    const auto frame =
        KestrelPropertyHolder(box + "/sv_screen_tooltip_control", quill::kestrel::kCommonPropertyManagerId)
            .get_dimensions("dimensions", {});
    for (const char* label : {"name_label", "text_label", "count_label", "price_label", "dropped_item_label"}) {
        KestrelPropertyHolder node(box + "/" + label, quill::kestrel::kLangPropertyManagerId);
        const auto at = node.get_point("position", {});
        const auto size = node.get_dimensions("dimensions", {});
        EXPECT_LE(at.x + size.width, frame.width) << label;
        EXPECT_LE(at.y + size.height, frame.height) << label;
    }
}

// Framed windows and panels keep what they hold inside their frame's border, with parchment to
// spare: the buy-water window's buttons (its Close stands on the screen, not on the frame), the
// global shop's and its buy window's buttons and the farm shop's plant window's (on the screen
// too), the map's money panel's amounts
// and the quest panels' cards (each panel's frame is the card's size plus the card's place on
// every side).
TEST_F(SampleTextRoom, FramedWindowsAndPanelsHoldTheirButtonsAndTextsWithinTheirBorders) {
    const char* const common = quill::kestrel::kCommonPropertyManagerId;
    const char* const lang = quill::kestrel::kLangPropertyManagerId;
    KestrelPropertyHolder border("root/common/tooltips/window_tooltip/border", common);
    const int left = border.get_int("left", 0), top = border.get_int("top", 0);
    const int right = border.get_int("right", 0), bottom = border.get_int("bottom", 0);
    ASSERT_GT(left, 0);
    constexpr int kSpare = 6;
    struct Framed {
        std::string frame;    // the frame's node (common document)
        std::string content;  // a button or text node
        const char* manager;  // the content's document
        bool on_screen;       // the content is placed on the screen, not on the frame
    };
    const std::string water = "root/controls/buy_water";
    const std::string shop = "root/screens/global_shop_screen";
    const std::string item = "root/screens/global_shop_buy_item_screen";
    const std::string money = "root/game/global_money_holder";
    const std::string plant = "root/sell_vegetation_screen";
    const Framed framed[] = {{water + "/sv_screen_tooltip_control", water + "/buy", common, false},
                             {water + "/sv_screen_tooltip_control", water + "/buy_not_enjoy_money", common, false},
                             {water + "/sv_screen_tooltip_control", water + "/buy_all", common, false},
                             {water + "/sv_screen_tooltip_control", water + "/exit", common, true},
                             {shop + "/sv_screen_tooltip_control", shop + "/ok", common, true},
                             {item + "/sv_screen_tooltip_control", item + "/buy", common, true},
                             {item + "/sv_screen_tooltip_control", item + "/buy_not_enjoy_money", common, true},
                             {item + "/sv_screen_tooltip_control", item + "/cancel", common, true},
                             {item + "/sv_screen_tooltip_control", item + "/ok", common, true},
                             {money + "/sv_screen_tooltip_control", money + "/money_text", lang, false},
                             {plant + "/sv_screen_tooltip_control", plant + "/sell", common, true},
                             {plant + "/sv_screen_tooltip_control", plant + "/upgrade", common, true},
                             {plant + "/sv_screen_tooltip_control", plant + "/upgrade_no_money", common, true},
                             {plant + "/sv_screen_tooltip_control", plant + "/cancel", common, true}};
    for (const Framed& item : framed) {
        KestrelPropertyHolder frame(item.frame, common);
        ASSERT_TRUE(frame.node()) << item.frame;
        KestrelPropertyHolder content(item.content, item.manager);
        ASSERT_TRUE(content.node()) << item.content;
        const auto size = frame.get_dimensions("dimensions", {});
        const KestrelPropertyHolder::Point origin =
            item.on_screen ? frame.get_point("position", {}) : KestrelPropertyHolder::Point(0, 0);
        const auto at = content.get_point("position", {});
        const auto extent = content.get_dimensions("dimensions", {});
        EXPECT_GE(at.x - origin.x, left + kSpare) << item.content;
        EXPECT_GE(at.y - origin.y, top + kSpare) << item.content;
        EXPECT_LE(at.x - origin.x + extent.width, size.width - right - kSpare) << item.content;
        EXPECT_LE(at.y - origin.y + extent.height, size.height - bottom - kSpare) << item.content;
    }
    for (const char* card : {"root/game_screen/game_quest_panel_control/quest_control",
                             "root/town_screen/quest_panel_control/quest_control",
                             "root/bouquets_screen/quest_panel_control_holder/quest_panel_control/quest_control"}) {
        const auto margin = KestrelPropertyHolder(card, lang).get_point("position", {});
        EXPECT_GE(margin.x, std::max(left, right) + kSpare) << card;
        EXPECT_GE(margin.y, std::max(top, bottom) + kSpare) << card;
    }
}

// A button that cannot be pressed is drawn grey, not in the green of one that can: the locked
// championship's Play and the buy-water window's "all" when the money does not reach.
TEST_F(SampleTextRoom, ADisabledButtonIsGreyNotGreen) {
    quill::kestrel::Control root;
    root.set_dimensions({1024, 768});
    for (const char* path : {"root/screens/champing_screen/play", "root/controls/buy_water/buy_all"}) {
        sun_vale::SVStringButton button(&root, path, quill::kestrel::kCommonPropertyManagerId, u"");
        const auto face = [&button] {
            const auto image = quill::kestrel_game::render_control_to_image(button);
            // Left of the middle, clear of the caption.
            return image->GetBits()[image->GetHeight() / 2 * image->GetWidth() + 16];
        };
        const std::uint32_t enabled = face();
        button.set_enabled(false);
        const std::uint32_t disabled = face();
        const auto red = [](std::uint32_t c) { return int(c >> 16 & 0xFF); };
        const auto green = [](std::uint32_t c) { return int(c >> 8 & 0xFF); };
        const auto blue = [](std::uint32_t c) { return int(c & 0xFF); };
        EXPECT_GT(green(enabled), red(enabled) + 40) << path << std::hex << " " << enabled;
        EXPECT_LT(std::abs(green(disabled) - red(disabled)), 16) << path << std::hex << " " << disabled;
        EXPECT_LT(std::abs(green(disabled) - blue(disabled)), 16) << path << std::hex << " " << disabled;
    }
}

// A Buy the money does not reach says so before it is pressed: its face is red, hovered or not,
// where the Buy the money reaches is green (the global shop's item, the farm shop's popup and
// its plant window's Upgrade).
TEST_F(SampleTextRoom, ABuyTheMoneyDoesNotReachIsRedNotGreen) {
    quill::kestrel::Control root;
    root.set_dimensions({1024, 768});
    const auto red = [](std::uint32_t c) { return int(c >> 16 & 0xFF); };
    const auto green = [](std::uint32_t c) { return int(c >> 8 & 0xFF); };
    // Left of the middle of the face, clear of the caption.
    const auto face = [](const std::shared_ptr<Brio::Image>& image) {
        auto* memory = dynamic_cast<Brio::MemoryImage*>(image.get());
        return memory ? memory->GetBits()[memory->GetHeight() / 2 * memory->GetWidth() + 16] : 0u;
    };
    const struct {
        const char* paid;
        const char* short_of_money;
    } buttons[] = {{"root/screens/global_shop_buy_item_screen/buy",
                    "root/screens/global_shop_buy_item_screen/buy_not_enjoy_money"},
                   {"root/shop/shop_items_control/item_info_control/buy_button",
                    "root/shop/shop_items_control/item_info_control/buy_button_not_enjoy"},
                   {"root/sell_vegetation_screen/upgrade", "root/sell_vegetation_screen/upgrade_no_money"}};
    for (const auto& pair : buttons) {
        // As drawn, and each of the two looks a cursor gives it.
        sun_vale::SVStringButton drawn(&root, pair.short_of_money, quill::kestrel::kCommonPropertyManagerId, u"Buy");
        const auto image = quill::kestrel_game::render_control_to_image(drawn);
        const std::uint32_t shown = image->GetBits()[image->GetHeight() / 2 * image->GetWidth() + 16];
        EXPECT_GT(red(shown), green(shown) + 40) << pair.short_of_money << std::hex << " " << shown;
        for (const char* look : {"normal_image", "active_image"}) {
            const auto picture = [look](const char* path) {
                KestrelPropertyHolder back(std::string(path) + "/back", quill::kestrel::kCommonPropertyManagerId);
                return sun_vale::SVResourcesLoader().load_image(back.get_string(look, ""));
            };
            const std::uint32_t paid = face(picture(pair.paid)), short_of_money = face(picture(pair.short_of_money));
            EXPECT_GT(green(paid), red(paid) + 40) << pair.paid << " " << look << std::hex << " " << paid;
            EXPECT_GT(red(short_of_money), green(short_of_money) + 40)
                << pair.short_of_money << " " << look << std::hex << " " << short_of_money;
        }
    }
}

// The bouquet shop's "Sell one" and "Sell all" are switches: the face of one that is on is not
// the face of one hovered, and its rim stands apart from the plain face's.
TEST_F(SampleTextRoom, ASellSwitchThatIsOnLooksOn) {
    for (const char* node : {"root/bouquets_screen/sell_one_bi", "root/bouquets_screen/sell_all_bi"}) {
        KestrelPropertyHolder holder(node, quill::kestrel::kLangPropertyManagerId);
        const auto off = sun_vale::SVResourcesLoader().load_image(holder.get_string("normal_image", ""));
        const auto on = sun_vale::SVResourcesLoader().load_image(holder.get_string("active_image", ""));
        const auto hovered = sun_vale::SVResourcesLoader().load_image("data/interface/buttons/back_active");
        ASSERT_TRUE(off && on && hovered) << node;
        const auto bits = [](const std::shared_ptr<Brio::Image>& image) {
            auto* memory = dynamic_cast<Brio::MemoryImage*>(image.get());
            return memory ? memory->GetBits() : nullptr;
        };
        ASSERT_TRUE(bits(off) && bits(on) && bits(hovered)) << node;
        ASSERT_EQ(on->GetWidth(), off->GetWidth()) << node << ": one size, so the button keeps its place";
        // The middle of the rim's top edge, and the middle of the face.
        for (const int at : {2 * off->GetWidth() + off->GetWidth() / 2,
                             off->GetHeight() / 2 * off->GetWidth() + off->GetWidth() / 2}) {
            EXPECT_NE(bits(on)[at], bits(hovered)[at]) << node << ": on looks hovered";
        }
        const std::uint32_t rim_on = bits(on)[2 * on->GetWidth() + on->GetWidth() / 2];
        const std::uint32_t rim_off = bits(off)[1 * off->GetWidth() + off->GetWidth() / 2];
        EXPECT_GT(contrast_ratio(luminance(rim_on), luminance(rim_off)), 3.0) << node << std::hex << " " << rim_on;
    }
}

// The choice of a rose in bloom's upgrade stands whole in its window: the screen's root covers
// the window (a root of no size is centred, which drags the slots and OK to its middle as
// points), every target of the plant has a slot of its own inside the frame, apart from the other
// and from OK, showing the plant's name over its picture and what it does under it, and the
// header stands on the frame above them; the window covers the farm shop's plant window, over
// which it opens for an upgrade bought there, with its OK clear of that window's Upgrade, and
// there OK and Cancel side by side; a press on the second slot selects it and OK hands it to the
// plant.
TEST_F(SampleTextRoom, TheUpgradeChoiceSetsASlotForEachTargetInsideItsWindow) {
    quill::kestrel::reset_paths();
    sun_vale::App app;
    app.screen.width = 1024;
    app.screen.height = 768;
    app.init_screen_system();
    quill::kestrel::set_property_managers(&managers);
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        const auto rose2 = boost::make_shared<sun_vale::Vegetation>("rose2", "location_1");
        ASSERT_EQ(rose2->upgrade_targets(), (std::vector<std::string>{"crimson_rose", "golden_rose"}));
        game.set_upgrade_vegetation(rose2);
        sun_vale::FarmScreenSystem& system = *app.screen_system();
        sun_vale::UpgradeVegetationScreen screen(system.farm_session(), &game);
        system.push_modal_screen(&screen);
        for (int i = 0; i < 40; ++i) {
            system.calculate(app.step_seconds());
            app.GetWidgetManager()->UpdateFrame();
        }
        EXPECT_EQ(screen.control().absolute_position(), quill::kestrel::Control::Point(0, 0));
        EXPECT_EQ(screen.control().dimensions(), quill::kestrel::Control::Dimensions(1024, 768));

        KestrelPropertyHolder frame("root/vegetaion_upgrade_screen/sv_screen_tooltip_control", true);
        const auto frame_at = frame.get_point("position", {});
        const auto frame_size = frame.get_dimensions("dimensions", {});
        const auto inside_frame = [&](const quill::kestrel::Control& control) {
            const auto at = control.absolute_position();
            const auto size = control.dimensions();
            return size.width > 0 && size.height > 0 && at.x >= frame_at.x && at.y >= frame_at.y &&
                   at.x + size.width <= frame_at.x + frame_size.width &&
                   at.y + size.height <= frame_at.y + frame_size.height;
        };
        const auto apart = [](const quill::kestrel::Control& a, const quill::kestrel::Control& b) {
            const auto p = a.absolute_position(), q = b.absolute_position();
            const auto m = a.dimensions(), n = b.dimensions();
            return p.x + m.width <= q.x || q.x + n.width <= p.x || p.y + m.height <= q.y || q.y + n.height <= p.y;
        };
        ASSERT_EQ(screen.slots().size(), 2u);
        const sun_vale::UpgradeVegetationControl& first = *screen.slots()[0];
        const sun_vale::UpgradeVegetationControl& second = *screen.slots()[1];
        for (const auto* slot : {&first, &second}) {
            EXPECT_TRUE(inside_frame(*slot)) << slot->plant_name();
            EXPECT_TRUE(apart(*slot, screen.ok_button())) << slot->plant_name();
            EXPECT_TRUE(slot->picture()) << slot->plant_name();
            const Brio::Rect& picture = slot->picture_rect();
            EXPECT_GT(picture.mWidth, 0) << slot->plant_name();
            EXPECT_LE(picture.mX + picture.mWidth, slot->dimensions().width) << slot->plant_name();
            EXPECT_LE(picture.mY + picture.mHeight, slot->dimensions().height) << slot->plant_name();
            KestrelPropertyHolder name(slot->name() + "/text_spot", quill::kestrel::kLangPropertyManagerId);
            EXPECT_LE(name.get_point("position", {}).y + name.get_dimensions("dimensions", {}).height, picture.mY)
                << slot->plant_name() << ": the name over the picture";
            KestrelPropertyHolder what(slot->name() + "/desc_spot", quill::kestrel::kLangPropertyManagerId);
            const auto what_at = what.get_point("position", {});
            const auto what_size = what.get_dimensions("dimensions", {});
            EXPECT_GE(what_at.y, picture.mY + picture.mHeight) << slot->plant_name() << ": what it does under it";
            EXPECT_LE(what_at.y + what_size.height, slot->dimensions().height) << slot->plant_name();
            EXPECT_LE(what_at.x + what_size.width, slot->dimensions().width) << slot->plant_name();
        }
        EXPECT_TRUE(apart(first, second));
        EXPECT_TRUE(inside_frame(screen.ok_button()));
        // Bought in the farm shop, the choice opens over the plant window: it covers that window,
        // and its OK is not where the window's Upgrade was clicked.
        const std::string window = "root/sell_vegetation_screen";
        for (const auto& [node, common] : {std::pair<std::string, bool>{window + "/sv_screen_tooltip_control", true},
                                           {window + "/back_title", false}}) {
            KestrelPropertyHolder part(node, common);
            const auto at = part.get_point("position", {});
            const auto size = part.get_dimensions("dimensions", {});
            EXPECT_TRUE(at.x >= frame_at.x && at.y >= frame_at.y &&
                        at.x + size.width <= frame_at.x + frame_size.width &&
                        at.y + size.height <= frame_at.y + frame_size.height)
                << node;
        }
        const auto ok_at = screen.ok_button().absolute_position();
        const auto ok_size = screen.ok_button().dimensions();
        for (const char* look : {"/upgrade", "/upgrade_no_money"}) {
            KestrelPropertyHolder upgrade(window + look, true);
            const auto at = upgrade.get_point("position", {});
            const auto size = upgrade.get_dimensions("dimensions", {});
            EXPECT_TRUE(at.y >= ok_at.y + ok_size.height || at.y + size.height <= ok_at.y ||
                        at.x >= ok_at.x + ok_size.width || at.x + size.width <= ok_at.x)
                << look;
        }
        // There the choice may be declined: OK and Cancel side by side inside the frame, clear of
        // the slots and of the window's Upgrade.
        screen.offer_cancel();
        ASSERT_NE(screen.cancel_button(), nullptr);
        for (int i = 0; i < 2; ++i) {
            system.calculate(app.step_seconds());
            app.GetWidgetManager()->UpdateFrame();
        }
        const quill::kestrel::Control& cancel = *screen.cancel_button();
        EXPECT_TRUE(apart(screen.ok_button(), cancel));
        for (const quill::kestrel::Control* button : {static_cast<const quill::kestrel::Control*>(&screen.ok_button()),
                                                      static_cast<const quill::kestrel::Control*>(&cancel)}) {
            EXPECT_TRUE(inside_frame(*button)) << button->name();
            EXPECT_TRUE(apart(first, *button) && apart(second, *button)) << button->name();
            const auto at = button->absolute_position();
            const auto size = button->dimensions();
            for (const char* look : {"/upgrade", "/upgrade_no_money"}) {
                KestrelPropertyHolder upgrade(window + look, true);
                const auto up = upgrade.get_point("position", {});
                const auto up_size = upgrade.get_dimensions("dimensions", {});
                EXPECT_TRUE(up.y >= at.y + size.height || up.y + up_size.height <= at.y || up.x >= at.x + size.width ||
                            up.x + up_size.width <= at.x)
                    << button->name() << look;
            }
        }

        KestrelPropertyHolder header("root/vegetaion_upgrade_screen/header_text",
                                     quill::kestrel::kLangPropertyManagerId);
        const auto header_at = header.get_point("position", {});
        EXPECT_GT(header_at.y, frame_at.y) << "on the frame";
        EXPECT_LE(header_at.y + header.get_dimensions("dimensions", {}).height, first.absolute_position().y);

        system.input().set_position(sun_vale::control_centre(second));
        system.dispatch(quill::kestrel::PositionEvent(system.input(), {0, 0}));
        system.dispatch(quill::kestrel::SelectPressEvent(system.input()));
        system.dispatch(quill::kestrel::SelectReleaseEvent(system.input()));
        EXPECT_TRUE(second.is_selected());
        EXPECT_FALSE(first.is_selected());
        screen.on_ok();
        std::string chosen;
        EXPECT_TRUE(rose2->take_pending_upgrade(chosen));
        EXPECT_EQ(chosen, "golden_rose");
        system.calculate(app.step_seconds());
        system.pop_all_screens();
        system.calculate(app.step_seconds());
        sun_vale::SVResourceManager::release_instance();
    }
    quill::kestrel::set_property_managers(nullptr);
}

// The farm tutorial's mayor and his balloon: on the screen, below the levels corner and above
// the button groups of the bottom corners.
TEST_F(SampleTextRoom, TheFarmTutorialsMayorStandsClearOfTheHud) {
    for (const char* location : {"location_1", "location_2"}) {
        const std::string place = std::string("root/common/locations/") + location;
        KestrelPropertyHolder mayor(place + "/persons/mayor", "tutorial");
        ASSERT_TRUE(mayor.node()) << location;
        const auto at = mayor.get_point("position", {});
        const auto size = mayor.get_dimensions("dimensions", {});
        EXPECT_GT(at.y, 120) << location;
        EXPECT_GE(at.x, 0) << location;
        EXPECT_LE(at.y + size.height, 660) << location;
        KestrelPropertyHolder balloon(place + "/baloons_persons/mayor", "tutorial");
        ASSERT_TRUE(balloon.node()) << location;
        EXPECT_GE(balloon.get_point("position", {}).x, at.x + size.width) << location << ": the balloon at his right";
    }
}

// The notice of a pest beaten, drawn over the field as the game screen draws it once it has faded
// in and its gauge has run: its panel covers the whole notice (nothing of the field shows through
// on two different grounds), its sentence says who learnt what and reads on the panel in its
// colour, and its picture shows the star and the gauge with the new progress in gold.
TEST_F(SampleTextRoom, TheSkillUpNoticeOfAPestBeatenReadsOnItsPanelWithItsPicture) {
    quill::kestrel::create_secondary_skin(nullptr);
    {
        sun_vale::Skills skills = sun_vale::Skills::from_document();
        sun_vale::GameScreen::SkillUpControl notice(skills, "attack_specific_ant", 0.05f);
        ASSERT_GT(notice.progress_after(), 0.0f);
        const std::u16string sentence = notice.sentence();
        EXPECT_NE(sentence.find(quill::kestrel::skin_text("root/bug_names/@ant")), std::u16string::npos);
        EXPECT_NE(sentence.find(u"You"), std::u16string::npos) << "who learnt it";
        EXPECT_EQ(sentence.find(u'%'), std::u16string::npos);
        // Held, its gauge most of the way from the old progress to the new.
        const float run = notice.start_time() + 0.9f * (notice.end_time() - notice.start_time());
        for (int step = 0; step < 1000 && !(notice.alpha() >= 1.0f && notice.anim_time() >= run); ++step)
            notice.advance(0.01f);
        ASSERT_GE(notice.alpha(), 1.0f);
        const int width = notice.dimensions().width, height = notice.dimensions().height;
        ASSERT_TRUE(width > 0 && height > 0);
        const auto drawn_over = [&notice, width, height](std::uint32_t ground) {
            Brio::MemoryImage image(nullptr);
            image.Create(width, height);
            std::fill(image.GetBits(), image.GetBits() + width * height, ground);
            Brio::Graphics g(&image);
            notice.on_draw(g);
            return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + width * height);
        };
        const std::vector<std::uint32_t> on_grass = drawn_over(0xFF6AA84Cu), on_soil = drawn_over(0xFF6B4A2Bu);
        // The frame's rounded corners may leave the very corners open: the rest is the panel's
        // (the blending of its edges may round a channel by a step).
        int ground_shows = 0;
        for (int y = 6; y < height - 6; ++y) {
            for (int x = 6; x < width - 6; ++x) {
                const std::uint32_t a = on_grass[std::size_t(y * width + x)], b = on_soil[std::size_t(y * width + x)];
                for (const int shift : {0, 8, 16})
                    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
                        ++ground_shows;
                        break;
                    }
            }
        }
        EXPECT_EQ(ground_shows, 0) << "the field shows through the notice";
        KestrelPropertyHolder text(std::string(sun_vale::GameScreen::SkillUpControl::kSkinPath) + "/text",
                                   quill::kestrel::kLangPropertyManagerId);
        const auto at = text.get_point("position", {});
        const double ink = luminance(Brio::Color::Opaque(text.get_color("color", {})).PackedARGB());
        const double panel = luminance(on_grass[std::size_t((at.y + 2) * width + at.x + 2)]);
        EXPECT_GE(contrast_ratio(ink, panel), 4.5) << "the sentence on the panel";
        // The picture: the star left of the gauge, and gold at the gauge's start once it has run.
        KestrelPropertyHolder gauge(std::string(sun_vale::GameScreen::SkillUpControl::kSkinPath) + "/a3d_progress",
                                    true);
        const auto origin = gauge.get_point("position", {});
        const auto gold = [](std::uint32_t p) {
            return ((p >> 16) & 0xFF) > 190 && ((p >> 8) & 0xFF) > 140 && (p & 0xFF) < 110;
        };
        EXPECT_TRUE(gold(on_grass[std::size_t((origin.y + 8) * width + origin.x - 18)])) << "the star";
        EXPECT_TRUE(gold(on_grass[std::size_t((origin.y + 10) * width + origin.x + 8)])) << "the progress";
        EXPECT_FALSE(gold(on_grass[std::size_t((origin.y + 8) * width + origin.x + 150)])) << "the rest to go";
    }
    sun_vale::SVResourceManager::release_instance();
    quill::kestrel::destroy_secondary_skin();
}

// The hidden-object game's foot: the task line reads on its dark panel, in its colour and in the
// colour a new task blinks in, and the task line and the names keep a margin inside their panels'
// borders. Each panel is drawn as the game draws it over the strip along the foot, and read back.
TEST_F(SampleTextRoom, TheHiddenObjectTaskLineReadsAndItsTextsKeepClearOfThePanelsBorders) {
    const char* const common = quill::kestrel::kCommonPropertyManagerId;
    const char* const lang = quill::kestrel::kLangPropertyManagerId;
    constexpr int kStripTop = 704, kSpare = 4;
    // The game's pictures, the language's folder first.
    const auto picture = [](const std::string& name) {
        sun_vale::SVResourcesLoader loader;
        const auto image = loader.load_image("data_en/gui/" + name);
        return image ? image : loader.load_image("data/gui/" + name);
    };
    const auto strip = picture("interface/background");
    ASSERT_TRUE(strip);
    struct Panel {
        Brio::MemoryImage image{nullptr};
        int width = 0, height = 0, border = 0;
        std::uint32_t at(int x, int y) { return image.GetBits()[std::size_t(y * width + x)]; }
    };
    // The panel's picture over the strip, and the width of its frame: the rows down its middle
    // that keep the colour of its top edge.
    const auto draw_panel = [&strip, &picture](const std::string& node, const std::string& name, Panel& panel) {
        KestrelPropertyHolder place(node, quill::kestrel::kCommonPropertyManagerId);
        const auto at = place.get_point("position", {});
        const auto size = place.get_dimensions("dimensions", {});
        const auto back = picture(name);
        ASSERT_TRUE(back) << name;
        panel.width = size.width, panel.height = size.height;
        panel.image.Create(size.width, size.height);
        Brio::Graphics g(&panel.image);
        g.DrawImage(strip.get(), -at.x, kStripTop - at.y);
        g.DrawImage(back.get(), 0, 0);
        panel.border = 0;
        while (panel.border < panel.height / 2 &&
               panel.at(panel.width / 2, panel.border) == panel.at(panel.width / 2, 0))
            ++panel.border;
    };
    // The box of the pixels a text adds to the panel.
    struct Box {
        int left, top, right, bottom;
    };
    const auto text_box = [](Panel& panel, const std::vector<std::uint32_t>& before) {
        Box box{panel.width, panel.height, -1, -1};
        for (int y = 0; y < panel.height; ++y)
            for (int x = 0; x < panel.width; ++x)
                if (panel.at(x, y) != before[std::size_t(y * panel.width + x)])
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                           std::max(box.bottom, y)};
        return box;
    };
    const auto expect_clear = [](const Panel& panel, const Box& box, const std::string& what) {
        ASSERT_LE(box.left, box.right) << what << ": nothing drawn";
        EXPECT_GE(box.left, panel.border + kSpare) << what;
        EXPECT_GE(box.top, panel.border + kSpare) << what;
        EXPECT_LE(box.right, panel.width - 1 - panel.border - kSpare) << what;
        EXPECT_LE(box.bottom, panel.height - 1 - panel.border - kSpare) << what;
    };

    // The task line: its colours against the panel's inside, then each task centred as the line
    // draws it, wrapped at the panel's width.
    Panel tasks;
    draw_panel("root/gui/tasks", "interface/tasks", tasks);
    ASSERT_GT(tasks.border, 0);
    double sum = 0;
    for (int y = tasks.border; y < tasks.height - tasks.border; ++y)
        for (int x = tasks.border; x < tasks.width - tasks.border; ++x) sum += luminance(tasks.at(x, y));
    const double ground = sum / ((tasks.width - 2 * tasks.border) * (tasks.height - 2 * tasks.border));
    KestrelPropertyHolder look("root/gui/tasks", lang);
    // The line's own defaults where the document names no colour: black, and red for the blink.
    const std::pair<const char*, Brio::Color> colours[] = {{"color", Brio::Color(0, 0, 0, 255)},
                                                           {"color_blink", Brio::Color(255, 0, 0, 255)}};
    for (const auto& [colour, fallback] : colours) {
        const double text = luminance(Brio::Color::Opaque(look.get_color(colour, fallback)).PackedARGB());
        EXPECT_GE(contrast_ratio(text, ground), 4.5) << colour;
    }
    const sun_vale::FontHandle small = sun_vale::SVResourceManager::instance().get_font(look.get_string("font", ""));
    ASSERT_TRUE(small);
    const std::vector<std::uint32_t> bare(tasks.image.GetBits(), tasks.image.GetBits() + tasks.width * tasks.height);
    for (const char* task : {"hall_find", "hall_door", "hall_down", "cellar_keys", "cellar_out", "garden_find",
                             "pantry_find", "garden_on", "tower_stones", "tower_pipes", "tower_sky", "tower_scales"}) {
        std::copy(bare.begin(), bare.end(), tasks.image.GetBits());
        quill::kestrel::TextMarkup line;
        line.set_text(quill::kestrel::skin_text(std::string("root/tasks/@") + task));
        line.set_font(small.get());
        line.set_color(look.get_color("color", {}));
        line.set_max_width(tasks.width);
        line.set_h_align(1);
        const auto size = line.dimensions();
        line.set_position({(tasks.width - size.width) / 2, (tasks.height - size.height) / 2});
        Brio::Graphics g(&tasks.image);
        line.draw(g);
        expect_clear(tasks, text_box(tasks, bare), task);
    }

    // The names: a tall and a deep letter in the first and the second row of the grid.
    const std::string by_name = "root/gui/necessary_objects_by_name";
    Panel names;
    draw_panel(by_name, "by_name/background", names);
    ASSERT_GT(names.border, 0);
    KestrelPropertyHolder grid(by_name, common);
    const auto first = grid.get_point("first_pos_offset", {});
    const int row_height = grid.get_int("row_height", 0) + grid.get_point("slot_offset", {}).y;
    const sun_vale::FontHandle main =
        sun_vale::SVResourceManager::instance().get_font(KestrelPropertyHolder(by_name, lang).get_string("font", ""));
    ASSERT_TRUE(main);
    const std::vector<std::uint32_t> strip_only(names.image.GetBits(),
                                                names.image.GetBits() + names.width * names.height);
    for (const int row : {0, 1}) {
        quill::kestrel::TextMarkup name;
        name.set_text(u"Hay");
        name.set_font(main.get());
        const auto size = name.dimensions();
        Brio::MemoryImage image(nullptr);
        image.Create(size.width, size.height);
        Brio::Graphics into(&image);
        name.draw(into);
        Brio::Graphics g(&names.image);
        g.DrawImage(&image, names.width / 2, first.y + row * row_height);
    }
    expect_clear(names, text_box(names, strip_only), "the names' rows");
}

}  // namespace
